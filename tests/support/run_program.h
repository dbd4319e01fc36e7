// Runs an external program for a test from an argument vector (no shell) and collects its
// exit code and standard output.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProgramResult {
  int exitCode = -1;   // -1 when the program could not be started or was killed
  std::string output;  // standard output
};

ProgramResult RunProgram(const std::vector<std::string>& argv, bool quiet = true);

}  // namespace testsupport
