// beatbout: the game, its headless test harness and the modder tools, behind one command line.
#include "App.h"
#include "CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
  app::Command cmd = app::ParseCommandLine(argc, argv);
  switch (cmd.kind) {
    case app::Command::Kind::Exit: return cmd.exitStatus;
    case app::Command::Kind::ChartInspect: return app::RunChartInspect(cmd.chart, cmd.options);
    case app::Command::Kind::PackBuild: return app::RunPackBuild(cmd.pack);
    case app::Command::Kind::Run: break;
  }
  return app::RunGame(cmd.options);
}
