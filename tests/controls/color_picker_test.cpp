// The colour chooser: its colour models against the rounding rules, its controls' pointer
// mappings and the hex field's normalisation, and the dialog driven as a user drives it
// (typing into the channels and the hex field, clicking the wheel, the value slider and the
// swatches, dragging the eye-dropper over the screen), after which every model must show the
// same colour. Photographs of the dialog in the Dark and Light themes go to gallery/ of the
// working folder.
#include "app_theme.h"
#include "application_resources.h"
#include "color_picker_shots.h"
#include "control_test_kit.h"
#include "input_kit.h"
#include "my_color_picker_channel.h"
#include "my_color_picker_circle_ctrl.h"
#include "my_color_picker_dialog.h"
#include "my_color_picker_hex_ctrl.h"
#include "my_color_picker_rounded_panel.h"
#include "my_color_picker_slider.h"
#include "my_screen_button.h"
#include "my_text_button.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

using kit::Describe;
using kit::Same;

namespace {

using D = myColorPickerDialog;

struct Rgb {
  int r, g, b;
};

std::string Name(const Rgb& c) {
  return Describe(wxColour(c.r, c.g, c.b));
}

// ---------------------------------------------------------------------------------------------
// Colour models

TEST(ColourModels, KnownColoursConvertAsTheRoundingRulesSay) {
  struct Case {
    Rgb rgb;
    int c, m, y, k, h, s, v;
    const char* hex;
  };
  // Take {170, 187, 204}: the largest part is 204, so k = 1 - 204/255 = 20 and v = 80 percent. c =
  // 1 - 170/204 = 16.7, rounded to 17, and m = 1 - 187/204 = 8.3, rounded to 8. The hue is 240 +
  // 60 * (170 - 187) / 34 = 210. Black has no largest part to divide by and gives 0 for the inks,
  // the hue and the saturation.
  const Case cases[] = {
      {{255, 0, 0}, 0, 100, 100, 0, 0, 100, 100, "ff0000"},
      {{0, 0, 0}, 0, 0, 0, 100, 0, 0, 0, "000000"},
      {{128, 128, 128}, 0, 0, 0, 50, 0, 0, 50, "808080"},
      {{255, 255, 255}, 0, 0, 0, 0, 0, 0, 100, "ffffff"},
      {{0, 255, 0}, 100, 0, 100, 0, 120, 100, 100, "00ff00"},
      {{0, 0, 255}, 100, 100, 0, 0, 240, 100, 100, "0000ff"},
      {{170, 187, 204}, 17, 8, 0, 20, 210, 17, 80, "aabbcc"},
  };
  for (const Case& t : cases) {
    int c, m, y, k, h, s, v;
    D::RgbToCmyk(t.rgb.r, t.rgb.g, t.rgb.b, c, m, y, k);
    D::RgbToHsv(t.rgb.r, t.rgb.g, t.rgb.b, h, s, v);
    EXPECT_EQ(std::vector<int>({c, m, y, k}), std::vector<int>({t.c, t.m, t.y, t.k}))
        << Name(t.rgb);
    EXPECT_EQ(std::vector<int>({h, s, v}), std::vector<int>({t.h, t.s, t.v})) << Name(t.rgb);
    EXPECT_EQ(D::RgbToHex(t.rgb.r, t.rgb.g, t.rgb.b), t.hex);
  }
  // A hue of 360 is accepted and means the same red as 0. In the last row half of 255 is 127.5,
  // which is rounded up to 128.
  const struct {
    int h, s, v;
    Rgb rgb;
  } hsv[] = {{360, 100, 100, {255, 0, 0}},
             {60, 100, 100, {255, 255, 0}},
             {0, 0, 100, {255, 255, 255}},
             {180, 100, 50, {0, 128, 128}}};
  for (const auto& t : hsv) {
    int r, g, b;
    D::HsvToRgb(t.h, t.s, t.v, r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({t.rgb.r, t.rgb.g, t.rgb.b}))
        << t.h << "/" << t.s << "/" << t.v;
  }
  int r, g, b;
  D::CmykToRgb(0, 0, 0, 100, r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0, 0, 0}));
}

TEST(ColourModels, HueRoundsNegativeValuesLikePositiveOnes) {
  // 60 * x is -2.35 and 2.35 for these mirror images: 358 and 2 degrees, one step from red
  // either way.
  int h, s, v;
  D::RgbToHsv(255, 0, 10, h, s, v);
  EXPECT_EQ(h, 358);
  D::RgbToHsv(255, 10, 0, h, s, v);
  EXPECT_EQ(h, 2);
  // -0.35 degrees rounds to 0, not to 360.
  D::RgbToHsv(255, 0, 1, h, s, v);
  EXPECT_EQ(h, 0);
  // Here s and v receive the saturation and the lightness; the hue alone is checked, as it has to
  // round as in the HSV model.
  D::RgbToHsl(255, 0, 10, h, s, v);
  EXPECT_EQ(h, 358);
}

TEST(ColourModels, EveryModelComesBackToNearlyTheSameColour) {
  // The largest difference in any one of the three parts, so an error in one cannot be hidden by
  // the other two.
  auto farthest = [](const int back[3], const int orig[3]) {
    int worst = 0;
    for (int i = 0; i < 3; ++i) worst = std::max(worst, std::abs(back[i] - orig[i]));
    return worst;
  };
  // The uneven steps give 18 * 16 * 14 = 4032 colours that reach 255 in red and green and 247 in
  // blue. ASSERT ends the loops at the first bad colour instead of reporting thousands.
  for (int r = 0; r < 256; r += 15) {
    for (int g = 0; g < 256; g += 17) {
      for (int b = 0; b < 256; b += 19) {
        const int orig[3] = {r, g, b};
        int c, m, y, k, h, s, v, l, back[3];
        D::RgbToCmyk(r, g, b, c, m, y, k);
        D::CmykToRgb(c, m, y, k, back[0], back[1], back[2]);
        // The models hold whole percents, and one percent is 2.55 steps of 255, so the way back
        // cannot be exact. The hexadecimal text further down loses nothing and must return the
        // same numbers.
        ASSERT_LE(farthest(back, orig), 3) << Name({r, g, b}) << " through CMYK";
        D::RgbToHsv(r, g, b, h, s, v);
        ASSERT_TRUE(h >= 0 && h <= 360) << Name({r, g, b});
        D::HsvToRgb(h, s, v, back[0], back[1], back[2]);
        ASSERT_LE(farthest(back, orig), 5)
            << Name({r, g, b}) << " through HSV " << h << "/" << s << "/" << v;
        D::RgbToHsl(r, g, b, h, s, l);
        D::HslToRgb(h, s, l, back[0], back[1], back[2]);
        ASSERT_LE(farthest(back, orig), 5) << Name({r, g, b}) << " through HSL";
        int hr, hg, hb;
        ASSERT_TRUE(D::HexToRgb(D::RgbToHex(r, g, b), hr, hg, hb));
        ASSERT_EQ(std::vector<int>({hr, hg, hb}), std::vector<int>({r, g, b}));
      }
    }
  }
  // The results start at -1, a value no colour has, so that a write by the failed call would show.
  int hr = -1, hg = -1, hb = -1;
  EXPECT_FALSE(D::HexToRgb("12", hr, hg, hb));
  EXPECT_EQ(hr, -1) << "a text that does not scan leaves the colour alone";
  EXPECT_TRUE(D::HexToRgb("AbCdEf99", hr, hg, hb)) << "only six characters are read";
  EXPECT_EQ(std::vector<int>({hr, hg, hb}), std::vector<int>({0xab, 0xcd, 0xef}));
}

// ---------------------------------------------------------------------------------------------
// Controls

TEST(ColourControls, HexFieldNormalisesShortEntries) {
  // NormalizeHex rewrites the string in place and returns whether it was usable. One digit is
  // repeated six times, two digits three times, three are doubled one by one, and four or five are
  // filled up with zeros at the end. A wrong character leaves the text as it was, while seven
  // digits turn it into 000000; both return false. Upper and lower case are kept.
  const struct {
    const char* in;
    const char* out;
    bool ok;
  } cases[] = {{"f", "ffffff", true},    {"1a", "1a1a1a", true},    {"abc", "aabbcc", true},
               {"1234", "123400", true}, {"12345", "123450", true}, {"AbCdEf", "AbCdEf", true},
               {"", "000000", true},     {"12g", "12g", false},     {"1234567", "000000", false}};
  for (const auto& t : cases) {
    wxString s = t.in;
    EXPECT_EQ(myColorPickerHexCtrl::NormalizeHex(s), t.ok) << "'" << t.in << "'";
    EXPECT_EQ(s, t.out) << "'" << t.in << "'";
  }
}

class ColourControlTest : public testing::Test {
 protected:
  void SetUp() override { frame = new kit::TestFrame(wxSize(520, 420)); }
  // The pointer leaves first, so that no control is under it while the frame goes. Idle processing
  // then carries out the deletion that Destroy has put off.
  void TearDown() override {
    mouse.MoveAway();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    kit::Pump(30);
  }
  kit::TestFrame* frame = nullptr;
  kit::Mouse mouse;
};

TEST_F(ColourControlTest, SliderMapsTheWholeLengthAndItsWheelStepsByOne) {
  // After the id come the value and the two bounds, given here as 100 and 0 to show that the
  // slider sorts them. The last argument makes it horizontal.
  auto* slider = new myColorPickerSlider(frame->panel, 42, 50, 100, 0, nullptr, nullptr,
                                         wxSize(200, 14), true);
  slider->Move(20, 20);
  kit::Pump();
  EXPECT_EQ(slider->GetMin(), 0) << "bounds in either order";
  // The length of 200 stands for 0 to 100, so x = 100 is 50. Points before the start or past the
  // end, as in a drag that leaves the control, give the nearest bound.
  EXPECT_EQ(slider->PointToValue(wxPoint(100, 5)), 50);
  EXPECT_EQ(slider->PointToValue(wxPoint(-5, 5)), 0);
  EXPECT_EQ(slider->PointToValue(wxPoint(250, 5)), 100);
  EXPECT_EQ(slider->ThumbPosition(), wxPoint(95, 1));
  slider->SetValue(300);
  EXPECT_EQ(slider->GetValue(), 100);

  inputkit::EventRecorder recorder(frame->panel);
  slider->SetValue(0);
  slider->SetFocus();
  kit::Pump();
  // The four turns go like this: 120 would lower 0 and leaves it, -120 raises it to 1, the first
  // -60 is kept as half a step, and the second completes it to 2. The first, second and fourth
  // report, which makes the three events counted below.
  inputkit::SendWheel(slider, wxPoint(50, 5), 120);
  EXPECT_EQ(slider->GetValue(), 0) << "away from the user lowers, and the minimum holds";
  inputkit::SendWheel(slider, wxPoint(50, 5), -120);
  inputkit::SendWheel(slider, wxPoint(50, 5), -60);
  EXPECT_EQ(slider->GetValue(), 1) << "half a notch is no step";
  inputkit::SendWheel(slider, wxPoint(50, 5), -60);
  EXPECT_EQ(slider->GetValue(), 2);
  kit::Pump();
  EXPECT_EQ(recorder.Count(wxEVT_SLIDER, 42), 3u) << "a step at the bound is reported too";

  recorder.Clear();
  // 150 of 200 pixels is 75 percent of the range. The press and the release together report once.
  mouse.Click(slider, wxPoint(150, 7));
  kit::Pump();
  EXPECT_EQ(slider->GetValue(), 75);
  EXPECT_EQ(recorder.Count(wxEVT_SLIDER, 42), 1u);

  auto* vertical = new myColorPickerSlider(frame->panel, 43, 0, 0, 100, nullptr, nullptr,
                                           wxSize(14, 230), false);
  vertical->Move(300, 20);
  EXPECT_EQ(vertical->ThumbPosition(), wxPoint(1, 0)) << "a vertical minimum is at the top";
  // With both bounds at 5 the range is 0, and the thumb's place cannot be found by dividing by it;
  // the start of the slider is the agreed answer.
  auto* empty =
      new myColorPickerSlider(frame->panel, 44, 5, 5, 5, nullptr, nullptr, wxSize(100, 14), true);
  EXPECT_EQ(empty->ThumbPosition().x, 0) << "an empty range rests the thumb at the start";
}

TEST_F(ColourControlTest, WheelMapsThePointerToHueAndSaturation) {
  // A hue of 400 and a saturation of -5 lie outside the ranges on purpose; they are brought to 360
  // and 0.
  auto* wheel =
      new myColorPickerCircleCtrl(frame->panel, 12, 400, -5, nullptr, nullptr, wxSize(230, 230));
  wheel->Move(20, 20);
  kit::Pump();
  EXPECT_EQ(wheel->GetHue(), 360);
  EXPECT_EQ(wheel->GetSaturation(), 0);
  // The middle is (115, 115) and the radius 115. Angles run against the clock from the right, so
  // the top is 90 although y is 0 there. To the right the hue is 360, not 0, and the middle itself
  // has hue 180. For (173, 115) the distance is 58, and 58/115 = 50.4 gives 50.
  const struct {
    wxPoint at;
    int hue, saturation;
  } cases[] = {{{230, 115}, 360, 100}, {{115, 0}, 90, 100},    {{115, 115}, 180, 0},
               {{0, 115}, 180, 100},   {{115, 230}, 270, 100}, {{173, 115}, 360, 50}};
  for (const auto& t : cases) {
    int hue = -1, saturation = -1;
    wheel->PointToHueSat(t.at, hue, saturation);
    EXPECT_EQ(hue, t.hue) << t.at.x << "," << t.at.y;
    EXPECT_EQ(saturation, t.saturation) << t.at.x << "," << t.at.y;
  }
  int hue, saturation;
  // The corner is about 163 pixels from the middle, well past the radius of 115.
  wheel->PointToHueSat(wxPoint(0, 0), hue, saturation);
  EXPECT_EQ(saturation, 100) << "beyond the rim the saturation is full";

  inputkit::EventRecorder recorder(frame->panel);
  wheel->SetHueSat(359, 50);
  wheel->SetFocus();
  kit::Pump();
  // Made by hand because it has to carry the Ctrl key: with Ctrl the wheel turns the hue, without
  // it the saturation. Here a positive turn raises the hue, and below a negative one lowers the
  // saturation from 50 to 49.
  wxMouseEvent ctrlWheel(wxEVT_MOUSEWHEEL);
  ctrlWheel.SetEventObject(wheel);
  ctrlWheel.m_wheelRotation = 120;
  ctrlWheel.m_wheelDelta = 120;
  ctrlWheel.m_controlDown = true;
  wheel->GetEventHandler()->ProcessEvent(ctrlWheel);
  EXPECT_EQ(wheel->GetHue(), 0) << "the hue wraps past 359";
  inputkit::SendWheel(wheel, wxPoint(10, 10), -120);
  EXPECT_EQ(wheel->GetSaturation(), 49);
  kit::Pump();
  EXPECT_EQ(recorder.Count(wxEVT_SLIDER, 12), 2u);

  recorder.Clear();
  // 115 - 58 = 57 pixels out of 115 is 49.6 percent, which rounds to 50.
  mouse.Click(wheel, wxPoint(115, 58));  // straight up, half way out
  kit::Pump();
  EXPECT_EQ(wheel->GetHue(), 90);
  EXPECT_EQ(wheel->GetSaturation(), 50);
  EXPECT_EQ(recorder.Count(wxEVT_SLIDER, 12), 1u);
  const wxPoint handle = wheel->HandlePosition();
  // Half way out is 55 pixels of the 110 the handle travels; the rounding adds 0.5 and
  // truncates, which puts an upward offset one pixel short.
  EXPECT_EQ(handle, wxPoint(115 - 5, 115 - 54 - 5)) << "the handle sits over the hue and half";
}

TEST_F(ColourControlTest, ChannelClampsAndKeepsItsTwoPartsInStep) {
  inputkit::EventRecorder recorder(frame->panel);
  // The channel starts at 10 in the range up to 255. It joins a text field and a slider, and the
  // parent is to see one control with the id 3.
  auto* channel =
      new myColorPickerChannel(frame->panel, 3, 10, 255, nullptr, nullptr, "B", wxSize(300, 14));
  channel->Move(20, 20);
  kit::Pump();
  channel->SetValue(300);
  EXPECT_EQ(channel->GetValue(), 255);
  EXPECT_EQ(channel->GetSlider()->GetValue(), 255);
  kit::Pump();
  EXPECT_EQ(recorder.Count(wxEVT_SLIDER), 0u) << "the setter posts nothing";

  myColorPickerSlider* slider = channel->GetSlider();
  // x = 0 is the lower end of the range. The event counted below has the channel's id, which is
  // how a parent tells the channels apart.
  mouse.Click(slider, wxPoint(0, 7));
  kit::Pump();
  EXPECT_EQ(channel->GetValue(), 0) << "the slider moves the field";
  EXPECT_EQ(recorder.Count(wxEVT_SLIDER, 3), 1u);

  channel->GetTextCtrl()->SetFocus();
  kit::Pump();
  // Selected text is replaced by what is typed; otherwise 77 would be added to the 0 already
  // there. The simulator types into whatever has the focus, so the focus is set and waited for
  // first.
  channel->GetTextCtrl()->SelectAll();
  wxUIActionSimulator().Text("77");
  wxUIActionSimulator().Char(WXK_RETURN);
  kit::Pump(150);
  EXPECT_EQ(channel->GetValue(), 77);
  EXPECT_EQ(slider->GetValue(), 77) << "the field moves the slider";
  // A lower limit and not an exact number, as typing two digits and Enter may report more than
  // once on top of the click.
  EXPECT_GE(recorder.Count(wxEVT_SLIDER, 3), 2u);
}

TEST_F(ColourControlTest, HexFieldKeepsWhatWasTypedUntilEnter) {
  inputkit::EventRecorder recorder(frame->panel);
  // The short entry is completed in the constructor already, so the field never shows the single
  // f.
  auto* hex = new myColorPickerHexCtrl(frame->panel, "f", wxSize(80, 16));
  hex->Move(20, 20);
  kit::Pump();
  EXPECT_EQ(hex->GetId(), 11);
  EXPECT_EQ(hex->GetHex(), "ffffff");
  EXPECT_EQ(hex->GetValue(), "ffffff");
  hex->SetFocus();
  kit::Pump();
  hex->SelectAll();
  wxUIActionSimulator().Text("abz-c");
  kit::Pump(150);
  EXPECT_EQ(hex->GetValue(), "abc") << "only hexadecimal digits can be typed";
  // GetHex completes the text for the caller while the field still shows abc. Rewriting the field
  // during typing would disturb the user, so that waits for Enter.
  EXPECT_EQ(hex->GetHex(), "aabbcc");
  EXPECT_GE(recorder.Count(wxEVT_TEXT, 11), 1u);
  wxUIActionSimulator().Char(WXK_RETURN);
  kit::Pump(150);
  EXPECT_EQ(hex->GetValue(), "aabbcc");
  recorder.Clear();
  // The first call sets the text the field has already, the second a short one that is completed.
  // Neither may raise an event, or a dialog that updates the field would hear itself.
  hex->ChangeValue("aabbcc");
  hex->ChangeValue("123");
  EXPECT_EQ(hex->GetValue(), "112233");
  kit::Pump();
  EXPECT_EQ(recorder.Count(wxEVT_TEXT), 0u) << "ChangeValue raises no text event";
}

TEST_F(ColourControlTest, SwatchShowsItsColourWithTheParentsCorners) {
  auto* swatch = new myColorPickerRoundedPanel(frame->panel, wxSize(40, 20));
  swatch->SetBackgroundColour(wxColour(10, 200, 30));
  const wxImage image = kit::Render(wxSize(40, 20), [swatch](wxDC& dc) { swatch->Draw(dc); });
  const wxColour fill(10, 200, 30);
  const wxColour parent = ThemeColor(WINDOW_BACKGROUND_COLOR);
  EXPECT_TRUE(Same(kit::At(image, 20, 10), fill));
  const wxColour corner = kit::At(image, 0, 0);
  // The corner pixel must lie on the way from the parent's colour to the fill, which shows that
  // the rounded edge is smoothed against the right background. The comparison after it checks
  // which of the two it is nearer to.
  EXPECT_LT(inputkit::BlendDistance(corner, parent, fill), 3.0) << Describe(corner);
  EXPECT_LT(std::abs(corner.Green() - parent.Green()), std::abs(corner.Green() - fill.Green()))
      << "the rounded corner shows mostly the parent: " << Describe(corner);
}

// ---------------------------------------------------------------------------------------------
// The dialog

class ColourDialogTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    wxXmlResource::Get()->InitAllHandlers();
    InitApplicationResources();
  }
  void SetUp() override {
    // Opens with pure red, which the tests below use as the old colour. There is no parent window,
    // so TearDown has to destroy the dialog itself.
    dialog = new myColorPickerDialog(nullptr, wxID_ANY, wxColour(255, 0, 0), wxPoint(0, 0));
    dialog->Move(20, 20);
    dialog->Show();
    kit::PumpUntil([this] { return dialog->IsShownOnScreen(); });
    kit::Pump(200);
  }
  void TearDown() override {
    mouse.MoveAway();
    dialog->Destroy();
    wxTheApp->ProcessIdle();  // gone from the screen before the next test looks at it
    kit::Pump(50);
  }
  // The channels are numbered through the models: 0 to 2 are red, green and blue, 3 to 6 cyan,
  // magenta, yellow and black, 7 to 9 hue, saturation and value.
  int Channel(int i) const { return dialog->GetChannel(i)->GetValue(); }
  Rgb Shown() const { return {Channel(0), Channel(1), Channel(2)}; }
  // Replaces the whole text of a field and confirms it with Enter. The short wait after SetFocus
  // matters, because the simulated keys go to the window that has the focus when they arrive.
  void TypeInto(wxTextCtrl* field, const std::string& text) {
    field->SetFocus();
    kit::Pump(30);
    field->SelectAll();
    wxUIActionSimulator().Text(text.c_str());
    wxUIActionSimulator().Char(WXK_RETURN);
    kit::Pump(60);
  }
  // Fills neighbouring channels from `first` on, one Enter at a time, so the dialog passes through
  // colours between the old and the new one. Check the models only after the last value.
  void TypeChannels(int first, const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
      TypeInto(dialog->GetChannel(first + static_cast<int>(i))->GetTextCtrl(),
               std::to_string(values[i]));
    }
  }
  // Every model shows the colour the red, green and blue channels hold: the entered model
  // converts back to it exactly, the others are computed from it, and each is within its
  // rounding of it.
  void ExpectModelsAgree(const std::string& how) {
    kit::Pump(40);
    const Rgb rgb = Shown();
    SCOPED_TRACE(how + " gave " + Name(rgb));
    EXPECT_EQ(dialog->GetColour(), wxColour(rgb.r, rgb.g, rgb.b));
    EXPECT_EQ(dialog->GetCurrentSwatch()->GetBackgroundColour(), wxColour(rgb.r, rgb.g, rgb.b));
    for (int i = 0; i < D::kChannelCount; ++i) {
      EXPECT_EQ(dialog->GetChannel(i)->GetSlider()->GetValue(), Channel(i)) << "channel " << i;
    }
    int c, m, y, k, h, s, v, back[3];
    D::RgbToCmyk(rgb.r, rgb.g, rgb.b, c, m, y, k);
    const int cmyk[4] = {Channel(3), Channel(4), Channel(5), Channel(6)};
    D::CmykToRgb(cmyk[0], cmyk[1], cmyk[2], cmyk[3], back[0], back[1], back[2]);
    // The entered percentages need not be the ones the colour converts to: 50, 50, 50, 0 is a mid
    // grey, which RgbToCmyk gives as 0, 0, 0, 50. So the typed ones are converted back and
    // compared as a colour. The text in `how` selects this branch and must be spelled exactly so.
    if (how != "CMYK") {
      EXPECT_EQ(std::vector<int>(cmyk, cmyk + 4), std::vector<int>({c, m, y, k}));
    } else {
      EXPECT_EQ(std::vector<int>(back, back + 3), std::vector<int>({rgb.r, rgb.g, rgb.b}));
    }
    EXPECT_NEAR(back[0], rgb.r, 3);
    EXPECT_NEAR(back[1], rgb.g, 3);
    EXPECT_NEAR(back[2], rgb.b, 3);
    D::RgbToHsv(rgb.r, rgb.g, rgb.b, h, s, v);
    const int hsv[3] = {Channel(7), Channel(8), Channel(9)};
    D::HsvToRgb(hsv[0], hsv[1], hsv[2], back[0], back[1], back[2]);
    // The same holds here: 200/50/0 is black, which RgbToHsv turns into 0/0/0, yet the dialog
    // keeps the hue and saturation that were entered. The wheel enters these two as well, so it is
    // treated like HSV.
    if (how != "HSV" && how != "wheel") {
      EXPECT_EQ(std::vector<int>(hsv, hsv + 3), std::vector<int>({h, s, v}));
    } else {
      EXPECT_EQ(std::vector<int>(back, back + 3), std::vector<int>({rgb.r, rgb.g, rgb.b}));
    }
    EXPECT_NEAR(back[0], rgb.r, 5);
    EXPECT_NEAR(back[1], rgb.g, 5);
    EXPECT_NEAR(back[2], rgb.b, 5);
    EXPECT_EQ(dialog->GetWheel()->GetHue(), hsv[0]);
    EXPECT_EQ(dialog->GetWheel()->GetSaturation(), hsv[1]);
    // The value slider has its minimum at the top, where the value is 100, so the two count in
    // opposite directions: a value of 80 is 20 on the slider.
    EXPECT_EQ(dialog->GetValueSlider()->GetValue(), 100 - hsv[2]);
    EXPECT_EQ(dialog->GetHexCtrl()->GetHex(), D::RgbToHex(rgb.r, rgb.g, rgb.b));
  }
  // A click on the wheel at the hue and saturation, then on the value slider at the value.
  void ClickWheelAndValue(int hue, int saturation, int value) {
    myColorPickerCircleCtrl* wheel = dialog->GetWheel();
    const double a = hue * 3.14159265358979 / 180.0;
    // The rim pixel is 114 pixels out: the last one inside the control.
    const double d = saturation / 100.0 * 114.0;
    // The vertical part is subtracted because y grows downwards on the screen. Hue 90 and
    // saturation 50 give d = 57 and the point (115, 58).
    mouse.Click(wheel, wxPoint(115 + static_cast<int>(std::lround(std::cos(a) * d)),
                               115 - static_cast<int>(std::lround(std::sin(a) * d))));
    myColorPickerSlider* slider = dialog->GetValueSlider();
    mouse.Click(slider, wxPoint(7, static_cast<int>(std::lround((100 - value) * 2.3))));
    kit::Pump(60);
  }
  myColorPickerDialog* dialog = nullptr;
  kit::Mouse mouse;
};

TEST_F(ColourDialogTest, OpensWithEveryModelOfItsColour) {
  EXPECT_EQ(dialog->GetTitle(), "Choose your color");
  EXPECT_EQ(dialog->GetClientSize(), wxSize(600, 520));
  // Red in the three models, in channel order: 255, 0, 0, then 0, 100, 100, 0, then 0, 100, 100.
  const int expected[D::kChannelCount] = {255, 0, 0, 0, 100, 100, 0, 0, 100, 100};
  for (int i = 0; i < D::kChannelCount; ++i) EXPECT_EQ(Channel(i), expected[i]) << i;
  EXPECT_EQ(dialog->GetHexCtrl()->GetValue(), "ff0000");
  EXPECT_EQ(dialog->GetValueSlider()->GetValue(), 0);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(dialog->GetBasicSwatch(i)->GetBackgroundColour(), basicColors[i]);
  }
  for (int i = 0; i < D::kChannelCount; ++i) {
    wxWindow* next = dialog->GetChannel(i)->GetTextCtrl()->GetNextCtrl();
    // Tab goes through the ten channels, then the hex field, then back to the first channel. The
    // cast gives both branches of the condition the same pointer type.
    wxWindow* expectedNext = i + 1 < D::kChannelCount
                                 ? static_cast<wxWindow*>(dialog->GetChannel(i + 1)->GetTextCtrl())
                                 : dialog->GetHexCtrl();
    EXPECT_EQ(next, expectedNext) << "Tab from channel " << i;
  }
  EXPECT_EQ(dialog->GetHexCtrl()->GetNextCtrl(), dialog->GetChannel(0)->GetTextCtrl());
  EXPECT_EQ(dialog->GetChannel(0)->GetTextCtrl()->GetPrevCtrl(), dialog->GetHexCtrl());

  // Black is the case where the colour says nothing about hue or inks. Entered as RGB it must come
  // out as 100 percent black with the slider at its far end, and entered as CMYK it must stay as
  // it was given.
  dialog->SetRGB(0, 0, 0);
  EXPECT_EQ(Channel(6), 100);
  EXPECT_EQ(dialog->GetValueSlider()->GetValue(), 100);
  dialog->SetCMYK(0, 0, 0, 100);
  EXPECT_EQ(std::vector<int>({Channel(3), Channel(4), Channel(5), Channel(6)}),
            std::vector<int>({0, 0, 0, 100}));
  dialog->SetHSV(60, 100, 100);
  EXPECT_EQ(dialog->GetColour(), wxColour(255, 255, 0));
}

TEST_F(ColourDialogTest, WheelPictureIsWhiteInTheMiddleAndFadesAtTheRim) {
  // The bitmap returned belongs to the caller, hence the unique_ptr.
  std::unique_ptr<wxBitmap> wheel(dialog->MakeWheelBitmap(wxSize(230, 230)));
  const wxImage image = wheel->ConvertToImage();
  EXPECT_TRUE(Same(kit::At(image, 115, 115), *wxWHITE));
  const wxColour bg = ThemeColor(WINDOW_BACKGROUND_COLOR);
  // The outer 3 percent of the radius fade into the background. Pixel 229 is 114 from the middle:
  // (1 - 114/115) / 0.03 is about 0.29, and (2 - 0.29) * 0.29 gives a weight of about 0.5, so the
  // rim is half red and half background.
  const double w = (2 - (1 - 114.0 / 115) / 0.03) * ((1 - 114.0 / 115) / 0.03);
  const wxColour rim(static_cast<int>(bg.Red() * (1 - w) + 255 * w),
                     static_cast<int>(bg.Green() * (1 - w) + 3 * w),
                     static_cast<int>(bg.Blue() * (1 - w) + 3 * w));
  EXPECT_TRUE(Same(kit::At(image, 229, 115), rim, 1))
      << Describe(kit::At(image, 229, 115)) << " against " << Describe(rim);
  EXPECT_TRUE(Same(kit::At(image, 0, 0), bg)) << "outside the circle the background shows";
  // 95 pixels above the middle is 83 percent of the radius, still inside the part that does not
  // fade, so no background is mixed into the hue and saturation read here.
  const wxColour up = kit::At(image, 115, 20);
  int h, s, v;
  D::RgbToHsv(up.Red(), up.Green(), up.Blue(), h, s, v);
  EXPECT_NEAR(h, 90, 1) << "straight up is hue 90: " << Describe(up);
  EXPECT_NEAR(s, 83, 1) << "95 of 115 pixels out";
}

// Primaries, the ends of the grey scale, a basic swatch colour, a hue just below 360 and dark
// and pale colours where the percentages round the most.
const Rgb kTable[] = {{255, 0, 0},   {0, 0, 0},       {255, 255, 255}, {128, 128, 128},
                      {207, 61, 74}, {170, 187, 204}, {255, 0, 10},    {12, 34, 56}};

TEST_F(ColourDialogTest, EveryWayOfEnteringAColourKeepsTheModelsInAgreement) {
  // Counts the colours that are no basic swatch and so go through Add. The check after the loop
  // makes sure that this way was really taken.
  int swatchColours = 0;
  for (const Rgb& want : kTable) {
    SCOPED_TRACE("colour " + Name(want));
    TypeChannels(0, {want.r, want.g, want.b});
    EXPECT_EQ(Shown().r, want.r);
    EXPECT_EQ(Shown().g, want.g);
    EXPECT_EQ(Shown().b, want.b);
    ExpectModelsAgree("RGB");

    // Another colour is set before each way of entering, so that a way that does nothing cannot
    // pass with the colour left from the one before.
    dialog->SetRGB(1, 2, 3);
    int c, m, y, k, h, s, v;
    D::RgbToCmyk(want.r, want.g, want.b, c, m, y, k);
    TypeChannels(3, {c, m, y, k});
    ExpectModelsAgree("CMYK");

    dialog->SetRGB(1, 2, 3);
    D::RgbToHsv(want.r, want.g, want.b, h, s, v);
    TypeChannels(7, {h, s, v});
    ExpectModelsAgree("HSV");

    dialog->SetRGB(1, 2, 3);
    TypeInto(dialog->GetHexCtrl(), D::RgbToHex(want.r, want.g, want.b).ToStdString());
    EXPECT_EQ(dialog->GetColour(), wxColour(want.r, want.g, want.b));
    ExpectModelsAgree("hex");

    dialog->SetRGB(1, 2, 3);
    ClickWheelAndValue(h, s, v);
    ExpectModelsAgree("wheel");
    const Rgb got = Shown();
    // The clicks fall on whole pixels and the models on whole percents and degrees, so the wheel
    // cannot hit the colour exactly. Agreement between the models is still checked in full above.
    EXPECT_NEAR(got.r, want.r, 12);
    EXPECT_NEAR(got.g, want.g, 12);
    EXPECT_NEAR(got.b, want.b, 12);

    // Through a swatch: the basic one of that colour, or a custom one after Add.
    myColorPickerRoundedPanel* swatch = nullptr;
    for (int i = 0; i < 10; ++i) {
      if (basicColors[i] == wxColour(want.r, want.g, want.b)) swatch = dialog->GetBasicSwatch(i);
    }
    if (swatch == nullptr) {
      dialog->SetRGB(want.r, want.g, want.b);
      // Id 16 is the Add button, which puts the current colour into custom swatch 0.
      mouse.Click(dialog->FindWindow(16), wxPoint(40, 14));
      swatch = dialog->GetCustomSwatch(0);
      ++swatchColours;
    }
    dialog->SetRGB(1, 2, 3);
    mouse.Click(swatch, kit::Centre(swatch));
    EXPECT_EQ(dialog->GetColour(), wxColour(want.r, want.g, want.b));
    ExpectModelsAgree("swatch");
  }
  EXPECT_GT(swatchColours, 0);
}

TEST_F(ColourDialogTest, ModelsAgreeForManyColoursEnteredThroughEachSetter) {
  // The fixed seed gives the same colours each time the same build runs, so a failure can be
  // repeated. In each round the colour of one setter is the starting point of the next.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255), percent(0, 100), degree(0, 360);
  for (int n = 0; n < 15; ++n) {
    dialog->SetRGB(byte(random), byte(random), byte(random));
    ExpectModelsAgree("RGB");
    dialog->SetCMYK(percent(random), percent(random), percent(random), percent(random));
    ExpectModelsAgree("CMYK");
    dialog->SetHSV(degree(random), percent(random), percent(random));
    ExpectModelsAgree("HSV");
    dialog->SetHex(D::RgbToHex(byte(random), byte(random), byte(random)));
    ExpectModelsAgree("hex");
  }
}

TEST_F(ColourDialogTest, AddShiftsTheCustomColoursAndResetGoesBack) {
  wxWindow* add = dialog->FindWindow(16);
  ASSERT_NE(add, nullptr);
  // There are 20 custom swatches, 0 to 19, and the newest goes to 0. After the loop swatch n holds
  // the colour with red 20 - n, so swatch 19 has 1, and red 0 is gone.
  for (int i = 0; i < 21; ++i) {
    dialog->SetRGB(i, 100, 200);
    mouse.Click(add, wxPoint(40, 14));
  }
  kit::Pump();
  EXPECT_EQ(dialog->GetCustomSwatch(0)->GetBackgroundColour(), wxColour(20, 100, 200));
  EXPECT_EQ(dialog->GetCustomSwatch(19)->GetBackgroundColour(), wxColour(1, 100, 200))
      << "after 21 Adds the first colour has dropped off the end";
  mouse.Click(dialog->FindWindow(17), wxPoint(40, 14));
  EXPECT_EQ(dialog->GetColour(), wxColour(255, 0, 0)) << "Reset restores the old colour";
}

TEST_F(ColourDialogTest, OkKeepsAndCancelDropsAChangeAcrossShowings) {
  // SetUp has shown the dialog modeless already; it must be hidden before it can be shown as a
  // modal one.
  dialog->Hide();
  kit::Pump();
  auto choose = [this](int buttonId, const wxColour& colour) {
    // The step runs later, inside ShowModal, when choose has long returned. So the id and the
    // colour are copied into it; references to them would be dead by then.
    return [this, buttonId, colour](wxDialog*) {
      dialog->SetRGB(colour.Red(), colour.Green(), colour.Blue());
      mouse.Click(dialog->FindWindow(buttonId), wxPoint(30, 14));
      return true;
    };
  };
  {
    // The script has to exist before ShowModal, which does not return until the dialog is closed.
    // The braces end its life before the next one is made. Id 20 is Cancel, and 19 further down is
    // OK.
    kit::ModalScript script({kit::WaitShown(), choose(20, wxColour(0, 0, 255))});
    EXPECT_EQ(dialog->ShowModal(-1), wxID_CANCEL);
  }
  EXPECT_EQ(dialog->GetColour(), wxColour(0, 0, 255)) << "kept until the next showing";
  {
    kit::ModalScript script({kit::WaitShown(),
                             [this](wxDialog*) {
                               EXPECT_EQ(dialog->GetColour(), wxColour(255, 0, 0))
                                   << "the cancelled change is dropped";
                               return true;
                             },
                             choose(19, wxColour(0, 255, 0))});
    // The argument chooses the layout: 0 opens the dialog without the channel column, 265 wide,
    // and 1 with it, 600 wide. OK makes green the old colour, which the next showing starts from.
    EXPECT_EQ(dialog->ShowModal(0), wxID_OK);
  }
  EXPECT_EQ(dialog->GetClientSize(), wxSize(265, 520));
  EXPECT_FALSE(dialog->IsExpanded());
  EXPECT_EQ(dialog->GetOldColour(), wxColour(0, 255, 0));
  {
    kit::ModalScript script({kit::WaitShown(), [this](wxDialog*) {
                               EXPECT_EQ(dialog->GetColour(), wxColour(0, 255, 0));
                               dialog->EndModal(wxID_CANCEL);
                               return true;
                             }});
    dialog->ShowModal(1);
  }
  EXPECT_TRUE(dialog->IsExpanded());
  EXPECT_EQ(dialog->GetClientSize(), wxSize(600, 520));
  {
    // A colour passed to ShowModal becomes the old colour and the current one alike, so the green
    // accepted before is not seen again.
    kit::ModalScript script({kit::WaitShown(), [this](wxDialog*) {
                               EXPECT_EQ(dialog->GetOldSwatch()->GetBackgroundColour(),
                                         wxColour(9, 8, 7));
                               EXPECT_EQ(dialog->GetColour(), wxColour(9, 8, 7));
                               dialog->EndModal(wxID_CANCEL);
                               return true;
                             }});
    dialog->ShowModal(wxColour(9, 8, 7), -1);
  }
}

TEST_F(ColourDialogTest, ShowMoreHidesAndShowsTheChannelColumn) {
  MyTextButton* more = dialog->GetShowMoreButton();
  // The same button hides and shows the column. The second click asks for the button's centre
  // again, so it would follow the button if the layout moved it.
  mouse.Click(more, kit::Centre(more));
  kit::Pump();
  EXPECT_FALSE(dialog->IsExpanded());
  EXPECT_EQ(dialog->GetClientSize(), wxSize(265, 520));
  EXPECT_FALSE(dialog->GetChannel(0)->IsShown());
  mouse.Click(more, kit::Centre(more));
  kit::Pump();
  EXPECT_TRUE(dialog->IsExpanded());
  EXPECT_TRUE(dialog->GetChannel(0)->IsShown());
}

// ---------------------------------------------------------------------------------------------
// The eye-dropper

TEST(EyeDropper, SampleSquareStaysOnTheScreenAndTheMagnifierBesideThePointer) {
  // The square reaches 5 pixels to each side of the pointer. At 3 it would start at -2 and is
  // moved by 2; at 1594 it ends at 1599, the last pixel, and stays; at 1599 it would end at 1604
  // and is moved by -5.
  EXPECT_EQ(MyScreenButton::SampleShift(0, 1600, 5), 5) << "the corner samples from 0";
  EXPECT_EQ(MyScreenButton::SampleShift(3, 1600, 5), 2);
  EXPECT_EQ(MyScreenButton::SampleShift(800, 1600, 5), 0);
  EXPECT_EQ(MyScreenButton::SampleShift(1594, 1600, 5), 0);
  EXPECT_EQ(MyScreenButton::SampleShift(1599, 1600, 5), -5);
  const wxSize display(1600, 1000);
  // The magnifier is 209 pixels wide and keeps 50 from the pointer, so it needs 259. From y = 742
  // it would end at 1001, past 1000, and goes to 742 - 259 = 483; from 741 it just fits. In x,
  // 1400 + 259 is past 1600, which gives 1141.
  EXPECT_EQ(MyScreenButton::MagnifierPosition(wxPoint(100, 100), display, 209, 50),
            wxPoint(150, 150));
  EXPECT_EQ(MyScreenButton::MagnifierPosition(wxPoint(100, 742), display, 209, 50),
            wxPoint(150, 483))
      << "within 259 pixels of the bottom it goes above";
  EXPECT_EQ(MyScreenButton::MagnifierPosition(wxPoint(1400, 741), display, 209, 50),
            wxPoint(1141, 791));
}

class EyeDropperTest : public ColourControlTest {};

TEST_F(EyeDropperTest, PicksTheColourOfAScreenPixel) {
  const wxColour target(200, 60, 20);
  auto* patch = new wxPanel(frame->panel, wxID_ANY, wxPoint(300, 200), wxSize(60, 60));
  patch->SetBackgroundColour(target);
  auto* button = new MyScreenButton(frame->panel, wxSize(79, 29));
  button->Move(20, 20);
  kit::Pump(200);
  EXPECT_EQ(button->GetId(), 18);
  EXPECT_EQ(button->GetColour(), wxColour(0, 0, 0));

  mouse.MoveTo(button, kit::Centre(button));
  // The pick lasts as long as the button is held down, so press and release are separate steps
  // here with the moves between them.
  mouse.Press();
  EXPECT_TRUE(button->IsPicking());
  EXPECT_TRUE(button->GetMagnifier()->IsShown());
  mouse.MoveTo(patch, wxPoint(30, 30));
  mouse.MoveTo(patch, wxPoint(31, 31));
  EXPECT_EQ(button->GetColour(), target) << Describe(button->GetColour());
  const wxImage magnified = button->GetMagnifierBitmap().ConvertToImage();
  // The magnifier shows 11 by 11 screen pixels as cells of 19, which makes its 209. The pointer's
  // pixel is cell 5, counted from 0, so 5 * 19 + 9 = 104 is its middle and 5 * 19 = 95 its left
  // edge, where the frame is.
  EXPECT_TRUE(Same(kit::At(magnified, 5 * 19 + 9, 5 * 19 + 9), target))
      << "the middle cell shows the pixel";
  EXPECT_TRUE(Same(kit::At(magnified, 5 * 19, 5 * 19 + 9), *wxWHITE)) << "and is framed white";
  const wxPoint pointer = patch->ClientToScreen(wxPoint(31, 31));
  EXPECT_EQ(button->GetMagnifier()->GetScreenPosition(), pointer + wxPoint(50, 50));
  EXPECT_EQ(frame->Count(wxEVT_BUTTON), 0u);
  mouse.Release();
  kit::Pump();
  EXPECT_FALSE(button->IsPicking());
  EXPECT_FALSE(button->GetMagnifier()->IsShown());
  ASSERT_EQ(frame->Count(wxEVT_BUTTON), 1u) << "the release reports the pick";
  EXPECT_EQ(frame->events.back().id, 18);
  EXPECT_EQ(button->GetColour(), target);

  mouse.DoubleClick(button, kit::Centre(button));
  EXPECT_FALSE(button->IsPicking()) << "a double click starts no pick";
  // Drops what the double click may have reported, so that the count at the end belongs to the
  // disabled button alone.
  frame->events.clear();
  button->Enable(false);
  mouse.MoveTo(button, kit::Centre(button));
  mouse.Press();
  EXPECT_FALSE(button->IsPicking()) << "a disabled button does nothing";
  mouse.Release();
  kit::Pump();
  EXPECT_EQ(frame->Count(wxEVT_BUTTON), 0u);
}

TEST_F(EyeDropperTest, LosingTheMouseEndsThePickWithoutReport) {
  auto* button = new MyScreenButton(frame->panel, wxSize(79, 29));
  button->Move(20, 20);
  kit::Pump(150);
  mouse.MoveTo(button, kit::Centre(button));
  mouse.Press();
  ASSERT_TRUE(button->IsPicking());
  // What the toolkit sends when another program takes the pointer away.
  wxMouseCaptureLostEvent lost(button->GetId());
  lost.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(lost);
  kit::Pump();
  EXPECT_FALSE(button->IsPicking());
  EXPECT_FALSE(button->GetMagnifier()->IsShown());
  // The simulated mouse button is still down and has to be let go. This late release must not
  // count as a pick either.
  mouse.Release();
  kit::Pump();
  EXPECT_EQ(frame->Count(wxEVT_BUTTON), 0u);
}

TEST_F(ColourDialogTest, EyeDropperTakesAColourFromTheScreen) {
  myColorPickerRoundedPanel* swatch = dialog->GetBasicSwatch(6);
  MyScreenButton* pick = dialog->GetPickButton();
  mouse.MoveTo(pick, kit::Centre(pick));
  mouse.Press();
  mouse.MoveTo(swatch, kit::Centre(swatch));
  mouse.MoveTo(swatch, kit::Centre(swatch) + wxPoint(1, 0));
  mouse.Release();
  kit::Pump(100);
  EXPECT_EQ(dialog->GetColour(), basicColors[6]) << Describe(dialog->GetColour());
  // This name is none of those that ExpectModelsAgree treats apart, so each model must equal the
  // conversion of the picked colour exactly.
  ExpectModelsAgree("the eye-dropper");
}

// The dialog made and photographed in the theme the parameter names.
class ColourDialogPhotograph : public kit::InTheme<ColourDialogTest> {};

TEST_P(ColourDialogPhotograph, Photograph) {
  dialog->SetRGB(56, 218, 201);
  // Fills the first four custom swatches, with the last colour in front, so that the photograph
  // shows some. The colour set after the loop is the one looked for in the current swatch.
  for (int i = 0; i < 4; ++i) {
    dialog->SetRGB(40 * i, 200 - 30 * i, 90);
    mouse.Click(dialog->FindWindow(16), wxPoint(40, 14));
  }
  dialog->SetRGB(224, 135, 34);
  mouse.MoveTo(dialog->GetWheel(), wxPoint(60, 60));
  kit::Pump(300);
  const wxRect area = dialog->GetScreenRect();
  const std::string path = shots::Shoot(std::string("color_picker_dialog_") + GetParam(), area);
  wxImage shot(path);
  ASSERT_TRUE(shot.IsOk()) << path;
  auto onScreen = [&](wxWindow* window, const wxPoint& local) {
    // The photograph starts at the dialog's corner and not at the screen's, so the corner is taken
    // off: with the dialog at (20, 20) the screen point (100, 50) is (80, 30) in the picture.
    const wxPoint at = window->ClientToScreen(local) - area.GetPosition();
    return kit::At(shot, at.x, at.y);
  };
  const wxColour swatch = onScreen(dialog->GetCurrentSwatch(), wxPoint(60, 20));
  EXPECT_TRUE(Same(swatch, wxColour(224, 135, 34))) << Describe(swatch);
  const wxColour panel = onScreen(dialog->GetPanel(), wxPoint(2, 2));
  EXPECT_TRUE(Same(panel, ThemeColor(WINDOW_BACKGROUND_COLOR))) << Describe(panel);
}

INSTANTIATE_TEST_SUITE_P(Themes, ColourDialogPhotograph, testing::Values("Dark", "Light"));

}  // namespace
