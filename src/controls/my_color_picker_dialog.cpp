/*
 * Shows one colour in several forms at once: ten channel rows, a wheel with a value slider, a hex
 * field and a swatch. A user change in one of them reaches a handler that calls SetRGB, SetCMYK,
 * SetHSV or SetHex, and these meet in Apply, which updates the other parts without raising further
 * change events. m_colour is the current choice and m_oldColour the one that Reset and the next
 * ShowModal return to; OnOk makes the first the second. The constructor builds the controls before
 * it links the Tab chain and renders the wheel picture, because both steps need them.
 */
#include "my_color_picker_dialog.h"

#include <wx/panel.h>
#include <wx/stattext.h>

#include <algorithm>

#include "app_theme.h"
#include "my_color_picker_channel.h"
#include "my_color_picker_circle_ctrl.h"
#include "my_color_picker_hex_ctrl.h"
#include "my_color_picker_rounded_panel.h"
#include "my_color_picker_slider.h"
#include "my_dialog_title_bar.h"
#include "my_screen_button.h"
#include "my_text_button.h"
#include "resource_bitmap.h"

// The presets in the order of their swatches; BuildSwatchRows reads exactly ten.
const wxColour basicColors[10] = {
    wxColour(255, 255, 255), wxColour(0, 0, 0),     wxColour(207, 61, 74),  wxColour(224, 135, 34),
    wxColour(248, 207, 68),  wxColour(30, 204, 89), wxColour(56, 218, 201), wxColour(37, 88, 211),
    wxColour(163, 76, 229),  wxColour(201, 72, 160)};

namespace {

// Ids 1 to 10 are taken by the channels, which get their index plus one, so a new id must stay
// clear of them.
enum {
  ID_HEX = 11,
  ID_WHEEL = 12,
  ID_VALUE = 13,
  ID_ADD = 16,
  ID_RESET = 17,
  ID_PICK = 18,
  ID_OK = 19,
  ID_CANCEL = 20,
  ID_SHOW_MORE = 21
};

constexpr int kGap = 7;
constexpr int kChannelHeight = 14;
// Both layouts have the same height; only the width changes when the channel column is shown or
// hidden.
const wxSize kExpandedSize(600, 520);
const wxSize kCollapsedSize(265, 520);
const wxSize kButtonSize(79, 29);
// No caption and no system border: wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT.
constexpr long kDialogStyle = 10;

wxString ShowLessLabel() {
  // The arrow stays outside the translated text, so a message catalogue needs just the words.
  return "< " + _("Show less");
}

wxString ShowMoreLabel() {
  return _("Show more") + " >";
}

MyTextButton* TextButton(wxWindow* parent, wxWindowID id, const wxString& label,
                         const wxSize& size) {
  auto* button = new MyTextButton(parent, id, label, wxDefaultPosition, size, 9);
  button->SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  return button;
}

wxStaticText* Label(wxWindow* parent, const wxString& text, const wxSize& size, int pointSize,
                    long style = 0) {
  auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, size, style);
  wxFont font = label->GetFont();
  font.SetPointSize(pointSize);
  label->SetFont(font);
  label->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  return label;
}

}  // namespace

myColorPickerDialog::myColorPickerDialog(wxWindow* parent, wxWindowID id, const wxColour& colour,
                                         const wxPoint& pos)
    : m_colour(colour.Red(), colour.Green(), colour.Blue()), m_oldColour(m_colour) {
  Create(parent, id, _("Choose your color"), pos, kExpandedSize, kDialogStyle, "dialog");
  const int r = m_colour.Red(), g = m_colour.Green(), b = m_colour.Blue();
  int values[kChannelCount] = {r, g, b};
  RgbToCmyk(r, g, b, values[C], values[M], values[Y], values[K]);
  RgbToHsv(r, g, b, values[H], values[S], values[V]);

  auto* main = new wxBoxSizer(wxVERTICAL);
  // GetTitle returns the text that Create has just set, so the title bar has to come after it.
  main->Add(new myDialogTitleBar(this, LoadResourceBitmap("bitmapTarnelTitleBar"), GetTitle(),
                                 wxSize(-1, 15)),
            0, wxEXPAND);
  m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, GetClientSize(),
                        wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
  m_panel->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  m_panel->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  main->Add(m_panel, 1, wxEXPAND | wxALL, 1);
  SetSizer(main);

  auto* grid = new wxFlexGridSizer(8, 1, 0, 0);
  grid->AddGrowableCol(0);
  m_topRow = new wxFlexGridSizer(1, 2, 0, 0);
  // The channel column takes the spare width while the wheel column keeps its own.
  m_topRow->AddGrowableCol(1);
  grid->Add(m_topRow, 1, wxEXPAND | wxALL, kGap);
  // The order of these two calls fixes the positions in the row: ShowMore hides the channel column
  // as item 1.
  BuildWheelColumn(m_topRow);
  BuildChannelColumn(m_topRow, values, RgbToHex(r, g, b));
  BuildSwatchRows(grid);
  BuildButtonRow(grid);
  m_panel->SetSizer(grid);
  // Needs the ten channels and the hex field, so it follows BuildChannelColumn.
  LinkTabChain();

  m_wheelBitmap.reset(MakeWheelBitmap(m_wheel->GetSize()));
  CentreOnScreen(wxBOTH);
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  FitClientSize(kExpandedSize);
  Layout();
}

myColorPickerDialog::~myColorPickerDialog() = default;

void myColorPickerDialog::BuildWheelColumn(wxSizer* row) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* wheelRow = new wxBoxSizer(wxHORIZONTAL);
  int h = 0, s = 0, v = 0;
  RgbToHsv(m_colour.Red(), m_colour.Green(), m_colour.Blue(), h, s, v);
  m_wheel = new myColorPickerCircleCtrl(m_panel, ID_WHEEL, h, s, this,
                                        &myColorPickerDialog::PaintWheel, wxSize(230, 230));
  m_valueSlider =
      new myColorPickerSlider(m_panel, ID_VALUE, 100 - v, 0, 100, this,
                              &myColorPickerDialog::GradientValue, wxSize(14, 230), false);
  wheelRow->Add(m_wheel, 0, wxRIGHT, kGap);
  wheelRow->Add(m_valueSlider, 0);
  column->Add(wheelRow, 0, wxRIGHT, kGap);

  auto* swatchRow = new wxBoxSizer(wxHORIZONTAL);
  m_currentSwatch = new myColorPickerRoundedPanel(m_panel, wxSize(122, 40));
  m_currentSwatch->SetBackgroundColour(m_colour);
  m_oldSwatch = new myColorPickerRoundedPanel(m_panel, wxSize(122, 40));
  m_oldSwatch->SetBackgroundColour(m_oldColour);
  swatchRow->Add(m_currentSwatch, 0, wxRIGHT, kGap);
  swatchRow->Add(m_oldSwatch, 0);
  column->Add(swatchRow, 0, wxTOP, kGap);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(TextButton(m_panel, ID_ADD, _("Add"), kButtonSize), 0, wxRIGHT, kGap);
  m_pickButton = new MyScreenButton(m_panel, kButtonSize);
  buttons->Add(m_pickButton, 0, wxRIGHT, kGap);
  buttons->Add(TextButton(m_panel, ID_RESET, _("Reset"), kButtonSize), 0);
  column->Add(buttons, 0, wxTOP, kGap);
  row->Add(column, 0);
}

// Creates the ten channels from a table and stores each one in its member through the pointer in
// its row. The table has to follow the order of the channel indices, because the same i picks the
// start value, the limits and the id.
void myColorPickerDialog::BuildChannelColumn(wxSizer* row, const int values[kChannelCount],
                                             const wxString& hex) {
  struct ChannelRow {
    myColorPickerChannel** field;
    int max;
    ColorPickerColourAt source;
    const char* label;
  };
  const ChannelRow rows[kChannelCount] = {{&m_channelR, 255, &myColorPickerDialog::GradientR, "R"},
                                          {&m_channelG, 255, &myColorPickerDialog::GradientG, "G"},
                                          {&m_channelB, 255, &myColorPickerDialog::GradientB, "B"},
                                          {&m_channelC, 100, &myColorPickerDialog::GradientC, "C"},
                                          {&m_channelM, 100, &myColorPickerDialog::GradientM, "M"},
                                          {&m_channelY, 100, &myColorPickerDialog::GradientY, "Y"},
                                          {&m_channelK, 100, &myColorPickerDialog::GradientK, "K"},
                                          {&m_channelH, 360, &myColorPickerDialog::GradientH, "H"},
                                          {&m_channelS, 100, &myColorPickerDialog::GradientS, "S"},
                                          {&m_channelV, 100, &myColorPickerDialog::GradientV, "V"}};
  auto* column = new wxFlexGridSizer(11, 1, 0, 0);
  column->AddGrowableCol(0);
  // Channel i gets the id i + 1, and the event table routes those numbers by group: 1 to 3 to RGB,
  // 4 to 7 to CMYK, 8 to 10 to HSV. Reordering the channels means changing those entries too.
  for (int i = 0; i < kChannelCount; ++i) {
    *rows[i].field =
        new myColorPickerChannel(m_panel, i + 1, values[i], rows[i].max, this, rows[i].source,
                                 rows[i].label, wxSize(-1, kChannelHeight));
    // C and H start the CMYK and HSV groups.
    const int above = (i == C || i == H) ? wxTOP : 0;
    column->Add(*rows[i].field, 0, wxEXPAND | wxBOTTOM | above, kGap);
  }
  auto* hexRow = new wxBoxSizer(wxHORIZONTAL);
  hexRow->Add(Label(m_panel, _("Hex"), wxSize(-1, kChannelHeight), 8, wxALIGN_CENTRE_HORIZONTAL), 0,
              wxRIGHT, kGap);
  m_hexCtrl = new myColorPickerHexCtrl(m_panel, hex, wxSize(80, kChannelHeight));
  hexRow->Add(m_hexCtrl, 0);
  column->Add(hexRow, 0, wxTOP, kGap);
  row->Add(column, 1, wxEXPAND | wxLEFT, kGap);
}

void myColorPickerDialog::BuildSwatchRows(wxFlexGridSizer* grid) {
  grid->Add(Label(m_panel, _("Basic colors:"), wxSize(-1, 15), 9), 0, wxLEFT | wxRIGHT | wxBOTTOM,
            kGap);
  auto* basic = new wxBoxSizer(wxHORIZONTAL);
  for (int i = 0; i < 10; ++i) {
    m_basicSwatches[i] = new myColorPickerRoundedPanel(m_panel, wxSize(-1, 21));
    m_basicSwatches[i]->SetBackgroundColour(basicColors[i]);
    // Mouse events do not travel up to the parent window, so the dialog has to bind to each swatch
    // itself.
    m_basicSwatches[i]->Bind(wxEVT_LEFT_UP, &myColorPickerDialog::OnSwatchClick, this);
    basic->Add(m_basicSwatches[i], 1, wxEXPAND | wxLEFT, kGap);
  }
  grid->Add(basic, 1, wxEXPAND | wxRIGHT, kGap);
  grid->Add(Label(m_panel, _("Custom colors:"), wxSize(-1, 15), 9), 0, wxALL, kGap);
  for (int rowIndex = 0; rowIndex < 2; ++rowIndex) {
    auto* custom = new wxBoxSizer(wxHORIZONTAL);
    // The first row holds swatches 0 to 9 and the second 10 to 19.
    for (int i = 10 * rowIndex; i < 10 * rowIndex + 10; ++i) {
      m_customSwatches[i] = new myColorPickerRoundedPanel(m_panel, wxSize(-1, 21));
      // A swatch's background colour is also where its colour is stored: OnAdd and OnSwatchClick
      // read it back from there.
      m_customSwatches[i]->SetBackgroundColour(*wxWHITE);
      m_customSwatches[i]->Bind(wxEVT_LEFT_UP, &myColorPickerDialog::OnSwatchClick, this);
      custom->Add(m_customSwatches[i], 1, wxEXPAND | wxLEFT, kGap);
    }
    grid->Add(custom, 1, wxEXPAND | (rowIndex == 0 ? wxRIGHT : wxRIGHT | wxTOP | wxBOTTOM), kGap);
  }
}

void myColorPickerDialog::BuildButtonRow(wxFlexGridSizer* grid) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // Starts with the text for the wide layout, which is the one the constructor sets up.
  m_showMoreButton = TextButton(m_panel, ID_SHOW_MORE, ShowLessLabel(), wxSize(120, 29));
  row->Add(m_showMoreButton, 0, wxRIGHT, kGap);
  row->Add(TextButton(m_panel, ID_OK, _("Ok"), wxSize(64, 29)), 0, wxRIGHT, kGap);
  row->Add(TextButton(m_panel, ID_CANCEL, _("Cancel"), wxSize(64, 29)), 0);
  grid->Add(row, 1, wxEXPAND | wxALL, kGap);
}

// Joins the ten channel fields and the hex field into a ring, so Tab from the last goes to the
// first and Shift+Tab from the first goes to the last.
void myColorPickerDialog::LinkTabChain() {
  const auto channels = Channels();
  std::vector<wxWindow*> chain;
  for (myColorPickerChannel* channel : channels) chain.push_back(channel->GetTextCtrl());
  chain.push_back(m_hexCtrl);
  const size_t n = chain.size();
  for (size_t i = 0; i < n; ++i) {
    wxWindow* next = chain[(i + 1) % n];
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with n = 11,
    // field 0 gets (0 + 11 - 1) % 11 = 10, the hex field.
    wxWindow* previous = chain[(i + n - 1) % n];
    if (i < channels.size()) {
      channels[i]->SetNextCtrl(next);
      channels[i]->SetPreviousCtrl(previous);
    } else {
      m_hexCtrl->SetNextCtrl(next);
      m_hexCtrl->SetPrevCtrl(previous);
    }
  }
}

// Opens with the last accepted colour. An `expand` of -1 keeps the present layout, 1 shows the
// channels and other values hide them.
int myColorPickerDialog::ShowModal(int expand) {
  // Cancelling leaves the rejected choice in m_colour, so it is put back here, at the next
  // opening.
  if (m_colour != m_oldColour) SetRGB(m_oldColour.Red(), m_oldColour.Green(), m_oldColour.Blue());
  if (expand != -1) ShowMore(expand == 1);
  return wxDialog::ShowModal();
}

// Opens with `colour` as both the current and the old colour, so Reset returns to it. Its alpha is
// dropped before the comparisons, which would otherwise see a difference for a translucent colour.
int myColorPickerDialog::ShowModal(const wxColour& colour, int expand) {
  const wxColour opaque(colour.Red(), colour.Green(), colour.Blue());
  if (m_oldColour != opaque) {
    m_oldColour = opaque;
    Recolour(m_oldSwatch, m_oldColour);
  }
  if (m_colour != opaque) SetRGB(opaque.Red(), opaque.Green(), opaque.Blue());
  if (expand != -1) ShowMore(expand == 1);
  return wxDialog::ShowModal();
}

void myColorPickerDialog::SetRGB(int r, int g, int b) {
  Apply(r, g, b, nullptr, nullptr, nullptr);
}

// Passes the four numbers on beside the RGB result, because converting back could change them: at
// K = 100 the colour is black whatever C, M and Y are, and they would be lost.
void myColorPickerDialog::SetCMYK(int c, int m, int y, int k) {
  int r = 0, g = 0, b = 0;
  CmykToRgb(c, m, y, k, r, g, b);
  const int cmyk[4] = {c, m, y, k};
  Apply(r, g, b, cmyk, nullptr, nullptr);
}

// Keeps the given triple for the same reason: a grey has no hue of its own, so without it the hue
// would jump as soon as saturation or value reached 0.
void myColorPickerDialog::SetHSV(int h, int s, int v) {
  int r = 0, g = 0, b = 0;
  HsvToRgb(h, s, v, r, g, b);
  const int hsv[3] = {h, s, v};
  Apply(r, g, b, nullptr, hsv, nullptr);
}

void myColorPickerDialog::SetHex(const wxString& hex) {
  int r = 0, g = 0, b = 0;
  // Text that is not a colour, such as a half-typed one, leaves the dialog as it was.
  if (!HexToRgb(hex, r, g, b)) return;
  // Hands over the text as typed, so Apply does not replace it with its own spelling while the
  // user is editing.
  Apply(r, g, b, nullptr, nullptr, &hex);
}

// The one place where a new colour takes effect. It derives all ten channel values from RGB, then
// lays the caller's own numbers or text, where given, over the derived ones; null means derive. It
// first stores the values and repaints the sliders once at the end.
void myColorPickerDialog::Apply(int r, int g, int b, const int* cmyk, const int* hsv,
                                const wxString* hex) {
  int values[kChannelCount] = {r, g, b};
  RgbToCmyk(r, g, b, values[C], values[M], values[Y], values[K]);
  RgbToHsv(r, g, b, values[H], values[S], values[V]);
  // Relies on C, M, Y and K being consecutive indices, as the next line does on H, S and V.
  if (cmyk != nullptr) std::copy(cmyk, cmyk + 4, values + C);
  if (hsv != nullptr) std::copy(hsv, hsv + 3, values + H);
  const auto channels = Channels();
  for (int i = 0; i < kChannelCount; ++i) channels[i]->SetValue(values[i]);
  // Clamping first lets SetHueSat compare like with like, so a wheel that already shows these
  // values, as after its own drag, is not repainted.
  m_wheel->SetHueSat(std::clamp(values[H], 0, 360), std::clamp(values[S], 0, 100));
  m_valueSlider->SetValue(100 - values[V]);
  // ChangeValue sends no text event, where SetValue would; that event would lead through OnHexText
  // and SetHex back into this method.
  m_hexCtrl->ChangeValue(hex != nullptr ? *hex : RgbToHex(r, g, b));
  m_colour = wxColour(r, g, b, 255);
  m_currentSwatch->SetBackgroundColour(m_colour);
  m_currentSwatch->Refresh();
  RefreshChannels();  // repaints the swatch too
}

// Repaints the swatch at once, for callers that may not go on to Apply and its repaint of the
// whole panel.
void myColorPickerDialog::Recolour(myColorPickerRoundedPanel* swatch, const wxColour& colour) {
  swatch->SetBackgroundColour(colour);
  swatch->Refresh();
  swatch->Update();
}

void myColorPickerDialog::RefreshChannels() {
  // One immediate repaint for all of them: each of its own would redraw the whole dialog.
  if (m_expanded) {
    // In the narrow layout the channel sliders are hidden, so there is nothing to invalidate.
    for (myColorPickerChannel* channel : Channels()) channel->GetSlider()->Refresh();
  }
  m_valueSlider->Refresh();
  // Paints what has been invalidated so far in one go, which keeps the parts in step during a
  // drag.
  m_panel->Update();
}

void myColorPickerDialog::ShowMore(bool expand) {
  if (expand == m_expanded) return;
  m_expanded = expand;
  // The cast selects the overload that takes an item's index; item 1 is the channel column.
  m_topRow->Show(size_t(1), expand);
  FitClientSize(expand ? kExpandedSize : kCollapsedSize);
  m_showMoreButton->SetLabel(expand ? ShowLessLabel() : ShowMoreLabel());
  // The dialog is laid out first because that gives the panel its new size, which the panel's own
  // layout then divides up.
  Layout();
  m_panel->Layout();
  m_showMoreButton->Refresh();
  m_showMoreButton->Update();
}

void myColorPickerDialog::FitClientSize(const wxSize& size) {
  // GTK shrinks a borderless dialog that has not been shown yet to one pixel when it is given
  // the client size it already has.
  if (GetClientSize() != size) SetClientSize(size);
}

// EndModal is valid only while the dialog runs modally. Otherwise the window is just hidden and
// `code` goes nowhere.
void myColorPickerDialog::CloseWith(int code) {
  if (IsModal()) {
    EndModal(code);
  } else {
    Hide();
  }
}

// Takes the three RGB channels together, since an event tells which one moved but not the other
// two; the CMYK and HSV rows are then derived afresh.
void myColorPickerDialog::OnChannelRGB(wxCommandEvent&) {
  SetRGB(Value(R), Value(G), Value(B));
}

void myColorPickerDialog::OnChannelCMYK(wxCommandEvent&) {
  SetCMYK(Value(C), Value(M), Value(Y), Value(K));
}

void myColorPickerDialog::OnChannelHSV(wxCommandEvent&) {
  SetHSV(Value(H), Value(S), Value(V));
}

void myColorPickerDialog::OnHexText(wxCommandEvent&) {
  SetHex(m_hexCtrl->GetHex());
}

// Serves both the wheel and the value slider, combining the two whichever of them moved. Going
// through SetHSV keeps hue and saturation when the value is taken down to 0.
void myColorPickerDialog::OnWheel(wxCommandEvent&) {
  SetHSV(m_wheel->GetHue(), m_wheel->GetSaturation(), 100 - m_valueSlider->GetValue());
}

void myColorPickerDialog::OnAdd(wxCommandEvent&) {
  // Runs from the end so that each swatch is read before it is overwritten: a, b, c becomes new,
  // a, b and the last colour drops out. Counting upwards would spread the first colour over them
  // all.
  for (int k = kCustomCount - 1; k >= 1; --k) {
    Recolour(m_customSwatches[k], m_customSwatches[k - 1]->GetBackgroundColour());
  }
  Recolour(m_customSwatches[0], m_colour);
}

void myColorPickerDialog::OnReset(wxCommandEvent&) {
  if (m_colour != m_oldColour) SetRGB(m_oldColour.Red(), m_oldColour.Green(), m_oldColour.Blue());
}

void myColorPickerDialog::OnPick(wxCommandEvent&) {
  const wxColour picked = m_pickButton->GetColour();
  if (picked != m_colour) SetRGB(picked.Red(), picked.Green(), picked.Blue());
}

// Accepts the choice by making it the old colour, so a later ShowModal without a colour opens with
// it.
void myColorPickerDialog::OnOk(wxCommandEvent&) {
  if (m_oldColour != m_colour) {
    m_oldColour = m_colour;
    Recolour(m_oldSwatch, m_oldColour);
  }
  CloseWith(wxID_OK);
}

// Leaves both colours alone; callers have to go by the returned code to know that the choice was
// rejected.
void myColorPickerDialog::OnCancel(wxCommandEvent&) {
  CloseWith(wxID_CANCEL);
}

void myColorPickerDialog::OnShowMore(wxCommandEvent&) {
  ShowMore(!m_expanded);
}

void myColorPickerDialog::OnSwatchClick(wxMouseEvent& event) {
  auto* swatch = dynamic_cast<wxWindow*>(event.GetEventObject());
  // The release of a press that began elsewhere, or that left the swatch, picks nothing.
  if (swatch == nullptr || !wxRect(swatch->GetClientSize()).Contains(event.GetPosition())) return;
  // Works alike for basic and custom swatches, as the colour comes from the swatch and not from
  // its position.
  const wxColour colour = swatch->GetBackgroundColour();
  if (colour != m_colour) SetRGB(colour.Red(), colour.Green(), colour.Blue());
}

// Consumes the event: as it is not skipped, no later handler for this window sees it.
void myColorPickerDialog::OnDpiChanged(wxDPIChangedEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE(myColorPickerDialog, wxDialog)
  EVT_SLIDER(1, myColorPickerDialog::OnChannelRGB)
  EVT_SLIDER(2, myColorPickerDialog::OnChannelRGB)
  EVT_SLIDER(3, myColorPickerDialog::OnChannelRGB)
  EVT_SLIDER(4, myColorPickerDialog::OnChannelCMYK)
  EVT_SLIDER(5, myColorPickerDialog::OnChannelCMYK)
  EVT_SLIDER(6, myColorPickerDialog::OnChannelCMYK)
  EVT_SLIDER(7, myColorPickerDialog::OnChannelCMYK)
  EVT_SLIDER(8, myColorPickerDialog::OnChannelHSV)
  EVT_SLIDER(9, myColorPickerDialog::OnChannelHSV)
  EVT_SLIDER(10, myColorPickerDialog::OnChannelHSV)
  EVT_TEXT(ID_HEX, myColorPickerDialog::OnHexText)
  EVT_SLIDER(ID_WHEEL, myColorPickerDialog::OnWheel)
  EVT_SLIDER(ID_VALUE, myColorPickerDialog::OnWheel)
  EVT_BUTTON(ID_ADD, myColorPickerDialog::OnAdd)
  EVT_BUTTON(ID_RESET, myColorPickerDialog::OnReset)
  EVT_BUTTON(ID_PICK, myColorPickerDialog::OnPick)
  EVT_BUTTON(ID_OK, myColorPickerDialog::OnOk)
  EVT_BUTTON(ID_CANCEL, myColorPickerDialog::OnCancel)
  EVT_BUTTON(ID_SHOW_MORE, myColorPickerDialog::OnShowMore)
  EVT_DPI_CHANGED(myColorPickerDialog::OnDpiChanged)
wxEND_EVENT_TABLE()
