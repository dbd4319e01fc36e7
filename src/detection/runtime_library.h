// Where the inference runtime's shared library was loaded from, and what lies beside it.
#pragma once

#include <string>

namespace ort {

// True when a file called `name` is in the folder of the loaded runtime library, where the
// runtime looks for its provider libraries. False when that folder cannot be found.
bool LibraryBesideRuntime(const std::string& name);

}  // namespace ort
