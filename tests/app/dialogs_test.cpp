// The simple dialogs as a user meets them: the dialog base's OK and Enter, the About box that
// fits its text, and the licence dialog that finds its file beside the program.
#include "../controls/control_test_kit.h"
#include "about_dialog.h"
#include "app_theme.h"
#include "application_resources.h"
#include "license_dialog.h"
#include "my_dialog_base.h"
#include "my_dialog_title_bar.h"
#include "my_message_box.h"
#include "my_text_button.h"
#include "run_program.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/hyperlink.h>  // declares wxGenericHyperlinkCtrl on GTK
#include <wx/regex.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

using kit::ModalScript;

namespace {

// A dialog base with an editable field, to see where keys go.
class FieldDialog : public MyDialogBase {
 public:
  // The field is a child of the base's panel, so it is destroyed with the dialog and needs no
  // delete. The id 0 is passed on purpose: a test checks that the base does not take it over.
  FieldDialog(wxWindow* parent)
      : MyDialogBase(parent, 0, "Field", wxDefaultPosition, wxSize(300, 200)) {
    field = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(20, 20), wxSize(200, -1));
  }
  wxTextCtrl* field;
  wxPanel* Panel() const { return panel; }
  MyTextButton* Ok() const { return okButton; }
};

// Looks at direct children only and goes by dynamic_cast, so derived classes are found too. The
// result may be empty; callers that take element 0 rely on the child being there.
template <typename T>
std::vector<T*> ChildrenOf(wxWindow* window) {
  std::vector<T*> found;
  for (wxWindow* child : window->GetChildren()) {
    if (T* t = dynamic_cast<T*>(child)) found.push_back(t);
  }
  return found;
}

// Finds the panel by its window name. A title bar is passed over by type, so it cannot be mistaken
// for the content even if it bears the same name. Gives null when there is no such panel.
wxPanel* ContentPanel(wxDialog* dialog) {
  for (wxWindow* child : dialog->GetChildren()) {
    if (child->GetName() == "panel" && dynamic_cast<myDialogTitleBar*>(child) == nullptr) {
      return dynamic_cast<wxPanel*>(child);
    }
  }
  return nullptr;
}

class DialogsTest : public testing::Test {
 protected:
  // Runs once for the whole suite, before any dialog is built, because the resources are shared by
  // the process. The XRC handlers are registered first.
  static void SetUpTestSuite() {
    wxXmlResource::Get()->InitAllHandlers();
    InitApplicationResources();
  }
  void SetUp() override {
    frame = new kit::TestFrame(wxSize(900, 700));
    wxTheApp->SetTopWindow(frame);
  }
  // The pointer leaves first, so that it does not hover over a window of the next test. Destroy()
  // only schedules the deletion of a top-level window, and the short pump gives the event loop
  // time to carry it out.
  void TearDown() override {
    mouse.MoveAway();
    frame->Destroy();
    kit::Pump(30);
  }
  // A step that puts the pointer over the dialog, so that its window gets the keys.
  ModalScript::Step PointAt() {
    return [this](wxDialog* dialog) {
      // 40 pixels down lies below the title bar, which is 15 high, so the pointer is over the
      // content.
      mouse.MoveTo(dialog, wxPoint(dialog->GetClientSize().x / 2, 40));
      return true;
    };
  }
  // The key is captured by value because the step runs later, inside the modal loop, when this
  // call has long returned.
  ModalScript::Step Press(int key) {
    return [this, key](wxDialog*) {
      mouse.Key(key);
      return true;
    };
  }
  kit::TestFrame* frame = nullptr;
  kit::Mouse mouse;
};

TEST_F(DialogsTest, BaseIsACaptionlessThemedDialogWithOkCentredNearTheBottom) {
  FieldDialog dialog(frame);
  EXPECT_EQ(dialog.GetName(), "dialog");
  EXPECT_FALSE(dialog.HasFlag(wxCAPTION));
  EXPECT_TRUE(dialog.HasFlag(wxFRAME_NO_TASKBAR));
  EXPECT_TRUE(dialog.HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_NE(dialog.GetId(), 0) << "the id passed in is not used";
  EXPECT_EQ(dialog.GetBackgroundColour(), ThemeColor(WINDOW_BACKGROUND_COLOR));
  EXPECT_EQ(dialog.Panel()->GetName(), "panel");
  EXPECT_EQ(dialog.Panel()->GetForegroundColour(), ThemeColor(TEXT_ENABLED_COLOR));
  ASSERT_EQ(ChildrenOf<myDialogTitleBar>(&dialog).size(), 1u);
  EXPECT_EQ(ChildrenOf<myDialogTitleBar>(&dialog)[0]->GetSize().y, 15);
  const wxSize client = dialog.GetClientSize();
  EXPECT_EQ(dialog.Ok()->GetId(), wxID_OK);
  EXPECT_EQ(dialog.Ok()->GetSize(), wxSize(64, 29));
  // The button is centred across the client area: at a width of 300 its x is (300 - 64) / 2 = 118.
  // Its top is 73 above the lower edge, which leaves 44 pixels below a button 29 high.
  EXPECT_EQ(dialog.Ok()->GetPosition(), wxPoint((client.x - 64) / 2, client.y - 73));
}

TEST_F(DialogsTest, EnterAnswersOkOtherKeysReachTheFocusedControlAndTheCloseBoxCancels) {
  FieldDialog typed(frame);
  // The script has to exist before ShowModal(), which blocks until the dialog ends; the steps act
  // from within its loop.
  ModalScript typing({kit::WaitShown(), PointAt(),
                      [&](wxDialog*) {
                        // The letters go to the focused control, so the field must have the focus
                        // before they are pressed.
                        typed.field->SetFocus();
                        return true;
                      },
                      Press('a'), Press('b'),
                      [&](wxDialog* shown) {
                        EXPECT_TRUE(shown->IsModal()) << "letters do not close the dialog";
                        return true;
                      },
                      Press(WXK_RETURN)});
  EXPECT_EQ(typed.ShowModal(), wxID_OK);
  EXPECT_TRUE(typing.Finished());
  // The two letters arrived in the field, and Enter closed the dialog without leaving anything in
  // the text.
  EXPECT_EQ(typed.field->GetValue(), "ab");

  FieldDialog clicked(frame);
  ModalScript clicking({kit::WaitShown(), [&](wxDialog*) {
                          mouse.Click(clicked.Ok(), kit::Centre(clicked.Ok()));
                          return true;
                        }});
  EXPECT_EQ(clicked.ShowModal(), wxID_OK);

  FieldDialog closed(frame);
  ModalScript closing({kit::WaitShown(), [&](wxDialog* shown) {
                         myDialogTitleBar* bar = ChildrenOf<myDialogTitleBar>(shown)[0];
                         // The close box sits at the bar's right end.
                         mouse.Click(bar, wxPoint(bar->GetSize().x - 8, bar->GetSize().y / 2));
                         return true;
                       }});
  EXPECT_EQ(closed.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(closing.Finished());
}

TEST_F(DialogsTest, AboutBoxFitsItsWidestTextAndKeepsOkCentred) {
  AboutDialog about(frame, 0, "About", wxDefaultPosition, wxSize(600, 250));
  wxPanel* panel = ContentPanel(&about);
  ASSERT_NE(panel, nullptr);
  std::vector<wxStaticText*> texts = ChildrenOf<wxStaticText>(panel);
  ASSERT_EQ(texts.size(), 4u);
  int widest = 0;
  // The tops of the four texts, in the order in which the panel lists its children. A text added,
  // removed or moved in the box has to be changed here as well.
  const int rows[] = {10, 30, 70, 110};
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i]->GetPosition(), wxPoint(30, rows[i]));
    EXPECT_EQ(texts[i]->GetName(), "staticText");
    widest = std::max(widest, texts[i]->GetSize().x);
  }
  EXPECT_TRUE(texts[2]->GetLabel().Contains("\n")) << "the credits take two lines";
  EXPECT_EQ(texts[0]->GetFont().GetPointSize(), 12);
  EXPECT_EQ(texts[0]->GetForegroundColour(), ThemeColor(SPECIAL_COLOR));
  // The box follows its widest text and not the 600 asked for: 30 pixels of margin on each side,
  // so a text of 400 gives a width of 460. The height stays as requested.
  EXPECT_EQ(about.GetClientSize(), wxSize(widest + 60, 250));

  std::vector<wxGenericHyperlinkCtrl*> links = ChildrenOf<wxGenericHyperlinkCtrl>(panel);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]->GetPosition(), wxPoint(30, 130));
  EXPECT_EQ(links[0]->GetURL(), MakerWebPage());
  EXPECT_EQ(links[0]->GetNormalColour(), ThemeColor(SPECIAL_COLOR));
  EXPECT_EQ(links[0]->GetVisitedColour(), ThemeColor(SPECIAL_COLOR));

  MyTextButton* ok = ChildrenOf<MyTextButton>(panel)[0];
  // Follows from the fitted width, so the button must be placed after the box is resized. With a
  // widest text of 400, x is (460 - 64) / 2 = 198, and y is 177.
  EXPECT_EQ(ok->GetPosition(), wxPoint((widest + 60 - 64) / 2, 250 - 73));
  ModalScript script({kit::WaitShown(),
                      [&](wxDialog* shown) {
                        EXPECT_EQ(shown->FindFocus(), ok) << "OK has the focus";
                        return true;
                      },
                      PointAt(), Press(WXK_RETURN)});
  EXPECT_EQ(about.ShowModal(), wxID_OK);
  EXPECT_TRUE(script.Finished());
}

TEST(AboutHeadline, NamesVersionAndBuildTime) {
  // The version is spelled out, so a new version number needs a new pattern. The day may have one
  // or two digits, and the anchors allow nothing before or after the headline.
  wxRegEx pattern(
      "^Quiverly 2\\.0\\.3 - (January|February|March|April|May|June|July|August|September|"
      "October|November|December) [0-9]{1,2}, [0-9]{4} - [0-9]{2}:[0-9]{2}:[0-9]{2}$",
      wxRE_EXTENDED);
  EXPECT_TRUE(pattern.Matches(AboutHeadline())) << AboutHeadline().utf8_str().data();
}

// A fresh folder with `name` holding `content`.
std::string FolderWith(const std::string& folder, const std::string& name,
                       const std::string& content) {
  const std::string path = testpaths::ScratchDir() + "/" + folder;
  // The result is ignored because the folder may already exist: tests call this twice with the
  // same folder to put a second file beside the first.
  mkdir(path.c_str(), 0700);
  std::ofstream(path + "/" + name, std::ios::binary) << content;
  return path;
}

// Changes the working folder of the whole process while the object lives. The destructor puts the
// old one back even when an ASSERT leaves the test early, so later tests are not affected.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) : saved_(wxGetCwd()) {
    wxSetWorkingDirectory(folder);
  }
  ~WorkingFolder() { wxSetWorkingDirectory(saved_); }

 private:
  wxString saved_;
};

TEST(FindLicenseFile, ProgramFolderFirstThenTheWorkingFolder) {
  const std::string program = FolderWith("program", "license.txt", "from the program folder");
  const std::string working = FolderWith("working", "license.txt", "from the working folder");
  FolderWith("working", "license_3rd_party.txt", "only here");
  WorkingFolder cd(working);
  // Both folders hold this file, so the result shows which one wins. The next check passes the
  // folder with a trailing slash, which must not be doubled in the result.
  EXPECT_EQ(FindLicenseFile("license.txt", program), wxString(program + "/license.txt"));
  EXPECT_EQ(FindLicenseFile("license.txt", program + "/"), wxString(program + "/license.txt"));
  EXPECT_EQ(FindLicenseFile("license_3rd_party.txt", program), "license_3rd_party.txt");
  // An empty program folder is not joined to the name, which would give "/license.txt" in the root
  // folder. The bare name stands for the working folder.
  EXPECT_EQ(FindLicenseFile("license.txt", ""), "license.txt");
}

// Gives null without a content panel, which the caller should check. A panel without a text
// control makes at(0) throw, so the test fails there.
wxTextCtrl* LicenseText(LicenseDialog& dialog) {
  wxPanel* panel = ContentPanel(&dialog);
  return panel ? ChildrenOf<wxTextCtrl>(panel).at(0) : nullptr;
}

TEST_F(DialogsTest, LicenseDialogShowsTheFileReadOnlyInItsLayout) {
  // UTF-8 and Latin-1 files both read as text.
  const std::string working =
      FolderWith("texts", "license.txt", "Licence \xc3\xa9t\xc3\xa9\nline 2\n");
  // This file is Latin-1: the byte e9 followed by a space is not valid UTF-8, so the reader has to
  // fall back to the other encoding.
  FolderWith("texts", "license_3rd_party.txt", "Caf\xe9 cr\xe8me\n");
  // Must come before the dialogs: they load their file on construction, as the text is checked
  // before ShowModal().
  WorkingFolder cd(working);

  LicenseDialog dialog(frame, 0, "License", wxDefaultPosition, wxSize(-1, 400), "license.txt");
  wxTextCtrl* text = LicenseText(dialog);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetValue(), wxString::FromUTF8("Licence été\nline 2\n"));
  EXPECT_TRUE(text->HasFlag(wxTE_MULTILINE));
  EXPECT_FALSE(text->IsEditable());
  EXPECT_EQ(text->GetName(), "text");
  // The -1 passed as width leaves the choice to the dialog, which takes 600.
  EXPECT_EQ(dialog.GetClientSize(), wxSize(600, 400));

  wxPanel* panel = ContentPanel(&dialog);
  MyTextButton* ok = ChildrenOf<MyTextButton>(panel)[0];
  const wxRect t = text->GetRect(), b = ok->GetRect();
  EXPECT_EQ(t.x, 16);
  EXPECT_EQ(t.y, 16);
  // GetRight() is the last pixel inside the rectangle, so a margin of 16 means the width minus 17:
  // in a panel 600 wide the text ends at 583.
  EXPECT_EQ(t.GetRight(), panel->GetClientSize().x - 17);
  // The row after the text's last pixel is GetBottom() + 1. From there come the text's margin of
  // 16 and the button's own margin of 10; the same 10 lies below the button.
  EXPECT_EQ(b.y, t.GetBottom() + 1 + 16 + 10) << "the button row below the text";
  EXPECT_EQ(b.GetBottom(), panel->GetClientSize().y - 1 - 10);
  // Halving odd widths rounds down, hence the tolerance of one pixel.
  EXPECT_NEAR(b.x + b.width / 2, panel->GetClientSize().x / 2, 1) << "centred";

  ModalScript script({kit::WaitShown(),
                      [&](wxDialog* shown) {
                        EXPECT_EQ(shown->FindFocus(), ok);
                        return true;
                      },
                      PointAt(), Press(WXK_RETURN)});
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_TRUE(script.Finished());

  LicenseDialog latin1(frame, 0, "License", wxDefaultPosition, wxSize(-1, 400),
                       "license_3rd_party.txt");
  EXPECT_EQ(LicenseText(latin1)->GetValue(), wxString::FromUTF8("Café crème\n"));
}

TEST_F(DialogsTest, AMissingLicenseFileIsNamedInTheDialog) {
  WorkingFolder cd(FolderWith("empty", "unrelated.txt", ""));
  LicenseDialog dialog(frame, 0, "License", wxDefaultPosition, wxSize(-1, 400),
                       "license_3rd_party.txt");
  // Compares the untranslated text, so no catalogue may be in force here. FrenchTexts takes its
  // own away again for that reason.
  EXPECT_EQ(LicenseText(dialog)->GetValue(),
            "Cannot find the license file (license_3rd_party.txt).\n"
            "Please reinstall the software.");
}

}  // namespace

namespace {

// The program folder of the build, where the licence texts are copied.
std::string ProgramFolderOfTheBuild() {
  // Goes up twice from the model file: "/b/data/model" becomes "/b/data" by dropping the file
  // name, then "/b" by dropping the last folder.
  return wxFileName(wxString(testpaths::Model()))
      .GetPath(wxPATH_GET_VOLUME, wxPATH_NATIVE)
      .BeforeLast('/')
      .ToStdString();
}

// Photographs the screen while `dialog` is shown, then closes it with Enter. The picture shows
// the dialog over the test frame; a few checks make sure it shows what it should.
wxImage Photograph(wxDialog& dialog, const std::string& name, kit::Mouse& mouse) {
  const std::string path = testpaths::ScreenshotDir() + "/" + name + ".png";
  wxImage shot;
  wxRect where;
  ModalScript script({kit::WaitShown(500),
                      [&](wxDialog* shown) {
                        where = shown->GetScreenRect();
                        // Takes the root window, so the picture's coordinates are screen
                        // coordinates. That is why the dialog's screen rectangle is noted in the
                        // same step.
                        testsupport::RunProgram({"import", "-window", "root", path});
                        shot.LoadFile(path, wxBITMAP_TYPE_PNG);
                        return true;
                      },
                      [&](wxDialog* shown) {
                        // The pointer moves over the dialog only once the picture is taken, so
                        // that Enter reaches it.
                        mouse.MoveTo(shown, wxPoint(shown->GetClientSize().x / 2, 40));
                        mouse.Key(WXK_RETURN);
                        return true;
                      }});
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_TRUE(shot.IsOk()) << path;
  // Without a picture the colour checks below would read pixels of an invalid image.
  if (!shot.IsOk()) return shot;
  // The title bar's colour at the dialog's top, the window colour inside.
  EXPECT_TRUE(kit::Same(kit::At(shot, where.x + where.width / 2, where.y + 3),
                        ThemeColor(DARK_BACKGROUND_COLOR), 8));
  // Five pixels from the left edge is clear of the contents, which start at 30 in the About box
  // and at 16 in the licence dialog. Forty pixels down is below the title bar.
  EXPECT_TRUE(
      kit::Same(kit::At(shot, where.x + 5, where.y + 40), ThemeColor(WINDOW_BACKGROUND_COLOR), 8));
  return shot;
}

TEST_F(DialogsTest, ScreenshotsOfTheAboutBoxAndTheLicences) {
  // With the program folder as working folder, the dialogs find the real licence texts.
  WorkingFolder cd(ProgramFolderOfTheBuild());
  AboutDialog about(frame, 0, "About", wxDefaultPosition, wxSize(600, 250));
  about.CentreOnParent();
  Photograph(about, "about_dialog", mouse);

  LicenseDialog own(frame, 0, "License", wxDefaultPosition, wxSize(-1, 400), "license.txt");
  own.CentreOnParent();
  // Checked before the picture is taken, because a missing file would also give a dialog with text
  // in it.
  EXPECT_TRUE(LicenseText(own)->GetValue().StartsWith("Quiverly"));
  Photograph(own, "license_dialog", mouse);

  LicenseDialog others(frame, 0, "License", wxDefaultPosition, wxSize(-1, 400),
                       "license_3rd_party.txt");
  others.CentreOnParent();
  EXPECT_TRUE(LicenseText(others)->GetValue().Contains("ONNX Runtime"));
  Photograph(others, "license_3rd_party_dialog", mouse);
}

}  // namespace

namespace {

// The program's French catalogue in force for the life of the object.
class FrenchTexts {
 public:
  // The order matters: the language decides which catalogue AddCatalog() loads, so it is set
  // first. wxTranslations::Set() takes ownership of the object, which is why there is no delete.
  // The lookup prefix stays registered for the rest of the process.
  FrenchTexts() {
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(ProgramFolderOfTheBuild() + "/Languages");
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->SetLanguage(wxLANGUAGE_FRENCH);
    loaded = translations->AddCatalog("quiverly");
  }
  // Setting null deletes the French translations and returns later tests to the source texts.
  ~FrenchTexts() { wxTranslations::Set(nullptr); }
  bool loaded = false;
};

// Builds a new box on each call, so its texts are in the language in force at that moment. Nothing
// is shown; the layout is already done by the constructor.
int AboutWidth() {
  AboutDialog about(nullptr, 0, "About", wxDefaultPosition, wxSize(600, 250));
  int widest = 0;
  for (wxStaticText* text : ChildrenOf<wxStaticText>(ContentPanel(&about))) {
    widest = std::max(widest, text->GetSize().x);
  }
  MyTextButton* ok = ChildrenOf<MyTextButton>(ContentPanel(&about))[0];
  EXPECT_EQ(about.GetClientSize().x, widest + 60);
  EXPECT_EQ(ok->GetPosition().x, (widest + 60 - 64) / 2) << "OK stays centred";
  return about.GetClientSize().x;
}

TEST_F(DialogsTest, ALongerTranslatedCreditsTextWidensTheAboutBox) {
  // Measured before the French catalogue is set, as the English width could not be had afterwards.
  const int english = AboutWidth();
  FrenchTexts french;
  // Without the catalogue both widths would be those of the English text, and the comparison would
  // fail for a misleading reason.
  ASSERT_TRUE(french.loaded);
  EXPECT_GT(AboutWidth(), english);
}

}  // namespace

namespace {

// PATH for the life of the object.
class SearchPath {
 public:
  // PATH must be set, since a string cannot be made from a null pointer. The value is copied
  // because setenv may invalidate what getenv returned.
  explicit SearchPath(const std::string& path) : saved_(std::getenv("PATH")) {
    setenv("PATH", path.c_str(), 1);
  }
  // Later tests start programs by name, so the old search path has to come back.
  ~SearchPath() { setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

TEST_F(DialogsTest, ALinkThatCannotBeOpenedIsReported) {
  const std::string nothing = testpaths::ScratchDir() + "/no-programs";
  // The folder may remain from before, so the result is not checked; it only has to stay empty.
  mkdir(nothing.c_str(), 0700);
  SearchPath noOpener(nothing);  // no xdg-open to be found
  AboutDialog about(frame, 0, "About", wxDefaultPosition, wxSize(600, 250));
  about.CentreOnParent();
  wxWindow* link = ChildrenOf<wxGenericHyperlinkCtrl>(ContentPanel(&about))[0];
  wxUIActionSimulator sim;
  bool told = false;
  ModalScript script({kit::WaitShown(),
                      [&](wxDialog*) {
                        // Near the left end and at half height, where the link's label is drawn.
                        mouse.MoveTo(link, wxPoint(5, link->GetSize().y / 2));
                        return true;
                      },
                      [&](wxDialog*) {
                        // No event pump: the message box's modal loop must not run in here.
                        sim.MouseClick();
                        return true;
                      },
                      kit::WaitShown(),
                      [&](wxDialog* box) {
                        // After the second wait the dialog passed in is the one that opened over
                        // the About box. The finding is kept in a variable and checked after both
                        // dialogs have ended.
                        told = dynamic_cast<MyMessageBox*>(box) != nullptr;
                        wxWindow* ok = box->FindWindow(wxID_OK);
                        // If the box has no OK button the click is left out; the About box is
                        // still told to end.
                        if (ok != nullptr) mouse.Click(ok, kit::Centre(ok));
                        // The script follows the last dialog shown only: end the About box here.
                        about.CallAfter([&about] { about.EndModal(wxID_OK); });
                        return true;
                      }});
  EXPECT_EQ(about.ShowModal(), wxID_OK);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(told) << "the user is told that the page did not open";
}

}  // namespace
