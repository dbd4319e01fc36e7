// Start and end of the benchmark programs that drive windows: an X display of their own when
// there is none, the benchmark library's arguments, and the toolkit started around a bare
// application object.
#pragma once

namespace benchsupport {

// Runs this program again under the tests' Xvfb runner when there is no display (that call
// never returns), reads the benchmark library's arguments and starts the toolkit, its log on
// standard error and every image handler installed. False, after a message, when an argument
// is unknown or the toolkit cannot start: the program then ends with 1.
bool StartWindowBenchmarks(int& argc, char** argv);

// Runs the registered benchmarks, then ends the benchmark library and the toolkit.
void RunWindowBenchmarks();

}  // namespace benchsupport
