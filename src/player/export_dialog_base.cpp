/*
 * Runs the common part of a modal export dialog: the controls change the crop and output fields,
 * and the arithmetic comes from the export_crop functions. Construction has two stages, since the
 * constructor creates the controls and LayOutRows later places them and runs OnCropRatio once to
 * bring fields, ranges and preview into agreement. A ratio change resets the output to the full
 * crop, while the size fields change the output alone. The undarkened thumbnail is kept in
 * preview, and each redraw darkens a fresh copy. OnOK leaves the final size and scale in the
 * public fields before the modal loop ends.
 */
#include "export_dialog_base.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

#include "app_theme.h"
#include "control_font.h"
#include "export_crop.h"
#include "my_dialog_title_bar.h"
#include "my_slider.h"
#include "my_spin_ctrl.h"
#include "my_text_button.h"
#include "resource_bitmap.h"

// clang-format off
wxBEGIN_EVENT_TABLE(ExportDialogBase, wxDialog)
  EVT_BUTTON(ExportDialogBase::kOkId, ExportDialogBase::OnOK)
  EVT_BUTTON(ExportDialogBase::kCancelId, ExportDialogBase::OnCancel)
  EVT_SPIN(ExportDialogBase::kWidthSpinId, ExportDialogBase::OnWidthSpin)
  EVT_SPIN(ExportDialogBase::kHeightSpinId, ExportDialogBase::OnHeightSpin)
  EVT_SLIDER(ExportDialogBase::kCropRatioId, ExportDialogBase::OnCropRatio)
  EVT_SLIDER(ExportDialogBase::kCropPositionId, ExportDialogBase::OnCropPosition)
  EVT_PAINT(ExportDialogBase::OnPaint)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {
  constexpr long kDialogStyle = wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT;
  constexpr int kLabelPointSize = 7;
  constexpr int kFieldPointSize = 8;
  const wxSize kFieldSize(60, 14);
  const wxSize kButtonSize(64, 29);

}  // namespace

// Creates the controls without placing them. The image is read just to make the thumbnail and may
// be null; the settings are copied, so later edits do not reach the caller's object.
ExportDialogBase::ExportDialogBase(wxWindow* parent, wxImage* image,
                                   const ExportSettings& exportSettings, wxSize frameSize,
                                   const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, pos, size, kDialogStyle, "dialog"),
      settings(exportSettings) {
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  // At least 1, because both sides serve as divisors in the aspect and thumbnail scale
  // calculations.
  sourceWidth = std::max(1, settings.sourceWidth);
  sourceHeight = std::max(1, settings.sourceHeight);
  sourceAspect = static_cast<float>(sourceWidth) / static_cast<float>(sourceHeight);
  outputWidth = sourceWidth;
  outputHeight = sourceHeight;

  panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                      wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  panel->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  panel->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));

  const int ratio = ValidCropRatioIndex(settings.cropRatio);
  cropRatioSlider =
      new MySlider(panel, kCropRatioId, _("Crop to..."), ratio, 0, kCropRatioCount - 1,
                   wxDefaultPosition, wxSize(120, 25), MySlider::VALUE_RIGHT);
  cropRatioSlider->SetValue(ratio);
  cropEnabled = ratio != 0;
  const CropRatio r = CropRatioAt(ratio);
  // Without a crop this is the source's own aspect, computed by the same division as in
  // ComputeCropFields. That lets OnCropPosition and PreviewBands test the two floats for exact
  // equality.
  cropAspect =
      cropEnabled ? static_cast<float>(r.width) / static_cast<float>(r.height) : sourceAspect;
  cropPositionSlider =
      new MySlider(panel, kCropPositionId, _("Position"), settings.cropPosition, -100, 100,
                   wxDefaultPosition, wxSize(120, 27), MySlider::VALUE_CENTRE);
  cropPositionSlider->SetToolTip(_("Crop position"));
  std::vector<wxString> ratios = {_("Original")};
  // Starts at 1 because entry 0 would read "0:0"; its text is the "Original" put in above.
  for (int i = 1; i < kCropRatioCount; ++i) {
    ratios.push_back(wxString::Format("%d:%d", CropRatioAt(i).width, CropRatioAt(i).height));
  }
  // The value text changes as the slider moves, so room for the longest one is reserved now.
  FitSliderToTexts(cropRatioSlider, ratios);
  FitSliderToTexts(cropPositionSlider, {"-100", "0", "100"});
  CreatePreview(image, frameSize);

  widthLabel = NewLabel(_("Width"));
  // These limits are provisional: the first OnCropRatio replaces them, and the sizes from the
  // settings, with those of the chosen ratio.
  widthRange[0] = 256;
  widthRange[1] = sourceWidth;
  widthSpin = new MySpinCtrl(panel, kWidthSpinId, settings.outputWidth, widthRange[0],
                             widthRange[1], kFieldSize, kFieldPointSize);
  heightLabel = NewLabel(_("Height"));
  heightRange[0] = 144;
  heightRange[1] = sourceHeight;
  heightSpin = new MySpinCtrl(panel, kHeightSpinId, settings.outputHeight, heightRange[0],
                              heightRange[1], kFieldSize, kFieldPointSize);
  widthSpin->SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  heightSpin->SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  LinkSpinFields();

  okButton = new MyTextButton(panel, kOkId, _("OK"), wxDefaultPosition, kButtonSize);
  cancelButton = new MyTextButton(panel, kCancelId, _("Cancel"), wxDefaultPosition, kButtonSize);
  okButton->SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  cancelButton->SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
}

ExportDialogBase::~ExportDialogBase() {
  // previewBitmap is owned by the dialog through a raw pointer; the controls are child windows,
  // which wxWidgets destroys itself.
  delete previewBitmap;
}

void ExportDialogBase::FitSliderToTexts(MySlider* slider, const std::vector<wxString>& values) {
  int width = slider->GetSize().x;
  for (const wxString& value : values) width = std::max(width, slider->WidthForText(value));
  // The minimum size makes the sizer respect the width, and SetSize applies it at once.
  slider->SetMinSize(wxSize(width, slider->GetSize().y));
  slider->SetSize(slider->GetMinSize());
}

wxStaticText* ExportDialogBase::NewLabel(const wxString& text) {
  auto* label = new wxStaticText(panel, wxID_ANY, text);
  label->SetFont(MakeControlFont(kLabelPointSize));
  label->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  return label;
}

// Scales to the thumbnail size once and keeps the result undarkened in preview, the source for
// each later UpdatePreview. A null or invalid image gives an image of the same size, so the layout
// does not depend on it.
void ExportDialogBase::CreatePreview(wxImage* image, wxSize frameSize) {
  const wxSize thumbnail = ThumbnailSize(frameSize);
  if (image != nullptr && image->IsOk()) {
    preview = MyImage(image->Scale(thumbnail.x, thumbnail.y, wxIMAGE_QUALITY_BICUBIC));
  } else {
    preview = MyImage(thumbnail.x, thumbnail.y);
  }
  previewBitmap = new wxBitmap(preview);
  previewCtrl = new wxStaticBitmap(panel, wxID_ANY, *previewBitmap, wxPoint(0, 0), thumbnail, 0,
                                   "staticBitmap");
}

wxSizer* ExportDialogBase::SizeRow(wxStaticText* label, MySpinCtrl* spin) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(label, 0, wxALIGN_CENTER_VERTICAL);
  row->AddSpacer(6);
  row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
  // The rows are right-aligned, so this gap holds both fields 50 pixels off the row's edge and in
  // one column, whatever the label widths.
  row->AddSpacer(50);
  return row;
}

void ExportDialogBase::LayOutRows(wxSizer* formatRow, wxWindow* qualitySlider) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  // An invisible strip that keeps the column at least 244 pixels wide: 240 plus a border of 2 on
  // either side.
  rows->Add(240, 1, 0, wxALIGN_LEFT | wxALL, 2);
  if (formatRow != nullptr) {
    rows->AddSpacer(11);
    rows->Add(formatRow, 0, wxALIGN_LEFT | wxALL, 2);
    rows->AddSpacer(6);
  }
  rows->Add(cropRatioSlider, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
  rows->Add(cropPositionSlider, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
  rows->Add(previewCtrl, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  rows->AddSpacer(6);
  rows->Add(SizeRow(widthLabel, widthSpin), 0, wxALIGN_RIGHT | wxALL, 2);
  rows->Add(SizeRow(heightLabel, heightSpin), 0, wxALIGN_RIGHT | wxALL, 2);
  if (qualitySlider != nullptr) {
    rows->AddSpacer(6);
    rows->Add(qualitySlider, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
  }
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(okButton);
  buttons->AddSpacer(44);
  buttons->Add(cancelButton);
  rows->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 20);
  rows->AddSpacer(20);
  panel->SetSizer(rows);

  auto* whole = new wxBoxSizer(wxVERTICAL);
  whole->Add(new myDialogTitleBar(this, LoadResourceBitmap("bitmapTarnelTitleBar"), GetTitle(),
                                  wxSize(-1, 15)),
             0, wxEXPAND);
  whole->Add(panel, 1, wxEXPAND | wxALL, 1);
  SetSizerAndFit(whole);

  // Has to follow the layout, because SetSpinRange swaps a field inside the sizer that holds it.
  // Called from a derived constructor, this virtual call reaches that class's override but none of
  // a class derived further.
  wxCommandEvent first(wxEVT_SLIDER, kCropRatioId);
  OnCropRatio(first);
}

// Each field names the other as both next and previous, a ring of two. The links are pointers to
// the text controls, so they must be set again whenever a field is rebuilt.
void ExportDialogBase::LinkSpinFields() {
  widthSpin->GetTextCtrl()->SetNextCtrl(heightSpin->GetTextCtrl());
  widthSpin->GetTextCtrl()->SetPrevCtrl(heightSpin->GetTextCtrl());
  heightSpin->GetTextCtrl()->SetNextCtrl(widthSpin->GetTextCtrl());
  heightSpin->GetTextCtrl()->SetPrevCtrl(widthSpin->GetTextCtrl());
}

// The field cannot change its range in place, so a new field of the same id, size and colour
// takes the old one's place in the layout.
void ExportDialogBase::SetSpinRange(MySpinCtrl*& spin, int id, int range[2], int min, int max) {
  // An unchanged range keeps the existing control. The array is the caller's widthRange or
  // heightRange, so the writes below update what WidthMin and its companions return.
  if (range[0] == min && range[1] == max) return;
  range[0] = min;
  range[1] = max;
  // The old value is carried over even if it lies outside the new range; OnCropRatio sets the
  // proper one afterwards.
  auto* replacement =
      new MySpinCtrl(panel, id, spin->GetValue(), min, max, kFieldSize, kFieldPointSize);
  replacement->SetBackgroundColour(spin->GetBackgroundColour());
  replacement->MoveAfterInTabOrder(spin);
  // The sizer must let go of the old field before it is destroyed.
  if (wxSizer* row = spin->GetContainingSizer()) row->Replace(spin, replacement);
  spin->Destroy();
  // spin refers to the member pointer itself, so this updates widthSpin or heightSpin, which
  // LinkSpinFields then reads.
  spin = replacement;
  LinkSpinFields();
  panel->Layout();
}

// Sets the ranges before the values, since a range change may replace the field. For 1920 x 1080
// at 1:1 both fields become 1080 with range 128 to 1080, and a smaller size entered earlier is
// dropped. The event is not read, which lets LayOutRows pass one it made up.
void ExportDialogBase::OnCropRatio(wxCommandEvent&) {
  const int index = cropRatioSlider->GetValue();
  const CropFields f = ComputeCropFields(sourceWidth, sourceHeight, index);
  SetSpinRange(widthSpin, kWidthSpinId, widthRange, f.widthMin, f.widthMax);
  SetSpinRange(heightSpin, kHeightSpinId, heightRange, f.heightMin, f.heightMax);
  widthSpin->SetValue(f.width);
  heightSpin->SetValue(f.height);
  outputWidth = f.width;
  outputHeight = f.height;
  cropEnabled = f.cropEnabled;
  cropAspect = f.cropAspect;
  const CropRatio r = CropRatioAt(index);
  cropRatioSlider->SetValueText(cropEnabled ? wxString::Format("%d:%d", r.width, r.height)
                                            : wxString(_("Original")));
  cropPositionSlider->Enable(f.positionEnabled);
  // The preview keeps the full crop size apart from the output size, so shrinking the output later
  // does not change the darkened bands.
  previewCropHeight = outputHeight;
  previewCropWidth = outputWidth;
  cropRatioSlider->Refresh();
  cropRatioSlider->Update();
  RefreshPreview();
}

void ExportDialogBase::OnCropPosition(wxCommandEvent&) {
  if (cropAspect != sourceAspect) RefreshPreview();
}

// The width field itself is not rewritten, so it can differ from the stored output: 1000 at 3:1
// shows height 333 and stores 999 x 333.
void ExportDialogBase::OnWidthSpin(wxSpinEvent&) {
  const wxSize output = OutputFromWidth(widthSpin->GetValue(), cropAspect);
  heightSpin->SetValue(output.y);
  outputWidth = output.x;
  outputHeight = output.y;
}

void ExportDialogBase::OnHeightSpin(wxSpinEvent&) {
  const wxSize output = OutputFromHeight(heightSpin->GetValue(), cropAspect);
  widthSpin->SetValue(output.x);
  outputWidth = output.x;
  outputHeight = output.y;
}

// Replaces the output size with the even one, so 999 x 333 becomes 1000 x 334. On Cancel this step
// does not run, and outputWidth, outputHeight and scale are then not final.
void ExportDialogBase::OnOK(wxCommandEvent&) {
  const ExportDialogResult r =
      FinishOutput(sourceWidth, sourceHeight, outputWidth, outputHeight, cropAspect, sourceAspect);
  outputWidth = r.outputWidth;
  outputHeight = r.outputHeight;
  scale = r.scale;
  EndModal(wxID_OK);
}

void ExportDialogBase::OnCancel(wxCommandEvent&) {
  EndModal(wxID_CANCEL);
}

void ExportDialogBase::UpdatePreview() {
  // Darkening a copy keeps the bands of earlier positions from adding up in preview.
  MyImage darkened(preview.Copy());
  const wxSize thumbnail = previewCtrl->GetSize();
  for (const wxRect& band :
       PreviewBands(thumbnail, wxSize(sourceWidth, sourceHeight),
                    wxSize(previewCropWidth, previewCropHeight), cropPositionSlider->GetValue(),
                    cropEnabled, cropAspect, sourceAspect)) {
    darkened.DarkenRect(band);
  }
  // wxBitmap data is reference counted and the control holds its own copy, so the old object can
  // go before the new one is set.
  delete previewBitmap;
  previewBitmap = new wxBitmap(darkened);
  previewCtrl->SetBitmap(*previewBitmap);
}

// The preview is rebuilt at once rather than from the next paint of the dialog, whose client
// area its children cover completely.
void ExportDialogBase::RefreshPreview() {
  UpdatePreview();
  Refresh();
  Update();
}

// A paint handler must create a wxPaintDC even when it draws nothing, or the area stays marked for
// repainting on some platforms. Skip passes the event on to further handlers.
void ExportDialogBase::OnPaint(wxPaintEvent& event) {
  { wxPaintDC dc(this); }
  UpdatePreview();
  event.Skip();
}
