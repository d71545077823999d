/*
 * Checks the shop's three families, backgrounds, note skins and effects, and draws each item small
 * on the CPU. Each family goes through the same path: find the item, load it, report absent parts,
 * and keep a thumbnail by item index. Once all the thumbnails exist, every pair within a family is
 * compared, and pairs that are too similar are reported. The same thumbnails can then be laid out
 * on one contact sheet, so the sheet shows exactly what was compared.
 */
#include "pack/CosmeticsCheck.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/render/Bitmap.h"
#include "game/core/GameConfig.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace pack {
namespace {

namespace fs = std::filesystem;
using engine::assets::ResourceKind;
using engine::render::Bitmap;
using engine::render::Rgba8;

constexpr Rgba8 kGround{96, 84, 120, 255};  // the drawings' ground, the shop board's violet lifted
constexpr int kCell = 48;                   // one lane of a note skin or an effect

// A loaded animation set with its atlas picture on the CPU.
struct Sheet {
  // Holds the states and frame rectangles; the pixels those rectangles refer to are in the atlas
  // bitmap beside it.
  std::shared_ptr<const engine::anim::AnimSet> set;
  Bitmap atlas;
};

// Reads the description a second time as plain JSON to learn the picture's file name, which is
// resolved against the description's own folder. Any failing step gives an empty result, so the
// caller reports them all as not loading.
std::optional<Sheet> LoadSheet(engine::assets::Resources& res, const std::string& path) {
  const fs::path desc = res.FileOf(path, ResourceKind::Character);
  if (desc.empty()) return std::nullopt;
  Sheet s;
  s.set = res.LoadCharacter(path);
  std::string text;
  if (!s.set) return std::nullopt;
  const auto json = nlohmann::json::parse(std::ifstream(desc), nullptr, false);
  if (json.is_discarded() || !json.contains("image")) return std::nullopt;
  auto bitmap = Bitmap::Load(desc.parent_path() / json.value("image", ""));
  if (!bitmap) return std::nullopt;
  s.atlas = std::move(*bitmap);
  return s;
}

// Straight-alpha source over an opaque destination pixel.
void Blend(Bitmap& dst, int x, int y, Rgba8 src) {
  if (x < 0 || y < 0 || x >= dst.width || y >= dst.height || src.a == 0) return;
  const Rgba8 d = dst.At(x, y);
  const int a = src.a;
  // Adding 127 before dividing rounds to the nearest value. A source of 200 over 100 at alpha 128
  // gives (25600 + 12700 + 127) / 255, which is 150.
  auto mix = [a](int s, int t) { return static_cast<uint8_t>((s * a + t * (255 - a) + 127) / 255); };
  dst.Set(x, y, {mix(src.r, d.r), mix(src.g, d.g), mix(src.b, d.b), 255});
}

// Draws an atlas frame's untrimmed rectangle into a size x size square at (x0, y0), 3 x 3 samples a pixel.
void DrawFrame(Bitmap& dst, int x0, int y0, int size, const Bitmap& atlas, const engine::render::Sprite& s) {
  const engine::Vec2 frame = s.FrameSize(), content = s.ContentSize();
  // The longer side fills the square. A 100 x 50 frame has side 100 and a vertical margin of 25 in
  // frame units, so it sits in the middle with ground above and below.
  const float side = std::max(frame.x, frame.y);
  if (side <= 0) return;
  const float ox = (side - frame.x) / 2, oy = (side - frame.y) / 2;  // keep the aspect, centred
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      int r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 3; ++sx) {
          // Takes the centre of each sub-pixel, scales it to frame units, then subtracts the
          // centring margin and the trim offset to land in the stored content. Samples in the
          // trimmed border fall outside the content and add nothing.
          const float fx = (px + (sx + 0.5f) / 3) * side / size - ox - s.trimOffset.x;
          const float fy = (py + (sy + 0.5f) / 3) * side / size - oy - s.trimOffset.y;
          if (fx < 0 || fy < 0 || fx >= content.x || fy >= content.y) continue;
          // A frame stored turned clockwise keeps its content's rows as the atlas columns, right to left.
          const int ax = static_cast<int>(s.pixelRect.x) +
                         (s.rotated ? static_cast<int>(content.y - 1 - fy) : static_cast<int>(fx));
          const int ay = static_cast<int>(s.pixelRect.y) + (s.rotated ? static_cast<int>(fx) : static_cast<int>(fy));
          if (ax < 0 || ay < 0 || ax >= atlas.width || ay >= atlas.height) continue;
          const Rgba8 c = atlas.At(ax, ay);
          // Colours are weighted by their alpha so that the hidden colour of transparent texels
          // does not bleed into the edges.
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      if (a == 0) continue;
      // Colour is divided by the summed alpha, but alpha by all 9 samples, including the skipped
      // ones. Three opaque samples out of nine give the full colour at alpha 85, which softens the
      // outline.
      Blend(dst, x0 + px, y0 + py,
            {static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a),
             static_cast<uint8_t>(a / 9)});
    }
}

// Scales a picture into w x h at (x0, y0), box-averaged.
void DrawPicture(Bitmap& dst, int x0, int y0, int w, int h, const Bitmap& src) {
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      // The range of source pixels behind this target pixel, at least one wide so that enlarging a
      // small picture still reads something. A source 540 wide drawn 54 wide gives 10 source
      // pixels for each target pixel.
      const int sx0 = px * src.width / w, sx1 = std::max(sx0 + 1, (px + 1) * src.width / w);
      const int sy0 = py * src.height / h, sy1 = std::max(sy0 + 1, (py + 1) * src.height / h);
      long r = 0, g = 0, b = 0, a = 0, n = 0;
      // Every second pixel in both directions is enough for a thumbnail and reads about a quarter
      // of the area.
      for (int y = sy0; y < sy1; y += 2)
        for (int x = sx0; x < sx1; x += 2) {
          const Rgba8 c = src.At(x, y);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a, ++n;
        }
      if (a == 0) continue;
      Blend(dst, x0 + px, y0 + py,
            {static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a),
             static_cast<uint8_t>(a / n)});
    }
}

// How far two drawings are apart, relative to how much they draw: the summed channel differences
// between them over the larger of their summed differences from the plain ground. 0 for the same
// drawing; about 1 or more for drawings with nothing in common; a faint effect is judged on what it
// draws, not on the empty ground around it.
double Difference(const Bitmap& a, const Bitmap& b) {
  // Drawings that can't be compared count as very far apart, so they are never reported as alike.
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 1e9;
  const uint8_t ground[3] = {kGround.r, kGround.g, kGround.b};
  double apart = 0, inkA = 0, inkB = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    // Skips the alpha byte: Blend writes opaque pixels onto an opaque ground, so it carries no
    // difference.
    if (i % 4 == 3) continue;
    const int g = ground[i % 4];
    apart += std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i]));
    inkA += std::abs(static_cast<int>(a.pixels[i]) - g);
    inkB += std::abs(static_cast<int>(b.pixels[i]) - g);
  }
  const double ink = std::max(inkA, inkB);
  // Suppose each drawing changes one channel by 100, at different places: apart is 200, the larger
  // ink is 100 and the result is 2. Two drawings that are both plain ground give 0 and so count as
  // the same.
  return ink > 0 ? apart / ink : 0;
}

// An item that is absent or fails to load has no entry in the map, so the indices can have gaps
// and the map can be smaller than count.
struct FamilyArt {
  const char* name;
  int count;
  std::map<int, Bitmap> drawings;  // by index: what the shop shows of the item
};

// Reports pairs that look alike; the closest pair goes to the log.
void CompareDrawings(const FamilyArt& family, const std::function<void(const std::string&)>& problem,
                     std::ostream& log) {
  double closest = 1e9;
  std::pair<int, int> pair{-1, -1};
  // Starting b just after a visits each pair once and never compares a drawing with itself.
  for (auto a = family.drawings.begin(); a != family.drawings.end(); ++a)
    for (auto b = std::next(a); b != family.drawings.end(); ++b) {
      const double d = Difference(a->second, b->second);
      if (d < closest) closest = d, pair = {a->first, b->first};
      if (d < kLookAlike)
        problem(fmt::format("{} {} and {} look alike (difference {:.2f}, under {})", family.name, a->first, b->first, d,
                            kLookAlike));
    }
  // The pair keeps its -1 values when the family has fewer than two drawings, and then there is no
  // closest pair to log.
  if (pair.first >= 0)
    log << fmt::format("content check: {}: {} items, the closest pair {} and {} differ by {:.2f}\n", family.name,
                       family.drawings.size(), pair.first, pair.second, closest);
}

}  // namespace

int CheckCosmetics(const fs::path& builtinDir, const CosmeticsCheckOptions& options,
                   const std::function<void(const std::string&)>& problem, std::ostream& log) {
  engine::assets::Resources res;
  res.SetRoot(builtinDir);
  int checked = 0;
  // An absent item is a problem only when the caller expects the full set; otherwise it is passed
  // over. Faults in items that are present are reported either way.
  auto missing = [&](const std::string& what) {
    if (options.complete) problem(what + " is missing");
  };

  FamilyArt backgrounds{"background", GameConfig::BgSkin, {}};
  for (int i = 0; i < backgrounds.count; ++i) {
    const std::string picture = fmt::format("Background/week{}", i);
    if (!res.Exists(picture, ResourceKind::Picture)) {
      missing("background picture " + picture);
      continue;
    }
    // Counts items that are present, before they are loaded, so one that turns out broken still
    // counts in the returned number.
    ++checked;
    for (const std::string& stage :
         {fmt::format("Background/Week{}", i), fmt::format("Background/GameplayWeek{}", i)}) {
      // A stage that is absent and one that fails to load both end as null here and share one
      // message.
      auto t = res.Exists(stage, ResourceKind::Stage) ? res.LoadStage(stage) : nullptr;
      if (!t || t->layers.empty())
        problem("background " + std::to_string(i) + ": stage " + stage + " is missing or has no layers");
    }
    auto bitmap = Bitmap::Load(res.FileOf(picture, ResourceKind::Picture));
    if (!bitmap) {
      problem(picture + " does not decode");
      continue;
    }
    // A 54 x 96 portrait thumbnail; the picture is stretched to fill it whatever its own
    // proportions. The contact sheet's layout repeats both numbers.
    Bitmap d(27 * 2, 48 * 2, kGround);
    DrawPicture(d, 0, 0, d.width, d.height, *bitmap);
    backgrounds.drawings[i] = std::move(d);
  }

  // Shared by note skins and effects. The callers supply the path pattern, the names of the
  // required states and the choice of frame to show. The first four names must be the lanes from
  // left to right, because those are the ones drawn; any after them are only checked for presence.
  auto animated = [&](FamilyArt& family, const char* setFormat,
                      const std::function<std::vector<std::string>(int)>& states,
                      const std::function<const engine::render::Sprite*(const engine::anim::AnimState&)>& shown) {
    for (int i = 0; i < family.count; ++i) {
      const std::string path = fmt::format(fmt::runtime(setFormat), i);
      if (!res.Exists(path, ResourceKind::Character)) {
        missing(std::string(family.name) + " " + path);
        continue;
      }
      ++checked;
      auto sheet = LoadSheet(res, path);
      if (!sheet) {
        problem(path + " does not load");
        continue;
      }
      // A missing state is reported, but the item is still drawn: its lane stays plain ground and
      // the others are filled.
      for (const std::string& s : states(i))
        if (const auto* st = sheet->set->Find(s); !st || st->frames.empty())
          problem(fmt::format("{} has no state \"{}\"", path, s));
      Bitmap d(4 * kCell, kCell, kGround);
      for (int lane = 0; lane < 4; ++lane) {
        const std::string shownState = states(i)[static_cast<size_t>(lane)];
        const auto* st = sheet->set->Find(shownState);
        if (const engine::render::Sprite* frame = st ? shown(*st) : nullptr)
          DrawFrame(d, lane * kCell, 0, kCell, sheet->atlas, *frame);
      }
      family.drawings[i] = std::move(d);
    }
  };
  // Note skins: the pressed arrows the shop shows first in the list of states, then the receptors.
  FamilyArt notes{"note skin", GameConfig::NoteSkin, {}};
  animated(
      notes, "Notes/Note{}",
      [](int i) {
        std::vector<std::string> s;
        for (int lane = 0; lane < 4; ++lane) s.push_back(fmt::format("Note{} {} click", i, lane));
        for (int lane = 0; lane < 4; ++lane) s.push_back(fmt::format("Note{} {}", i, lane));
        return s;
      },
      [](const engine::anim::AnimState& st) { return st.frames.back(); });
  // Walks the drawings and not the full count, so a skin that is absent or did not load is not
  // reported again for its tails.
  for (const auto& [i, unused] : notes.drawings)
    for (int lane = 0; lane < 4; ++lane)
      if (const std::string tail = fmt::format("Notes/Tail{} {}", i, lane); !res.Exists(tail, ResourceKind::Picture))
        problem("note skin " + std::to_string(i) + ": tail picture " + tail + " is missing");
  // Effects: the burst a third of the way through, when it is widest and still bright.
  FamilyArt effects{"effect", GameConfig::EffectSkin, {}};
  animated(
      effects, "Effects/effect{}",
      [](int i) {
        std::vector<std::string> s;
        for (int lane = 0; lane < 4; ++lane) s.push_back(fmt::format("effect{} {}", i, lane));
        return s;
      },
      [](const engine::anim::AnimState& st) { return st.frames[st.frames.size() / 3]; });

  // Runs after all three families are drawn, since each item is measured against every other one
  // in its family.
  for (const FamilyArt* f : {&backgrounds, &notes, &effects}) CompareDrawings(*f, problem, log);

  if (!options.contactSheet.empty()) {
    constexpr int kPad = 12, kPerRow = 4;
    const int itemW = 4 * kCell + kPad;
    // Room for seven backgrounds or four items across, whichever is wider: 12 + 7 * 66 = 474
    // against 12 + 4 * 204 = 828, so the rows of four decide.
    const int width = std::max(kPad + 7 * (54 + kPad), kPad + kPerRow * itemW);
    // Rounds up, so five drawings take two rows and none take no row.
    auto rows = [](const FamilyArt& f) { return (static_cast<int>(f.drawings.size()) + kPerRow - 1) / kPerRow; };
    // Adds up the same steps that y takes below: the background strip, the note rows, a gap, the
    // effect rows and a margin. A change to the spacing in one place has to be made in the other
    // too.
    const int height =
        kPad + 96 + 3 * kPad + rows(notes) * (kCell + kPad) + 2 * kPad + rows(effects) * (kCell + kPad) + kPad;
    Bitmap sheet(width, height, {36, 26, 60, 255});
    // Copies pixels without blending, as the thumbnails are already opaque.
    auto paste = [&sheet](const Bitmap& b, int x0, int y0) {
      for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) sheet.Set(x0 + x, y0 + y, b.At(x, y));
    };
    int x = kPad, y = kPad;
    for (const auto& [i, d] : backgrounds.drawings) {
      paste(d, x, y);
      x += d.width + kPad;
    }
    // Moves below the backgrounds, which are 96 high and all stand in one row.
    y += 96 + 3 * kPad;
    for (const FamilyArt* f : {&notes, &effects}) {
      // Position follows a running count and not the item's index, so missing items leave no
      // holes. The sixth drawing, n = 5, lands in the second row, second column.
      int n = 0;
      for (const auto& [i, d] : f->drawings) {
        paste(d, kPad + (n % kPerRow) * itemW, y + (n / kPerRow) * (kCell + kPad));
        ++n;
      }
      y += rows(*f) * (kCell + kPad) + 2 * kPad;
    }
    if (!sheet.WritePng(options.contactSheet))
      problem("cannot write the contact sheet " + options.contactSheet.string());
    else log << "content check: contact sheet of the shop's families in " << options.contactSheet.string() << "\n";
  }
  return checked;
}

}  // namespace pack
