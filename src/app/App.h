#pragma once
// The application: sets up the data folder, the engine services and the backends chosen on the
// command line, registers the scenes and runs the frame loop.
#include "CommandLine.h"

namespace app {

int RunGame(const Options& options);
int RunChartInspect(const ChartInspect& args, const Options& options);
int RunPackBuild(const PackBuild& args);

}  // namespace app
