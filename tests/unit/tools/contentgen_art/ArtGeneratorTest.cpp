/*
 * Checks what the art generator plans, what it writes and how it names things. The plan test draws
 * nothing: it takes the job list for default options and compares its outputs and icon labels with
 * the catalog, then reads the remote manifest made from the same list. The run test draws a few
 * jobs into temporary folders and compares the folders as maps from path to bytes. Its steps build
 * on each other, since the first run fills the folder that later runs skip, repair and reseed.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "support/TempDir.h"

#include <filesystem>
#include <map>
#include <set>

#include "contentgen_art/ArtGenerator.h"
#include "contentgen_art/CatalogKeys.h"
#include "contentgen_art/InterfaceArt.h"
#include "contentgen_art/NoteArt.h"
#include "engine/core/Paths.h"

using namespace contentgen::art;
namespace fs = std::filesystem;

namespace {

// The generator's output folder: a fresh one under the system's temporary folder.
class TempDir : public testsupport::TempDir {
 public:
  explicit TempDir(const std::string& name) : testsupport::TempDir("art-" + name) {}
  const fs::path& path() const { return Path(); }
};

// Keys are relative to the root and use forward slashes, so trees in different folders compare
// equal with == and literals such as "builtin/icon.lib.json" match on every platform.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::string bytes;
    EXPECT_TRUE(engine::paths::ReadFile(e.path(), bytes));
    files[fs::relative(e.path(), root).generic_string()] = bytes;
  }
  return files;
}

ArtOptions SmallRun(const fs::path& out, int threads) {
  ArtOptions o;
  o.outDir = out;
  o.threads = threads;
  o.progress = false;
  // Seven jobs, the number the run test's counts rest on. BF lands under builtin and Sonic under
  // raw, so both output trees are exercised.
  o.onlyJobs = {"character:BF", "character:Sonic",     "notes:11", "effect:3", "stage:5",
                "icon:Rush",    "ui:UI/Judgement/SICK"};
  return o;
}

}  // namespace

TEST(ArtGeneratorTest, PlanCoversEveryNamedResource) {
  const std::vector<ArtJob> plan = PlanArtJobs(ArtOptions{});
  std::set<std::string> outputs, ids, icons;
  std::map<std::string, int> kinds;
  for (const ArtJob& j : plan) {
    EXPECT_TRUE(ids.insert(j.id).second) << "duplicate job " << j.id;
    kinds[j.kind]++;
    if (!j.iconLabel.empty()) icons.insert(j.iconLabel);
    // Jobs can run on several threads, so the content of a file written by two of them would
    // depend on which finished last.
    for (const std::string& o : j.outputs) EXPECT_TRUE(outputs.insert(o).second) << "two jobs write " << o;
  }
  EXPECT_EQ(kinds["characters"], 282);
  EXPECT_EQ(kinds["note skins"], kNoteSkinCount);
  EXPECT_EQ(kinds["hit effects"], kEffectCount);
  EXPECT_EQ(kinds["stages"], 7);
  for (const std::string& key : CatalogCharacterKeys()) {
    const std::string base = SafeName(key);
    // BF is expected at builtin/Prefabs/Characters/BF.png and Sonic at raw/characters/Sonic.png.
    // File names go through SafeName, while the icon label checked below keeps the raw key.
    const std::string dir = IsBuiltInCharacter(key) ? "builtin/Prefabs/Characters/" : "raw/characters/";
    for (const char* ext : {".char.json", ".png", ".xml"}) EXPECT_TRUE(outputs.count(dir + base + ext)) << key << ext;
    EXPECT_TRUE(icons.count(key)) << key;
  }
  EXPECT_TRUE(icons.count("BF"));
  for (const ModArt& m : CatalogMods()) {
    EXPECT_TRUE(icons.count("ModIcon_" + m.key)) << m.key;
    EXPECT_TRUE(outputs.count("builtin/ModBackground/" + m.key + ".png")) << m.key;
  }
  for (int skin = 0; skin < kNoteSkinCount; ++skin)
    for (int lane = 0; lane < 4; ++lane)
      EXPECT_TRUE(outputs.count("builtin/Notes/Tail" + std::to_string(skin) + " " + std::to_string(lane) + ".png"));
  for (int i = 0; i < 7; ++i) {
    const std::string n = std::to_string(i);
    for (const std::string& p : {"builtin/Background/week" + n + ".png", "builtin/Background/Week" + n + ".stage.json",
                                 "builtin/Background/GameplayWeek" + n + ".stage.json"})
      EXPECT_TRUE(outputs.count(p)) << p;
  }
  for (const char* p :
       {"UI/Countdown/ready", "UI/Countdown/set", "UI/Countdown/go", "UI/Judgement/SICK", "UI/Judgement/GOOD",
        "UI/Judgement/BAD", "UI/Judgement/SHIT", "UI/Judgement/MISS", "UI/Coin", "UI/Music", "UI/Lock", "UI/BadgeNew"})
    EXPECT_TRUE(outputs.count(std::string("builtin/") + p + ".png")) << p;

  const auto manifest = nlohmann::json::parse(RemoteManifestJson(plan));
  // 282 characters less the four built in (BF, BanBan, Rush and F) leave 278 entries.
  EXPECT_EQ(manifest["entries"].size(), 278u);
  EXPECT_EQ(manifest["entries"]["Assets/_Resources_online/Character/Sonic.prefab"]["files"],
            nlohmann::json({"characters/Sonic.char.json", "characters/Sonic.png", "characters/Sonic.xml"}));
  EXPECT_FALSE(manifest["entries"].contains("Assets/_Resources_online/Character/BF.prefab"));
}

// Outputs do not depend on the thread count; a rerun skips what is up to date and redraws
// what was deleted or drawn under another seed.
TEST(ArtGeneratorTest, ThreadCountDoesNotChangeBytesAndRerunsAreIncremental) {
  // Separate folders, because in a shared one the second run would find its files up to date and
  // draw nothing.
  TempDir one("t1"), four("t4");
  const ArtReport r1 = GenerateArt(SmallRun(one.path(), 1));
  const ArtReport r4 = GenerateArt(SmallRun(four.path(), 4));
  EXPECT_EQ(r1.failed, 0);
  EXPECT_EQ(r1.generated, 7);
  EXPECT_EQ(r4.generated, 7);
  const auto a = ReadTree(one.path()), b = ReadTree(four.path());
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a.count("builtin/Prefabs/Characters/BF.png"));
  EXPECT_TRUE(a.count("raw/characters/Sonic.char.json"));
  // the library lists the whole plan even when a run drew only part of it
  const auto lib = nlohmann::json::parse(a.at("builtin/icon.lib.json"));
  EXPECT_EQ(lib["categories"]["Icon"]["Rush"], "icon/Rush");
  EXPECT_EQ(lib["categories"]["Icon"].size(), 282u + CatalogMods().size());

  // Two threads instead of one: a different thread count must not make existing files look stale.
  const ArtReport again = GenerateArt(SmallRun(one.path(), 2));
  EXPECT_EQ(again.skipped, 7);
  EXPECT_EQ(again.generated, 0);
  EXPECT_EQ(ReadTree(one.path()), a);

  // One missing file is enough to make its job run again. BF still has its files, so the count is
  // 1, and the repaired tree must equal the first one byte for byte.
  fs::remove(one.path() / "builtin/Notes/Tail11 2.png");
  ArtOptions reseeded = SmallRun(one.path(), 2);
  reseeded.onlyJobs = {"notes:11", "character:BF"};
  EXPECT_EQ(GenerateArt(reseeded).generated, 1) << "only the note skin lost a file";
  EXPECT_EQ(ReadTree(one.path()), a);
  // Until here the seed was the default; changing it makes both jobs stale although no file is
  // missing.
  reseeded.seed = 99;
  EXPECT_EQ(GenerateArt(reseeded).generated, 2);
  EXPECT_NE(ReadTree(one.path()).at("builtin/Prefabs/Characters/BF.png"), a.at("builtin/Prefabs/Characters/BF.png"));
}

// Separators turn into underscores and spaces stay. A name that starts with dots also gains a
// leading underscore, so "../etc/passwd" becomes "_.._etc_passwd", and an empty name becomes "_"
// so that there is still something to call the file.
TEST(ArtGeneratorTest, SafeNamesNeverLeaveTheFolder) {
  EXPECT_EQ(SafeName("Whitty Crazy"), "Whitty Crazy");
  EXPECT_EQ(SafeName("../etc/passwd"), "_.._etc_passwd");
  EXPECT_EQ(SafeName("a/b\\c"), "a_b_c");
  EXPECT_EQ(SafeName(""), "_");
  EXPECT_EQ(CharacterResourceKey("F"), "Prefabs/Characters/F");
  EXPECT_EQ(CharacterResourceKey("Sonic"), "Assets/_Resources_online/Character/Sonic.prefab");
}
