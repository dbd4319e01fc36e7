// Helpers shared by the Player's export commands.
#pragma once

#include <wx/string.h>

class ExportHost;
struct ExportMediaFiles;
class Player;

// The player's main window as the exports see it; null (after an assertion) when the main
// window does not implement ExportHost.
ExportHost* ExportHostOf(const Player& player);
// Repaints the tool panel's export button, which a modal dialog leaves in its hover look.
void RepaintExportButton(Player& player);
// `path` up to its last separator.
wxString FolderOf(const wxString& path);
// Where a save dialog starts: the folder of the last export, or while there was none the
// folder of the opened file (the home folder for a picture pasted into the settings folder),
// never the working folder.
wxString SaveDialogFolder(const wxString& defaultSaveFolder, const ExportMediaFiles& media);
// Whether `path` is one of the files the open medium is read from (the source, the prepared
// video, the extracted audio), also through links: no export may write there.
bool IsOpenMediumFile(const wxString& path, const ExportMediaFiles& media);
