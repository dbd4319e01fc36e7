// The export dialogs as windows: the fields and ranges a ratio gives, the linked width and
// height fields, the darkened preview, OK and Cancel, and what differs between the two.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/timer.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app_theme.h"
#include "application_resources.h"
#include "export_crop.h"
#include "export_image_dialog.h"
#include "export_prompts.h"
#include "export_video_dialog.h"
#include "my_integer_ctrl.h"
#include "my_slider.h"
#include "my_spin_ctrl.h"
#include "player_doubles.h"
#include "test_paths.h"

namespace {

// Each pixel of the test frame holds this value, so an untouched preview pixel reads 200 and a
// darkened one 200 / 4 = 50.
constexpr unsigned char kGrey = 200;

// The crop ratio is left alone here; a test that wants the dialog to open with a ratio sets
// cropRatio itself before building it.
ExportSettings Settings1080p() {
  ExportSettings s;
  s.sourceWidth = 1920;
  s.sourceHeight = 1080;
  s.outputWidth = 640;  // whatever it held, the dialog starts at the full crop size
  s.outputHeight = 360;
  s.quality = 4;
  s.format = 2;
  return s;
}

class ExportDialogs : public testing::Test {
 protected:
  void SetUp() override {
    // The XRC handlers and the resources serve the whole process, so the static flag loads them
    // for the first test only.
    static bool resources = false;
    if (!resources) {
      wxXmlResource::Get()->InitAllHandlers();
      InitApplicationResources();
      resources = true;
    }
    SelectTheme("Dark");
    parent_ = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(800, 600));
    parent_->Show();
    frame_ = wxImage(1920, 1080);
    frame_.SetRGB(wxRect(0, 0, 1920, 1080), kGrey, kGrey, kGrey);
  }
  void TearDown() override {
    // The dialog has to go before its parent. Destroying a window deletes its children, and
    // dialog_ would then delete the same dialog again. A frame's Destroy() is deferred until
    // events are processed, hence the pumping at the end.
    dialog_.reset();
    parent_->Destroy();
    PumpEvents(10);
  }
  // Keeps the new dialog in dialog_, which deletes the one held before. A reference from an
  // earlier call is therefore dead after the next call.
  ExportVideoDialog& VideoDialog(const ExportSettings& s) {
    auto* d = new ExportVideoDialog(parent_, &frame_, s, -1, wxSize(1920, 1080), "Export video",
                                    wxDefaultPosition, wxSize(240, 400));
    dialog_.reset(d);
    return *d;
  }
  // Sets the slider and then calls the handler itself, so the fields and the preview are up to
  // date on return without running an event loop.
  void ChooseRatio(ExportDialogBase& d, int index) {
    d.cropRatioSlider->SetValue(index);
    wxCommandEvent event(wxEVT_SLIDER, ExportDialogBase::kCropRatioId);
    d.OnCropRatio(event);
  }
  // The red byte of the shown preview at thumbnail pixel (x, y).
  int PreviewRed(ExportDialogBase& d, int x, int y) {
    // One channel is enough because the frame is grey, with red, green and blue equal.
    return d.previewBitmap->ConvertToImage().GetRed(x, y);
  }

  wxFrame* parent_ = nullptr;
  wxImage frame_;
  std::unique_ptr<ExportDialogBase> dialog_;
};

TEST_F(ExportDialogs, OriginalRatioStartsAtTheFullFrameWithNothingToPosition) {
  ExportVideoDialog& d = VideoDialog(Settings1080p());
  EXPECT_EQ(d.widthSpin->GetValue(), 1920);
  EXPECT_EQ(d.heightSpin->GetValue(), 1080);
  EXPECT_EQ(d.outputWidth, 1920);
  EXPECT_EQ(d.outputHeight, 1080);
  // The minimums keep the frame's shape: 128 rows at 16:9 need 227.6 columns, and the fraction is
  // dropped.
  EXPECT_EQ(d.WidthMin(), 227);
  EXPECT_EQ(d.WidthMax(), 1920);
  EXPECT_EQ(d.HeightMin(), 128);
  EXPECT_EQ(d.HeightMax(), 1080);
  // The limits are checked in the text field and in the spin button as well as in the dialog,
  // because each control holds its own.
  EXPECT_EQ(d.widthSpin->GetTextCtrl()->GetMin(), 227);
  EXPECT_EQ(d.heightSpin->GetSpinButton()->GetMax(), 1080);
  EXPECT_FALSE(d.cropEnabled);
  EXPECT_FALSE(d.cropPositionSlider->IsEnabled());
  EXPECT_EQ(d.previewCtrl->GetSize(), wxSize(200, 114));
  EXPECT_EQ(PreviewRed(d, 5, 50), kGrey);  // nothing darkened
  EXPECT_EQ(d.formatChoice->GetCount(), 4u);
  EXPECT_EQ(d.formatChoice->GetStringSelection(), "MOV");
  EXPECT_EQ(d.qualitySlider->GetValue(), 4);
}

TEST_F(ExportDialogs, SquareCropTakesTheFullHeightAndDarkensTheSides) {
  ExportVideoDialog& d = VideoDialog(Settings1080p());
  // Index 8 is 1:1. The largest square inside 1920x1080 is 1080x1080, so the width maximum falls
  // from 1920 to 1080 and the limit of the text field has to follow.
  ChooseRatio(d, 8);
  EXPECT_TRUE(d.cropEnabled);
  EXPECT_EQ(d.widthSpin->GetValue(), 1080);
  EXPECT_EQ(d.heightSpin->GetValue(), 1080);
  EXPECT_EQ(d.WidthMax(), 1080);
  EXPECT_EQ(d.widthSpin->GetTextCtrl()->GetMax(), 1080);
  EXPECT_TRUE(d.cropPositionSlider->IsEnabled());
  // Centred: bands of 44 pixels on the left and 45 on the right of the 200-pixel thumbnail.
  EXPECT_EQ(PreviewRed(d, 10, 50), kGrey / 4);
  EXPECT_EQ(PreviewRed(d, 100, 50), kGrey);
  EXPECT_EQ(PreviewRed(d, 190, 50), kGrey / 4);
  // At the left edge nothing is darkened on the left any more.
  d.cropPositionSlider->SetValue(-100);
  // The handler is called directly to redraw the preview. The square now covers source columns 0
  // to 1080, which are 0 to 112.5 in the thumbnail (200 / 1920 of the size), so pixel 10 lies
  // inside the crop and pixel 150 outside.
  wxCommandEvent moved(wxEVT_SLIDER, ExportDialogBase::kCropPositionId);
  d.OnCropPosition(moved);
  EXPECT_EQ(PreviewRed(d, 10, 50), kGrey);
  EXPECT_EQ(PreviewRed(d, 150, 50), kGrey / 4);

  ChooseRatio(d, 5);  // 16:9 on a 16:9 frame: nothing to crop away
  // A ratio is chosen, yet the crop fills the frame, so there is nothing to slide. Pixel 10 back
  // at full grey also shows that darkening does not build up from one redraw to the next.
  EXPECT_FALSE(d.cropPositionSlider->IsEnabled());
  EXPECT_EQ(PreviewRed(d, 10, 50), kGrey);
}

TEST_F(ExportDialogs, TypedWidthMovesTheHeightAndOkStoresEvenSizes) {
  ExportVideoDialog& d = VideoDialog(Settings1080p());
  ChooseRatio(d, 8);
  // Setting the text field stands for typing. The other field is changed through events, so they
  // are pumped before the result is read; with a 1:1 crop both sides must then show 1001.
  d.widthSpin->GetTextCtrl()->SetValueFromText(1001);
  PumpEvents(50);
  EXPECT_EQ(d.heightSpin->GetValue(), 1001);
  EXPECT_EQ(d.outputWidth, 1001);
  EXPECT_EQ(d.outputHeight, 1001);
  // Above the crop's maximum the field commits its maximum.
  d.heightSpin->GetTextCtrl()->SetValueFromText(1500);
  PumpEvents(50);
  EXPECT_EQ(d.heightSpin->GetValue(), 1080);
  EXPECT_EQ(d.widthSpin->GetValue(), 1080);
  // Goes back to an odd size after the clamping, so that OK has something to round.
  d.widthSpin->GetTextCtrl()->SetValueFromText(1001);
  PumpEvents(50);

  // ShowModal() blocks until the dialog ends, so the click must come from inside its event loop.
  // The timer sends it 200 ms after the start, when the modal loop is running.
  wxTimer ok;
  ok.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxCommandEvent click(wxEVT_BUTTON, ExportDialogBase::kOkId);
    d.GetEventHandler()->ProcessEvent(click);
  });
  ok.StartOnce(200);
  EXPECT_EQ(d.ShowModal(), wxID_OK);
  // While the dialog is open the odd size 1001 is kept as typed; OK raises it to the even 1002.
  // The scale is then taken from the rounded width: 1080 crop pixels over 1002 output pixels,
  // about 1.078.
  EXPECT_EQ(d.outputWidth, 1002);
  EXPECT_EQ(d.outputHeight, 1002);
  EXPECT_FLOAT_EQ(d.scale, 1080.0f / 1002.0f);
}

TEST_F(ExportDialogs, CancelAndARatioOutsideTheTable) {
  ExportSettings s = Settings1080p();
  // The ratio indices run from 0 to 15, with 0 for the original shape. 16 and -1 are the nearest
  // values outside, and both must fall back to 0 instead of reading beyond the table.
  for (int bad : {16, -1}) {
    s.cropRatio = bad;
    ExportVideoDialog& d = VideoDialog(s);
    EXPECT_EQ(d.cropRatioSlider->GetValue(), 0);
    EXPECT_FALSE(d.cropEnabled);
  }
  s.cropRatio = 11;  // 9:16 on a landscape frame: the full height, 608 wide
  ExportVideoDialog& d = VideoDialog(s);
  // 1080 * 9 / 16 is 607.5, which becomes 608.
  EXPECT_EQ(d.widthSpin->GetValue(), 608);
  EXPECT_EQ(d.heightSpin->GetValue(), 1080);
  wxTimer cancel;
  cancel.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxCommandEvent click(wxEVT_BUTTON, ExportDialogBase::kCancelId);
    d.GetEventHandler()->ProcessEvent(click);
  });
  cancel.StartOnce(200);
  EXPECT_EQ(d.ShowModal(), wxID_CANCEL);
}

TEST_F(ExportDialogs, ImageDialogHasNeitherFormatNorQuality) {
  ExportSettings s = Settings1080p();
  // The ratio comes in with the settings, so the constructor must apply it without a slider event.
  s.cropRatio = 8;
  auto* image = new ExportImageDialog(parent_, &frame_, s, -1, wxSize(1920, 1080), "Export image",
                                      wxDefaultPosition, wxSize(240, 353));
  dialog_.reset(image);
  EXPECT_EQ(image->widthSpin->GetValue(), 1080);
  EXPECT_TRUE(image->cropPositionSlider->IsEnabled());
  // The height is copied now because the next VideoDialog() call deletes the image dialog.
  const int imageHeight = image->GetSize().y;
  ExportVideoDialog& video = VideoDialog(s);
  // Without the format and quality rows the image dialog must be the lower one. The video dialog
  // may grow wider than the 240 asked for, but not narrower.
  EXPECT_LT(imageHeight, video.GetSize().y);
  EXPECT_GE(video.GetClientSize().x, 240);
}

// The program's catalogue of `language` in force for the life of the object (none for English).
class Texts {
 public:
  // Cuts the model path at its last "/data/" to get the program folder and looks for catalogues in
  // "Languages" beside it. The language is set before AddCatalog(), which picks the catalogue by
  // it. English is the language of the source texts, so it counts as loaded without a catalogue.
  explicit Texts(wxLanguage language) {
    const std::string model = testpaths::Model();  // <program folder>/data/data6l.dat
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(model.substr(0, model.rfind("/data/")) +
                                                         "/Languages");
    auto* translations = new wxTranslations;
    // wxTranslations::Set() takes ownership, so the object is not deleted here. The destructor's
    // Set(nullptr) deletes it and ends the translation.
    wxTranslations::Set(translations);
    translations->SetLanguage(language);
    loaded = language == wxLANGUAGE_ENGLISH || translations->AddCatalog("quiverly");
  }
  ~Texts() { wxTranslations::Set(nullptr); }
  bool loaded = false;
};

TEST_F(ExportDialogs, EverySliderLabelFitsBesideItsValueInEachLanguage) {
  std::vector<wxString> ratioTexts;
  // Starts at 1 because index 0 has no numbers to show; its text is the translated "Original",
  // added for each language below.
  for (int i = 1; i < 16; ++i) {
    const CropRatio r = CropRatioAt(i);
    ratioTexts.push_back(wxString::Format("%d:%d", r.width, r.height));
  }
  for (wxLanguage language :
       {wxLANGUAGE_ENGLISH, wxLANGUAGE_FRENCH, wxLANGUAGE_GERMAN, wxLANGUAGE_SPANISH}) {
    SCOPED_TRACE(wxLocale::GetLanguageCanonicalName(language).utf8_string());
    // Must come before the dialog is built, since the texts are looked up when the controls are
    // created. It also covers the _("Original") call.
    Texts texts(language);
    ASSERT_TRUE(texts.loaded);
    ExportVideoDialog& d = VideoDialog(Settings1080p());
    // A fresh copy for each language, so that the "Original" of one language does not stay in the
    // list for the next.
    std::vector<wxString> ratios = ratioTexts;
    ratios.push_back(_("Original"));
    // Pairs each slider with the texts to measure: all ratios for the first, and the ends of the
    // range for the others, where the sign and the extra digits make the text widest.
    const struct {
      MySlider* slider;
      std::vector<wxString> values;
    } sliders[] = {{d.cropRatioSlider, ratios},
                   {d.cropPositionSlider, {"-100", "0", "100"}},
                   {d.qualitySlider, {"1", "10"}}};
    for (const auto& s : sliders) {
      for (const wxString& value : s.values) {
        // WidthForText() gives the width the slider needs with this value beside its label; a
        // smaller slider would cut the text or overlap it.
        EXPECT_GE(s.slider->GetSize().x, s.slider->WidthForText(value)) << value.utf8_string();
      }
    }
    EXPECT_GE(d.GetClientSize().x, 240);
  }
}

// The save dialog of the image export: its file chooser as a user finds it, read and changed
// while it runs.
class FileChooserSeen {
 public:
  std::string Name() const {
    // GTK returns a newly allocated string here, so it is copied and then released with g_free().
    // The filter's name below belongs to the filter and is not freed.
    gchar* name = gtk_file_chooser_get_current_name(chooser_);
    const std::string text = name != nullptr ? name : "";
    g_free(name);
    return text;
  }
  std::string Filter() const {
    GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser_);
    return filter != nullptr ? gtk_file_filter_get_name(filter) : "";
  }
  // The index counts from 0 in the order the filters were added. Only the list is freed; the
  // filters in it still belong to the chooser.
  void ShowFilter(int index) {
    GSList* filters = gtk_file_chooser_list_filters(chooser_);
    gtk_file_chooser_set_filter(chooser_, GTK_FILE_FILTER(g_slist_nth_data(filters, index)));
    g_slist_free(filters);
  }
  // The file chooser dialog on the screen, if any.
  static std::unique_ptr<FileChooserSeen> Shown() {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* w = windows; w != nullptr && found == nullptr; w = w->next) {
      GtkWidget* widget = GTK_WIDGET(w->data);
      // A dialog that exists but is not mapped is not on the screen yet, so it is passed over and
      // the caller can try again.
      if (GTK_IS_FILE_CHOOSER_DIALOG(widget) && gtk_widget_get_mapped(widget)) found = widget;
    }
    g_list_free(windows);
    if (found == nullptr) return nullptr;
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<FileChooserSeen>(new FileChooserSeen(found));
  }
  // Closes the dialog as its Cancel button does.
  void Cancel() { gtk_dialog_response(GTK_DIALOG(dialog_), GTK_RESPONSE_CANCEL); }

 private:
  explicit FileChooserSeen(GtkWidget* dialog)
      : dialog_(dialog), chooser_(GTK_FILE_CHOOSER(dialog)) {}
  // Both pointers are borrowed from GTK and are the same widget under two types. They hold only as
  // long as the dialog exists.
  GtkWidget* dialog_;
  GtkFileChooser* chooser_;
};

TEST(SaveFileDialog, ProposesTheDefaultExtensionWithItsFilterAndTheNameFollowsTheFilter) {
  const wxString filter =
      "BMP files (*.bmp)|*.bmp|GIF files (*gif)|*.gif|JPEG files (*jpg)|*.jpg|PNG files "
      "(*png)|*.png|TIFF files (*tif)|*.tif|XPM files (*xpm)|*.xpm|All files (*)|*";
  std::vector<std::pair<std::string, std::string>> seen;  // name and filter, in turn
  wxTimer look;
  // chooseOutputFile() blocks while the dialog is open, so the test works from a repeating timer
  // that looks every 100 ms until the dialog is there.
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    std::unique_ptr<FileChooserSeen> chooser = FileChooserSeen::Shown();
    if (chooser == nullptr) return;
    // Stopped before any events are pumped; otherwise PumpEvents() could fire the timer again and
    // enter this handler a second time.
    look.Stop();
    seen.emplace_back(chooser->Name(), chooser->Filter());
    // Filters count from 0: BMP 0, GIF 1, JPEG 2, PNG 3, TIFF 4, XPM 5 and all files 6. The name
    // changes through events, so they are pumped before it is read.
    chooser->ShowFilter(3);  // PNG
    PumpEvents(5);
    seen.emplace_back(chooser->Name(), chooser->Filter());
    chooser->ShowFilter(6);  // all files: the name stays
    PumpEvents(5);
    seen.emplace_back(chooser->Name(), chooser->Filter());
    // Ends the blocking call below, which then returns an empty path.
    chooser->Cancel();
  });
  look.Start(100);
  const wxString chosen = DefaultExportPrompts().chooseOutputFile(
      "Export image as", wxGetHomeDir(), "messi5_blurred.jpg", "*.jpg", filter);
  EXPECT_TRUE(chosen.empty());
  using Seen = std::pair<std::string, std::string>;
  EXPECT_EQ(seen, (std::vector<Seen>{{"messi5_blurred.jpg", "JPEG files (*jpg)"},
                                     {"messi5_blurred.png", "PNG files (*png)"},
                                     {"messi5_blurred.png", "All files (*)"}}));
}

}  // namespace
