// The embedded resources as the windows use them: bitmaps and icons by name through the XRC
// loader, the in-memory files under their registered names, the splash picture, the pointer and
// the main window's icons.
#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "application_resources.h"
#include "picture_tools.h"
#include "resource_table.h"

namespace {

using resource_table::Picture;

const char kFolder[] = "memory:XRC_resource/application_resources$";

class EmbeddedResources : public testing::Test {
 protected:
  static void SetUpTestSuite() { resource_table::InitResourcesOnce(); }
};

// Fraction of the picture's pixels that are at least half opaque.
double OpaqueShare(const wxImage& image) {
  if (!image.HasAlpha()) return 1.0;
  int opaque = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) opaque += image.GetAlpha(x, y) >= 128;
  return static_cast<double>(opaque) / (image.GetWidth() * image.GetHeight());
}

TEST_F(EmbeddedResources, EveryBitmapOfTheTableLoadsByNameAtItsSize) {
  for (const Picture& p : resource_table::Bitmaps()) {
    SCOPED_TRACE(p.name);
    wxBitmap bitmap = wxXmlResource::Get()->LoadBitmap(p.name);
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetWidth(), p.width);
    EXPECT_EQ(bitmap.GetHeight(), p.height);
    // Drawn on a transparent ground, and not empty.
    wxImage image = bitmap.ConvertToImage();
    EXPECT_TRUE(image.HasAlpha());
    EXPECT_GT(OpaqueShare(image), 0.05);
    EXPECT_LT(OpaqueShare(image), 1.0);
  }
}

TEST_F(EmbeddedResources, NamesTheDocumentLacksGiveInvalidBitmaps) {
  wxLogNull quiet;  // the loader reports each missing name
  for (const char* name : resource_table::MissingBitmaps()) {
    EXPECT_FALSE(wxXmlResource::Get()->LoadBitmap(name).IsOk()) << name;
  }
}

TEST_F(EmbeddedResources, IconsLoadByNameAtTheirSizes) {
  for (const Picture& p : resource_table::Icons()) {
    SCOPED_TRACE(p.name);
    wxIcon icon = wxXmlResource::Get()->LoadIcon(p.name);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), p.width);
    EXPECT_EQ(icon.GetHeight(), p.height);
  }
}

TEST_F(EmbeddedResources, FilesAreRegisteredUnderTheirNamesWithTheirTypes) {
  struct File {
    std::string name, mime;
  };
  std::vector<File> files;
  for (const Picture& p : resource_table::Bitmaps()) files.push_back({p.file, "image/png"});
  for (const Picture& p : resource_table::Icons()) files.push_back({p.file, "image/x-icon"});
  files.push_back({"._application_resources.xml", "text/xml"});
  ASSERT_EQ(files.size(), 34u);

  wxFileSystem fs;
  for (const File& f : files) {
    SCOPED_TRACE(f.name);
    std::unique_ptr<wxFSFile> file(fs.OpenFile(wxString(kFolder) + f.name));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetMimeType(), f.mime);
    EXPECT_GT(file->GetStream()->GetSize(), 0u);
  }
}

TEST_F(EmbeddedResources, DocumentHoldsBitmapsCursorsAndIconsInOrder) {
  struct Object {
    std::string cls, name, text;
    bool operator==(const Object& o) const {
      return cls == o.cls && name == o.name && text == o.text;
    }
  };
  std::vector<Object> expected;
  for (const Picture& p : resource_table::Bitmaps())
    expected.push_back({"wxBitmap", p.name, std::string("application_resources$") + p.file});
  expected.push_back({"wxCursor", "WXCURSOR_CROSS", "./../../player/resource/cross.cur"});
  expected.push_back({"wxCursor", "WXCURSOR_HAND", "./../../player/resource/hand.cur"});
  expected.push_back({"wxCursor", "WXCURSOR_SHOW_FACE", "./../../player/resource/show_face.cur"});
  for (const Picture& p : resource_table::Icons())
    expected.push_back({"wxIcon", p.name, std::string("application_resources$") + p.file});

  wxFileSystem fs;
  std::unique_ptr<wxFSFile> file(fs.OpenFile(wxString(kFolder) + "._application_resources.xml"));
  ASSERT_TRUE(file);
  wxXmlDocument doc(*file->GetStream(), "UTF-8");
  ASSERT_TRUE(doc.IsOk());
  EXPECT_EQ(doc.GetFileEncoding().Upper(), "UTF-8");
  wxXmlNode* root = doc.GetRoot();
  EXPECT_EQ(root->GetName(), "resource");
  EXPECT_EQ(root->GetAttribute("version"), "2.3.0.1");

  std::vector<Object> actual;
  for (wxXmlNode* n = root->GetChildren(); n; n = n->GetNext()) {
    if (n->GetType() != wxXML_ELEMENT_NODE) continue;
    EXPECT_EQ(n->GetName(), "object");
    actual.push_back({n->GetAttribute("class").ToStdString(), n->GetAttribute("name").ToStdString(),
                      n->GetNodeContent().Trim().Trim(false).ToStdString()});
  }
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_TRUE(actual[i] == expected[i])
        << i << ": " << actual[i].cls << " " << actual[i].name << " " << actual[i].text;
  }
}

TEST_F(EmbeddedResources, SplashDecodesWithAPlainBandForTheVersionAndTheStep) {
  wxBitmap splash = LoadSplashBitmap();
  ASSERT_TRUE(splash.IsOk());
  ASSERT_EQ(splash.GetWidth(), 513);
  ASSERT_EQ(splash.GetHeight(), 274);
  // The splash screen writes the version at (37, h - 58) in 15 points and the step at
  // (37, h - 34) in 10 points, in grey 128: that band must be one plain colour that the grey
  // reads on.
  wxImage image = splash.ConvertToImage();
  const int h = image.GetHeight();
  const wxColour band(image.GetRed(37, h - 58), image.GetGreen(37, h - 58),
                      image.GetBlue(37, h - 58));
  EXPECT_GE(picture_tools::ContrastRatio(band, wxColour(128, 128, 128)), 3.0);
  int differing = 0;
  for (int y = h - 62; y < h - 8; ++y) {
    for (int x = 30; x < image.GetWidth() - 30; ++x) {
      differing += wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) != band;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(EmbeddedResources, DetectCursorLoadsWithItsHotSpotAndOtherNamesDoNot) {
  wxImage picture = LoadCursorImage("WXCURSOR_DETECT");
  ASSERT_TRUE(picture.IsOk());
  EXPECT_EQ(picture.GetSize(), wxSize(32, 32));
  EXPECT_EQ(picture.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), 1);
  EXPECT_EQ(picture.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), 1);
  // The hot spot lies on the arrow's tip.
  EXPECT_GT(picture.GetAlpha(1, 1), 128);
  wxCursor cursor = LoadCursorResource("WXCURSOR_DETECT");
  ASSERT_TRUE(cursor.IsOk());
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "cursor");
  frame->SetCursor(cursor);
  frame->Show();
  wxYield();
  frame->Destroy();
  for (const char* name : {"WXCURSOR_HAND", "WXCURSOR_CROSS", "", "wxcursor_detect"}) {
    EXPECT_FALSE(LoadCursorImage(name).IsOk()) << name;
    EXPECT_FALSE(LoadCursorResource(name).IsOk()) << name;
  }
}

TEST_F(EmbeddedResources, ApplicationIconsComeInEightSizes) {
  wxIconBundle icons = LoadApplicationIcons();
  EXPECT_EQ(icons.GetIconCount(), 8u);
  for (const Picture& p : resource_table::Icons()) {
    wxIcon icon = icons.GetIcon(wxSize(p.width, p.height), wxIconBundle::FALLBACK_NONE);
    ASSERT_TRUE(icon.IsOk()) << p.name;
    EXPECT_EQ(icon.GetWidth(), p.width) << p.name;
  }
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "icons");
  frame->SetIcons(icons);
  frame->Show();
  wxYield();
  frame->Destroy();
}

// Each picture has parts that stand out from the window background of every theme, so that
// none vanishes on the dark or the light ones.
TEST_F(EmbeddedResources, EveryBitmapStandsOutOnEachThemesBackground) {
  for (const Picture& p : resource_table::Bitmaps()) {
    wxImage picture = wxXmlResource::Get()->LoadBitmap(p.name).ConvertToImage();
    for (const auto& theme : resource_table::Themes()) {
      wxImage shown = picture_tools::OverBackground(picture, theme.windowBackground);
      double best = 1.0;
      for (int y = 0; y < shown.GetHeight(); ++y) {
        for (int x = 0; x < shown.GetWidth(); ++x) {
          wxColour c(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y));
          best = std::max(best, picture_tools::ContrastRatio(c, theme.windowBackground));
        }
      }
      EXPECT_GE(best, 2.5) << p.name << " on " << theme.name;
    }
  }
}

}  // namespace
