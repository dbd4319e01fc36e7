// The control library's colour chooser, titled "Choose your color": a hue and saturation
// wheel with a value slider, current and old swatches, Add / Pick / Reset, ten basic and
// twenty custom swatches, and a column of RGB, CMYK and HSV channels with a hex field that can
// be shown or hidden. Every way of entering a colour converts it to every other model at once;
// the other models are always computed from the rounded red, green and blue.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <array>
#include <memory>

#include "my_number_base.h"
#include "my_text_base.h"

class MyScreenButton;
class MyTextButton;
class myColorPickerChannel;
class myColorPickerCircleCtrl;
class myColorPickerHexCtrl;
class myColorPickerRoundedPanel;
class myColorPickerSlider;

// The ten basic colours, in the order of the basic-colour row.
extern const wxColour basicColors[10];

class myColorPickerDialog : public wxDialog, public MyNumberBase, public MyTextBase {
 public:
  // A borderless dialog of 600 x 520 centred on the screen, starting with `colour` as both the
  // current and the old colour, the channel column shown.
  myColorPickerDialog(wxWindow* parent, wxWindowID id, const wxColour& colour,
                      const wxPoint& pos = wxDefaultPosition);
  ~myColorPickerDialog() override;

  using wxDialog::ShowModal;
  // Shows the dialog modally with the old colour current again (an unconfirmed change from an
  // earlier showing is dropped). `expand` 1 shows the channel column, 0 hides it, -1 keeps it.
  // Returns wxID_OK or wxID_CANCEL.
  int ShowModal(int expand);
  // The same, opening with `colour` as the old and the current colour.
  int ShowModal(const wxColour& colour, int expand);

  // The current colour; after wxID_OK the chosen one.
  const wxColour& GetColour() const { return m_colour; }
  const wxColour& GetOldColour() const { return m_oldColour; }

  // Make a colour current everywhere, from the model given; none of them sends an event.
  void SetRGB(int r, int g, int b);
  void SetCMYK(int c, int m, int y, int k);
  void SetHSV(int h, int s, int v);
  // A text that does not scan as six hexadecimal digits changes nothing.
  void SetHex(const wxString& hex);

  // Shows (600 x 520) or hides (265 x 520) the channel column.
  void ShowMore(bool expand);
  bool IsExpanded() const { return m_expanded; }
  // Repaints the channel gradients (when shown) and the value slider at once.
  void RefreshChannels();
  // The hue and saturation wheel rendered once for a square of the smaller side of `size`,
  // fading into WINDOW_BACKGROUND_COLOR at the rim. The caller owns the bitmap.
  wxBitmap* MakeWheelBitmap(const wxSize& size);

  // Colour sources of the channel gradients and the value slider: the colour at `t` with the
  // other channels as they stand.
  void GradientR(float t, int& r, int& g, int& b);
  void GradientG(float t, int& r, int& g, int& b);
  void GradientB(float t, int& r, int& g, int& b);
  void GradientC(float t, int& r, int& g, int& b);
  void GradientM(float t, int& r, int& g, int& b);
  void GradientY(float t, int& r, int& g, int& b);
  void GradientK(float t, int& r, int& g, int& b);
  void GradientH(float t, int& r, int& g, int& b);
  void GradientS(float t, int& r, int& g, int& b);
  void GradientV(float t, int& r, int& g, int& b);
  void GradientValue(float t, int& r, int& g, int& b);
  // Draws the pre-rendered wheel centred in the wheel control.
  void PaintWheel(wxDC& dc);

  // Colour models. R, G, B 0..255; C, M, Y, K, S, V, L 0..100; H 0..360. Results are rounded
  // half away from zero.
  static void RgbToCmyk(int r, int g, int b, int& c, int& m, int& y, int& k);
  static void CmykToRgb(int c, int m, int y, int k, int& r, int& g, int& b);
  static void RgbToHsv(int r, int g, int b, int& h, int& s, int& v);
  static void HsvToRgb(int h, int s, int v, int& r, int& g, int& b);
  static void RgbToHsl(int r, int g, int b, int& h, int& s, int& l);
  static void HslToRgb(int h, int s, int l, int& r, int& g, int& b);
  // Six lower-case hexadecimal digits.
  static wxString RgbToHex(int r, int g, int b);
  // Reads up to six digits as three two-digit numbers; false (and the three left as they
  // were) unless all three scan.
  static bool HexToRgb(const wxString& hex, int& r, int& g, int& b);

  // The channels in the order R, G, B, C, M, Y, K, H, S, V.
  myColorPickerChannel* GetChannel(int index) const { return Channels()[index]; }
  myColorPickerHexCtrl* GetHexCtrl() const { return m_hexCtrl; }
  myColorPickerCircleCtrl* GetWheel() const { return m_wheel; }
  myColorPickerSlider* GetValueSlider() const { return m_valueSlider; }
  myColorPickerRoundedPanel* GetCurrentSwatch() const { return m_currentSwatch; }
  myColorPickerRoundedPanel* GetOldSwatch() const { return m_oldSwatch; }
  myColorPickerRoundedPanel* GetBasicSwatch(int index) const { return m_basicSwatches[index]; }
  myColorPickerRoundedPanel* GetCustomSwatch(int index) const { return m_customSwatches[index]; }
  MyScreenButton* GetPickButton() const { return m_pickButton; }
  MyTextButton* GetShowMoreButton() const { return m_showMoreButton; }
  wxWindow* GetPanel() const { return m_panel; }

  static constexpr int kChannelCount = 10;
  static constexpr int kCustomCount = 20;

 private:
  enum Channel { R, G, B, C, M, Y, K, H, S, V };

  std::array<myColorPickerChannel*, kChannelCount> Channels() const {
    return {m_channelR, m_channelG, m_channelB, m_channelC, m_channelM,
            m_channelY, m_channelK, m_channelH, m_channelS, m_channelV};
  }

  void BuildWheelColumn(wxSizer* row);
  void BuildChannelColumn(wxSizer* row, const int values[kChannelCount], const wxString& hex);
  void BuildSwatchRows(wxFlexGridSizer* grid);
  void BuildButtonRow(wxFlexGridSizer* grid);
  void LinkTabChain();
  // Shows r, g, b and the other models' values everywhere; `hsv` and `cmyk`, when given,
  // are shown for those models instead of values computed from r, g, b.
  void Apply(int r, int g, int b, const int* cmyk, const int* hsv, const wxString* hex);
  int Value(Channel channel) const;
  void Recolour(myColorPickerRoundedPanel* swatch, const wxColour& colour);
  void FitClientSize(const wxSize& size);
  void CloseWith(int code);

  void OnChannelRGB(wxCommandEvent& event);
  void OnChannelCMYK(wxCommandEvent& event);
  void OnChannelHSV(wxCommandEvent& event);
  void OnHexText(wxCommandEvent& event);
  void OnWheel(wxCommandEvent& event);
  void OnAdd(wxCommandEvent& event);
  void OnReset(wxCommandEvent& event);
  void OnPick(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnShowMore(wxCommandEvent& event);
  void OnSwatchClick(wxMouseEvent& event);
  void OnDpiChanged(wxDPIChangedEvent& event);

  bool m_expanded = true;
  wxColour m_colour;
  wxColour m_oldColour;
  wxPanel* m_panel = nullptr;
  myColorPickerRoundedPanel* m_currentSwatch = nullptr;
  myColorPickerRoundedPanel* m_oldSwatch = nullptr;
  myColorPickerRoundedPanel* m_basicSwatches[10] = {};
  myColorPickerRoundedPanel* m_customSwatches[kCustomCount] = {};
  MyScreenButton* m_pickButton = nullptr;
  MyTextButton* m_showMoreButton = nullptr;
  wxFlexGridSizer* m_topRow = nullptr;
  myColorPickerChannel* m_channelR = nullptr;
  myColorPickerChannel* m_channelG = nullptr;
  myColorPickerChannel* m_channelB = nullptr;
  myColorPickerChannel* m_channelC = nullptr;
  myColorPickerChannel* m_channelM = nullptr;
  myColorPickerChannel* m_channelY = nullptr;
  myColorPickerChannel* m_channelK = nullptr;
  myColorPickerChannel* m_channelH = nullptr;
  myColorPickerChannel* m_channelS = nullptr;
  myColorPickerChannel* m_channelV = nullptr;
  myColorPickerHexCtrl* m_hexCtrl = nullptr;
  myColorPickerCircleCtrl* m_wheel = nullptr;
  myColorPickerSlider* m_valueSlider = nullptr;
  std::unique_ptr<wxBitmap> m_wheelBitmap;

  wxDECLARE_EVENT_TABLE();
};
