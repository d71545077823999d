// contentgen_art: draws every picture the game names (characters, note skins, hit effects,
// stages, icons, mod pictures, interface art) into the content folder, or a contact sheet of it.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>

#include "ArtGenerator.h"
#include "ContactSheet.h"

// Parses the command line into options, then takes one of two paths. With a contact sheet path it
// writes that picture from the output folder and exits without generating anything; otherwise it
// runs the generator and prints a summary with the elapsed time. The exit code is 0 on success and
// 1 if the contact sheet or at least one job failed, so a calling script can rely on it.
int main(int argc, char** argv) {
  CLI::App app{"Beatbout art generator"};
  contentgen::art::ArtOptions options;
  std::string out = "content";
  std::string subset;
  std::string contactSheet;
  app.add_option("--out", out, "output folder (default: content)");
  app.add_option("--seed", options.seed, "seed of every drawing decision");
  app.add_option("--threads", options.threads, "worker threads (default: one per hardware thread)");
  app.add_option("--subset", subset, "'test': only what the tests need")->check(CLI::IsMember({"test"}));
  app.add_flag("--force", options.force, "redraw everything, ignoring the incremental records");
  app.add_option("--only", options.onlyJobs, "run only these job ids (e.g. character:BF notes:3)");
  app.add_option("--contact-sheet", contactSheet, "write a contact sheet of the generated art to this PNG and exit");
  // This macro returns from main itself on a parse error or a help request, so the code below sees
  // only options that parsed.
  CLI11_PARSE(app, argc, argv);
  options.outDir = out;
  options.subsetTest = subset == "test";

  if (!contactSheet.empty()) return contentgen::art::WriteContactSheet(options.outDir, contactSheet) ? 0 : 1;

  const auto start = std::chrono::steady_clock::now();
  const contentgen::art::ArtReport r = contentgen::art::GenerateArt(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("contentgen: art %d jobs, %d drawn, %d up to date, %d failed, %.1f MB, %.1f s\n", r.jobs, r.generated,
              r.skipped, r.failed, static_cast<double>(r.bytes) / 1e6, seconds);
  return r.failed == 0 ? 0 : 1;
}
