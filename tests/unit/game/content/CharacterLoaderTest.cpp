#include "unit/game/content/LoaderHarness.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Drawables.h"

#include <optional>

namespace content_test {
namespace {

struct Answer {
  bool ok = false;
  CharacterList templates;
  int calls = 0;
};

class ContentCharacters : public LoaderTest {
 protected:
  // Starts a load whose answer lands in `answer`.
  void Load(const std::vector<std::string>& names, Answer& answer) {
    characters_->LoadListCharacter(names, [&answer](bool ok, const CharacterList& templates) {
      answer.ok = ok;
      answer.templates = templates;
      ++answer.calls;
    });
  }
  std::vector<std::string> Names(const CharacterList& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t->Name());
    return out;
  }
};

TEST_F(ContentCharacters, BuiltInCharactersLoadWithoutTheCatalog) {
  Answer answer;
  Load({"F", "Rush", "F", ""}, answer);
  ASSERT_TRUE(RunUntil([&] { return answer.calls > 0; }));
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(Names(answer.templates), (std::vector<std::string>{"F", "Rush"}));
  // No catalog operation ran: the first one would have read the pack's index.
  EXPECT_EQ(engine::assets::Catalog().Index(), nullptr);

  // A template is ready to instantiate: scaled, showing its idle frame, and its copies animate alike.
  const auto& f = answer.templates[0];
  EXPECT_FLOAT_EQ(f->localScale.x, 0.5f);
  auto* animator = f->GetComponent<engine::anim::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->CurrentState(), "idle");
  ASSERT_NE(f->GetComponent<engine::ui::SpriteRenderer>()->sprite, nullptr);
  auto copy = f->Clone();
  EXPECT_EQ(copy->GetComponent<engine::anim::Animator>()->set, animator->set);
  EXPECT_NE(copy->GetComponent<engine::ui::SpriteRenderer>()->sprite, nullptr);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(ContentCharacters, RemoteCharacterIsInTheCacheTwice) {
  Answer answer;
  Load({"Sonic"}, answer);
  ASSERT_TRUE(RunUntil([&] { return answer.calls > 0; }));
  ASSERT_TRUE(answer.ok);
  ASSERT_EQ(Names(answer.templates), (std::vector<std::string>{"Sonic", "Sonic"}));
  EXPECT_EQ(answer.templates[0], answer.templates[1]);  // one template, decoded once
  EXPECT_EQ(FindCharacterTemplate(characters_->listCache, "Sonic"), answer.templates[0]);
  // The batch handle is kept, so the character's files stay pinned in the cache.
  EXPECT_EQ(engine::assets::Catalog().RefCount(Pack::CharacterKey("Sonic")), 1);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(ContentCharacters, RequestWithoutNamesAnswersAtOnce) {
  for (const auto& names : {std::vector<std::string>{}, std::vector<std::string>{"", ""}}) {
    Answer answer;
    Load(names, answer);
    EXPECT_EQ(answer.calls, 1) << "answered inside the call";
    EXPECT_TRUE(answer.ok);
    EXPECT_TRUE(answer.templates.empty());
  }
}

// Loads that fail: each answers (false, none) exactly once, after every part of it has finished.
TEST_F(ContentCharacters, FailuresAnswerFalseOnceEverythingEnded) {
  struct Case {
    std::vector<std::string> names;
    std::optional<std::string> line;  // the loader's own error line, when it writes one
  };
  const Case cases[] = {
      {{"BanBan"}, "load from local fail character: BanBan"},  // listed as built in, not shipped
      {{"BanBan", "Sonic"}, "load from local fail character: BanBan"},
      {{"Nobody"}, std::nullopt},  // not in the catalog: the batch is incomplete
      {{"Sonic", "Nobody"}, std::nullopt},
      {{"Broken"}, std::nullopt},  // loads, but its description is not one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.back());
    Answer answer;
    Load(c.names, answer);
    ASSERT_TRUE(RunUntil([&] { return answer.calls > 0; }));
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.templates.empty());
    EXPECT_EQ(characters_->LoadCount, 0);
    Settle(10);
    EXPECT_EQ(answer.calls, 1);
    if (c.line) { EXPECT_TRUE(HasLine(*c.line)); }
  }
  EXPECT_TRUE(analytics_->Events().empty());
}

TEST_F(ContentCharacters, NewLoadReplacesTheOneInFlight) {
  Answer first, second;
  Load({"Sonic", "BF"}, first);
  Load({"F"}, second);
  ASSERT_TRUE(RunUntil([&] { return second.calls > 0; }));
  // Let the first batch finish in the catalog: its templates must not reach the new cache.
  Settle(60);
  EXPECT_EQ(first.calls, 0);
  EXPECT_TRUE(second.ok);
  EXPECT_EQ(Names(characters_->listCache), (std::vector<std::string>{"F"}));
}

TEST_F(ContentCharacters, LoadersSurviveSceneChanges) {
  auto& scenes = engine::SceneManager::Instance();
  scenes.Register("Other", [](engine::Scene& s) { s.CreateRoot("Thing"); });
  scenes.LoadScene("Other");
  Frame();
  EXPECT_EQ(CharacterLoader::Instance(), characters_);
  Answer answer;
  Load({"BF"}, answer);
  ASSERT_TRUE(RunUntil([&] { return answer.calls > 0; }));
  EXPECT_TRUE(answer.ok);
}

}  // namespace
}  // namespace content_test
