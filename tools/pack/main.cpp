// contentpack: the content packer.
//   contentpack build CONTENT_DIR            the default pack from the generators' outputs
//   contentpack import SOURCE_DIR OUT_DIR    a pack from community-format assets
//   contentpack check CONTENT_DIR [--no-audio] [--game-catalog] [--shop-sheet PNG]
#include <CLI/CLI.hpp>

#include <iostream>

#include "pack/ContentCheck.h"
#include "pack/DefaultPack.h"
#include "pack/PackBuild.h"

// Parses the command line into one of three subcommands and hands its folders to the matching pack
// function, with std::cout as the log. The options are bound to locals that hold nothing useful
// until parsing is done, so the dispatch has to follow it.
int main(int argc, char** argv) {
  CLI::App app{"Builds and checks content packs."};
  app.require_subcommand(1);
  // build and check both bind content; sharing it works because exactly one subcommand is accepted
  // per run.
  std::string content, source, out, shopSheet;
  bool noAudio = false, gameCatalog = false;
  auto* build = app.add_subcommand("build", "the default pack from the content generators' outputs");
  build->add_option("CONTENT_DIR", content, "the content folder (raw/ and the manifests inside)")->required();
  auto* import = app.add_subcommand("import", "a pack from a folder of community-format assets");
  import->add_option("SOURCE_DIR", source)->required();
  import->add_option("OUT_DIR", out)->required();
  auto* check = app.add_subcommand("check", "checks a content folder's pack and built-in resources");
  check->add_option("CONTENT_DIR", content)->required();
  check->add_flag("--no-audio", noAudio, "do not decode the tracks");
  check->add_flag("--game-catalog", gameCatalog, "also check that everything the game's catalog names is there");
  check->add_option("--shop-sheet", shopSheet,
                    "write a contact sheet of the shop's backgrounds, note skins and effects");
  // The macro returns from main here on a parse error or --help, so nothing below runs with
  // missing required arguments.
  CLI11_PARSE(app, argc, argv);

  // A subcommand converts to true once it was parsed.
  if (*build) return pack::BuildDefaultPack(content, std::cout);
  if (*import) return pack::RunPackBuild(source, out, std::cout);
  pack::CheckOptions options;
  options.decodeAudio = !noAudio;
  options.gameCatalog = gameCatalog;
  options.shopSheet = shopSheet;
  // Any nonzero result becomes 1, since POSIX keeps only the low eight bits of an exit status: 256
  // would read as 0, success.
  return pack::RunContentCheck(content, options, std::cout) == 0 ? 0 : 1;
}
