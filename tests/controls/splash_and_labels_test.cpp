// The splash screen (status drawing, closing early on a key or a click and telling its owner),
// the self-shortening label, and the image helpers.
#include "app_theme.h"
#include "control_font.h"
#include "control_test_kit.h"
#include "my_image.h"
#include "my_splash_screen.h"
#include "my_static_text.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>

#include <cstring>

using kit::At;
using kit::Same;

namespace {

// Checks the splash screen, the label that shortens itself and the image helpers, mostly by
// comparing pixels. The splash tests read back the bitmap the splash window holds and compare it
// with another splash or with a picture drawn here by the same steps. The closing tests rely on
// the splash clearing a pointer it was given when it goes away. The label and image tests work out
// the expected text or colour by a simple rule and compare. This picture is 513 by 274 with colour
// in its top 120 rows only, so the texts at y 216 and 240 lie on black.
wxBitmap SplashPicture() {
  wxImage image(513, 274, true);
  image.SetRGB(wxRect(0, 0, 513, 120), 30, 60, 90);
  return wxBitmap(image);
}

wxImage ShownPicture(MySplashScreen* splash) {
  return splash->GetSplashWindow()->GetBitmap().ConvertToImage();
}

// The sizes are compared first, which keeps memcmp within both buffers. Three bytes a pixel means
// colour only; alpha is not compared.
bool SamePixels(const wxImage& a, const wxImage& b) {
  return a.GetSize() == b.GetSize() &&
         std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

class SplashTest : public testing::Test {
 protected:
  void TearDown() override {
    mouse.MoveAway();
    // A splash that has closed itself has already set this pointer to null, so it is not destroyed
    // a second time.
    if (splash != nullptr) splash->Destroy();
    wxTheApp->ProcessIdle();
    kit::Pump(30);
  }
  // A shown splash whose owner pointer is `splash`.
  void Open() {
    splash = new MySplashScreen(SplashPicture());
    // The splash keeps the address of the fixture's member and writes null there when it goes, so
    // it must be gone before the fixture is. That is why TearDown runs idle processing after
    // Destroy.
    splash->ClearOnDestroy(&splash);
    ASSERT_TRUE(kit::PumpUntil([this] { return splash->IsShownOnScreen(); }));
    kit::Pump(150);
  }
  MySplashScreen* splash = nullptr;
  kit::Mouse mouse;
};

TEST_F(SplashTest, StatusIsDrawnOnACleanCopyWithTheVersion) {
  Open();
  const wxImage base = ShownPicture(splash);
  splash->SetStatus("Loading resources...");
  const wxImage first = ShownPicture(splash);
  EXPECT_FALSE(SamePixels(first, base));
  const int h = first.GetHeight();
  // The background here is black, so the pixel farthest from black is the strongest one of the
  // text and shows its colour despite the soft edges of the letters.
  const wxColour version = kit::FarthestFrom(first, wxRect(37, h - 58, 200, 18), *wxBLACK);
  EXPECT_TRUE(Same(version, wxColour(128, 128, 128), 12)) << kit::Describe(version);
  const wxColour status = kit::FarthestFrom(first, wxRect(37, h - 34, 200, 14), *wxBLACK);
  EXPECT_TRUE(Same(status, wxColour(128, 128, 128), 30)) << kit::Describe(status);
  EXPECT_TRUE(SamePixels(splash->GetSplashWindow()->GetBitmap().ConvertToImage(), first));

  // A long status followed by a short one must look the same as the short one on a new splash. If
  // a status were drawn over the last one, the end of the long text would remain.
  splash->SetStatus("Initializing AI face detector...");
  splash->SetStatus("Ok");
  MySplashScreen* fresh = new MySplashScreen(SplashPicture());
  fresh->SetStatus("Ok");
  EXPECT_TRUE(SamePixels(ShownPicture(splash), ShownPicture(fresh)))
      << "the earlier statuses do not show through";
  fresh->Destroy();
}

// The splash picture with the version and `status` drawn as the splash is to draw them, in the
// control font at the given sizes.
wxImage SplashWithTexts(const wxString& status, int versionPoints, int statusPoints) {
  wxBitmap picture = SplashPicture();
  const int h = picture.GetHeight();
  {
    // The inner block ends the memory DC before the bitmap is converted, since a bitmap should not
    // be read while a DC still has it selected.
    wxMemoryDC dc(picture);
    dc.SetTextForeground(wxColour(128, 128, 128));
    dc.SetFont(MakeControlFont(versionPoints));
    // The comparison is pixel for pixel, so this text has to match the splash's version line
    // exactly.
    dc.DrawText("Version 2.0.3 64-bit ", 37, h - 58);
    dc.SetFont(MakeControlFont(statusPoints));
    dc.DrawText(status, 37, h - 34);
  }
  return picture.ConvertToImage();
}

TEST_F(SplashTest, VersionIsDrawnInFifteenPointsAndTheStatusInTen) {
  Open();
  splash->SetStatus("Loading resources...");
  const wxImage shown = ShownPicture(splash);
  EXPECT_TRUE(SamePixels(shown, SplashWithTexts("Loading resources...", 15, 10)));
  // The neighbouring sizes draw other pixels, so the comparison tells the sizes apart.
  EXPECT_FALSE(SamePixels(shown, SplashWithTexts("Loading resources...", 14, 10)));
  EXPECT_FALSE(SamePixels(shown, SplashWithTexts("Loading resources...", 15, 11)));
}

TEST_F(SplashTest, AClickClosesItAndClearsTheOwnersPointer) {
  Open();
  mouse.Click(splash, wxPoint(200, 100));
  EXPECT_TRUE(kit::PumpUntil([this] { return splash == nullptr; }))
      << "the splash closed itself and told its owner";
}

TEST_F(SplashTest, AKeyClosesItAndClearsTheOwnersPointer) {
  Open();
  mouse.MoveTo(splash, wxPoint(200, 100));
  mouse.Key('a');
  EXPECT_TRUE(kit::PumpUntil([this] { return splash == nullptr; }));
}

TEST_F(SplashTest, OwnerClosingItGetsItsPointerClearedToo) {
  Open();
  // The member becomes null when the splash goes, so Destroy is called through a copy and the
  // member is left for the check.
  MySplashScreen* other = splash;
  other->Destroy();
  wxTheApp->ProcessIdle();
  EXPECT_EQ(splash, nullptr);
}

class StaticTextTest : public testing::Test {
 protected:
  void SetUp() override { frame = new kit::TestFrame; }
  void TearDown() override {
    frame->Destroy();
    kit::Pump(30);
  }
  wxString Fit(const wxString& label, int width) {
    auto* text =
        new MyStaticText(frame->panel, wxID_ANY, label, wxPoint(10, 10), wxSize(width, 16));
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    // The DC arrives with no font chosen, so FitLabel has to set the font itself to agree with
    // Width, which measures in 8 points.
    const wxString fitted = text->FitLabel(dc);
    text->Destroy();
    return fitted;
  }
  static int Width(const wxString& text) {
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    dc.SetFont(MakeControlFont(8));
    return dc.GetTextExtent(text).x;
  }
  kit::TestFrame* frame = nullptr;
};

// The rule is to find the longest beginning that fits without dots, drop its last three characters
// and add the dots: if 20 characters fit, 17 and the dots remain. The result is not measured
// again. A label exactly as wide as its space counts as fitting.
TEST_F(StaticTextTest, ShortensWithDotsToFitItsWidth) {
  const wxString label = "/home/user/Videos/holidays/a rather long file name.mp4";
  EXPECT_EQ(Fit(label, Width(label)), label) << "a label that fits is unchanged";
  EXPECT_EQ(Fit(label, Width(label) + 50), label);

  for (int width : {Width(label) - 1, 120, 40}) {
    size_t fits = label.length();
    while (fits > 0 && Width(label.Left(fits)) > width) --fits;
    // The count is unsigned, so with fewer than three characters fitting the subtraction would
    // wrap round to a huge number; the test for 3 leaves the dots alone instead.
    const wxString expected = label.Left(fits >= 3 ? fits - 3 : 0) + "...";
    EXPECT_EQ(Fit(label, width), expected) << "width " << width;
  }
  EXPECT_EQ(Fit("ab", 1), "...") << "a short label loses everything, then gets the dots";
  EXPECT_EQ(Fit("", 0), "");
}

TEST_F(StaticTextTest, DrawsInTheEnabledOrDisabledTextColour) {
  auto* text = new MyStaticText(frame->panel, wxID_ANY, "Status", wxPoint(10, 10), wxSize(100, 16));
  const wxColour background = ThemeColor(WINDOW_BACKGROUND_COLOR);
  // Draws the label afresh on each call, so the same lambda shows its colour before and after the
  // parent is disabled.
  auto strongest = [&] {
    const wxImage image = kit::Render(
        wxSize(100, 16), [&](wxDC& dc) { text->Draw(dc); }, background);
    return kit::FarthestFrom(image, wxRect(0, 0, 100, 16), background);
  };
  EXPECT_TRUE(Same(strongest(), ThemeColor(TEXT_ENABLED_COLOR), 40)) << kit::Describe(strongest());
  frame->panel->Enable(false);
  EXPECT_TRUE(Same(strongest(), ThemeColor(TEXT_DISABLED_COLOR), 25))
      << "a disabled parent disables the label: " << kit::Describe(strongest());
  frame->panel->Enable(true);
  text->SetLabel("Other");
  kit::Pump();
  EXPECT_TRUE(frame->events.empty());
}

TEST(ImageHelpers, DarkenToGreyAndFillGrey) {
  MyImage image(4, 2);
  image.SetRGB(wxRect(0, 0, 4, 2), 255, 3, 128);
  image.DarkenRect(wxRect(0, 0, 4, 2));
  // Each channel falls to a quarter with the fraction dropped: 255 gives 63, 3 gives 0 and 128
  // gives 32.
  EXPECT_TRUE(Same(At(image, 0, 0), wxColour(63, 0, 32)));
  EXPECT_TRUE(Same(At(image, 3, 1), wxColour(63, 0, 32)));

  MyImage partly(4, 2);
  partly.SetRGB(wxRect(0, 0, 4, 2), 200, 200, 200);
  // The rectangle covers x 2 to 11 and y -5 to 4, of which only columns 2 and 3 lie in the image.
  // Column 1 must keep its 200.
  partly.DarkenRect(wxRect(2, -5, 10, 10));  // reaches outside: clipped
  EXPECT_TRUE(Same(At(partly, 1, 0), wxColour(200, 200, 200)));
  EXPECT_TRUE(Same(At(partly, 2, 0), wxColour(50, 50, 50)));
  EXPECT_TRUE(Same(At(partly, 3, 1), wxColour(50, 50, 50)));

  MyImage grey(1, 1);
  // The plain mean is 61 / 3, cut to 20. Weighting the channels by brightness would give about 18,
  // so these values tell the two apart.
  grey.SetRGB(0, 0, 10, 20, 31);
  grey.ToGrey();
  EXPECT_TRUE(Same(At(grey, 0, 0), wxColour(20, 20, 20)));

  MyImage filled(2, 2);
  filled.InitAlpha();
  // The odd alpha value shows that FillGrey replaces the colours and leaves the transparency as it
  // was.
  filled.SetAlpha(1, 1, 77);
  filled.FillGrey(90);
  EXPECT_TRUE(Same(At(filled, 1, 1), wxColour(90, 90, 90)));
  EXPECT_EQ(filled.GetAlpha(1, 1), 77);
  EXPECT_TRUE(MyImage(4, 3).IsOk());
  EXPECT_EQ(At(MyImage(4, 3), 2, 2), *wxBLACK);
}

// Softening moves each channel halfway to the largest one: in pure red the zeros become (0 + 255)
// / 2 = 127 and 255 stays. A grey or black has equal channels and so does not change.
TEST(ImageHelpers, RecolourMakesAFlatSilhouetteOptionallySoftened) {
  struct Case {
    wxColour colour;
    bool soften;
    wxColour expected;
  } cases[] = {
      {wxColour(10, 200, 30), false, wxColour(10, 200, 30)},
      {wxColour(255, 0, 0), true, wxColour(255, 127, 127)},
      {wxColour(0, 0, 255), true, wxColour(127, 127, 255)},
      {wxColour(100, 100, 100), true, wxColour(100, 100, 100)},
      {wxColour(0, 0, 0), true, wxColour(0, 0, 0)},
      {wxColour(255, 0, 255), true, wxColour(255, 127, 255)},
  };
  for (const Case& c : cases) {
    // The starting colour differs from each expected one, so a match can only come from Recolour.
    // The picture has a transparent corner and a solid middle; the corner's hidden colour is
    // replaced too, while both alpha values stay.
    wxBitmap bitmap = kit::Picture(6, wxColour(1, 2, 3));
    MyBitmap::Recolour(bitmap, c.colour, c.soften);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_TRUE(Same(At(image, 3, 3), c.expected))
        << kit::Describe(c.colour) << " -> " << kit::Describe(At(image, 3, 3));
    EXPECT_TRUE(Same(At(image, 0, 0), c.expected));
    EXPECT_EQ(image.GetAlpha(0, 0), 0) << "alpha kept";
    EXPECT_EQ(image.GetAlpha(3, 3), 255);
  }
}

}  // namespace
