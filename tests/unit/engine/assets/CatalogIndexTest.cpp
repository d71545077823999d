/*
 * Checks how an index text is parsed, written back and walked. Parse either yields an index or
 * leaves a reason in the error string, and the refusal table matches that reason so that a row
 * cannot pass because of some other defect. A small hand-built index then goes through ToJson and
 * Parse before its dependency closure is taken, and the fuzz seeds run through the same Parse
 * call.
 */
#include "engine/assets/CatalogIndex.h"
#include "support/FuzzSeeds.h"

#include <gtest/gtest.h>

using engine::assets::CatalogIndex;

namespace {

// A well-formed digest, so the rows that use it are refused for their path or size alone.
const std::string kSha(64, 'a');

// Wraps one file object in an index that is otherwise valid, leaving that object as the only thing
// to refuse.
std::string Entry(const std::string& file) {
  return R"({"version": 3, "entries": {"k": {"files": [)" + file + R"(], "dependencies": []}}})";
}

TEST(CatalogIndex, RefusesAnyIndexThatCouldPointOutsideThePackOrLie) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;  // part of the error line
  };
  // In a raw string the doubled backslash is a JSON escape for one backslash. 1e30 is far beyond
  // any 64-bit integer, so it has to be refused before it is converted. The nested row also lacks
  // its dependencies, yet the depth is what must be reported.
  const std::vector<Case> cases = {
      {"not json", "{", "not a JSON object"},
      {"no version", R"({"entries": {}})", "version"},
      {"float version", R"({"version": 1.5, "entries": {}})", "version"},
      {"no entries", R"({"version": 1})", "entries"},
      {"climbing path", Entry(R"({"path": "../x.png", "size": 1, "sha256": ")" + kSha + R"("})"), "plain relative"},
      {"absolute path", Entry(R"({"path": "/etc/passwd", "size": 1, "sha256": ")" + kSha + R"("})"), "plain relative"},
      {"backslash", Entry(R"({"path": "files\\x.png", "size": 1, "sha256": ")" + kSha + R"("})"), "plain relative"},
      {"space", Entry(R"({"path": "files/a b.png", "size": 1, "sha256": ")" + kSha + R"("})"), "plain relative"},
      {"negative size", Entry(R"({"path": "files/x.png", "size": -1, "sha256": ")" + kSha + R"("})"), "size"},
      {"huge size", Entry(R"({"path": "files/x.png", "size": 1e30, "sha256": ")" + kSha + R"("})"), "size"},
      {"short digest", Entry(R"({"path": "files/x.png", "size": 1, "sha256": "abc"})"), "sha256"},
      {"upper-case digest", Entry(R"({"path": "files/x.png", "size": 1, "sha256": ")" + std::string(64, 'A') + R"("})"),
       "sha256"},
      {"missing dependency", R"({"version": 1, "entries": {"k": {"files": [], "dependencies": ["gone"]}}})",
       "dependency 'gone'"},
      {"deep nesting", R"({"version": 1, "entries": {"k": {"files": [[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]}}})",
       "deeper"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(CatalogIndex::Parse(c.text, error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(CatalogIndex, RoundTripsAndClosureFollowsDependenciesOnceEvenInCycles) {
  CatalogIndex index;
  index.version = 7;
  // Path and digest come from the same character, so two calls with '1' describe the same file.
  // The names are full length because Parse checks them on the way back.
  auto file = [](char c, const char* ext) {
    return engine::assets::CatalogFile{std::string("files/") + std::string(64, c) + ext, 10, std::string(64, c)};
  };
  index.entries["a"] = {{file('1', ".char.json")}, {"b", "c"}};
  index.entries["b"] = {{file('2', ".png"), file('1', ".char.json")}, {"a"}};  // a cycle, and a shared file
  index.entries["c"] = {{file('3', ".mp3")}, {}};
  std::string error;
  auto parsed = CatalogIndex::Parse(index.ToJson(), error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->version, 7);
  std::vector<std::string> order;
  // From a comes file 1, then b adds file 2; its second listing of file 1 and its link back to a
  // add nothing, and c adds file 3. Extension returns .char.json whole, not just .json.
  for (const auto& f : parsed->Closure("a")) order.push_back(f.Extension());
  EXPECT_EQ(order, (std::vector<std::string>{".char.json", ".png", ".mp3"}));
  EXPECT_TRUE(parsed->Closure("unknown").empty());
}

// The fuzz target's seeds (and what it found) read without a crash: accepted or refused with a reason.
TEST(CatalogIndex, FuzzSeedsAreAnswered) {
  const auto seeds = testsupport::FuzzSeeds("tests/fuzz/content/seeds/index");
  // An empty seed folder would let the loop below pass without testing anything.
  ASSERT_FALSE(seeds.empty());
  for (const auto& [name, text] : seeds) {
    std::string error;
    const auto index = CatalogIndex::Parse(text, error);
    EXPECT_TRUE(index || !error.empty()) << name;
  }
  std::string error;
  // Three seeds have a fixed answer, so a parser that refused or accepted everything would fail
  // here.
  EXPECT_TRUE(CatalogIndex::Parse(seeds.at("test-pack.json"), error)) << error;
  EXPECT_FALSE(CatalogIndex::Parse(seeds.at("deep.json"), error));
  EXPECT_FALSE(CatalogIndex::Parse(seeds.at("escaping-path.json"), error));
}

}  // namespace
