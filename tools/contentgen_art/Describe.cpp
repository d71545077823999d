/*
 * Serialises sprite states to indented JSON, pointing at the atlas and image by bare file name,
 * which LoadSheet resolves against the description's folder.
 */
#include "Describe.h"

#include <nlohmann/json.hpp>

namespace contentgen::art {

std::string DescriptionJson(const std::string& baseName, double scale, const std::vector<StateDesc>& states) {
  // ordered_json keeps keys in insertion order; the plain json type would sort them.
  nlohmann::ordered_json desc;
  desc["atlas"] = baseName + ".xml";
  desc["image"] = baseName + ".png";
  desc["scale"] = scale;
  desc["flipX"] = false;
  auto list = nlohmann::ordered_json::array();
  for (const StateDesc& st : states) {
    nlohmann::ordered_json s;
    s["name"] = st.name;
    s["prefix"] = st.prefix;
    s["fps"] = st.fps;
    s["loop"] = st.loop;
    s["offset"] = {st.offsetX, st.offsetY};
    list.push_back(s);
  }
  desc["states"] = list;
  return desc.dump(2) + "\n";
}

}  // namespace contentgen::art
