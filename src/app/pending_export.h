// The export runs as the main window starts them.
#pragma once

class Player;

// Exports the player's rendered image (for a video, the current frame).
void ExportImage(Player& player);
// Exports the player's whole video.
void ExportVideo(Player& player);
