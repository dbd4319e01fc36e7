// The recent-files list: its order (newest first), the ids of its entries, the full list, the
// removal of an entry, and the submenu it keeps in step.
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "control_test_kit.h"
#include "my_file_history.h"
#include "my_menu_popup.h"
#include "my_menu_popup_item.h"

namespace {

// Entry i gets the id kFirst + i, so a full list of ten uses 271 to 280.
constexpr int kFirst = 271;

// The list is checked from two sides, through the history's own queries and through the items of
// the submenu it fills, so a test notices when the two drift apart.
class FileHistoryTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new kit::TestFrame(wxSize(200, 100));
    // The submenu is a child of the frame and goes with it; the history is handed a plain pointer
    // to it.
    submenu = new MyMenuPopup(frame);
    history = std::make_unique<MyFileHistory>(10, kFirst, submenu);
  }
  void TearDown() override {
    // The history goes first, while the submenu it was given still exists.
    history.reset();
    frame->Destroy();
    kit::Pump(30);
  }
  // Adds the paths one by one from left to right, so the last one named ends up on top.
  void Add(std::initializer_list<const char*> paths) {
    for (const char* p : paths) history->AddFile(p);
  }
  // The labels of the submenu's entries, top to bottom.
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (MyMenuPopupItemBase* item : submenu->GetItems()) {
      labels.push_back(dynamic_cast<MyMenuPopupItem*>(item)->GetLabel().ToStdString());
    }
    return labels;
  }
  // Entry i has id first + i, sits in row i, and GetFile(i) gives its label.
  void ExpectConsistent() {
    // Run after each kind of change, because moving or removing one entry shifts the ids and rows
    // of others.
    const auto& items = submenu->GetItems();
    EXPECT_EQ(history->GetCount(), static_cast<int64_t>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
      auto* entry = dynamic_cast<MyMenuPopupItem*>(items[i]);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->GetId(), kFirst + static_cast<int>(i)) << entry->GetLabel();
      // Rows are 23 pixels apart below a margin of 5, so entry 2 sits at y = 5 + 46 = 51.
      EXPECT_EQ(entry->GetPosition(), wxPoint(5, 5 + 23 * static_cast<int>(i)));
      EXPECT_EQ(history->GetFile(i), entry->GetLabel());
    }
  }

  kit::TestFrame* frame = nullptr;
  MyMenuPopup* submenu = nullptr;
  std::unique_ptr<MyFileHistory> history;
};

using Paths = std::vector<std::string>;

TEST_F(FileHistoryTest, TheNewestPathComesFirst) {
  Add({"A", "B", "C"});
  EXPECT_EQ(Labels(), (Paths{"C", "B", "A"}));
  ExpectConsistent();
}

TEST_F(FileHistoryTest, AnExistingPathMovesToTheFront) {
  Add({"A", "B", "C", "B"});
  EXPECT_EQ(Labels(), (Paths{"B", "C", "A"}));
  ExpectConsistent();
  // B is in front already, so nothing may move. Adding A afterwards takes it from the last place,
  // and the other two slide down by one.
  history->AddFile("B");
  EXPECT_EQ(Labels(), (Paths{"B", "C", "A"}));
  history->AddFile("A");
  EXPECT_EQ(Labels(), (Paths{"A", "B", "C"}));
  ExpectConsistent();
  EXPECT_TRUE(history->Contains("C"));
  EXPECT_EQ(history->IndexOf("C"), 2);
}

TEST_F(FileHistoryTest, PathsDifferingInLetterCaseAreDifferentEntries) {
  Add({"/v/Clip.mp4", "/v/clip.mp4"});
  EXPECT_EQ(Labels(), (Paths{"/v/clip.mp4", "/v/Clip.mp4"}));
  EXPECT_FALSE(history->Contains("/V/CLIP.MP4"));
  EXPECT_EQ(history->IndexOf("/V/CLIP.MP4"), -1);
}

TEST_F(FileHistoryTest, TheEleventhPathDropsTheOldest) {
  for (int i = 0; i < 10; ++i) history->AddFile(wxString::Format("path %d", i));
  EXPECT_EQ(history->GetCount(), 10);
  // The ten slots hold "path 9" down to "path 0". K pushes out "path 0", which leaves "path 1" at
  // index 9.
  history->AddFile("K");
  EXPECT_EQ(history->GetCount(), 10);
  EXPECT_EQ(submenu->GetItems().size(), 10u);
  EXPECT_EQ(history->GetFile(0), "K");
  EXPECT_EQ(history->GetFile(9), "path 1");
  EXPECT_FALSE(history->Contains("path 0"));
  ExpectConsistent();
}

TEST_F(FileHistoryTest, RemovalRenumbersTheRestAndKeepsTheWidth) {
  Add({"A", "/a/rather/long/path/to/a/video/B.mp4", "C"});
  const wxSize before = submenu->GetClientSize();
  // The order is C, B, A, so index 1 is the long path. The pointer is taken before the removal
  // because the item leaves the list then, while its window is still asked below whether it is
  // shown.
  MyMenuPopupItem* removed = dynamic_cast<MyMenuPopupItem*>(submenu->GetItems()[1]);
  history->RemoveFile(1);
  EXPECT_EQ(Labels(), (Paths{"C", "A"}));
  ExpectConsistent();
  EXPECT_FALSE(removed->IsShown());
  EXPECT_EQ(history->GetFile(2), "");
  // The popup loses one row of 23 pixels but stays as wide as the removed long path made it.
  EXPECT_EQ(submenu->GetClientSize(), wxSize(before.x, before.y - 23));

  history->AddFile("D");
  EXPECT_EQ(Labels(), (Paths{"D", "C", "A"}));
  ExpectConsistent();
  EXPECT_FALSE(removed->IsShown()) << "a removed entry is not shown again";
}

TEST_F(FileHistoryTest, OutOfRangeIndexesAreIgnored) {
  Add({"A", "B"});
  EXPECT_EQ(history->GetFile(2), "");
  EXPECT_EQ(history->GetFile(1000), "");
  history->RemoveFile(2);
  // The cast gives the largest size_t, an index for which adding to it would wrap around to a
  // small number.
  history->RemoveFile(static_cast<size_t>(-1));
  EXPECT_EQ(Labels(), (Paths{"B", "A"}));
  // Removing index 0 twice empties the list, since B's removal moves A up to index 0.
  history->RemoveFile(0);
  history->RemoveFile(0);
  EXPECT_EQ(history->GetCount(), 0);
  EXPECT_EQ(history->GetFile(0), "");
}

TEST_F(FileHistoryTest, WithoutASubmenuNothingHappens) {
  // With no submenu there is nowhere to keep entries: AddFile() must be harmless and the count
  // stays 0 even after it.
  MyFileHistory none(10, kFirst, nullptr);
  none.AddFile("A");
  none.RemoveFile(0);
  none.RenumberIds();
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(none.GetFile(0), "");
  EXPECT_FALSE(none.Contains("A"));
}

// The names in one folder, without descending into subfolders. A set makes the comparison
// independent of the order in which the system lists them.
std::set<wxString> FilesIn(const wxString& folder) {
  std::set<wxString> names;
  wxDir dir(folder);
  wxString name;
  for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) names.insert(name);
  return names;
}

TEST_F(FileHistoryTest, NothingIsWrittenIntoTheWorkingFolder) {
  const std::set<wxString> before = FilesIn(wxGetCwd());
  // Twelve paths overflow the ten slots, leaving p11 to p2. p5 is then a move to the front, and
  // RemoveFile(3) takes out p9, so adding, dropping, moving, removing and renumbering all run
  // before the folder is compared.
  for (int i = 0; i < 12; ++i) history->AddFile(wxString::Format("p%d", i));
  history->AddFile("p5");
  history->RemoveFile(3);
  history->RenumberIds();
  EXPECT_EQ(FilesIn(wxGetCwd()), before);
}

}  // namespace
