/*
 * Holds the expected pictures as fixed tables, collects the theme colours to show them over, and
 * registers the embedded resources. The tables are built on the first call and handed out by const
 * reference, so references to them stay valid while the tests run. Themes instead builds a new
 * vector on each call from the application's own themes. The tables can be read at any time, but
 * InitResourcesOnce must run before a picture is loaded by its name.
 */
#include "resource_table.h"

#include <wx/xrc/xmlres.h>

#include "app_theme.h"
#include "application_resources.h"

namespace resource_table {

const std::vector<Picture>& Bitmaps() {
  static const std::vector<Picture> bitmaps = {
      {"bitmapLogo", "logo_tarnel.png", 256, 64},
      {"bitmapTarnelTitleBar", "tarnel_title_bar.png", 13, 13},
      {"bitmapRedo", "redo.png", 16, 16},
      {"bitmapUndo", "undo.png", 16, 16},
      {"bitmapOpenImage", "open_image.png", 16, 16},
      {"bitmapOpenVideo", "open_video.png", 16, 16},
      {"bitmapSave", "save.png", 16, 16},
      {"bitmapAbout", "about.png", 16, 16},
      {"bitmapVersion", "version.png", 16, 16},
      {"bitmapCopyToClipboard", "copy_to_clipboard.png", 16, 16},
      {"bitmapPasteFromClipboard", "paste_from_clipboard.png", 16, 16},
      {"bitmapExit", "exit.png", 16, 16},
      {"bitmapClose", "close.png", 16, 16},
      {"bitmapHelp", "help.png", 16, 16},
      {"bitmapButtonFirstFrame", "button_first_frame.png", 17, 17},
      {"bitmapButtonLastFrame", "button_last_frame.png", 17, 17},
      {"bitmapButtonPreviousFrame", "button_previous_frame.png", 17, 17},
      {"bitmapButtonNextFrame", "button_next_frame.png", 17, 17},
      {"bitmapButtonPlay", "button_play.png", 17, 17},
      {"bitmapButtonPause", "button_pause.png", 17, 17},
      {"bitmapButtonLoadFile", "button_load_file.png", 48, 48},
      {"bitmapButtonExportFile", "button_export_file.png", 48, 48},
      {"bitmapIconClose", "icon_close.png", 9, 9},
      {"bitmapDragAFileHere", "drag_a_file_here.png", 128, 96},
      {"bitmapSubmenuPopup", "submenu_popup.png", 5, 9},
  };
  return bitmaps;
}

// Each size is a resource of its own with its own name. The contact sheet reverses a copy of this
// list, so the order here is left as it is.
const std::vector<Picture>& Icons() {
  static const std::vector<Picture> icons = {
      {"IDI_APPLICATION_512", "._application_icons_application_icon_512.ico", 512, 512},
      {"IDI_APPLICATION_256", "._application_icons_application_icon_256.ico", 256, 256},
      {"IDI_APPLICATION_128", "._application_icons_application_icon_128.ico", 128, 128},
      {"IDI_APPLICATION_64", "._application_icons_application_icon_64.ico", 64, 64},
      {"IDI_APPLICATION_48", "._application_icons_application_icon_48.ico", 48, 48},
      {"IDI_APPLICATION_32", "._application_icons_application_icon_32.ico", 32, 32},
      {"IDI_APPLICATION_24", "._application_icons_application_icon_24.ico", 24, 24},
      {"IDI_APPLICATION_16", "._application_icons_application_icon_16.ico", 16, 16},
  };
  return icons;
}

// The grounds are stored as roles, not colours, so one entry serves every theme: the role is
// looked up in the colours of the theme at hand. A picture with two roles is painted on both
// backgrounds.
const std::vector<LibraryPicture>& LibraryBitmaps() {
  // The alignment strip shows its chosen cell on the dark background, the others on its
  // parent's; the eye-dropper button and the combo button's rows are dark.
  static const std::vector<LibraryPicture> pictures = {
      {{"bitmapButtonEyeDropper", "button_eye_dropper.png", 19, 19}, {DARK_BACKGROUND_COLOR}},
      {{"bitmapResizeGrip", "resize_grip.png", 12, 12}, {WINDOW_BACKGROUND_COLOR}},
      {{"ComboSelection", "combo_selection.png", 16, 16}, {DARK_BACKGROUND_COLOR}},
      {{"bitmapTextAlignLeft", "text_align_left.png", 19, 19},
       {WINDOW_BACKGROUND_COLOR, DARK_BACKGROUND_COLOR}},
      {{"bitmapTextAlignCenter", "text_align_center.png", 19, 19},
       {WINDOW_BACKGROUND_COLOR, DARK_BACKGROUND_COLOR}},
      {{"bitmapTextAlignRight", "text_align_right.png", 19, 19},
       {WINDOW_BACKGROUND_COLOR, DARK_BACKGROUND_COLOR}},
  };
  return pictures;
}

// The names must stay spelled exactly as the controls ask for them, since a corrected spelling
// would stand for a different resource.
const std::vector<const char*>& MissingBitmaps() {
  static const std::vector<const char*> names = {
      "bitmapButtonSelectedBackgound",
      "bitmapEmpty",
      "bitmapButtonExportGIF",
      "bitmapButtonTrack",
      "bitmapNewLayer",
  };
  return names;
}

std::vector<ThemeColours> Themes() {
  std::vector<ThemeColours> colours;
  for (unsigned i = 0; i < kBuiltInThemeCount; ++i) {
    // The index stays below the number of built-in themes, so the returned pointer is used
    // directly.
    const AppTheme& theme = *GetTheme(i);
    // Greying takes a single level, so the red channel stands for the whole disabled colour. The
    // aggregate fills name, background, text and grey in the order of the struct's fields.
    colours.push_back({theme.name, theme.colors[WINDOW_BACKGROUND_COLOR],
                       theme.colors[TEXT_ENABLED_COLOR],
                       theme.colors[DISABLED_BACKGROUND_COLOR].Red()});
  }
  return colours;
}

void InitResourcesOnce() {
  // The initialiser of a local static runs on the first call only, so each test can call this
  // without registering anything twice.
  static const bool done = [] {
    // The handlers come first because XRC needs them to turn an entry into a bitmap or an icon.
    wxXmlResource::Get()->InitAllHandlers();
    InitApplicationResources();
    return true;
  }();
  (void)done;
}

}  // namespace resource_table
