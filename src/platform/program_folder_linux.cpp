/*
 * Derives folders from the running process and its environment; each lookup is made afresh, with
 * nothing cached.
 */
#include "program_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace platform {

std::string ExecutablePath() {
  char buffer[PATH_MAX + 1];
  ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
  if (n <= 0) return std::string();
  // readlink writes no terminating zero, so the length has to come from its result.
  return std::string(buffer, size_t(n));
}

std::string ProgramFolder() {
  std::string exe = ExecutablePath();
  size_t slash = exe.rfind(kPathSeparator);
  if (slash == std::string::npos) return std::string("./");
  // Keeps the separator: "/opt/app/run" gives "/opt/app/".
  return exe.substr(0, slash + 1);
}

std::string UserConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // An unset, empty or relative value falls through to the home folder.
  if (xdg && xdg[0] == '/') return xdg;
  return HomeConfigFolder();
}

std::string HomeConfigFolder() {
  const char* home = std::getenv("HOME");
  std::string base;
  if (home && home[0]) {
    base = home;
  } else if (const passwd* pw = getpwuid(getuid())) {
    base = pw->pw_dir;
  }
  return base + "/.config";
}

}  // namespace platform
