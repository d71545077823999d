/*
 * Converts a community character JSON and its atlas into a character description plus an atlas
 * with extra frames. The animations are read into a map, matched to up to five states, and each
 * state is given its list of atlas frames. States without frames are dropped before the first
 * remaining one becomes the reference for all offsets. Only then are the chosen frames copied into
 * the atlas under new names, so the copies can't be picked as source frames. Gaps that still leave
 * a usable character become notes; the rest end the import with an error.
 */
#include "pack/CharacterImport.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <map>
#include <sstream>

namespace pack {
namespace {

struct Anim {
  std::string anim, prefix;
  double fps = 24;
  bool loop = false;
  std::vector<int> indices;
  double ox = 0, oy = 0;
};

// The untrimmed size of a frame as displayed.
void FrameSize(const pugi::xml_node& f, double& w, double& h) {
  // A rotated frame is stored on its side, so its width and height attributes are swapped to get
  // the displayed size: width 40 and height 100 give w = 100 and h = 40. The frameWidth and
  // frameHeight attributes, when present, are taken as they are.
  const bool rotated = std::string_view(f.attribute("rotated").as_string()) == "true";
  w = f.attribute("frameWidth") ? f.attribute("frameWidth").as_double()
                                : (rotated ? f.attribute("height") : f.attribute("width")).as_double();
  h = f.attribute("frameHeight") ? f.attribute("frameHeight").as_double()
                                 : (rotated ? f.attribute("width") : f.attribute("height")).as_double();
}

// The trailing number of a frame name (-1 when it has none).
long TrailingNumber(std::string_view name) {
  size_t i = name.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
  // Nine digits fit even a 32-bit long, so std::stol can't throw out of range; longer runs count
  // as having no number. "idle0012" gives 12.
  if (i == name.size() || name.size() - i > 9) return -1;
  return std::stol(std::string(name.substr(i)));
}

}  // namespace

// The description and atlas text are written only on success, but notes are appended along the
// way, so a failed import can leave some behind.
bool ImportCharacter(std::string_view communityJson, std::string_view atlasXml, ImportedCharacter& out,
                     std::string& error) {
  // The last argument turns exceptions off: malformed text gives a discarded value, which the next
  // test catches.
  auto doc = nlohmann::json::parse(communityJson, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("animations") || !doc["animations"].is_array()) {
    error = "not a character JSON (an object with an animations array)";
    return false;
  }
  pugi::xml_document xml;
  if (!xml.load_buffer(atlasXml.data(), atlasXml.size()) || !xml.child("TextureAtlas")) {
    error = "the atlas is not a TextureAtlas XML document";
    return false;
  }
  pugi::xml_node atlas = xml.child("TextureAtlas");
  std::map<std::string, pugi::xml_node> byName;
  std::vector<pugi::xml_node> frames;
  for (pugi::xml_node f : atlas.children("SubTexture")) {
    // When names repeat, emplace keeps the first frame for lookup by index, while the frames list
    // keeps them all in atlas order. The nodes are handles into the XML document, so that must
    // outlive both containers.
    byName.emplace(f.attribute("name").as_string(), f);
    frames.push_back(f);
  }

  std::map<std::string, Anim> anims;
  for (const auto& a : doc["animations"]) {
    // Entries without a usable "anim" are skipped, whereas a "name" of the wrong type below fails
    // the whole import.
    if (!a.is_object() || !a.contains("anim") || !a["anim"].is_string()) continue;
    Anim an;
    an.anim = a["anim"].get<std::string>();
    if (a.contains("name") && !a["name"].is_string()) {
      error = "animation '" + an.anim + "' has a \"name\" that is not a string";
      return false;
    }
    an.prefix = a.contains("name") ? a["name"].get<std::string>() : std::string();
    if (a.contains("fps") && a["fps"].is_number()) an.fps = a["fps"].get<double>();
    if (a.contains("loop") && a["loop"].is_boolean()) an.loop = a["loop"].get<bool>();
    if (a.contains("indices") && a["indices"].is_array()) {
      for (const auto& i : a["indices"])
        if (i.is_number_integer()) an.indices.push_back(i.get<int>());
    }
    // Offsets count only as a pair of numbers; anything else leaves both at 0.
    if (a.contains("offsets") && a["offsets"].is_array() && a["offsets"].size() == 2 && a["offsets"][0].is_number() &&
        a["offsets"][1].is_number()) {
      an.ox = a["offsets"][0].get<double>();
      an.oy = a["offsets"][1].get<double>();
    }
    // The first entry with a given animation name wins; later duplicates are dropped without a
    // note.
    anims.emplace(an.anim, std::move(an));
  }
  // The scale must be above 0 because the offsets are divided by it further down; otherwise 1 is
  // used.
  const double scale = doc.contains("scale") && doc["scale"].is_number() && doc["scale"].get<double>() > 0
                           ? doc["scale"].get<double>()
                           : 1.0;

  // The frames an animation shows, as the community engine picks them.
  auto pick = [&](const Anim& an) {
    std::vector<pugi::xml_node> picked;
    // Listed indices keep their order and may repeat a frame. Prefix "BF idle" with index 3 looks
    // up "BF idle0003"; an index without a frame is noted and skipped.
    if (!an.indices.empty()) {
      for (int i : an.indices) {
        auto it = byName.find(fmt::format("{}{:04d}", an.prefix, i));
        if (it != byName.end()) picked.push_back(it->second);
        else out.notes.push_back(fmt::format("animation '{}': no frame {}{:04d} in the atlas", an.anim, an.prefix, i));
      }
      return picked;
    }
    for (const pugi::xml_node& f : frames) {
      const std::string_view name = f.attribute("name").as_string();
      // Every name starts with an empty prefix, so without this test an animation with no name
      // would take the whole atlas.
      if (!an.prefix.empty() && name.substr(0, an.prefix.size()) == an.prefix) picked.push_back(f);
    }
    // Sorting by number puts frame 10 after frame 9 even without zero padding. Names without a
    // number come first, and the stable sort leaves equal numbers in atlas order.
    std::stable_sort(picked.begin(), picked.end(), [](const pugi::xml_node& a, const pugi::xml_node& b) {
      return TrailingNumber(a.attribute("name").as_string()) < TrailingNumber(b.attribute("name").as_string());
    });
    return picked;
  };

  struct State {
    std::string name;
    // Points into the anims map, whose nodes stay put. The [] lookups below follow a count check,
    // so they never insert an empty animation.
    const Anim* anim;
    std::vector<pugi::xml_node> frames;
  };
  std::vector<State> states;
  const std::pair<const char*, const char*> kSing[] = {
      {"singLEFT", "0"}, {"singDOWN", "1"}, {"singUP", "2"}, {"singRIGHT", "3"}};
  std::vector<std::string> used;
  if (anims.count("idle")) {
    states.push_back({"idle", &anims["idle"], pick(anims["idle"])});
    used.push_back("idle");
  } else if (anims.count("danceLeft")) {
    // The combined idle takes its speed and offsets from danceLeft; danceRight contributes only
    // its frames, played after the left ones.
    State idle{"idle", &anims["danceLeft"], pick(anims["danceLeft"])};
    used.push_back("danceLeft");
    if (anims.count("danceRight")) {
      auto right = pick(anims["danceRight"]);
      idle.frames.insert(idle.frames.end(), right.begin(), right.end());
      used.push_back("danceRight");
      out.notes.push_back("danceLeft and danceRight make one idle loop");
    }
    states.push_back(std::move(idle));
  } else {
    out.notes.push_back("no idle or danceLeft animation: the character has no idle state");
  }
  for (const auto& [anim, state] : kSing) {
    if (!anims.count(anim)) {
      out.notes.push_back(fmt::format("no {} animation: state '{}' is missing", anim, state));
      continue;
    }
    states.push_back({state, &anims[anim], pick(anims[anim])});
    used.push_back(anim);
  }
  for (const auto& [anim, a] : anims) {
    if (std::find(used.begin(), used.end(), anim) == used.end())
      out.notes.push_back(
          fmt::format("animation '{}' is not used (only idle, dance and the four sing poses are)", anim));
  }
  // From here on every state has at least one frame, which the front() calls below depend on. The
  // predicate also writes the note, and remove_if calls it once per state, so each dropped state
  // is reported once.
  states.erase(std::remove_if(states.begin(), states.end(),
                              [&](const State& s) {
                                if (!s.frames.empty()) return false;
                                out.notes.push_back(fmt::format("animation '{}': no frames named '{}…' in the atlas",
                                                                s.anim->anim, s.anim->prefix));
                                return true;
                              }),
               states.end());
  if (states.empty()) {
    error = "no animation of the character has frames in its atlas";
    return false;
  }

  // Offsets relative to the reference state (idle, or the first one there is).
  double refW = 0, refH = 0;
  FrameSize(states.front().frames.front(), refW, refH);
  const double refX = states.front().anim->ox, refY = states.front().anim->oy;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const State& s : states) {
    double w = 0, h = 0;
    FrameSize(s.frames.front(), w, h);
    // Half the width difference turns a left-edge offset into one of the frame's centre. With
    // scale 2, a reference 100 wide at x offset 0 and a state 120 wide at 10, dx is -10 / 2 + 20 /
    // 2 = 5.
    const double dx = (refX - s.anim->ox) / scale + (w - refW) / 2;
    // The height difference moves the measure from the top edge to the bottom. With y offsets 0
    // and 20, scale 2 and heights 100 and 130, dy is 20 / 2 - 30 = -20.
    const double dy = (s.anim->oy - refY) / scale - (h - refH);
    const std::string prefix = "st_" + s.name + "_";
    for (size_t i = 0; i < s.frames.size(); ++i) {
      // The copy keeps the source frame's rectangle and trim, and the original stays in the atlas.
      // Numbering restarts at 0 for each state, in the order the frames were picked.
      pugi::xml_node copy = atlas.append_copy(s.frames[i]);
      copy.attribute("name").set_value(fmt::format("{}{:04d}", prefix, i).c_str());
    }
    list.push_back({{"name", s.name},
                    {"prefix", prefix},
                    {"fps", s.anim->fps},
                    {"loop", s.name == "idle" || s.anim->loop},  // idle is played as a loop between notes
                    {"offset", {std::round(dx * 100) / 100, std::round(dy * 100) / 100}}});
  }
  nlohmann::ordered_json desc;
  desc["atlas"] = "atlas.xml";
  desc["image"] = "atlas.png";
  desc["scale"] = scale;
  desc["flipX"] = doc.contains("flip_x") && doc["flip_x"].is_boolean() && doc["flip_x"].get<bool>();
  desc["states"] = std::move(list);
  out.description = desc.dump(2) + "\n";
  std::ostringstream text;
  // Saved last, so that the text includes the frames appended above.
  xml.save(text, "  ");
  out.atlasXml = text.str();
  return true;
}

}  // namespace pack
