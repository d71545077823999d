#pragma once
// The timing probe (--timing-log FILE): one JSON line per lane press of a battle, with its stamp on
// the runtime clock, where the vocal track was heard at that instant by the audio device's own
// account, and where the press fell on the spawn clock, so a run can be checked for how far
// judging stands from what the player heard:
//   {"stamp":12.345678,"lane":0,"heardMs":10230.41,"judgedMs":10230.52,"type":"SICK","offsetMs":3.12}
// heardMs is that heard position on the spawn clock (the audio offset applied); type and offsetMs
// are null for a press that hit nothing. Off unless a path is set.
#include <string>

namespace battle {

struct TimingLogLine {
  double stamp = 0;
  int lane = 0;
  double heardMs = 0;
  double judgedMs = 0;
  bool judged = false;
  const char* type = "";
  double offsetMs = 0;
};

// Where the lines go ("" for nowhere); the file is started afresh.
void SetTimingLogPath(const std::string& path);
bool TimingLogEnabled();
void WriteTimingLog(const TimingLogLine& line);

}  // namespace battle
