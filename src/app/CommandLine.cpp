/*
 * Turns the command line into a Command that says which of the program's jobs to run, and with
 * what arguments. CLI11 writes the values straight into the Command's fields while it parses;
 * checks that span several options, or need the window size taken apart, run afterwards in the
 * same try block. A refusal from either stage ends in one catch, which yields Kind::Exit with a
 * status, so the caller gets a result and no parse exception.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <regex>

namespace app {

Command ParseCommandLine(int argc, char** argv) {
  Command cmd;
  // Options are bound by reference, so a field whose option is absent keeps its default from
  // CommandLine.h.
  Options& o = cmd.options;
  CLI::App cli{"Beatbout: a rhythm-battle game"};
  cli.require_subcommand(0, 1);
  std::string window;
  // NaN passes "positive" and "non-negative" checks (every comparison is false): numbers must be finite.
  const CLI::Validator finite(
      [](std::string& v) {
        double d = 0;
        // A CLI11 validator accepts by returning an empty string; other text is the error shown.
        return CLI::detail::lexical_cast(v, d) && std::isfinite(d) ? std::string() : "a finite number is needed";
      },
      "FINITE");
  // StartEngine reads an empty dataDir as "use the default folder", so an explicit empty value is
  // refused here instead of quietly meaning that.
  cli.add_option("--data-dir", o.dataDir, "Folder for prefs, analytics, log and caches")
      ->check([](const std::string& v) { return v.empty() ? "the data folder cannot be empty" : ""; });
  cli.add_option("--content", o.content, "Content folder or URL (default: the generated content)");
  cli.add_option("--switch-url", o.switchUrl, "Address of the mod-switch document");
  cli.add_flag("--offline", o.offline, "Treat the network as unreachable");
  cli.add_option("--window", window, "Window size WxH (default 540x960)");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_flag("--gles", o.gles, "Use OpenGL ES 3.0 instead of OpenGL 3.3 core");
  cli.add_option("--scene", o.scene, "Open this scene after start-up instead of the selection hub");
  cli.add_option("--song", o.song, "Select this song (full name) before opening --scene");
  cli.add_flag("--as-dad", o.asDad, "Play the opponent's side");
  cli.add_flag("--headless", o.headless, "No window: virtual clock and audio, scripted input");
  cli.add_option("--script", o.script, "Headless script to run");
  cli.add_option("--dt", o.dt, "Headless frame time in seconds (default 1/60)")->check(CLI::PositiveNumber & finite);
  cli.add_option("--dt-jitter", o.dtJitter, "Headless: random ± jitter of each frame time")
      ->check(CLI::NonNegativeNumber & finite);
  // In headless runs RunGame also hands this seed to the game's own random draws.
  cli.add_option("--seed", o.seed, "Seed of the jitter");
  cli.add_option("--max-seconds", o.maxSeconds, "Stop after this many seconds")->check(CLI::NonNegativeNumber & finite);
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame when the run ends");
  cli.add_option("--frame-stats", o.frameStats, "Write frame times, draw calls and overdraw per scene to this file");
  cli.add_option("--frame-log", o.frameLog, "Write the frame thread's time of every frame to this file");
  cli.add_flag("--partial-redraw", o.partialRedraw, "Redraw only what changed, over a kept copy of the last frame");
  cli.add_option("--timing-log", o.timingLog, "Write one JSON line per battle press: stamp, heard and judged moments");

  auto* chart = cli.add_subcommand("chart", "Chart tools");
  auto* inspect = chart->add_subcommand("inspect", "Print how the game reads a chart, as JSON");
  chart->require_subcommand(1);
  inspect->add_option("file", cmd.chart.file, "Chart file")->required();
  inspect->add_option("--song", cmd.chart.song, "Full song name")->required();
  inspect->add_option("--dad", cmd.chart.dad, "Opponent key (default: the song's opponent)");
  // RunChartInspect treats a name other than test or first as battle, so a misspelling has to be
  // stopped here.
  inspect->add_option("--reader", cmd.chart.reader, "battle, test or first")
      ->required()
      ->check(CLI::IsMember({"battle", "test", "first"}));

  auto* pack = cli.add_subcommand("pack", "Content pack tools");
  auto* build = pack->add_subcommand("build", "Build a content pack from community-format assets");
  pack->require_subcommand(1);
  build->add_option("source", cmd.pack.source, "Folder of assets")->required();
  build->add_option("out", cmd.pack.out, "Output folder")->required();

  try {
    cli.parse(argc, argv);
    if (!window.empty()) {
      std::smatch m;
      // The whole text must match: 540x960 gives 540 and 960, while 5x960 or 540x960px is refused.
      // Five digits at most keep std::stoi within int.
      if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))")))
        throw CLI::ValidationError("--window", "expected WxH, for example 540x960");
      o.width = std::stoi(m[1]);
      o.height = std::stoi(m[2]);
      o.windowGiven = true;
    }
#ifndef __EMSCRIPTEN__  // the page runs scripts in real time, as a player plays
    if (!o.script.empty() && !o.headless) throw CLI::ValidationError("--script", "needs --headless");
#endif
    // RunGame takes an empty script name for "no script", so an empty --script would start an
    // ordinary run.
    if (cli.count("--script") && o.script.empty()) throw CLI::ValidationError("--script", "needs a file");
  } catch (const CLI::ParseError& e) {
    cmd.kind = Command::Kind::Exit;
    cmd.exitStatus = cli.exit(e);
    // Help keeps status 0; CLI11's various error codes all become 2, the status RunGame also
    // returns for bad arguments.
    if (cmd.exitStatus != 0) cmd.exitStatus = 2;
    return cmd;
  }
  // With neither subcommand parsed, kind stays Run.
  if (inspect->parsed()) cmd.kind = Command::Kind::ChartInspect;
  else if (build->parsed()) cmd.kind = Command::Kind::PackBuild;
  return cmd;
}

}  // namespace app
