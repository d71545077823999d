// Start-up as headless runs: the mod-switch document from file:// and from local HTTP servers, the
// unlocks that reach the store file, the catalog check's log lines and event, the hand-over.
#include "support/PythonServer.h"
#include "support/StoreRows.h"
#include "StartupRun.h"

#include "engine/store/PreferenceStore.h"
#include "engine/assets/RemoteCatalog.h"
#include "engine/assets/Sha256.h"
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"
#include "game/startup/StartSceneController.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>

namespace {

using Mods = std::vector<std::string>;

// Runs start-up to its hand-over in a temporary folder, then checks the active mod list, the log,
// the analytics file and the rows of the store file; one test calls the unlock writer directly
// instead. The mod list decides which unlocks are written, so ExpectedUnlocks derives the keys
// from the list a test expects. A document that was read applies its switches to the three mods
// here, while a failed fetch, or switches that leave no mod on, gives FallbackMods. GameConfig's
// values are static and can still be read after the run.
const Mods kBuiltIn = {"Alphabet", "Door", "BanBan"};

// The three built-ins followed by 21 more. Order is part of the expectation: lists are compared as
// vectors, and the first entry receives extra unlocks.
Mods FallbackMods() {
  Mods mods = kBuiltIn;
  for (const char* m : {"Skibidi",  "Rainbow", "Rainbow2", "Rainbow3", "Sonic",  "Tails",    "Trolled",
                        "Original", "Bside",   "Cside",    "B3",       "Neo",    "Garcello", "Bob",
                        "Tricky",   "Agoti",   "Entity",   "Tabi",     "Whitty", "WhittyDE", "Nonsense"})
    mods.push_back(m);
  return mods;
}

using testsupport::StoreRows;

// The default unlocks a start with these mods switched on must write, built from the catalog here.
std::set<std::string> ExpectedUnlocks(const Mods& mods) {
  std::set<std::string> keys = {"UNLOCK_CATEGORY_TRENDING", "UNLOCK_BACKGROUND_0", "UNLOCK_NOTE_SKIN_0",
                                "UNLOCK_EFFECT_SKIN_0", "UNLOCK_MOD_" + mods[0]};
  const StringList& first = ModsConfig::FindMod(mods[0])->songs;
  // These nine go only to the first song of the first mod. Its UNLOCK_SONG_ key is inserted again
  // further down, which the set absorbs.
  for (const char* k : {"UNLOCK_SONG_", "UNLOCK_BGM_TEST1_", "UNLOCK_BF_TEST1_", "UNLOCK_PLAY_TEST1_", "UNLOCK_TEST2_",
                        "UNLOCK_BGM_TEST2_", "UNLOCK_BF_TEST2_", "UNLOCK_PLAY_TEST2_", "UNLOCK_TEST3_"})
    keys.insert(k + first[0]);
  // Walks the whole catalog and not the given list, so a TRENDING mod is unlocked even when the
  // document switches it off.
  for (const ModEntry& m : ModsConfig::Mods())
    if (m.category == "TRENDING") keys.insert("UNLOCK_MOD_" + std::string(m.key));
  for (const std::string& mod : mods) {
    const StringList& songs = ModsConfig::FindMod(mod)->songs;
    keys.insert("UNLOCK_SONG_" + songs[0]);
    // Each song of a switched-on mod gets ten keys: eight from four values of d times two sides,
    // and the two below. UNLOCK_SONG_ goes to the mod's first song alone.
    for (const std::string& s : songs) {
      for (int d = 0; d < 4; ++d)
        for (const char* side : {"True", "False"})
          keys.insert("UNLOCK_NOTE_TEST_" + std::string(side) + "_" + std::to_string(d) + "_" + s + "_0");
      keys.insert("UNLOCK_CHAR_NUMBER_1_" + s);
      keys.insert("UNLOCK_CHAR_EFFECT_0_" + s);
    }
  }
  return keys;
}

// Acceptance: a first start with the document unreachable.
TEST(Startup, FirstStartWithoutTheDocumentStoresExactlyTheDefaultUnlocks) {
  StartupRun run;  // no mod-switch document in the pack
  ASSERT_TRUE(run.Run()) << "hand-over reached " << run.reached;
  EXPECT_EQ(GameConfig::listMod, FallbackMods());
  EXPECT_EQ(GameConfig::Coin, 5);

  // Run() commits and swaps in an in-memory store before it returns, so the file already holds the
  // run's final rows.
  const auto rows = StoreRows(run.root / "data/prefs.sqlite");
  std::set<std::string> keys;
  for (const auto& [k, v] : rows) {
    keys.insert(k);
    EXPECT_EQ(v, "int:1") << k;
  }
  EXPECT_EQ(keys, ExpectedUnlocks(FallbackMods()));
  EXPECT_EQ(rows.count("COIN"), 0u) << "nothing is written until the balance first changes";
  EXPECT_EQ(rows.count("UNLOCK_MOD_Alphabet"), 1u);
  EXPECT_EQ(rows.count("UNLOCK_MOD_Skibidi"), 1u) << "TRENDING mods are unlocked";

  EXPECT_TRUE(run.Logged("--- updatecatalogfail"));
  EXPECT_FALSE(run.Logged("--- updatecatalogsucess"));
  EXPECT_TRUE(run.LoggedStart("mod-switch document file://"));
  EXPECT_TRUE(run.Logged("ATT: app-tracking permission status not checked: the platform is not iOS"));
  const auto events = run.AnalyticsLines();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find(R"("kind":"design","event":"log_check_catalog_fail_0.1.0")"), std::string::npos)
      << events[0];
  // The 24 characters are 10, 6 and 8 for the three names with their separators; the trailing one
  // shows that another mod follows.
  EXPECT_EQ(run.modListText.substr(0, 24), "Alphabet, Door, BanBan, ");
}

// The document served as a file: each row's switches, and the start that would leave no mod.
TEST(Startup, SwitchDocumentsOverFileAddresses) {
  struct Case {
    const char* name;
    std::optional<std::string> document;  // none: no file
    Mods mods;
  };
  // One switch can turn on several mods, as Mod_Rainbow does with three. The Mod_ prefix and the
  // mod name are both case-sensitive. The list does not follow the document's order: the last row
  // names Huggy before Bob, yet Bob comes first.
  const Case cases[] = {
      {"only rainbow", "Mod_Rainbow: true", {"Alphabet", "Door", "BanBan", "Rainbow", "Rainbow2", "Rainbow3"}},
      {"alphabet off, sonic on", "Mod_Sonic: true\nMod_Alphabet: false\n", {"Door", "BanBan", "Sonic"}},
      {"lower-case switch", "mod_sonic: true\nMod_sonic: true", kBuiltIn},
      {"empty body", "", kBuiltIn},
      {"every built-in off, nothing on", "Mod_Alphabet: false Mod_Door: false Mod_BanBan: false", FallbackMods()},
      {"several switches",
       "Mod_Huggy: true, Mod_Bob: true, Mod_Tricky: false, Mod_Door: false",
       {"Alphabet", "BanBan", "Bob", "Huggy"}},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh run because unlocks persist, and keys left by an earlier case would
    // break the set comparison. The destructor deletes the folder before the next iteration reuses
    // its name.
    StartupRun run;
    if (c.document) run.Document(*c.document);
    ASSERT_TRUE(run.Run()) << c.name;
    EXPECT_EQ(GameConfig::listMod, c.mods) << c.name;
    const auto rows = StoreRows(run.root / "data/prefs.sqlite");
    std::set<std::string> keys;
    for (const auto& [k, v] : rows) keys.insert(k);
    EXPECT_EQ(keys, ExpectedUnlocks(c.mods)) << c.name;
  }
}

TEST(Startup, TheFirstModOfTheDocumentGetsTheFirstModUnlocks) {
  StartupRun run;
  run.Document("Mod_Alphabet: false Mod_Sonic: true");
  ASSERT_TRUE(run.Run());
  const auto rows = StoreRows(run.root / "data/prefs.sqlite");
  const std::string doorFirst = GameConfig::listSongDoor[0];
  EXPECT_EQ(rows.count("UNLOCK_TEST3_" + doorFirst), 1u);
  EXPECT_EQ(rows.count("UNLOCK_PLAY_TEST2_" + doorFirst), 1u);
  EXPECT_EQ(rows.count("UNLOCK_TEST3_" + GameConfig::listSongAlphabet[0]), 0u);
  EXPECT_EQ(rows.count("UNLOCK_MOD_Alphabet"), 1u) << "still a TRENDING mod";
  EXPECT_EQ(rows.count("UNLOCK_MOD_Sonic"), 0u) << "not first, not TRENDING";
}

TEST(Startup, CoinsAndEarlierUnlocksOfAnEarlierRunAreKept) {
  StartupRun run;
  run.Document("Mod_Sonic: true");
  {
    // The block releases this store before Run() opens the same file. UNLOCK_SONG_somewhere is not
    // among the keys start-up writes, so its survival shows that rows are added and the table is
    // not rebuilt.
    auto store = engine::store::PreferenceStore::Open(run.root / "data/prefs.sqlite");
    store->SetInt("COIN", 40);
    store->SetInt("UNLOCK_SONG_somewhere", 1);
    ASSERT_TRUE(store->Commit());
  }
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(GameConfig::Coin, 40);
  const auto rows = StoreRows(run.root / "data/prefs.sqlite");
  EXPECT_EQ(rows.at("COIN"), "int:40");
  EXPECT_EQ(rows.count("UNLOCK_SONG_somewhere"), 1u);
}

TEST(Startup, CatalogUnlocksLandInOneCommit) {
  StartupRun run;
  engine::store::SetPrefs(engine::store::PreferenceStore::Open(run.root / "data/prefs.sqlite"));
  // The writer takes no arguments, so the active list must be prepared first, and cleared of
  // whatever an earlier test left in it.
  ModsConfig::ClearActive();
  for (const std::string& m : FallbackMods()) ModsConfig::AddMod(m);
  auto& store = engine::store::Prefs();
  const size_t before = store.CommitCount();
  StartSceneController::WriteCatalogUnlocks();
  EXPECT_EQ(store.CommitCount(), before + 1);
  EXPECT_EQ(store.PendingChanges(), 0u);
  EXPECT_GT(store.Size(), 2000u);
}

// A content pack whose catalog answers: the success line, no event, and the new index adopted.
TEST(Startup, CatalogCheckSuccessUpdatesTheCatalog) {
  StartupRun run;
  const std::string index = R"({"version": 3, "entries": {}})";
  run.Write("content/pack/catalog.json", index);
  run.Write("content/pack/catalog.hash", engine::assets::Sha256::Hex(index));
  engine::assets::CatalogOptions options;
  options.baseUrl = engine::assets::RemoteCatalog::FileUrl(run.root / "content/pack");
  options.cacheDir = run.root / "data/cache";
  // Installed before Run() so that the catalog check finds it, and removed at the end because the
  // catalog is global.
  engine::assets::SetCatalog(std::make_unique<engine::assets::RemoteCatalog>(options));
  ASSERT_TRUE(run.Run());
  EXPECT_TRUE(run.Logged("--- updatecatalogsucess"));
  EXPECT_FALSE(run.Logged("--- updatecatalogfail"));
  EXPECT_TRUE(run.AnalyticsLines().empty());
  ASSERT_NE(engine::assets::Catalog().Index(), nullptr);
  EXPECT_EQ(engine::assets::Catalog().Index()->version, 3);
  EXPECT_TRUE(std::filesystem::exists(run.root / "data/cache/catalog.json"));
  engine::assets::SetCatalog(nullptr);
}

TEST(Startup, CommandLineSceneAndSongAreOpenedAfterStartUp) {
  StartupRun run;
  engine::SceneManager::Instance().Register("BattleScene", [](engine::Scene& s) { s.CreateRoot("Battle"); });
  run.options.scene = "BattleScene";
  // Picking the second song would expose a default to the mod's first one. The pack has no
  // document, so Sonic is on through the fallback list.
  run.options.song = GameConfig::listSongSonic[1];
  run.options.asDad = true;
  ASSERT_TRUE(run.Run("BattleScene"));
  EXPECT_EQ(GameConfig::GetCurrentSong(), GameConfig::listSongSonic[1]);
  EXPECT_EQ(GameConfig::GetCurrentMod(), "Sonic");
  EXPECT_TRUE(GameConfig::BattleAsDad);
  GameConfig::BattleAsDad = false;

  // Both objects derive their folder from the test name and process id, so this constructor
  // empties the first run's folder; checks on those files belong above. An unknown song also
  // cancels the requested scene.
  StartupRun unknown;
  unknown.options.scene = "BattleScene";
  unknown.options.song = "no such song";
  ASSERT_TRUE(unknown.Run("SelectMod"));
  EXPECT_TRUE(unknown.Logged("start-up: \"no such song\" is not a song of the switched-on mods; opening SelectMod"));
}

// The same document from local HTTP servers (tests/unit/engine/net/test_servers.py): served, an error
// status, a server that never answers, an endless body, a port that refuses.
class StartupOverHttp : public ::testing::Test {
 protected:
  // Runs once for the whole class, so its tests share one server. mkdtemp fills in the XXXXXX in
  // place and needs a writable buffer. The CRLF endings of switch.txt must still yield two
  // switches, while the upper-case TRUE in page.html must yield none.
  static void SetUpTestSuite() {
    std::string pattern = (std::filesystem::temp_directory_path() / "beatbout-startup-http-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    served = pattern;
    std::ofstream(served / "switch.txt") << "Mod_Galaxy: true\r\nMod_Alphabet: false\r\n";
    std::ofstream(served / "page.html") << "<html><body>Mod_Sonic: TRUE</body></html>";
    server.Start(std::filesystem::path(BEATBOUT_SOURCE_DIR) / "tests/unit/engine/net/test_servers.py",
                 {served.string()}, 3);
    staticPort = server.Port(0);
    silentPort = server.Port(1);
    faultPort = server.Port(2);
  }
  void SetUp() override { SKIP_OR_FAIL_UNLESS_STARTED(server); }
  static void TearDownTestSuite() {
    server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(served, ec);
  }
  static std::string Url(int port, const char* path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

  static inline std::filesystem::path served;
  static inline testsupport::PythonServer server;
  static inline int staticPort = 0, silentPort = 0, faultPort = 0;
};

// A page without usable switches still counts as an answer and leaves the built-ins on. An error
// status, silence beyond the timeout or a body over the size limit counts as no document and gives
// the fallback.
TEST_F(StartupOverHttp, ServedMissingErrorStatusAndHungDocuments) {
  struct Case {
    std::string url;
    Mods mods;
    std::string line;  // the log line's end after the address
  };
  const Case cases[] = {
      {Url(staticPort, "/switch.txt"), {"Door", "BanBan", "Galaxy"}, ": 2 switch(es), 3 mod(s) on"},
      {Url(staticPort, "/page.html"), kBuiltIn, ": 0 switch(es), 3 mod(s) on"},
      {Url(staticPort, "/missing.txt"), FallbackMods(), " cannot be fetched (HTTP 404); using the built-in mod list"},
      {Url(faultPort, "/500"), FallbackMods(), " cannot be fetched (HTTP 500); using the built-in mod list"},
      {Url(silentPort, "/switch.txt"), FallbackMods(), ": no answer within 0.5 s; using the built-in mod list"},
      {Url(faultPort, "/endless"), FallbackMods(),
       " cannot be fetched (body larger than 65536 bytes); using the built-in mod list"},
  };
  for (const Case& c : cases) {
    StartupRun run;
    // Shortens the wait for the silent server; the expected log line quotes this value, so the two
    // must change together.
    run.Write("settings/startup.json", R"({"switchTimeoutSec": 0.5})");
    run.options.switchUrl = c.url;
    ASSERT_TRUE(run.Run()) << c.url;
    EXPECT_EQ(GameConfig::listMod, c.mods) << c.url;
    EXPECT_TRUE(run.Logged("mod-switch document " + c.url + c.line)) << ::testing::PrintToString(run.Lines());
  }
}

// The server is running and its document would give Door, BanBan and Galaxy, so getting the
// fallback shows that the document was not used.
TEST_F(StartupOverHttp, OfflineFailsAtOnceAndTakesTheFallback) {
  StartupRun run;
  run.options.switchUrl = Url(staticPort, "/switch.txt");
  engine::net::Http().SetOffline(true);
  ASSERT_TRUE(run.Run());
  engine::net::Http().SetOffline(false);
  EXPECT_EQ(GameConfig::listMod, FallbackMods());
}

}  // namespace
