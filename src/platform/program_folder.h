// Where the program lives and where the user's configuration goes.
#pragma once

#include <string>

namespace platform {

// Absolute path of the running executable ("" when it cannot be learnt).
std::string ExecutablePath();
// The folder of the running executable, with a trailing separator.
std::string ProgramFolder();
// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config; no trailing separator.
std::string UserConfigFolder();
// The native path separator.
constexpr char kPathSeparator = '/';

}  // namespace platform
