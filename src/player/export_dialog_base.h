// What the video and the image export dialogs share: the title bar over a themed panel, the
// crop ratio and position sliders, the preview with the cropped-away parts darkened, the width
// and height fields kept at the crop's aspect, and OK and Cancel. The dialog works on its own
// copy of the export settings; after OK the caller reads the chosen values from its fields.
#pragma once

#include <wx/dialog.h>

#include <vector>

#include "export_settings.h"
#include "my_image.h"

class MySlider;
class MySpinCtrl;
class MyTextButton;
class wxBoxSizer;
class wxPanel;
class wxSizer;
class wxStaticBitmap;
class wxStaticText;
class wxSpinEvent;

class ExportDialogBase : public wxDialog {
 public:
  static constexpr int kWidthSpinId = 1002;
  static constexpr int kHeightSpinId = 1003;
  static constexpr int kOkId = 1004;
  static constexpr int kCancelId = 1005;
  static constexpr int kCropRatioId = 1010;
  static constexpr int kCropPositionId = 1013;

  ~ExportDialogBase() override;

  // The ratio slider moved (and once at construction): fields, ranges and the preview follow.
  virtual void OnCropRatio(wxCommandEvent& event);
  virtual void OnCropPosition(wxCommandEvent& event);
  virtual void OnWidthSpin(wxSpinEvent& event);
  virtual void OnHeightSpin(wxSpinEvent& event);
  virtual void OnOK(wxCommandEvent& event);
  virtual void OnCancel(wxCommandEvent& event);
  virtual void OnPaint(wxPaintEvent& event);

  // Rebuilds previewBitmap from the thumbnail with the bands outside the crop darkened and
  // hands it to previewCtrl.
  void UpdatePreview();
  // The range the width or height field accepts now.
  int WidthMin() const { return widthRange[0]; }
  int WidthMax() const { return widthRange[1]; }
  int HeightMin() const { return heightRange[0]; }
  int HeightMax() const { return heightRange[1]; }

  int sourceWidth = 0, sourceHeight = 0;
  wxStaticText* widthLabel = nullptr;
  wxStaticText* heightLabel = nullptr;
  wxStaticBitmap* previewCtrl = nullptr;
  MyTextButton* okButton = nullptr;
  MyTextButton* cancelButton = nullptr;
  int previewCropHeight = 0, previewCropWidth = 0;
  float sourceAspect = 1.0f;
  float cropAspect = 1.0f;
  MyImage preview;
  wxBitmap* previewBitmap = nullptr;
  MySpinCtrl* widthSpin = nullptr;
  MySpinCtrl* heightSpin = nullptr;
  float scale = 1.0f;
  MySlider* cropRatioSlider = nullptr;
  MySlider* cropPositionSlider = nullptr;
  bool cropEnabled = false;
  int outputWidth = 0, outputHeight = 0;

 protected:
  // Builds the dialog (style: no task-bar entry, floating on its parent, no caption), the title
  // bar, the panel and the shared controls from `settings`; the derived dialog then adds its
  // own controls to `panel` and calls LayOutRows.
  ExportDialogBase(wxWindow* parent, wxImage* image, const ExportSettings& settings,
                   wxSize frameSize, const wxString& title, const wxPoint& pos, const wxSize& size);
  // Puts the rows into the panel (the format row and the quality slider only when given),
  // sizes the dialog to fit and runs the ratio handler once.
  void LayOutRows(wxSizer* formatRow, wxWindow* qualitySlider);
  // A label in the dialogs' 7-point font.
  wxStaticText* NewLabel(const wxString& text);
  // Widens `slider` (never below its design width) so that its label and each of `values`
  // fit side by side, as measured in the language shown.
  static void FitSliderToTexts(MySlider* slider, const std::vector<wxString>& values);

  wxPanel* panel = nullptr;
  ExportSettings settings;

 private:
  void CreatePreview(wxImage* image, wxSize frameSize);
  wxSizer* SizeRow(wxStaticText* label, MySpinCtrl* spin);
  // Gives a field a new range; the field is rebuilt when its range changes.
  void SetSpinRange(MySpinCtrl*& spin, int id, int range[2], int min, int max);
  void LinkSpinFields();
  void RefreshPreview();

  int widthRange[2] = {0, 0};
  int heightRange[2] = {0, 0};

  wxDECLARE_EVENT_TABLE();
};
