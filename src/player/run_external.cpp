/*
 * Runs ffmpeg and ffprobe and turns their results into an exit code, error text or a frame count.
 * Both runs go through RunTool, which finds the program, puts the common options before the
 * caller's arguments and blocks until the program ends, with a callback that keeps the windows
 * painted. A tool that is not found yields a default ProgramRun, and the callers read its exit
 * code like that of a real run.
 */
#include "run_external.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/thread.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "external_program.h"
#include "file_name_bytes.h"

namespace {

// Keeps the busy notice and the frozen windows painted while the program runs, without
// letting the user start anything else.
void KeepWindowsPainted() {
  // Only the main thread may handle window events, and only with an active loop. Limiting the
  // yield to the UI category leaves user input waiting until later.
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (loop != nullptr && wxThread::IsMain()) loop->YieldFor(wxEVT_CATEGORY_UI);
}

platform::ProgramRun RunTool(const char* tool, const wxString& programFolder,
                             const ArgumentList& arguments) {
  const std::string program = platform::FindExternalProgram(tool, FileNameBytes(programFolder));
  if (program.empty()) return platform::ProgramRun();
  std::vector<std::string> argv = {program, "-hide_banner", "-loglevel", "error"};
  for (const wxString& argument : arguments) argv.push_back(FileNameBytes(argument));
  return platform::RunProgram(argv, KeepWindowsPainted);
}

// At most nine digits pass, so the largest value, 999999999, fits an int and std::stoi in
// CountWrittenFrames cannot throw. The lambda takes unsigned char because std::isdigit is
// undefined for negative values.
bool IsCount(const std::string& text) {
  return !text.empty() && text.size() < 10 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

int RunExternal(const wxString& programFolder, const ArgumentList& arguments, wxString* errors) {
  const platform::ProgramRun run = RunTool("ffmpeg", programFolder, arguments);
  if (errors != nullptr) {
    errors->clear();
    for (const std::string& line : run.errors) {
      if (line.empty()) continue;
      if (!errors->empty()) *errors += "\n";
      *errors += FileNameFromBytes(line);
    }
  }
  return run.exitCode;
}

wxString ErrorReason(const wxString& errors) {
  const wxString last = errors.AfterLast('\n');
  // Searches from the end, since the text before the reason may hold ": " itself: "Error: x.mp4:
  // Disk full" gives "Disk full".
  const size_t colon = last.rfind(": ");
  return colon == wxString::npos ? last : last.Mid(colon + 2);
}

int CountWrittenFrames(const wxString& programFolder, const wxString& path) {
  const platform::ProgramRun run =
      RunTool("ffprobe", programFolder,
              {"-count_packets", "-select_streams", "v:0", "-show_entries", "stream=nb_read_packets",
               "-of", "default=nokey=1:noprint_wrappers=1", path});
  // A negative code means the program did not run and must be told apart first; a run that failed
  // or printed no plain number counts as 0 frames.
  if (run.exitCode < 0) return -1;
  if (run.exitCode != 0 || run.output.empty() || !IsCount(run.output[0])) return 0;
  return std::stoi(run.output[0]);
}
