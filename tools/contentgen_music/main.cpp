// contentgen_music: writes every song's chart and audio tracks and the effect sounds.
//   contentgen_music [--out DIR] [--seed N] [--subset full|test] [--jobs N] [--force]
#include <CLI/CLI.hpp>

#include <chrono>

#include "Generator.h"
#include "MusicCatalog.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  CLI::App app{"Generates the charts, the song tracks and the effect sounds."};
  contentgen::music::GeneratorOptions options;
  // The option variables start from the defaults, so an option that is not given leaves its
  // default in place.
  std::string out = options.outDir.string();
  std::string subset = "full";
  app.add_option("--out", out, "output folder (builtin/ and raw/ go inside)");
  app.add_option("--seed", options.seed, "seed of every musical decision");
  app.add_option("--subset", subset, "full, or test: the small pack the tests use")
      ->check(CLI::IsMember({"full", "test"}));
  app.add_option("--jobs", options.threads, "worker threads (0: one per hardware thread)");
  app.add_flag("--force", options.force, "regenerate what is up to date");
  // On --help or a bad argument this macro returns from main with the parser's exit code, so
  // everything below runs only with accepted options.
  CLI11_PARSE(app, argc, argv);
  // The folder was parsed as text and goes back into the options only now, after parsing has
  // filled it.
  options.outDir = out;
  options.testSubset = subset == "test";

  const auto start = std::chrono::steady_clock::now();
  contentgen::music::GenerationReport report;
  const bool ok = contentgen::music::Generate(contentgen::music::CatalogFromGame(), options, report);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Sizes are in decimal megabytes: 2,500,000 bytes print as 2.5 MB.
  engine::log::Info("contentgen: music done: {} jobs, {} generated, {} up to date, {} failed, {:.1f} MB, {:.1f} s",
                    report.jobs, report.generated, report.skipped, report.failed, report.bytes / 1e6, seconds);
  // The exit code follows Generate's own answer, not the failed count in the report.
  return ok ? 0 : 1;
}
