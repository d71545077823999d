// The packer: community folders into packs (what it uses, what it reports), the default pack from
// generator manifests, and the content check catching what is wrong.
#include "pack/ContentCheck.h"
#include "pack/CosmeticsCheck.h"
#include "pack/DefaultPack.h"
#include "pack/PackBuild.h"

#include "engine/assets/RemoteCatalog.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Paths.h"
#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using engine::assets::OpStatus;
using engine::assets::RemoteCatalog;

// Builds packs from small folders written on the spot and checks exit codes, report texts and the
// packs themselves. Each test gets a temporary folder from the PackTest fixture, fills it with
// Write, Ogg and Frame, and runs RunPackBuild, BuildDefaultPack, RunContentCheck or CheckCosmetics
// on it. Packs are read back through RemoteCatalog or CatalogIndex, as the names of pack files
// have to be looked up by key. Several tests change the folder and run again, so their later steps
// depend on the earlier ones. This small valid chart is the shared input.
const char* kChart = R"({"song": {"song": "Bopeebo", "bpm": 100, "notes": [
  {"mustHitSection": true, "sectionNotes": [[0, 1, 0], [600, 2, 0]]},
  {"mustHitSection": false, "sectionNotes": [[2400, 0, 300]]}]}})";

void Write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // next call reads them. An existing file is overwritten.
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string Read(const fs::path& p) {
  std::string s;
  engine::paths::ReadFile(p, s);
  return s;
}

// 1.5 s of a tone as Ogg Vorbis.
std::string Ogg(const fs::path& p) {
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  fs::create_directories(p.parent_path());
  SNDFILE* f = sf_open(p.c_str(), SFM_WRITE, &info);
  // 44100 * 3 / 2 = 66150 frames of two channels, 132300 floats in all.
  std::vector<float> samples(44100 * 3 / 2 * 2);
  // i / 2 gives both channels of a frame the same value. A step of 0.05 radians per frame is a
  // tone of about 351 Hz.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(static_cast<float>(i / 2) * 0.05f);
  // This call counts frames, not single samples, hence half the size of the buffer.
  sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
  // Closing writes out the rest of the stream, so it has to come before the file is read back.
  sf_close(f);
  return Read(p);
}

// An atlas frame; size is the untrimmed frame.
std::string Frame(const std::string& name, int x, int w, int h) {
  // The untrimmed frame equals the packed one and y is 0, so atlases built from this are a single
  // row of frames placed by x alone.
  return "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"" + std::to_string(w) +
         "\" height=\"" + std::to_string(h) + "\" frameX=\"0\" frameY=\"0\" frameWidth=\"" + std::to_string(w) +
         "\" frameHeight=\"" + std::to_string(h) + "\"/>";
}

class PackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "beatbout-pack-XXXXXX").string();
    // mkdtemp fills in the six X characters inside pattern itself, so tmp can be set only after
    // the call.
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    tmp = pattern;
  }
  void TearDown() override { fs::remove_all(tmp); }

  // A community mod folder: one character, a chart in two difficulties, a song's two tracks, and
  // things a pack cannot use.
  void CommunityFolder(const fs::path& src) {
    std::string frames;
    // Adding 10000 and dropping the first digit pads the number to four places: 2 becomes 10002
    // and then "0002". The digits matter, as the JSON below picks idle frames by index.
    for (int i = 0; i < 4; ++i)
      frames += Frame("BF idle dance" + std::to_string(10000 + i).substr(1), i * 100, 100, 100);
    for (int i = 0; i < 2; ++i) frames += Frame("BF NOTE LEFT000" + std::to_string(i), 400 + i * 120, 120, 110);
    frames += Frame("BF NOTE LEFT MISS0000", 640, 120, 110);
    frames += Frame("BF NOTE DOWN0000", 760, 100, 90);
    frames += Frame("BF NOTE RIGHT0000", 860, 100, 100);
    Write(src / "images/characters/BF.xml", "<TextureAtlas imagePath=\"BF.png\">" + frames + "</TextureAtlas>");
    // The last frame starts at 860 and is 100 wide, and the tallest is 110 high, so the picture
    // just covers all of them.
    Write(src / "images/characters/BF.png", engine::render::Bitmap(960, 110, {20, 20, 200, 255}).EncodePng());
    // "BF NOTE LEFT0" ends in a digit so that the frame "BF NOTE LEFT MISS0000" does not start
    // with it. There is no singUP, and "hey" names frames the atlas does not have; the report has
    // to mention both.
    Write(src / "characters/BF.json", R"({"image": "characters/BF", "scale": 1, "flip_x": true, "animations": [
      {"anim": "danceLeft", "name": "BF idle dance", "fps": 24, "loop": false, "indices": [0, 1], "offsets": [0, 0]},
      {"anim": "danceRight", "name": "BF idle dance", "fps": 24, "loop": false, "indices": [2, 3], "offsets": [0, 0]},
      {"anim": "singLEFT", "name": "BF NOTE LEFT0", "fps": 24, "loop": false, "indices": [], "offsets": [20, 30]},
      {"anim": "singDOWN", "name": "BF NOTE DOWN", "fps": 24, "loop": false, "indices": [], "offsets": [-4, -20]},
      {"anim": "singRIGHT", "name": "BF NOTE RIGHT", "fps": 24, "loop": false, "indices": [], "offsets": [0, 0]},
      {"anim": "hey", "name": "BF HEY", "fps": 24, "loop": false, "indices": [], "offsets": [0, 0]}]})");
    Write(src / "data/bopeebo/bopeebo.json", kChart);
    Write(src / "data/bopeebo/bopeebo-hard.json", kChart);
    // The JSON breaks off in the middle, so this is a file in the right place that cannot be
    // parsed.
    Write(src / "data/broken/broken.json", R"({"song": {"notes": [)");
    Ogg(src / "songs/bopeebo/Inst.ogg");
    Ogg(src / "songs/bopeebo/Voices.ogg");
    // The file begins like an Ogg stream but holds no audio, so it takes real decoding to find
    // out.
    Write(src / "songs/bad/Voices.ogg", "OggS but not really");
    Write(src / "images/unused.xml", "<TextureAtlas imagePath=\"u.png\"/>");
    Write(src / "readme.txt", "thanks for playing");
  }

  fs::path tmp;
  // The catalog gets a pointer to this client. As a member of the fixture it outlives the catalogs
  // that the tests create locally.
  engine::net::HttpClient http;
};

TEST_F(PackTest, ACommunityFolderBecomesAPackAndWhatCannotBeUsedIsNamed) {
  const fs::path src = tmp / "mod", out = tmp / "mod/pack";  // the output inside the source is not read back
  CommunityFolder(src);
  std::ostringstream log;
  // The result is 0 although files were skipped: what cannot be used is reported and does not make
  // the build fail.
  ASSERT_EQ(pack::RunPackBuild(src.string(), out.string(), log), 0) << log.str();
  const std::string report = log.str();
  for (const char* line :
       {"skipped data/bopeebo/bopeebo-hard.json: another difficulty of 'bopeebo'",
        "skipped data/broken/broken.json: neither a chart", "skipped songs/bad/Voices.ogg: does not decode",
        "skipped images/unused.xml: a texture atlas no character JSON names", "skipped readme.txt: not a kind of file",
        "animation 'hey' is not used", "no singUP animation: state '2' is missing",
        "danceLeft and danceRight make one idle loop"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  }

  engine::assets::CatalogOptions o;
  // A file URL lets the catalog load the pack from disk the way it would load a remote one, with
  // its cache kept inside the test's own folder.
  o.baseUrl = RemoteCatalog::FileUrl(out);
  o.cacheDir = tmp / "cache";
  RemoteCatalog catalog(o, &http);
  auto many = catalog.LoadAssets(
      {"Assets/_Resources_online/Character/BF.prefab", "Assets/_Resources_online/Data/bopeebo.json",
       "Assets/_Resources_online/Musics/bopeebo.mp3", "Assets/_Resources_online/Musics/bopeebo bg.mp3"},
      nullptr, true);
  ASSERT_TRUE(catalog.WaitFor(*many, 60));
  ASSERT_EQ(many->Status(), OpStatus::Succeeded) << many->Error();
  ASSERT_EQ(many->Result().size(), 4u);
  // Four keys are asked for above and the index has to hold exactly four, so a skipped file that
  // still got a key would show here.
  EXPECT_EQ(catalog.Index()->entries.size(), 4u) << "nothing else became a key";
  const auto& handles = many->Result();
  auto bf = handles[0].LoadCharacter();
  ASSERT_NE(bf, nullptr);
  EXPECT_TRUE(bf->flipX);
  ASSERT_NE(bf->Find("idle"), nullptr) << report;
  EXPECT_EQ(bf->Find("idle")->frames.size(), 4u) << "both dances' indices, in order";
  EXPECT_TRUE(bf->Find("idle")->loop);
  ASSERT_NE(bf->Find("0"), nullptr) << report;
  ASSERT_NE(bf->Find("1"), nullptr) << report;
  EXPECT_EQ(bf->Find("0")->frames.size(), 2u) << "frames starting with the name, MISS frames excluded by name";
  // Left: a 120x110 frame moved by (-20, -30) on screen (y down) against a 100x100 idle frame
  // whose top-left stays: its bottom centre goes 10 - 20 = -10 right and 30 - 10 = 20 up.
  EXPECT_FLOAT_EQ(bf->Find("0")->offset.x, -10);
  EXPECT_FLOAT_EQ(bf->Find("0")->offset.y, 20);
  // Down: the frame is as wide as the idle one, so the offset of -4 simply moves it 4 right. It is
  // 90 high and moved 20 down, which puts its bottom at 110 against the idle's 100, so 10 lower or
  // -10 up.
  EXPECT_FLOAT_EQ(bf->Find("1")->offset.x, 4);
  EXPECT_FLOAT_EQ(bf->Find("1")->offset.y, -10);
  // The source has no singUP, and the missing state stays missing instead of borrowing another
  // animation.
  EXPECT_EQ(bf->Find("2"), nullptr);
  EXPECT_EQ(handles[1].Text(), kChart);
  auto voices = handles[2].LoadClip();
  ASSERT_NE(voices, nullptr);
  EXPECT_EQ(voices->Name(), "bopeebo");
  EXPECT_NEAR(voices->LengthSeconds(), 1.5, 0.01);
  EXPECT_EQ(handles[3].Name(), "bopeebo bg") << "Inst is the song's background track";

  // Built again unchanged: same version; a changed chart: the next version.
  std::ostringstream again;
  ASSERT_EQ(pack::RunPackBuild(src.string(), out.string(), again), 0);
  EXPECT_NE(again.str().find("as version 1;"), std::string::npos) << again.str();
  // One more space changes the bytes and not the meaning of the chart. That is enough for a new
  // version.
  Write(src / "data/bopeebo/bopeebo.json", std::string(kChart) + " ");
  std::ostringstream changed;
  ASSERT_EQ(pack::RunPackBuild(src.string(), out.string(), changed), 0);
  EXPECT_NE(changed.str().find("as version 2;"), std::string::npos) << changed.str();
}

TEST_F(PackTest, NothingUsableOrNoFolderWritesNoPack) {
  std::ostringstream log;
  // The two failures have different codes: 2 when the source folder does not exist, 1 when it
  // exists but has nothing to pack. Neither may leave a catalog behind.
  EXPECT_EQ(pack::RunPackBuild((tmp / "absent").string(), (tmp / "out").string(), log), 2);
  Write(tmp / "junk/notes.txt", "x");
  EXPECT_EQ(pack::RunPackBuild((tmp / "junk").string(), (tmp / "out").string(), log), 1);
  EXPECT_FALSE(fs::exists(tmp / "out/catalog.json"));
  EXPECT_NE(log.str().find("nothing in"), std::string::npos) << log.str();
}

// Damaged community characters are skipped with a reason; the rest of the folder still packs.
TEST_F(PackTest, DamagedCharactersAreSkippedNotFatal) {
  const fs::path src = tmp / "mod";
  CommunityFolder(src);
  const std::string atlas = "<TextureAtlas imagePath=\"X.png\">" + Frame("X idle0000", 0, 10, 10) + "</TextureAtlas>";
  const std::string png = engine::render::Bitmap(10, 10, {1, 2, 3, 255}).EncodePng();
  // Each case is one character file and the words its skip line must contain.
  struct Case {
    const char* name;
    const char* json;
    const char* why;
  } cases[] = {
      {"ImageNumber", R"({"image": 5, "animations": []})", "without an \"image\" file name"},
      {"ImageNull", R"({"image": null, "animations": []})", "without an \"image\" file name"},
      {"NameNumber", R"({"image": "characters/X", "animations": [{"anim": "idle", "name": 7}]})",
       "has a \"name\" that is not a string"},
      {"BadPicture", R"({"image": "characters/Y", "animations": [{"anim": "idle", "name": "X idle"}]})",
       "does not decode"},
  };
  Write(src / "images/characters/X.xml", atlas);
  Write(src / "images/characters/X.png", png);
  // The second atlas differs only in the picture it names, and that picture is plain text.
  // BadPicture therefore has a readable JSON and atlas and can fail only at decoding.
  std::string atlasY = atlas;
  atlasY.replace(atlasY.find("X.png"), 5, "Y.png");
  Write(src / "images/characters/Y.xml", atlasY);
  Write(src / "images/characters/Y.png", "not a picture");
  for (const Case& c : cases) Write(src / "characters" / (std::string(c.name) + ".json"), c.json);
  std::ostringstream log;
  // The intact BF character and the song are still in the folder, so the build has something to
  // pack and succeeds.
  ASSERT_EQ(pack::RunPackBuild(src.string(), (tmp / "out").string(), log), 0) << log.str();
  for (const Case& c : cases) {
    const std::string line = std::string("skipped characters/") + c.name + ".json";
    const size_t at = log.str().find(line);
    ASSERT_NE(at, std::string::npos) << line << "\n" << log.str();
    // The text is cut from the file's name to the end of its line, so the reason must stand on the
    // line of that character. A match elsewhere in the log, such as the same reason given for
    // another file, does not count.
    EXPECT_NE(log.str().substr(at, log.str().find('\n', at) - at).find(c.why), std::string::npos) << c.name;
  }
}

// The output folder: never the source (or above it), never a folder of other things; files in a
// pack's files/ that the packer did not write stay; links out of the source are not followed.
TEST_F(PackTest, TheOutputHoldsOnlyWhatThePackerOwns) {
  const fs::path src = tmp / "mod";
  CommunityFolder(src);
  std::ostringstream log;
  // The source itself is refused as output, and so is the folder above it on the next line, both
  // with code 2.
  EXPECT_EQ(pack::RunPackBuild(src.string(), src.string(), log), 2);
  EXPECT_EQ(pack::RunPackBuild(src.string(), tmp.string(), log), 2);
  // A folder that already holds something other than a pack is refused, and its contents must
  // still be there afterwards.
  Write(tmp / "photos/holiday.jpg", "jpeg");
  EXPECT_EQ(pack::RunPackBuild(src.string(), (tmp / "photos").string(), log), 2);
  EXPECT_TRUE(fs::exists(tmp / "photos/holiday.jpg"));
  EXPECT_NE(log.str().find("is not a pack"), std::string::npos) << log.str();

  // Both copies are real audio that would decode, so the link is the one reason left for skipping
  // them.
  Write(tmp / "secret.ogg", Ogg(tmp / "outside/secret.ogg"));
  // One link is to a folder and one to a file, since walking into a linked folder and reading a
  // linked file are separate cases.
  fs::create_directory_symlink(tmp / "outside", src / "songs/linked");
  fs::create_symlink(tmp / "secret.ogg", src / "songs/secret.ogg");
  const fs::path out = tmp / "out";
  std::ostringstream first;
  ASSERT_EQ(pack::RunPackBuild(src.string(), out.string(), first), 0) << first.str();
  EXPECT_NE(first.str().find("skipped songs/secret.ogg: a link that leads outside"), std::string::npos) << first.str();
  EXPECT_NE(first.str().find("skipped songs/linked: a link that leads outside"), std::string::npos) << first.str();
  EXPECT_EQ(first.str().find("Musics/secret"), std::string::npos) << first.str();

  Write(out / "files/notes.txt", "mine");
  // Without its source the track must lose its file in the pack on the next build, while the
  // foreign notes.txt beside it stays.
  fs::remove(src / "songs/bopeebo/Inst.ogg");
  std::ostringstream second;
  ASSERT_EQ(pack::RunPackBuild(src.string(), out.string(), second), 0) << second.str();
  EXPECT_TRUE(fs::exists(out / "files/notes.txt"));
  size_t packFiles = 0;
  // The comparison adds 1 for each file other than notes.txt.
  for (const auto& e : fs::directory_iterator(out / "files")) packFiles += e.path().filename() != "notes.txt";
  std::string error;
  auto index = engine::assets::CatalogIndex::Parse(Read(out / "catalog.json"), error);
  ASSERT_TRUE(index);
  size_t listed = 0;
  // The files on disk must be as many as the index lists, so a file left over from the first build
  // would make the two counts differ.
  for (const auto& [key, entry] : index->entries) listed += entry.files.size();
  EXPECT_EQ(packFiles, listed) << "the removed track's file went, nothing else";
}

TEST_F(PackTest, TheDefaultPackFollowsTheManifestsAndTheCheckFindsDamage) {
  const fs::path content = tmp / "content";
  const std::string png = engine::render::Bitmap(32, 16, {200, 0, 0, 255}).EncodePng();
  std::string atlas = "<TextureAtlas imagePath=\"Sonic.png\">";
  // All five poses use the same 16x16 square of the picture, as the test needs the states to exist
  // and not to look different.
  for (const char* pose : {"idle", "left", "down", "up", "right"})
    atlas += Frame(std::string(pose) + "0000", 0, 16, 16);
  atlas += "</TextureAtlas>";
  std::string desc = R"({"atlas": "Sonic.xml", "image": "Sonic.png", "states": [)";
  // Pairs of state name and frame prefix. The lanes 0 to 3 are left, down, up and right.
  const char* states[][2] = {{"idle", "idle"}, {"0", "left"}, {"1", "down"}, {"2", "up"}, {"3", "right"}};
  for (auto& s : states)
    desc += std::string(s[0] == std::string("idle") ? "" : ",") + "{\"name\": \"" + s[0] + "\", \"prefix\": \"" + s[1] +
            "\"}";
  desc += "]}";
  Write(content / "raw/characters/Sonic.char.json", desc);
  Write(content / "raw/characters/Sonic.xml", atlas);
  Write(content / "raw/characters/Sonic.png", png);
  Write(content / "raw/charts/bopeebo.json", kChart);
  // The file paths in a manifest are relative to raw. The pack is made from this manifest and the
  // music one together.
  Write(content / "raw/art-manifest.json",
        R"({"version": 1, "entries": {"Assets/_Resources_online/Character/Sonic.prefab":
      {"files": ["characters/Sonic.char.json", "characters/Sonic.png", "characters/Sonic.xml"], "dependencies": []}}})");
  Write(content / "raw/music/no b.m bg.mp3", "not decoded here");  // dots and spaces in a song's name
  Write(content / "raw/music-manifest.json", R"({"version": 1, "entries": {"Assets/_Resources_online/Data/bopeebo.json":
      {"files": ["charts/bopeebo.json"], "dependencies": ["Assets/_Resources_online/Character/Sonic.prefab"]},
      "Assets/_Resources_online/Musics/no b.m bg.mp3": {"files": ["music/no b.m bg.mp3"], "dependencies": []}}})");
  Write(content / "builtin/Prefabs/Data/coward.json", kChart);
  // The numbers are the order of the path and 0 is not a step of it. Here 1, 2 and 3 lie side by
  // side and 4 is below 3, so every step touches the one before.
  Write(content / "builtin/DotsGame/Level1.json", R"({"level":["1-2-3","0-0-4"]})");
  std::ostringstream log;
  ASSERT_EQ(pack::BuildDefaultPack(content, log), 0) << log.str();
  const std::string mods = Read(content / "pack/mod-switch.txt");
  EXPECT_NE(mods.find("Mod_Sonic: true\n"), std::string::npos);
  EXPECT_NE(mods.find("Mod_TailsGetTrolled: true\n"), std::string::npos);
  EXPECT_EQ(mods.find("Mod_Alphabet"), std::string::npos) << "the built-in mods are on unless switched off";

  pack::CheckOptions options;
  // The track above is plain text and not an MP3, so decoding it would make this check fail.
  options.decodeAudio = false;
  options.scratch = tmp / "scratch";
  std::ostringstream check;
  EXPECT_EQ(pack::RunContentCheck(content, options, check), 0) << check.str();
  // One key comes from the art manifest and two from the music manifest. The built-in chart and
  // level are checked too but are not counted as keys.
  EXPECT_NE(check.str().find("3 keys"), std::string::npos) << check.str();

  // A flipped byte in a pack file, and a built-in chart that does not read.
  std::string error;
  auto index = engine::assets::CatalogIndex::Parse(Read(content / "pack/catalog.json"), error);
  ASSERT_TRUE(index);
  // A track is not on disk twice: its pack file is the generated file, linked.
  const fs::path trackFile =
      content / "pack" / index->Find("Assets/_Resources_online/Musics/no b.m bg.mp3")->files[0].path;
  EXPECT_EQ(fs::hard_link_count(trackFile), 2u);
  // Two links could also belong to some other pair of names, so this makes sure that the second
  // one is the generated file.
  EXPECT_TRUE(fs::equivalent(trackFile, content / "raw/music/no b.m bg.mp3"));
  const fs::path chartFile =
      content / "pack" / index->Find("Assets/_Resources_online/Data/bopeebo.json")->files[0].path;
  std::string bytes = Read(chartFile);
  // Flipping the lowest bit changes the content but not the length, so a comparison of sizes would
  // miss it.
  bytes[10] ^= 1;
  Write(chartFile, bytes);
  // This is valid JSON, but "song" is a number where a chart has an object, so the reader and not
  // the parser has to reject it.
  Write(content / "builtin/Prefabs/Data/coward.json", "{\"song\": 3}");
  // A dot-game level whose stored path jumps over a cell.
  Write(content / "builtin/DotsGame/Level1.json", R"({"level":["1-0-2"]})");
  std::ostringstream bad;
  // Three files were damaged and the result is 4: the changed chart is reported twice, once for
  // its hash and once because it does not load. The coward chart and the level add one each.
  EXPECT_EQ(pack::RunContentCheck(content, options, bad), 4) << bad.str();
  EXPECT_NE(
      bad.str().find("built-in DotsGame/Level1.json is not a solvable level: the step 2 is not next to the step 1"),
      std::string::npos)
      << bad.str();
  EXPECT_NE(bad.str().find("SHA-256 does not match"), std::string::npos) << bad.str();
  EXPECT_NE(bad.str().find("bopeebo.json does not load"), std::string::npos) << bad.str();
  EXPECT_NE(bad.str().find("built-in Prefabs/Data/coward.json"), std::string::npos) << bad.str();
}

// A built-in folder with shop items drawn as solid squares: `colors[state]` per state name.
void AnimSet(const fs::path& dir, const std::string& name,
             const std::vector<std::pair<std::string, engine::render::Rgba8>>& states) {
  std::string atlas = "<TextureAtlas imagePath=\"" + name + ".png\">";
  std::string desc = "{\"atlas\": \"" + name + ".xml\", \"image\": \"" + name + ".png\", \"states\": [";
  // The picture is a strip with one cell of 16 pixels per state, in the order of states, matching
  // the x values given to Frame.
  engine::render::Bitmap png(16 * static_cast<int>(states.size()), 16);
  for (size_t i = 0; i < states.size(); ++i) {
    atlas += Frame(states[i].first + "0000", static_cast<int>(i) * 16, 16, 16);
    desc +=
        std::string(i ? "," : "") + "{\"name\": \"" + states[i].first + "\", \"prefix\": \"" + states[i].first + "\"}";
    for (int y = 0; y < 16; ++y)
      for (int x = 4; x < 12; ++x) png.Set(static_cast<int>(i) * 16 + x, y, states[i].second);
  }
  Write(dir / (name + ".xml"), atlas + "</TextureAtlas>");
  Write(dir / (name + ".char.json"), desc + "]}");
  Write(dir / (name + ".png"), png.EncodePng());
}

TEST_F(PackTest, TheShopsFamiliesAreWholeAndNoTwoItemsLookAlike) {
  const fs::path builtin = tmp / "builtin";
  using engine::render::Rgba8;
  // Writes one note skin: a plain and a click state for each of the four lanes, and four tail
  // pictures. With whole set to false just the click state of lane 2 is left out, so one problem
  // is to be expected from it.
  auto skin = [&](int i, Rgba8 c, bool whole = true) {
    std::vector<std::pair<std::string, Rgba8>> states;
    for (int lane = 0; lane < 4; ++lane) {
      if (whole || lane != 2) states.push_back({"Note" + std::to_string(i) + " " + std::to_string(lane) + " click", c});
      states.push_back({"Note" + std::to_string(i) + " " + std::to_string(lane), c});
      Write(builtin / ("Notes/Tail" + std::to_string(i) + " " + std::to_string(lane) + ".png"),
            engine::render::Bitmap(4, 4, c).EncodePng());
    }
    AnimSet(builtin / "Notes", "Note" + std::to_string(i), states);
  };
  skin(0, {220, 40, 40, 255});
  skin(1, {222, 42, 40, 255});  // a shade off skin 0: the same to a player
  skin(2, {40, 60, 230, 255});
  skin(3, {40, 220, 60, 255}, false);
  for (int i = 0; i < 2; ++i) {
    Write(builtin / ("Background/week" + std::to_string(i) + ".png"),
          engine::render::Bitmap(54, 96, {static_cast<uint8_t>(i * 200), 90, 40, 255}).EncodePng());
    Write(builtin / ("Background/Layers/sky" + std::to_string(i) + ".png"),
          engine::render::Bitmap(8, 8, {1, 2, 3, 255}).EncodePng());
    const std::string stage =
        R"({"size": [1080, 1920], "floorY": 1240, "layers": [{"name": "sky", "sprite": "Background/Layers/sky)" +
        std::to_string(i) + R"(", "position": [0, 0], "size": [1080, 1920]}]})";
    Write(builtin / ("Background/Week" + std::to_string(i) + ".stage.json"), stage);
    if (i == 0) Write(builtin / "Background/GameplayWeek0.stage.json", stage);  // background 1 has none
  }
  // All four states share one colour. That is no problem either, because likeness is reported
  // between items and not between the states of one item.
  AnimSet(builtin / "Effects", "effect0",
          {{"effect0 0", {255, 255, 0, 255}},
           {"effect0 1", {255, 255, 0, 255}},
           {"effect0 2", {255, 255, 0, 255}},
           {"effect0 3", {255, 255, 0, 255}}});

  std::vector<std::string> problems;
  std::ostringstream log;
  const fs::path sheet = tmp / "sheet.png";
  const int items = pack::CheckCosmetics(
      builtin, {.contactSheet = sheet}, [&](const std::string& p) { problems.push_back(p); }, log);
  // Two backgrounds, four note skins and one effect. Skin 3 and background 1 are counted although
  // something of theirs is missing.
  EXPECT_EQ(items, 2 + 4 + 1);
  // The whole list is compared, so the order of the messages matters and one problem too many
  // fails as well.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "background 1: stage Background/GameplayWeek1 is missing or has no layers",
                          "Notes/Note3 has no state \"Note3 2 click\"",
                          "note skin 0 and 1 look alike (difference 0.02, under 0.2)",
                      }));
  // The contact sheet has to be drawn even though problems were found.
  auto drawn = engine::render::Bitmap::Load(sheet);
  ASSERT_TRUE(drawn) << log.str();
  EXPECT_GT(drawn->width, 0);

  // The full content needs every index of every family.
  problems.clear();
  pack::CheckCosmetics(
      builtin, {.complete = true}, [&](const std::string& p) { problems.push_back(p); }, log);
  const auto missing =
      std::count_if(problems.begin(), problems.end(), [](const std::string& p) { return p.ends_with(" is missing"); });
  EXPECT_EQ(missing, (7 - 2) + (44 - 4) + (35 - 1)) << "every absent item";
}

}  // namespace
