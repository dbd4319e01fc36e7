// External programs (ffmpeg, ffprobe, xdg-open, the program itself), always started from an
// argument vector: no shell, so every argument reaches the program as it is.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// `name` in `folder` when an executable file is there, else the first executable `name` on
// PATH, else "" (not found).
std::string FindExternalProgram(const std::string& name, const std::string& folder);

struct ProgramRun {
  int exitCode = -1;                // -1 when the program could not be started or was killed
  std::vector<std::string> output;  // standard output, one entry per line, without line ends
  // The last lines of standard error (at most kMaxErrorLines, each cut at kMaxErrorLineBytes),
  // without line ends: what a program reports when it fails, however much it wrote before.
  std::vector<std::string> errors;
};

constexpr size_t kMaxErrorLines = 64;
constexpr size_t kMaxErrorLineBytes = 4096;

// Runs argv[0] (a path, or a name looked up on PATH) with the arguments argv[1..] and waits for
// it to end. Standard input is empty; standard output and error are collected. While waiting,
// `whileWaiting` (when given) is called about every 50 ms, on the calling thread.
ProgramRun RunProgram(const std::vector<std::string>& argv,
                      const std::function<void()>& whileWaiting = nullptr);

// Starts argv in the background, detached from this process (it outlives it); true when it
// was started.
bool SpawnDetached(const std::vector<std::string>& argv);

// Opens a file or a web address with the desktop's default application (xdg-open); false when
// there is no way to do so.
bool OpenWithDefaultApplication(const std::string& fileOrUrl);

}  // namespace platform
