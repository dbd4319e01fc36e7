/*
 * Puts a player container into a real wxWidgets frame for tests and lets pending events run after
 * each change of the window. The constructor ties the host's showFrame callback to the container,
 * and OpenVideo then gives host, toolbar and container one frame count and one shown frame.
 */
#include "container_window.h"

#include "player.h"
#include "player_container.h"
#include "video_toolbar.h"

namespace containertest {

ContainerWindow::ContainerWindow(TestContainerHost* testHost, wxSize clientSize) : host(testHost) {
  InitResourcesOnce();
  frame = new wxFrame(nullptr, wxID_ANY, "container", wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE);
  frame->SetClientSize(clientSize);
  container = new PlayerContainer(frame, host);
  host->showFrame = [this](int index) {
    container->frameCount = host->frameCount;
    container->videoToolbar->SetFrame(index);
    container->player->currentFrame = index;
  };
  frame->Show();
  PumpUntil([this] { return frame->IsShownOnScreen(); });
  container->SetSize(frame->GetClientSize());
  container->FitVideoToolbar();
  Pump(150);
}

ContainerWindow::~ContainerWindow() {
  // The callback captures this, so it is cleared before the window it reaches into goes away.
  host->showFrame = nullptr;
  // wxWidgets deletes a destroyed top-level window later, which the pumping leaves time for.
  frame->Destroy();
  Pump(20);
}

void ContainerWindow::OpenVideo(int count, float fps, int shown) {
  host->frameCount = count;
  container->player->displayThreadRef = &host->displayThread;
  VideoToolbar* toolbar = container->videoToolbar;
  toolbar->SetFps(fps);
  toolbar->SetFrameCount(count);
  toolbar->ShowCounters();
  container->frameCount = count;
  container->EnableVideoToolbar(true);
  container->ShowVideoToolbar(true);
  container->FitVideoToolbar();
  toolbar->SetFrame(shown);
  container->player->currentFrame = shown;
  Pump(150);
}

}  // namespace containertest
