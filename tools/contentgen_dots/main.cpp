// contentgen_dots: writes the dot game's level files and sound into the content folder.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "contentgen_dots/DotsGenerator.h"

int main(int argc, char** argv) {
  CLI::App app{"Beatbout dot-game level generator"};
  contentgen::dots::DotsOptions options;
  std::string out = "content";
  std::string subset;
  app.add_option("--out", out, "output folder (default: content)");
  app.add_option("--seed", options.seed, "seed of every level");
  app.add_option("--subset", subset, "'test': what the tests need (the levels are small: all of them)")
      ->check(CLI::IsMember({"test"}));
  // A bad option or --help returns from main here, before anything is written.
  CLI11_PARSE(app, argc, argv);
  // Copied only after parsing, when out holds the given folder or the default.
  options.outDir = out;
  const contentgen::dots::DotsReport r = contentgen::dots::GenerateDots(options);
  std::printf("contentgen: dots %d levels, %d written\n", r.levels, r.written);
  // One failed check or write makes the exit code 1, though the remaining files are still
  // attempted.
  return r.ok ? 0 : 1;
}
