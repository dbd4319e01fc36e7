// A log target that counts the warnings and errors logged while it is the active one.
#pragma once

#include <wx/log.h>

class CountedLog : public wxLog {
 public:
  CountedLog() : previous_(wxLog::SetActiveTarget(this)) {}
  ~CountedLog() override { wxLog::SetActiveTarget(previous_); }
  CountedLog(const CountedLog&) = delete;
  CountedLog& operator=(const CountedLog&) = delete;
  int count = 0;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
    if (level <= wxLOG_Warning) ++count;
  }

 private:
  wxLog* previous_;
};
