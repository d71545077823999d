#pragma once
// The command line of the desktop application and the test harness. Parsing lives in one
// translation unit (CommandLine.cpp) because CLI11 is heavy to compile.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::string dataDir;    // empty: $XDG_DATA_HOME/beatbout
  std::string content;    // folder or URL of the content (default: beside the executable / ./content)
  std::string switchUrl;  // overrides the mod-switch document address
  bool offline = false;
  int width = 540, height = 960;
  bool windowGiven = false;  // --window was on the command line (else the remembered window)
  bool fullscreen = false;
  bool gles = false;
  std::string scene, song;
  bool asDad = false;
  bool headless = false;
  std::string script;
  double dt = 1.0 / 60.0;
  double dtJitter = 0;
  uint64_t seed = 1;
  double maxSeconds = 0;
  std::string timingLog;  // --timing-log FILE
  std::string screenshot;
  std::string frameStats;  // file for per-scene frame statistics (see FrameStats.h)
  std::string frameLog;    // file for one line per frame (see FrameStats.h; turns on --frame-stats)
  bool partialRedraw = false;  // redraw only what changed (kept view copied back each frame)
};

struct ChartInspect {
  std::string file, song, dad, reader;
};

struct PackBuild {
  std::string source, out;
};

struct Command {
  enum class Kind { Run, ChartInspect, PackBuild, Exit } kind = Kind::Run;
  Options options;
  ChartInspect chart;
  PackBuild pack;
  int exitStatus = 0;  // for Kind::Exit (help, or a parse error)
};

Command ParseCommandLine(int argc, char** argv);

}  // namespace app
