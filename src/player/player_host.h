// What the Player needs of the windows around it. The main window and the player container
// implement these; tests use small doubles. Everything is called on the GUI thread.
#pragma once

class FaceMask;
class wxCommandEvent;
class wxSemaphore;

// The main window as the Player sees it: its two locks, the face region map of the open medium
// and its command dispatcher.
class PlayerHost {
 public:
  virtual ~PlayerHost() = default;
  // The lock around every frame fetch from the decoder (a semaphore of count 1). The Player
  // takes it inside its layout, while it holds its own buffer lock, never the other way round.
  virtual wxSemaphore& GetDecodeLock() = 0;
  // The lock around face detection and around the rendering of a paint (a semaphore of
  // count 1). Never taken by the Player while it holds its buffer lock.
  virtual wxSemaphore& GetFaceLock() = 0;
  // The face region map of the open medium, sized like its frames; null while none is open.
  virtual FaceMask* GetFaceMask() = 0;
  // Handles a command at once (not queued); the event's client data is a CommandParams that
  // lives until the call returns.
  virtual void DispatchCommand(wxCommandEvent& event) = 0;
};

// The effect and its three settings as the tool panel shows them.
struct EffectSettings {
  int effect = 0;    // 0 Highlight, 1 Blur, 2 Pixelate; any other value draws no effect
  int strength = 1;  // 1..10
  int feather = 0;   // 0..10
  int padding = 0;   // 0..10
};

// The panel that holds the Player as its child window (the player container). The Player finds
// it as its parent window.
class PlayerContainerLink {
 public:
  virtual ~PlayerContainerLink() = default;
  // The effect choice and the slider values as they stand now; read at every render.
  virtual EffectSettings GetEffectSettings() const = 0;
  // Shows or hides the face-selection panel; the Player shows it for every loaded image.
  virtual void ShowSelectionPanel(bool show) = 0;
};
