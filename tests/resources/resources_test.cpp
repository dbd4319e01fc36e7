// The embedded resources as the windows use them: bitmaps and icons by name through the XRC
// loader, the in-memory files of both documents under their registered names, the splash
// picture, the pointer and the main window's icons.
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
const char kLibraryFolder[] = "memory:XRC_resource/library_pictures$";

class EmbeddedResources : public testing::Test {
 protected:
  static void SetUpTestSuite() { resource_table::InitResourcesOnce(); }
};

// The bitmaps of both documents, the application's first.
std::vector<Picture> AllBitmaps() {
  std::vector<Picture> all = resource_table::Bitmaps();
  for (const auto& p : resource_table::LibraryBitmaps()) all.push_back(p.picture);
  return all;
}

struct Object {
  std::string cls, name, text;
  bool operator==(const Object& o) const {
    return cls == o.cls && name == o.name && text == o.text;
  }
};

// The objects of the XRC document at `path`, after checking its encoding and version.
std::vector<Object> ReadDocument(const wxString& path) {
  std::vector<Object> objects;
  wxFileSystem fs;
  std::unique_ptr<wxFSFile> file(fs.OpenFile(path));
  EXPECT_TRUE(file) << path;
  if (!file) return objects;
  wxXmlDocument doc(*file->GetStream(), "UTF-8");
  EXPECT_TRUE(doc.IsOk()) << path;
  if (!doc.IsOk()) return objects;
  EXPECT_EQ(doc.GetFileEncoding().Upper(), "UTF-8");
  wxXmlNode* root = doc.GetRoot();
  EXPECT_EQ(root->GetName(), "resource");
  EXPECT_EQ(root->GetAttribute("version"), "2.3.0.1");
  for (wxXmlNode* n = root->GetChildren(); n; n = n->GetNext()) {
    if (n->GetType() != wxXML_ELEMENT_NODE) continue;
    EXPECT_EQ(n->GetName(), "object");
    objects.push_back({n->GetAttribute("class").ToStdString(),
                       n->GetAttribute("name").ToStdString(),
                       n->GetNodeContent().Trim().Trim(false).ToStdString()});
  }
  return objects;
}

void ExpectObjects(const std::vector<Object>& actual, const std::vector<Object>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_TRUE(actual[i] == expected[i])
        << i << ": " << actual[i].cls << " " << actual[i].name << " " << actual[i].text;
  }
}

// Fraction of the picture's pixels that are at least half opaque.
double OpaqueShare(const wxImage& image) {
  if (!image.HasAlpha()) return 1.0;
  int opaque = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) opaque += image.GetAlpha(x, y) >= 128;
  return static_cast<double>(opaque) / (image.GetWidth() * image.GetHeight());
}

TEST_F(EmbeddedResources, EveryBitmapOfTheTableLoadsByNameAtItsSize) {
  for (const Picture& p : AllBitmaps()) {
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
  // The application's document holds none of the names its own table leaves out: neither the
  // library's pictures, which come from their own document, nor the names no document holds.
  std::vector<std::string> lacking(resource_table::MissingBitmaps().begin(),
                                   resource_table::MissingBitmaps().end());
  for (const auto& p : resource_table::LibraryBitmaps()) lacking.push_back(p.picture.name);
  ASSERT_EQ(lacking.size(), 11u);
  const std::vector<Object> objects =
      ReadDocument(wxString(kFolder) + "._application_resources.xml");
  ASSERT_FALSE(objects.empty());
  for (const std::string& name : lacking) {
    EXPECT_TRUE(std::none_of(objects.begin(), objects.end(), [&](const Object& o) {
      return o.name == name;
    })) << name;
  }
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
  std::vector<Object> expected;
  for (const Picture& p : resource_table::Bitmaps())
    expected.push_back({"wxBitmap", p.name, std::string("application_resources$") + p.file});
  expected.push_back({"wxCursor", "WXCURSOR_CROSS", "./../../player/resource/cross.cur"});
  expected.push_back({"wxCursor", "WXCURSOR_HAND", "./../../player/resource/hand.cur"});
  expected.push_back({"wxCursor", "WXCURSOR_SHOW_FACE", "./../../player/resource/show_face.cur"});
  for (const Picture& p : resource_table::Icons())
    expected.push_back({"wxIcon", p.name, std::string("application_resources$") + p.file});
  ExpectObjects(ReadDocument(wxString(kFolder) + "._application_resources.xml"), expected);
}

// The control library's pictures have a document and files of their own, beside the
// application's.
TEST_F(EmbeddedResources, LibraryDocumentHoldsTheControlsPicturesInItsOwnFiles) {
  std::vector<Object> expected;
  wxFileSystem fs;
  for (const auto& p : resource_table::LibraryBitmaps()) {
    expected.push_back(
        {"wxBitmap", p.picture.name, std::string("library_pictures$") + p.picture.file});
    std::unique_ptr<wxFSFile> file(fs.OpenFile(wxString(kLibraryFolder) + p.picture.file));
    ASSERT_TRUE(file) << p.picture.file;
    EXPECT_EQ(file->GetMimeType(), "image/png");
  }
  const wxString document = wxString(kLibraryFolder) + "._library_pictures.xml";
  std::unique_ptr<wxFSFile> file(fs.OpenFile(document));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetMimeType(), "text/xml");
  ExpectObjects(ReadDocument(document), expected);
}

// Each alignment picture puts its ink where its text goes: the left one leans left of the
// centred one, the right one right of it.
TEST_F(EmbeddedResources, AlignmentPicturesLeanTheirWay) {
  auto inkCentre = [](const char* name) {
    const wxImage image = wxXmlResource::Get()->LoadBitmap(name).ConvertToImage();
    double sum = 0, weight = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
      for (int x = 0; x < image.GetWidth(); ++x) {
        const int luma = (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
        const double ink = (image.HasAlpha() ? image.GetAlpha(x, y) : 255) * (255 - luma);
        sum += ink * x;
        weight += ink;
      }
    }
    return weight > 0 ? sum / weight : -1.0;
  };
  const double left = inkCentre("bitmapTextAlignLeft");
  const double centre = inkCentre("bitmapTextAlignCenter");
  const double right = inkCentre("bitmapTextAlignRight");
  EXPECT_NEAR(centre, 9.0, 0.5) << "the centred picture is symmetric";
  EXPECT_LT(left, centre - 0.25);
  EXPECT_GT(right, centre + 0.25);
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

// The strongest contrast of `picture` shown over `ground`.
double BestContrast(const wxImage& picture, const wxColour& ground) {
  wxImage shown = picture_tools::OverBackground(picture, ground);
  double best = 1.0;
  for (int y = 0; y < shown.GetHeight(); ++y) {
    for (int x = 0; x < shown.GetWidth(); ++x) {
      wxColour c(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y));
      best = std::max(best, picture_tools::ContrastRatio(c, ground));
    }
  }
  return best;
}

// Each picture has parts that stand out from the window background of every theme, so that
// none vanishes on the dark or the light ones; the library's pictures on each background their
// controls show them on.
TEST_F(EmbeddedResources, EveryBitmapStandsOutOnEachThemesBackground) {
  for (const Picture& p : resource_table::Bitmaps()) {
    wxImage picture = wxXmlResource::Get()->LoadBitmap(p.name).ConvertToImage();
    for (const auto& theme : resource_table::Themes()) {
      EXPECT_GE(BestContrast(picture, theme.windowBackground), 2.5)
          << p.name << " on " << theme.name;
    }
  }
  for (const auto& p : resource_table::LibraryBitmaps()) {
    wxImage picture = wxXmlResource::Get()->LoadBitmap(p.picture.name).ConvertToImage();
    for (unsigned t = 0; t < kBuiltInThemeCount; ++t) {
      for (ThemeColorRole ground : p.grounds) {
        EXPECT_GE(BestContrast(picture, GetTheme(t)->colors[ground]), 2.5)
            << p.picture.name << " on " << GetTheme(t)->name << " " << themeColorNames[ground];
      }
    }
  }
}

}  // namespace
