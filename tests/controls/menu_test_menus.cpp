/*
 * Builds one full set of menus for a test and takes it down again. The constructor loads the
 * pictures first, then makes the frame and bar, then popups before their entries, and only at the
 * end hangs the popups on the bar and fills the recent list. The destructor lets go of that list
 * before the frame. In between, tests find entries by id and read the recorded menu ids.
 */
#include "menu_test_menus.h"

#include <wx/xrc/xmlres.h>

#include "application_resources.h"
#include "resource_bitmap.h"

namespace menus {

void LoadResources() {
  // The flag outlives each TestMenus, so a second fixture in the same process does not register
  // the XRC handlers again.
  static bool done = false;
  if (done) return;
  done = true;
  wxXmlResource::Get()->InitAllHandlers();
  InitApplicationResources();
}

TestMenus::TestMenus() {
  LoadResources();
  frame = new kit::TestFrame(wxSize(700, 420));
  bar = new MyMenuBar(frame->panel, wxID_ANY, wxPoint(0, 0), wxSize(700, 25));
  frame->panel->Bind(wxEVT_MENU,
                     [this](wxCommandEvent& event) { menuEvents.push_back(event.GetId()); });

  fileMenu = new MyMenuPopup(frame);
  // The submenus are children of fileMenu, while fileMenu itself belongs to the frame.
  recentVideosMenu = new MyMenuPopup(fileMenu);
  recentImagesMenu = new MyMenuPopup(fileMenu);
  new MyMenuPopupItem(fileMenu, kOpenVideo, LoadResourceBitmap("bitmapOpenVideo"), "Open video...",
                      "", nullptr);
  fileMenu->AppendSeparator();
  new MyMenuPopupItem(fileMenu, kRecentVideos, wxNullBitmap, "Recent videos...", "",
                      recentVideosMenu);
  new MyMenuPopupItem(fileMenu, kRecentImages, wxNullBitmap, "Recent images...", "",
                      recentImagesMenu);
  fileMenu->AppendSeparator();
  new MyMenuPopupItem(fileMenu, kExportVideo, wxNullBitmap, "Export video...", "", nullptr);
  fileMenu->AppendSeparator();
  new MyMenuPopupItem(fileMenu, kExit, LoadResourceBitmap("bitmapExit"), "Exit", "", nullptr);
  // Entries are disabled by id, so they have to exist by now.
  fileMenu->EnableItem(kExportVideo, false);
  fileMenu->EnableItem(kRecentImages, false);
  new MyMenuPopupItem(recentImagesMenu, kFirstRecentImage, wxNullBitmap, "/pictures/a.png", "",
                      nullptr);

  editMenu = new MyMenuPopup(frame);
  new MyMenuPopupItem(editMenu, kCopy, LoadResourceBitmap("bitmapCopyToClipboard"), "Copy image",
                      "Ctrl-C", nullptr);
  new MyMenuPopupItem(editMenu, kPaste, LoadResourceBitmap("bitmapPasteFromClipboard"),
                      "Paste image", "Ctrl-V", nullptr);
  editMenu->AppendSeparator();
  editMenu->AppendRadioItem(kRadioA, "Radio A", "");
  editMenu->AppendRadioItem(kRadioB, "Radio B", "");

  bar->Append("File", fileMenu);
  bar->Append("Edit", editMenu);
  recentVideos = std::make_unique<MyFileHistory>(10, kFirstRecentVideo, recentVideosMenu);
  recentVideos->AddFile("/videos/older clip.mp4");
  recentVideos->AddFile("/videos/newest clip.mp4");
  bar->LayoutItems();
  kit::Pump(50);
}

TestMenus::~TestMenus() {
  // The history was given recentVideosMenu, which goes away with the frame, so it is released
  // first.
  recentVideos.reset();
  frame->Destroy();
  kit::Pump(30);
}

MyMenuPopupItem* TestMenus::Entry(MyMenuPopup* popup, int id) const {
  for (MyMenuPopupItemBase* base : popup->GetItems()) {
    // Entries of another class, for which the cast gives null, are passed over; an unknown id ends
    // in nullptr.
    auto* item = dynamic_cast<MyMenuPopupItem*>(base);
    if (item != nullptr && item->GetId() == id) return item;
  }
  return nullptr;
}

bool TestMenus::AnyPopupShown() const {
  for (const MyMenuPopup* p : {fileMenu, recentVideosMenu, recentImagesMenu, editMenu}) {
    if (p != nullptr && p->IsShown()) return true;
  }
  return false;
}

}  // namespace menus
