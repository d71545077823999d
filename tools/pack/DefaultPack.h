#pragma once
// The default content pack, made from what the content generators wrote into a content folder:
// every raw/*-manifest.json ({"version", "entries": {key: {"files": [path under raw/],
// "dependencies": [key]}}}, one per generator). An entry with a character description, atlas and
// picture becomes a character whose files name each other by pack name; any other entry keeps its
// files as they are. Built-in resources stay in builtin/, where the generators put them. The pack
// goes to pack/ (catalog.json, catalog.hash, files/) beside mod-switch.txt, a mod-switch document that
// switches every mod on.
#include <filesystem>
#include <ostream>

namespace pack {

// Answers 0 when the pack was written, 1 when an input was missing or unusable (each named on
// `log`), 2 when the content folder has no manifests at all.
int BuildDefaultPack(const std::filesystem::path& contentDir, std::ostream& log);

}  // namespace pack
