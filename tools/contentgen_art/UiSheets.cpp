/*
 * Turns lists of picture recipes into atlas images with matching XML. InterfaceSheets collects the
 * recipes by group, and AppendInterfaceSheetJobs wraps each resulting sheet in a job that paints,
 * packs and encodes it when run. InterfaceSheetsIndexJson walks the same collection without
 * painting, so the index and the atlases agree on names. PackSheet does the layout: it merges
 * identical pictures, tries several sheet widths and copies the pixels into the cheapest one.
 */
#include "UiSheets.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <numeric>
#include <stdexcept>

#include "Rng.h"

namespace contentgen::art {
namespace {

// Room around each picture: its edge pixels repeated, then a transparent pixel.
constexpr int kBorder = 2;
constexpr int kSheetWidth = 2048;  // the widest sheet; narrower ones are tried too
constexpr int kMaxSheetHeight = 4096;
// Part of every sheet job's id: bump when a painter or a picture changes, so incremental runs
// paint the sheets again.
constexpr int kSheetsVersion = 8;
// The opaque white block in every sheet's top-left corner: the game draws quads of one colour from
// its middle texel, so they share a draw call with the sheet's pictures.
constexpr int kSolidCorner = 3;

// The size is hashed along with the bytes, so 2x8 and 4x4 pictures with equal bytes get different
// keys. The result only picks a bucket; PackSheet still compares the pixels.
uint64_t PixelHash(const ui::Pixels& p) {
  return HashCombine(Hash(fmt::format("{}x{}", p.width, p.height)),
                     Hash(std::string_view(reinterpret_cast<const char*>(p.rgba.data()), p.rgba.size())));
}

// Channels are repacked without scaling by alpha, so the input must already be premultiplied, as
// Cairo expects. RGBA bytes 255, 128, 0, 255 become the word 0xFFFF8000.
Image ToImage(const ui::Pixels& p) {
  Image img(p.width, p.height);
  // Cairo requires a flush before its pixels are touched directly, and the mark_dirty call after
  // the writes so that it drops anything it cached.
  cairo_surface_flush(img.Surface());
  unsigned char* data = cairo_image_surface_get_data(img.Surface());
  const int stride = cairo_image_surface_get_stride(img.Surface());
  for (int y = 0; y < p.height; ++y) {
    // Rows are found by the stride in bytes, which Cairo may make larger than width times 4.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* s = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      row[x] = (uint32_t{s[3]} << 24) | (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | s[2];
    }
  }
  cairo_surface_mark_dirty(img.Surface());
  return img;
}

// Both the jobs' output paths and the index keys are built from this, which keeps them in step.
std::string SheetPath(const UiSheet& sheet) { return "UI/Sheets/" + sheet.name; }

}  // namespace

// The reverse of ToImage: the alpha, red, green, blue word is split back into RGBA bytes. An
// invalid image gives a default-constructed result instead of an error.
ui::Pixels FromImage(const Image& image) {
  ui::Pixels p;
  if (!image.Valid()) return p;
  cairo_surface_flush(image.Surface());
  p.width = image.Width();
  p.height = image.Height();
  p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
  const unsigned char* data = cairo_image_surface_get_data(image.Surface());
  const int stride = cairo_image_surface_get_stride(image.Surface());
  for (int y = 0; y < p.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < p.width; ++x) {
      uint8_t* d = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      d[0] = static_cast<uint8_t>(row[x] >> 16);
      d[1] = static_cast<uint8_t>(row[x] >> 8);
      d[2] = static_cast<uint8_t>(row[x]);
      d[3] = static_cast<uint8_t>(row[x] >> 24);
    }
  }
  return p;
}

PackedSheet PackSheet(const std::vector<std::pair<std::string, ui::Pixels>>& pictures, const std::string& imagePath) {
  struct Place {
    int x = 0, y = 0;
    int same = -1;  // index of an identical picture placed earlier
  };
  std::vector<Place> places(pictures.size());
  std::map<uint64_t, std::vector<size_t>> byHash;
  std::vector<size_t> order;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const ui::Pixels& p = pictures[i].second;
    if (p.width <= 0 || p.height <= 0) throw std::runtime_error("interface picture " + pictures[i].first + " is empty");
    if (p.width + 2 * kBorder > kSheetWidth)
      throw std::runtime_error("interface picture " + pictures[i].first + " is wider than a sheet");
    auto& same = byHash[PixelHash(p)];
    // The bucket lists only first copies, since duplicates leave the loop before being added. A
    // duplicate therefore points straight at a picture with a place of its own, never at another
    // duplicate.
    for (size_t j : same)
      if (pictures[j].second.width == p.width && pictures[j].second.rgba == p.rgba)
        places[i].same = static_cast<int>(j);
    if (places[i].same >= 0) continue;
    same.push_back(i);
    order.push_back(i);
  }
  // Tallest first (ties in the given order), each at the lowest place on the skyline (then the
  // leftmost) where it fits.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return pictures[a].second.height > pictures[b].second.height; });
  // Packs at one sheet width; answers the rows used.
  auto pack = [&](int sheetWidth, std::vector<Place>& at) {
    std::vector<int> skyline(static_cast<size_t>(sheetWidth), 0);  // lowest free row of each column
    // Keeps pictures off the white corner. A 96x60 picture placed first needs 100x64 with its
    // border: at x 0 it would start at row 3, at x 3 it fits at row 0, so its own pixels begin at
    // (5, 2).
    std::fill(skyline.begin(), skyline.begin() + kSolidCorner, kSolidCorner);
    int used = 0;
    for (size_t i : order) {
      const int w = pictures[i].second.width + 2 * kBorder, h = pictures[i].second.height + 2 * kBorder;
      int bestX = 0, bestY = INT_MAX;
      for (int x = 0; x + w <= sheetWidth; ++x) {
        // With equal heights in both columns, starting one column to the left can never land lower
        // down, and it wins ties anyway, so this start needs no test.
        if (x > 0 && skyline[static_cast<size_t>(x)] == skyline[static_cast<size_t>(x - 1)])
          continue;  // same as one step left
        const int top = *std::max_element(skyline.begin() + x, skyline.begin() + x + w);
        if (top < bestY) bestY = top, bestX = x;
      }
      // The whole footprint rises to the new bottom, so gaps beneath the picture are not used
      // again.
      std::fill(skyline.begin() + bestX, skyline.begin() + bestX + w, bestY + h);
      at[i].x = bestX + kBorder;
      at[i].y = bestY + kBorder;
      used = std::max(used, bestY + h);
    }
    // Rounds the height up to a multiple of 4, for example 130 to 132. The minimum of 4 also
    // leaves room for the white corner when there are no pictures.
    return std::max(4, (used + 3) / 4 * 4);
  };
  // The narrowest of a few widths that holds the pictures in the fewest texels (a sheet is resident
  // whole while its screens show).
  int widest = kSolidCorner;
  for (size_t i : order) widest = std::max(widest, pictures[i].second.width + 2 * kBorder);
  int sheetWidth = 0, height = 0;
  // Tries 2048 down to 256 in steps of 256. Widths only shrink, so the first one too narrow for
  // the widest picture ends the search.
  for (int w = kSheetWidth; w >= kSheetWidth / 8; w -= kSheetWidth / 8) {
    if (w < widest) break;
    // A fresh copy for each width keeps the duplicate links and leaves the best layout so far
    // untouched if this one loses.
    std::vector<Place> trial = places;
    const int h = pack(w, trial);
    // The first width is taken even if too tall, which leaves the height check below to report it.
    // Later ones must use strictly fewer texels: 1024x1100 (1,126,400) beats 2048x600 (1,228,800),
    // and a tie keeps the wider sheet.
    if (sheetWidth == 0 || (h <= kMaxSheetHeight && int64_t{w} * h < int64_t{sheetWidth} * height)) {
      sheetWidth = w;
      height = h;
      places = std::move(trial);
    }
  }
  if (height > kMaxSheetHeight)
    throw std::runtime_error(fmt::format("interface sheet {} is {} pixels tall", imagePath, height));

  PackedSheet out;
  out.pixels.width = sheetWidth;
  out.pixels.height = height;
  out.pixels.rgba.assign(static_cast<size_t>(sheetWidth) * height * 4, 0);
  auto at = [&](int px, int py) { return &out.pixels.rgba[(static_cast<size_t>(py) * sheetWidth + px) * 4]; };
  for (int py = 0; py < kSolidCorner; ++py)
    for (int px = 0; px < kSolidCorner; ++px) std::memset(at(px, py), 255, 4);
  for (size_t i : order) {
    const ui::Pixels& p = pictures[i].second;
    const int ox = places[i].x, oy = places[i].y;
    // The picture, then its edge pixels repeated kBorder times around it.
    for (int py = -kBorder; py < p.height + kBorder; ++py) {
      // Clamping sends rows -2 and -1 to row 0, and the two rows past the end to the last row.
      // Columns work the same way, so the border's corners repeat the corner pixel.
      const int sy = std::clamp(py, 0, p.height - 1);
      for (int px = -kBorder; px < p.width + kBorder; ++px) {
        const int sx = std::clamp(px, 0, p.width - 1);
        std::memcpy(at(ox + px, oy + py), &p.rgba[(static_cast<size_t>(sy) * p.width + sx) * 4], 4);
      }
    }
  }
  out.xml = fmt::format("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"{}\">\n", imagePath);
  // Walks the input, not the packing order, so each name gets an entry and duplicates repeat the
  // coordinates of their first copy.
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Place& pl = places[i].same >= 0 ? places[static_cast<size_t>(places[i].same)] : places[i];
    out.xml += fmt::format("  <SubTexture name=\"{}\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"/>\n",
                           pictures[i].first, pl.x, pl.y, pictures[i].second.width, pictures[i].second.height);
  }
  out.xml += "</TextureAtlas>\n";
  return out;
}

// Calling this paints nothing by itself for the groups listed here unless their add functions do.
// Those that need the seed are wrapped in lambdas to fit the common signature, and a group that
// adds no pictures gets no sheet.
std::vector<UiSheet> InterfaceSheets(uint64_t seed) {
  using Add = std::function<void(std::vector<UiPicture>&)>;
  const std::pair<const char*, Add> groups[] = {
      {"Common", AddCommonPictures},
      {"Settings", AddSettingsPictures},
      {"Hub", [seed](std::vector<UiPicture>& out) { AddHubPictures(out, seed); }},
      {"Popups", AddPopupPictures},
      {"Dismantle", AddDismantlePictures},
      {"Playground", AddPlaygroundPictures},
      {"Battle", AddBattlePictures},
      {"Shop", AddShopPictures},
      {"Gacha", [seed](std::vector<UiPicture>& out) { AddGachaPictures(out, seed); }},
      {"MiniGames", AddMiniGamePictures}};
  std::vector<UiSheet> sheets;
  for (const auto& [name, add] : groups) {
    UiSheet sheet{name, {}};
    add(sheet.pictures);
    if (!sheet.pictures.empty()) sheets.push_back(std::move(sheet));
  }
  AddIconSheets(sheets, seed);
  return sheets;
}

void AppendInterfaceSheetJobs(std::vector<ArtJob>& plan, uint64_t seed) {
  for (UiSheet& sheet : InterfaceSheets(seed)) {
    ArtJob job;
    job.id = fmt::format("uisheet:{}:v{}", sheet.name, kSheetsVersion);
    job.kind = "interface sheets";
    const std::string base = "builtin/" + SheetPath(sheet);
    job.outputs = {base + ".png", base + ".xml"};
    // The job owns its sheet and a copy of the output paths, because both the loop's sheet and the
    // local job are gone or moved from when it runs. The id and paths are built first, since the
    // move empties the sheet.
    job.run = [sheet = std::move(sheet), outs = job.outputs] {
      std::vector<std::pair<std::string, ui::Pixels>> painted;
      painted.reserve(sheet.pictures.size());
      for (const UiPicture& p : sheet.pictures) painted.emplace_back(p.path, p.paint());
      PackedSheet packed = PackSheet(painted, sheet.name + ".png");
      // The PNG must stay first and the XML second, matching the order of the job's outputs.
      return std::vector<OutputFile>{{outs[0], EncodePng(ToImage(packed.pixels))}, {outs[1], std::move(packed.xml)}};
    };
    plan.push_back(std::move(job));
  }
}

std::string InterfaceSheetsIndexJson() {
  // The ordered JSON type keeps sheets and names in insertion order, so the text follows the order
  // of the lists.
  nlohmann::ordered_json sheets = nlohmann::ordered_json::object();
  for (const UiSheet& sheet : InterfaceSheets(1)) {  // the names do not depend on the seed
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (const UiPicture& p : sheet.pictures) names.push_back(p.path);
    sheets[SheetPath(sheet)] = names;
  }
  nlohmann::ordered_json doc;
  doc["sheets"] = sheets;
  return doc.dump(2) + "\n";
}

}  // namespace contentgen::art
