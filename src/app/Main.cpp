// beatbout: the game, its headless test harness and the modder tools, behind one command line.
#include "App.h"
#include "CommandLine.h"
#include "engine/core/Memory.h"

#include <csignal>
#include <iostream>

namespace {

// The page waits for this line (the game writes it itself when its frames end).
int Finished(int status) {
#ifdef __EMSCRIPTEN__
  std::cout << "run finished with exit status " << status << std::endl;
#endif
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit must not kill the game in the middle of a write: the write fails instead and
  // is answered like a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  engine::memory::KeepBigBuffersMapped();
  app::Command cmd = app::ParseCommandLine(argc, argv);
  switch (cmd.kind) {
    case app::Command::Kind::Exit:
      return Finished(cmd.exitStatus);
    case app::Command::Kind::ChartInspect:
      return app::RunChartInspect(cmd.chart, cmd.options);
    case app::Command::Kind::PackBuild:
      return app::RunPackBuild(cmd.pack);
    case app::Command::Kind::Run:
      break;
  }
  const int status = app::RunGame(cmd.options);
  // In the browser a run that started goes on after main; one refused at start-up ends here.
  return status != 0 ? Finished(status) : 0;
}
