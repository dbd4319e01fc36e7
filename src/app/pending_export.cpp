// Stand-ins until the player's export runs exist: nothing is exported.
#include "pending_export.h"

void ExportImage(Player&) {}

void ExportVideo(Player&) {}
