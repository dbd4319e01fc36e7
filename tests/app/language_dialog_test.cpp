// The language dialog against real language files in a settings folder of the test's own:
// which entry starts selected, when OK is enabled, what OK writes, and a file that cannot be
// written.
#include "language_dialog.h"
#include "../controls/control_test_kit.h"
#include "app_theme.h"
#include "application_resources.h"
#include "my_message_box.h"
#include "my_radio_button.h"
#include "my_text_button.h"
#include "run_program.h"
#include "settings_folder.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

using kit::ModalScript;

namespace {

// These values serve both as the index expected from GetSelection() and as the row number ClickRow
// turns into a height, so their order has to match the order of the list's entries.
enum Row { kDeutsch = 0, kEnglish = 1, kEspanol = 2, kFrancais = 3 };

// The path repeats the folder that SetUpTestSuite puts in XDG_CONFIG_HOME; the two have to change
// together, or the tests would read and write a file the dialog never uses.
std::string LanguageFile() {
  return testpaths::ScratchDir() + "/config/quiverly/language.txt";
}

// Puts `content` in the language file, or removes the file for nothing.
void SetLanguageFile(const std::optional<std::string>& content) {
  // remove_all also takes away a folder of that name, which one test puts here, and a path that
  // does not exist is no error.
  std::filesystem::remove_all(LanguageFile());
  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // dialog is built. An empty string still creates an empty file, which is a different case from
  // no file. The stream creates no folders, so the settings folder must exist by now.
  if (content) std::ofstream(LanguageFile(), std::ios::binary) << *content;
}

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike here. The callers compare with a two-letter code, and both then fail.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Searches depth first and returns the first descendant of type T or of a class derived from it,
// or nullptr. The window passed in is not tested itself.
template <typename T>
T* Find(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (T* t = dynamic_cast<T*>(child)) return t;
    if (T* t = Find<T>(child)) return t;
  }
  return nullptr;
}

class LanguageDialogTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Set before the calls below that may look for the settings folder, so that the tests stay out
    // of the user's own configuration. The last argument replaces a value inherited from the
    // environment.
    setenv("XDG_CONFIG_HOME", (testpaths::ScratchDir() + "/config").c_str(), 1);
    ASSERT_FALSE(GetSettingsDir().empty());
    wxXmlResource::Get()->InitAllHandlers();
    InitApplicationResources();
  }
  void SetUp() override {
    frame = new kit::TestFrame(wxSize(900, 700));
    wxTheApp->SetTopWindow(frame);
  }
  void TearDown() override {
    mouse.MoveAway();
    // Destroy() on a top-level window only schedules the deletion, so the events pumped next give
    // it time to happen before another test makes its frame. The dialogs are locals of the test
    // bodies and are gone before their parent.
    frame->Destroy();
    kit::Pump(30);
  }
  // A step that clicks row `row` of the language list.
  ModalScript::Step ClickRow(int row) {
    // The step runs later, inside ShowModal(), so `row` is captured by value; `this` is the
    // fixture, which outlives the dialog.
    return [this, row](wxDialog* dialog) {
      MyRadioButton* list = Find<MyRadioButton>(dialog);
      // Takes the rows to be 19 pixels high and aims at the middle of one: row 0 gives y = 9, row
      // 3 gives y = 66, inside 57 to 75.
      mouse.Click(list, wxPoint(20, 19 * row + 9));
      return true;
    };
  }
  ModalScript::Step Click(int id) {
    // The click goes to a place on the screen and does not ask whether the button is enabled, so
    // it can also show that a disabled button does nothing. A missing button is recorded as a
    // failure and not clicked.
    return [this, id](wxDialog* dialog) {
      wxWindow* button = dialog->FindWindow(id);
      EXPECT_NE(button, nullptr);
      if (button != nullptr) mouse.Click(button, kit::Centre(button));
      return true;
    };
  }
  // The check is copied into the step, so a temporary lambda may be passed. What that lambda
  // captured by reference still refers to the test's locals when the step runs.
  ModalScript::Step Check(const std::function<void(wxDialog*)>& check) {
    return [check](wxDialog* dialog) {
      check(dialog);
      return true;
    };
  }
  kit::TestFrame* frame = nullptr;
  kit::Mouse mouse;
};

TEST_F(LanguageDialogTest, TheFilesLanguageStartsSelectedAndOkWaitsForAnother) {
  struct Case {
    std::optional<std::string> file;
    int selected;
  };
  // Besides plain codes the table has upper case, a trailing newline and a longer code ("fre"
  // selects Français). Unknown languages, blank content and a missing file all fall back to
  // English.
  const Case cases[] = {
      {std::string("fr"), kFrancais},  {std::string("FR"), kFrancais},
      {std::string("de"), kDeutsch},   {std::string("es\n"), kEspanol},
      {std::string("fre"), kFrancais}, {std::string("en"), kEnglish},
      {std::string("it"), kEnglish},   {std::string("zh"), kEnglish},
      {std::string(""), kEnglish},     {std::string("  \n"), kEnglish},
      {std::nullopt, kEnglish},
  };
  for (const Case& c : cases) {
    SetLanguageFile(c.file);
    // Built after the file is written and never shown: the selection and the buttons must be right
    // as soon as the constructor returns.
    LanguageDialog dialog(frame, 0, "Language", wxDefaultPosition, wxSize(450, 500));
    MyRadioButton* list = Find<MyRadioButton>(&dialog);
    ASSERT_NE(list, nullptr);
    const std::string what = c.file ? '"' + *c.file + '"' : "no file";
    EXPECT_EQ(list->GetSelection(), c.selected) << what;
    EXPECT_TRUE(list->IsGroupEnabled());
    // Holds for "it" as well, where the selected row, English, is not what the file says: OK waits
    // for a click even then.
    EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled()) << what;
    EXPECT_TRUE(dialog.FindWindow(wxID_CANCEL)->IsEnabled());
  }
}

TEST_F(LanguageDialogTest, OkIsEnabledExactlyForAnotherLanguage) {
  SetLanguageFile(std::string("fr"));
  LanguageDialog french(frame, 0, "Language", wxDefaultPosition, wxSize(450, 500));
  wxWindow* ok = french.FindWindow(wxID_OK);
  // The script has to exist before ShowModal(), which returns only once the dialog has ended; the
  // steps run inside its modal loop.
  ModalScript script({kit::WaitShown(), ClickRow(kDeutsch),
                      Check([&](wxDialog*) { EXPECT_TRUE(ok->IsEnabled()) << "Deutsch"; }),
                      ClickRow(kFrancais),
                      Check([&](wxDialog*) { EXPECT_FALSE(ok->IsEnabled()) << "Français"; }),
                      Click(wxID_OK),  // disabled: nothing happens
                      Check([&](wxDialog* d) { EXPECT_TRUE(d->IsModal()); }), Click(wxID_CANCEL)});
  EXPECT_EQ(french.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(ReadFile(LanguageFile()), "fr") << "Cancel writes nothing";

  // English is preselected here only as the fallback. Clicking that same row enables OK, because
  // the choice is measured against the file's "it" and not against the row that was selected at
  // the start.
  SetLanguageFile(std::string("it"));
  LanguageDialog italian(frame, 0, "Language", wxDefaultPosition, wxSize(450, 500));
  // The lambdas hold `ok` by reference, so it can be pointed at the second dialog's button; the
  // first script has ended by now.
  ok = italian.FindWindow(wxID_OK);
  ModalScript other({kit::WaitShown(), ClickRow(kEnglish),
                     Check([&](wxDialog*) { EXPECT_TRUE(ok->IsEnabled()) << "English for it"; }),
                     Click(wxID_CANCEL)});
  EXPECT_EQ(italian.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(other.Finished());
}

TEST_F(LanguageDialogTest, OkWritesTheLowerCaseCodeAndNothingElse) {
  SetLanguageFile(std::string("FR"));
  LanguageDialog dialog(frame, 0, "Language", wxDefaultPosition, wxSize(450, 500));
  ModalScript script({kit::WaitShown(), ClickRow(kDeutsch), Click(wxID_OK)});
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_TRUE(script.Finished());
  // The comparison covers the whole file: two bytes, no newline, and nothing left of the earlier
  // "FR".
  EXPECT_EQ(ReadFile(LanguageFile()), "de");

  // Without a file, OK has to create one rather than replace its content.
  SetLanguageFile(std::nullopt);
  LanguageDialog fresh(frame, 0, "Language", wxDefaultPosition, wxSize(450, 500));
  ModalScript second({kit::WaitShown(), ClickRow(kEspanol), Click(wxID_OK)});
  EXPECT_EQ(fresh.ShowModal(), wxID_OK);
  EXPECT_EQ(ReadFile(LanguageFile()), "es");
}

TEST_F(LanguageDialogTest, AFileThatCannotBeWrittenIsReportedAndOkStillEndsTheDialog) {
  SetLanguageFile(std::nullopt);
  // The path must be free first, hence the removal above. A folder cannot be opened for writing as
  // a file, so the write fails even for a user whom file permissions would not stop.
  std::filesystem::create_directory(LanguageFile());  // a folder in the file's place
  LanguageDialog dialog(frame, 0, "Language", wxDefaultPosition, wxSize(450, 500));
  bool told = false;
  wxUIActionSimulator sim;
  ModalScript script({kit::WaitShown(), ClickRow(kDeutsch),
                      [&](wxDialog* shown) {
                        // Moving the pointer is a step of its own, so that the next one has
                        // nothing left to do but press the button.
                        wxWindow* ok = shown->FindWindow(wxID_OK);
                        mouse.MoveTo(ok, kit::Centre(ok));
                        return true;
                      },
                      [&](wxDialog*) {
                        // No event pump here: the click opens the message box's own modal
                        // loop, which must run after this step, not inside it.
                        sim.MouseClick();
                        return true;
                      },
                      kit::WaitShown(),
                      [&](wxDialog* box) {
                        // The step is handed the dialog now in front, which should be the message
                        // box; the cast tells it from the language dialog.
                        told = dynamic_cast<MyMessageBox*>(box) != nullptr;
                        return true;
                      },
                      Click(wxID_OK)});
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(told) << "the message box appeared";
  // Leaves no folder behind in the place where other tests expect a file or nothing.
  std::filesystem::remove_all(LanguageFile());
}

TEST_F(LanguageDialogTest, TheCloseBoxCancels) {
  SetLanguageFile(std::string("de"));
  LanguageDialog dialog(frame, 0, "Language", wxDefaultPosition, wxSize(450, 500));
  ModalScript script({kit::WaitShown(), [&](wxDialog* shown) {
                        // The title bar is the dialog's first child. Its close box is hit 8 pixels
                        // from the right edge, at half the bar's height.
                        wxWindow* bar = shown->GetChildren().GetFirst()->GetData();
                        mouse.Click(bar, wxPoint(bar->GetSize().x - 8, bar->GetSize().y / 2));
                        return true;
                      }});
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  EXPECT_EQ(ReadFile(LanguageFile()), "de");
}

TEST_F(LanguageDialogTest, FitsItsRowsUnderTheTitleBar) {
  SetLanguageFile(std::string("en"));
  LanguageDialog dialog(frame, 0, "Language", wxDefaultPosition, wxSize(450, 500));
  wxWindow* bar = dialog.GetChildren().GetFirst()->GetData();
  EXPECT_EQ(bar->GetRect(), wxRect(0, 0, dialog.GetClientSize().x, 15));
  wxWindow* ok = dialog.FindWindow(wxID_OK);
  wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
  EXPECT_EQ(ok->GetSize(), wxSize(64, 29));
  // GetRight() is the last column inside the rectangle, hence the extra 1. With OK at x = 100 and
  // 64 wide it is 163, and Cancel at 208 gives 208 - 163 - 1 = 44.
  EXPECT_EQ(cancel->GetPosition().x - ok->GetRect().GetRight() - 1, 44);
  EXPECT_EQ(ok->GetBackgroundColour(), ThemeColor(DARK_BACKGROUND_COLOR));
  const wxRect buttons = ok->GetRect().Union(cancel->GetRect());
  // Halving whole numbers can lose half a pixel on either side, so a difference of 1 is accepted.
  EXPECT_NEAR(buttons.x + buttons.width / 2, ok->GetParent()->GetClientSize().x / 2, 1);
  EXPECT_LT(dialog.GetClientSize().y, 500) << "sized to its rows";
  // GetBottom() is inclusive too, so this is the empty space below the button: exactly 40 pixels.
  EXPECT_EQ(ok->GetParent()->GetClientSize().y - ok->GetRect().GetBottom() - 1, 40);
}

}  // namespace

namespace {

// The program's catalogue for `language` in force for the life of the object (none for English).
class Texts {
 public:
  explicit Texts(wxLanguage language) {
    const std::string model = testpaths::Model();
    // The folder is found from the model's path by cutting it at the last "/data/": "/x/data/m"
    // leads to "/x/Languages".
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(model.substr(0, model.rfind("/data/")) +
                                                         "/Languages");
    auto* translations = new wxTranslations;
    // Set() takes ownership, so the object is never deleted here by hand; the pointer stays good
    // for the calls below.
    wxTranslations::Set(translations);
    // Comes before AddCatalog(), which picks the catalogue file by the language set.
    translations->SetLanguage(language);
    if (language != wxLANGUAGE_ENGLISH) {
      EXPECT_TRUE(translations->AddCatalog("quiverly"));
    }
  }
  // Deletes the translations, so later tests see untranslated texts again.
  ~Texts() { wxTranslations::Set(nullptr); }
};

TEST_F(LanguageDialogTest, ScreenshotsInEachLanguage) {
  const struct {
    wxLanguage language;
    const char* name;
  } languages[] = {{wxLANGUAGE_ENGLISH, "en"},
                   {wxLANGUAGE_GERMAN, "de"},
                   {wxLANGUAGE_SPANISH, "es"},
                   {wxLANGUAGE_FRENCH, "fr"}};
  for (const auto& l : languages) {
    // Must come before the title is translated and the dialog is built. Being declared first, it
    // is also destroyed after the dialog.
    Texts texts(l.language);
    // The file says "fr" in each round, whatever language the texts are in, so the click on
    // Deutsch is a change each time and enables OK.
    SetLanguageFile(std::string("fr"));
    LanguageDialog dialog(frame, 0, wxGetTranslation("Language"), wxDefaultPosition,
                          wxSize(450, 500));
    dialog.CentreOnParent();
    const std::string path = testpaths::ScreenshotDir() + "/language_dialog_" + l.name + ".png";
    wxImage shot;
    wxRect okRect;
    ModalScript script({kit::WaitShown(), ClickRow(kDeutsch),
                        [&](wxDialog* shown) {
                          // Takes the pointer off the window so that no hover effect gets into the
                          // picture.
                          mouse.MoveAway();
                          // The picture is of the root window, so screen coordinates serve as
                          // pixel positions in it. The rectangle is later shrunk by 8 on each
                          // side, 64 by 29 becoming 48 by 13, to leave the button's edge out of
                          // the colour search.
                          okRect = shown->FindWindow(wxID_OK)->GetScreenRect();
                          testsupport::RunProgram({"import", "-window", "root", path});
                          shot.LoadFile(path, wxBITMAP_TYPE_PNG);
                          return true;
                        },
                        Click(wxID_CANCEL)});
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    // Ends the test when the picture was not made or not read, as there would be no pixels to look
    // at below.
    ASSERT_TRUE(shot.IsOk()) << path;
    // OK is enabled now that another language is chosen: its label is in the enabled colour.
    const wxColour label =
        kit::FarthestFrom(shot, okRect.Deflate(8), ThemeColor(DARK_BACKGROUND_COLOR));
    EXPECT_TRUE(kit::Same(label, ThemeColor(TEXT_ENABLED_COLOR), 40)) << kit::Describe(label);
  }
}

}  // namespace
