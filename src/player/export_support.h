// Helpers shared by the Player's export commands.
#pragma once

#include <wx/string.h>

class ExportHost;
class Player;
struct ExportMediaFiles;

// The player's main window as the exports see it; null (after an assertion) when the main
// window does not implement ExportHost.
ExportHost* ExportHostOf(const Player& player);
// Repaints the tool panel's export button, which a modal dialog leaves in its hover look.
void RepaintExportButton(Player& player);
// `path` up to its last separator.
wxString FolderOf(const wxString& path);
// Whether `path` is one of the files the open medium is read from (the source, the prepared
// video, the extracted audio), also through links: no export may write there.
bool IsOpenMediumFile(const wxString& path, const ExportMediaFiles& media);
