#include "run_external.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/thread.h>

#include <string>
#include <vector>

#include "external_program.h"

namespace {

// Keeps the busy notice and the frozen windows painted while the program runs, without
// letting the user start anything else.
void KeepWindowsPainted() {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (loop != nullptr && wxThread::IsMain()) loop->YieldFor(wxEVT_CATEGORY_UI);
}

}  // namespace

int RunExternal(const wxString& programFolder, const ArgumentList& arguments) {
  const std::string program =
      platform::FindExternalProgram("ffmpeg", std::string(programFolder.utf8_str()));
  if (program.empty()) return -1;
  std::vector<std::string> argv = {program, "-hide_banner", "-loglevel", "quiet"};
  for (const wxString& argument : arguments) argv.emplace_back(argument.utf8_str());
  return platform::RunProgram(argv, KeepWindowsPainted).exitCode;
}
