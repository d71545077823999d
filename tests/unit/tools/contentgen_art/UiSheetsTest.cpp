#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

#include "contentgen_art/UiSheets.h"

using namespace contentgen::art;

namespace {

ui::Pixels Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  ui::Pixels p{w, h, {}};
  for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, a});
  return p;
}

const uint8_t* At(const ui::Pixels& p, int x, int y) { return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4]; }

struct Rect {
  int x, y, w, h;
};

std::map<std::string, Rect> Frames(const std::string& xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  std::map<std::string, Rect> out;
  for (pugi::xml_node n : doc.child("TextureAtlas").children("SubTexture"))
    out[n.attribute("name").value()] = {n.attribute("x").as_int(), n.attribute("y").as_int(),
                                        n.attribute("width").as_int(), n.attribute("height").as_int()};
  return out;
}

}  // namespace

// Every picture comes back whole at its frame; around it its own edge pixels repeat (what a texture
// of its own would give the filter at its edge), so a neighbour never bleeds in; identical pictures
// share one place; none overlaps another or the white corner.
TEST(UiSheetsTest, PacksPicturesWhoseEdgesFilterAsOnTheirOwn) {
  std::vector<std::pair<std::string, ui::Pixels>> pictures = {{"UI/Red", Solid(30, 20, 255, 0, 0)},
                                                              {"UI/Green", Solid(2000, 10, 0, 255, 0)},
                                                              {"UI/RedAgain", Solid(30, 20, 255, 0, 0)},
                                                              {"UI/Veil", Solid(7, 90, 10, 10, 10, 100)}};
  pictures[0].second.rgba[0] = 9;  // a marked corner, so a turned or shifted copy is noticed
  pictures[2].second.rgba[0] = 9;
  const PackedSheet sheet = PackSheet(pictures, "Test.png");
  const auto frames = Frames(sheet.xml);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames.at("UI/Red").x, frames.at("UI/RedAgain").x);
  EXPECT_EQ(frames.at("UI/Red").y, frames.at("UI/RedAgain").y);
  for (const auto& [name, picture] : pictures) {
    const Rect r = frames.at(name);
    ASSERT_EQ(r.w, picture.width) << name;
    ASSERT_EQ(r.h, picture.height) << name;
    ASSERT_GE(r.x, 2) << name;
    ASSERT_GE(r.y, 2) << name;
    ASSERT_LE(r.x + r.w + 2, sheet.pixels.width) << name;
    ASSERT_LE(r.y + r.h + 2, sheet.pixels.height) << name;
    for (int y = -2; y < r.h + 2; ++y)
      for (int x = -2; x < r.w + 2; ++x) {
        const uint8_t* want = At(picture, std::clamp(x, 0, r.w - 1), std::clamp(y, 0, r.h - 1));
        ASSERT_EQ(std::memcmp(At(sheet.pixels, r.x + x, r.y + y), want, 4), 0) << name << " at " << x << "," << y;
      }
  }
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(std::memcmp(At(sheet.pixels, x, y), "\xff\xff\xff\xff", 4), 0) << "corner " << x << "," << y;
  // Distinct places do not overlap, borders included; the corner is a place of its own.
  std::vector<Rect> placed = {frames.at("UI/Red"), frames.at("UI/Green"), frames.at("UI/Veil"), {2, 2, -1, -1}};
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Rect a = placed[i], b = placed[j];
      const bool apart =
          a.x + a.w + 2 <= b.x - 2 || b.x + b.w + 2 <= a.x - 2 || a.y + a.h + 2 <= b.y - 2 || b.y + b.h + 2 <= a.y - 2;
      EXPECT_TRUE(apart) << i << " and " << j;  // the last: the corner's pixels 0-2, as a frame the borders add 2 to
    }
  EXPECT_THROW(PackSheet({{"UI/Wide", Solid(2100, 4, 1, 1, 1)}}, "Wide.png"), std::runtime_error);
  // Pictures that fit a narrower sheet in fewer texels get one (it is resident whole).
  const PackedSheet narrow =
      PackSheet({{"UI/Tall", Solid(900, 1000, 1, 1, 1)}, {"UI/Small", Solid(100, 100, 2, 2, 2)}}, "Narrow.png");
  EXPECT_EQ(narrow.pixels.width, 1024);
  EXPECT_EQ(narrow.pixels.height, 1004);  // side by side
}

// The index names every picture of every sheet once, and the sheets hold every picture the index names.
TEST(UiSheetsTest, TheIndexNamesEachPictureOfTheSheetsOnce) {
  const auto doc = nlohmann::json::parse(InterfaceSheetsIndexJson());
  std::set<std::string> seen;
  size_t total = 0;
  for (const UiSheet& sheet : InterfaceSheets(1)) {
    const auto& names = doc["sheets"].at("UI/Sheets/" + sheet.name);
    ASSERT_EQ(names.size(), sheet.pictures.size()) << sheet.name;
    for (const auto& n : names) {
      EXPECT_TRUE(seen.insert(n.get<std::string>()).second) << n << " is in two sheets";
      ++total;
    }
  }
  EXPECT_EQ(doc["sheets"].size(), InterfaceSheets(1).size());
  EXPECT_GT(total, 100u);
  for (const char* must :
       {"UI/Coin", "UI/Hub/SongRow", "UI/Playground/Deck", "UI/Shop/Card", "Gacha/Backdrop", "UI/Wheel/Disc", "icon/F"})
    EXPECT_TRUE(seen.count(must)) << must;
}
