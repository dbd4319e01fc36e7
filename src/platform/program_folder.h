// Where the program lives and where the user's configuration goes.
#pragma once

#include <string>

namespace platform {

// Absolute path of the running executable ("" when it cannot be learnt).
std::string ExecutablePath();
// The folder of the running executable, with a trailing separator.
std::string ProgramFolder();
// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// HomeConfigFolder(); no trailing separator.
std::string UserConfigFolder();
// $HOME/.config (the home folder of the user database when HOME is empty); no trailing
// separator.
std::string HomeConfigFolder();
// The native path separator.
constexpr char kPathSeparator = '/';

}  // namespace platform
