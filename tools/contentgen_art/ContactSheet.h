#pragma once
// A contact sheet of generated art, read back from the output folder (so it shows what was
// written, through the same atlas and description files the game loads): a sample of characters
// in all five poses, note skins, hit effects, stages, icons and interface words.
#include <filesystem>

namespace contentgen::art {

// Writes the sheet as a PNG; false (one error line) when the art is missing or unreadable.
bool WriteContactSheet(const std::filesystem::path& outDir, const std::filesystem::path& png);

}  // namespace contentgen::art
