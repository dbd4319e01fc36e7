// A shown, borderless top-level frame at (0, 0) holding one player container that fills it,
// served by a TestContainerHost.
#pragma once

#include <wx/frame.h>

#include "container_doubles.h"

class PlayerContainer;

namespace containertest {

struct ContainerWindow {
  explicit ContainerWindow(TestContainerHost* host, wxSize clientSize = wxSize(1000, 640));
  ~ContainerWindow();
  // Opens a pretend video: toolbar shown and enabled, the given frame count and rate, the
  // counters shown, frame `shown` on the toolbar, the Player's display-thread pointer set.
  void OpenVideo(int count, float fps, int shown);

  TestContainerHost* host;
  wxFrame* frame = nullptr;
  PlayerContainer* container = nullptr;
};

}  // namespace containertest
