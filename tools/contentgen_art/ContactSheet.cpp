/*
 * Reads generated art back from an output folder and lays it out on one tall PNG. LoadSheet turns
 * a description file into a Sheet, and DrawFrame goes from state name to prefix to frame rectangle
 * to paint one pose; LoadPicture and DrawPicture handle plain pictures. WriteContactSheet first
 * probes which art exists, sizes the canvas from those counts, then draws section after section
 * while y moves down. Art that fails to load is skipped; the call itself fails when no character
 * loads or the PNG cannot be written.
 */
#include "ContactSheet.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

#include "ArtGenerator.h"
#include "Atlas.h"
#include "CatalogKeys.h"
#include "Draw.h"
#include "NoteArt.h"
#include "StageArt.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace contentgen::art {
namespace fs = std::filesystem;
namespace {

// An animated sprite set loaded back from disk.
struct Sheet {
  // The whole atlas picture; the rectangles in frames are in its pixels.
  Image image;
  // Keyed by the full frame name, the form FrameName builds from a prefix and an index.
  std::map<std::string, SubTexture> frames;
  std::map<std::string, std::string> prefixes;  // state name -> prefix
};

// Follows the description to its picture and atlas, both looked up beside the description file. On
// false, out may be partly filled, so callers pass a fresh Sheet and drop it on failure.
bool LoadSheet(const fs::path& descPath, Sheet& out) {
  std::string text;
  if (!engine::paths::ReadFile(descPath, text)) return false;
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line tests.
  const auto desc = nlohmann::json::parse(text, nullptr, false);
  if (desc.is_discarded()) return false;
  const fs::path dir = descPath.parent_path();
  std::string png;
  if (!engine::paths::ReadFile(dir / desc.value("image", ""), png)) return false;
  out.image = DecodePng(png);
  pugi::xml_document xml;
  if (!out.image.Valid() || !xml.load_file((dir / desc.value("atlas", "")).c_str())) return false;
  for (auto n : xml.child("TextureAtlas").children("SubTexture")) {
    SubTexture s;
    s.name = n.attribute("name").as_string();
    s.x = n.attribute("x").as_int();
    s.y = n.attribute("y").as_int();
    s.width = n.attribute("width").as_int();
    s.height = n.attribute("height").as_int();
    s.frameX = n.attribute("frameX").as_int();
    s.frameY = n.attribute("frameY").as_int();
    // A frame without these attributes was not trimmed, so its full size falls back to the size of
    // its rectangle.
    s.frameWidth = n.attribute("frameWidth").as_int(s.width);
    s.frameHeight = n.attribute("frameHeight").as_int(s.height);
    out.frames[s.name] = s;
  }
  // DrawFrame needs this second table because poses are asked for by state name while the atlas
  // knows only prefixed frame names.
  for (const auto& st : desc.value("states", nlohmann::json::array()))
    out.prefixes[st.value("name", "")] = st.value("prefix", "");
  return true;
}

// Draws frame `index` of a state with its untrimmed frame's top-left at (x, y), scaled.
void DrawFrame(cairo_t* cr, const Sheet& sheet, const std::string& state, int index, double x, double y, double scale) {
  // An unknown state or frame index draws nothing, so a missing pose shows up as an empty cell.
  const auto p = sheet.prefixes.find(state);
  if (p == sheet.prefixes.end()) return;
  const auto f = sheet.frames.find(FrameName(p->second, index));
  if (f == sheet.frames.end()) return;
  const SubTexture& s = f->second;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  // Still in unscaled frame pixels, this puts the trimmed piece back at its place in the full
  // frame: a frameX of -12 moves it 12 pixels right, so poses trimmed by different amounts stay
  // aligned.
  cairo_translate(cr, -s.frameX, -s.frameY);
  // The clip is needed because the source below is the entire atlas; without it the neighbouring
  // frames would be painted too.
  cairo_rectangle(cr, 0, 0, s.width, s.height);
  cairo_clip(cr);
  cairo_set_source_surface(cr, sheet.image.Surface(), -s.x, -s.y);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The y given here is the text baseline, not its top, so the letters rise above it.
void Label(cairo_t* cr, const std::string& text, double x, double y, double size) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgb(cr, 0.95, 0.93, 1.0);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}

// A file that cannot be read gives an invalid Image, which DrawPicture ignores.
Image LoadPicture(const fs::path& p) {
  std::string bytes;
  return engine::paths::ReadFile(p, bytes) ? DecodePng(bytes) : Image();
}

// Stretches the picture to exactly w by h, so a caller that wants the proportions kept must work
// out w itself. The validity test also keeps the divisions below away from a zero size.
void DrawPicture(cairo_t* cr, const Image& img, double x, double y, double w, double h) {
  if (!img.Valid()) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / img.Width(), h / img.Height());
  cairo_set_source_surface(cr, img.Surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

fs::path CharacterDescription(const fs::path& outDir, const std::string& key) {
  return IsBuiltInCharacter(key) ? outDir / "builtin/Prefabs/Characters" / (SafeName(key) + ".char.json")
                                 : outDir / "raw/characters" / (SafeName(key) + ".char.json");
}

}  // namespace

// When no character loads, it returns before the write, so an existing PNG stays as it was.
bool WriteContactSheet(const fs::path& outDir, const fs::path& png) {
  // These four go in without an existence check; the names below join only if their description is
  // on disk.
  std::vector<std::string> sample = {"BF", "BanBan", "Rush", "F"};
  for (const char* k : {"gf", "Sonic", "Toilet_Mod", "DADDY_DEAREST", "Cameraman_Titan", "bfPixel", "Tails", "mom",
                        "sans_ass", "Rainbow3D_Blue", "Jumbo_Josh", "Seek", "tankmanCaptain", "Huggy"})
    if (fs::exists(CharacterDescription(outDir, k))) sample.push_back(k);
  std::vector<int> skins, effects, stages;
  for (int i = 0; i < kNoteSkinCount; ++i)
    if (fs::exists(outDir / fmt::format("builtin/Notes/Note{}.char.json", i))) skins.push_back(i);
  for (int i = 0; i < kEffectCount; ++i)
    if (fs::exists(outDir / fmt::format("builtin/Effects/effect{}.char.json", i))) effects.push_back(i);
  for (int i = 0; i < kStageCount; ++i)
    if (fs::exists(outDir / fmt::format("builtin/Background/week{}.png", i))) stages.push_back(i);

  constexpr double kCell = 230, kCharScale = 0.42;
  const int charCols = 2;  // two characters per row, five poses each
  // Rounds up: 5 samples in 2 columns give (5 + 1) / 2 = 3 rows.
  const int charRows = static_cast<int>((sample.size() + charCols - 1) / charCols);
  // Two columns of five 230-pixel cells plus a 40-pixel margin on each side: 2380.
  const double W = 40 + charCols * 5 * kCell + 40;
  const double skinCell = 64;
  // Four lanes of 64 plus a gap of 30 make 286 per skin, so 2300 / 286 gives 8 skins in a row.
  const int skinsPerRow = static_cast<int>((W - 80) / (skinCell * 4 + 30));
  const int skinRows = static_cast<int>((skins.size() + skinsPerRow - 1) / std::max(1, skinsPerRow));
  const int effectsPerRow = static_cast<int>((W - 80) / (4 * 90 + 30));
  const int effectRows = static_cast<int>((effects.size() + effectsPerRow - 1) / std::max(1, effectsPerRow));
  const double stageH = 560;
  // Adds up the heights that y steps through below. A section that grows needs its share changed
  // here as well, or the bottom of the sheet is cut off.
  const double H = 100 + charRows * (kCell + 30) + 80 + skinRows * (2 * skinCell + 30) + 80 + effectRows * 120 + 80 +
                   stageH + 80 + 160 + 260 + 60;
  Image sheet(static_cast<int>(W), static_cast<int>(H));
  Ctx cr(sheet);
  cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, H);
  cairo_pattern_add_color_stop_rgb(bg, 0, 0.16, 0.12, 0.3);
  cairo_pattern_add_color_stop_rgb(bg, 1, 0.09, 0.07, 0.18);
  cairo_set_source(cr, bg);
  cairo_paint(cr);
  cairo_pattern_destroy(bg);
  Label(cr, "Characters: idle, left, down, up, right", 40, 60, 34);
  double y = 100;
  static const char* kPoses[] = {"idle", "0", "1", "2", "3"};
  int loaded = 0;
  for (size_t i = 0; i < sample.size(); ++i) {
    Sheet s;
    // The cell position comes from i, not from loaded, so a character that fails to load leaves
    // its place blank and the others do not shift.
    if (!LoadSheet(CharacterDescription(outDir, sample[i]), s)) continue;
    ++loaded;
    // Sample 3, for example, lands in the right column of the second row: x0 = 40 + 1150 = 1190
    // and y0 = 100 + 260 = 360.
    const double x0 = 40 + static_cast<double>(i % charCols) * 5 * kCell;
    const double y0 = y + static_cast<double>(i / charCols) * (kCell + 30);
    for (int p = 0; p < 5; ++p) {
      cairo_save(cr);
      SetColor(cr, Rgb{1, 1, 1}, 0.05);
      RoundedRect(cr, x0 + p * kCell + 4, y0, kCell - 8, kCell, 16);
      cairo_fill(cr);
      cairo_restore(cr);
      // Idle is shown at frame 2, the four other poses at their first frame.
      DrawFrame(cr, s, kPoses[p], p == 0 ? 2 : 0, x0 + p * kCell, y0, kCharScale);
    }
    Label(cr, sample[i], x0 + 10, y0 + kCell + 22, 18);
  }
  if (loaded == 0) {
    engine::log::Error("contentgen: no characters under {}; generate the art first", outDir.string());
    return false;
  }
  y += charRows * (kCell + 30) + 40;
  Label(cr, "Note skins: receptor row, pressed arrows row", 40, y, 34);
  y += 30;
  for (size_t i = 0; i < skins.size(); ++i) {
    Sheet s;
    if (!LoadSheet(outDir / fmt::format("builtin/Notes/Note{}.char.json", skins[i]), s)) continue;
    const double x0 = 40 + static_cast<double>(i % skinsPerRow) * (skinCell * 4 + 30);
    const double y0 = y + static_cast<double>(i / skinsPerRow) * (2 * skinCell + 30);
    // Sized for a 200-pixel frame. A display scale of 1 gives 0.32 and fills the 64-pixel cell;
    // 0.5 gives 0.16, a 32-pixel note, and off then centres it with 16 pixels on each side.
    const double sc = skinCell / 200.0 * NoteSkinDisplayScale(skins[i]);
    for (int lane = 0; lane < 4; ++lane) {
      const double off = (skinCell - 200 * sc) / 2;
      DrawFrame(cr, s, NoteStateName(skins[i], lane, false), 0, x0 + lane * skinCell + off, y0 + off, sc);
      DrawFrame(cr, s, NoteStateName(skins[i], lane, true), 2, x0 + lane * skinCell + off, y0 + skinCell + off, sc);
    }
    Label(cr, fmt::format("{}", skins[i]), x0 - 30 + 4 * skinCell + 2, y0 + 20, 14);
  }
  y += skinRows * (2 * skinCell + 30) + 50;
  Label(cr, "Hit effects (frame 2 of each lane)", 40, y, 34);
  y += 20;
  for (size_t i = 0; i < effects.size(); ++i) {
    Sheet s;
    if (!LoadSheet(outDir / fmt::format("builtin/Effects/effect{}.char.json", effects[i]), s)) continue;
    const double x0 = 40 + static_cast<double>(i % effectsPerRow) * (4 * 90 + 30);
    const double y0 = y + static_cast<double>(i / effectsPerRow) * 120;
    for (int lane = 0; lane < 4; ++lane)
      DrawFrame(cr, s, EffectStateName(effects[i], lane), 2, x0 + lane * 90, y0, 0.32);
  }
  y += effectRows * 120 + 60;
  Label(cr, "Stages", 40, y, 34);
  y += 20;
  // The height is fixed, and the width follows from the stage proportions so that DrawPicture does
  // not distort it.
  const double stageW = stageH * kStageWidth / kStageHeight;
  for (size_t i = 0; i < stages.size(); ++i)
    DrawPicture(cr, LoadPicture(outDir / fmt::format("builtin/Background/week{}.png", stages[i])),
                40 + i * (stageW + 16), y, stageW, stageH);
  y += stageH + 60;
  Label(cr, "Icons", 40, y, 34);
  y += 10;
  int col = 0;
  for (const std::string& k : sample) {
    DrawPicture(cr, LoadPicture(outDir / "builtin/icon" / (SafeName(k) + ".png")), 40 + col * 130, y, 120, 120);
    // Advances even when the icon is missing, which keeps the icons in the same order as the
    // sample with a visible gap.
    ++col;
  }
  for (const ModArt& m : CatalogMods()) {
    // 170 is the left margin of 40, the 120-pixel icon and 10 to spare. At a width of 2380 the
    // last column that fits is 17, since 17 * 130 + 170 = 2380.
    if (col * 130 + 170 > W) break;
    DrawPicture(cr, LoadPicture(outDir / "builtin/icon" / (SafeName("ModIcon_" + m.key) + ".png")), 40 + col * 130, y,
                120, 120);
    ++col;
  }
  y += 170;
  double x = 40;
  for (const char* name :
       {"UI/Countdown/ready", "UI/Countdown/set", "UI/Countdown/go", "UI/Judgement/SICK", "UI/Judgement/GOOD",
        "UI/Judgement/BAD", "UI/Judgement/SHIT", "UI/Judgement/MISS", "UI/ButtonPlay", "UI/ButtonUnlockAd",
        "UI/ButtonPause", "UI/ButtonBack", "UI/Lock", "UI/BadgeNew", "UI/Coin", "UI/Music"}) {
    const Image img = LoadPicture(outDir / "builtin" / (std::string(name) + ".png"));
    // Must come before the width is worked out, because an invalid picture has height 0. Nothing
    // is advanced, so a missing picture leaves no gap here.
    if (!img.Valid()) continue;
    const double h = 110, w = h * img.Width() / img.Height();
    // Wraps to a new line when the picture would cross the right margin; widths differ, so the
    // number per line is not fixed.
    if (x + w > W - 40) {
      x = 40;
      y += h + 20;
    }
    DrawPicture(cr, img, x, y, w, h);
    x += w + 20;
  }
  if (!engine::paths::WriteFileAtomic(png, EncodePng(sheet))) {
    engine::log::Error("contentgen: cannot write {}", png.string());
    return false;
  }
  return true;
}

}  // namespace contentgen::art
