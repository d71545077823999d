// The stage characters and the playground host on the real scene: copies, draw orders, the scale
// rule, colour effects, templates reused from the selection scene, songs without background music,
// and background changes.
#include "unit/game/playground/PlaygroundHarness.h"

#include "engine/render/Material.h"
#include "game/content/CharacterLoader.h"
#include "game/content/CharacterTemplate.h"
#include "game/framework/GameSignals.h"
#include "game/playground/PlaygroundNames.h"

#include <gtest/gtest.h>

namespace {

using namespace playgroundnames;
using engine::ui::SpriteRenderer;
using Pelm::BoolPrefs;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;

// Answers null unless the slot holds exactly one child, so a missing or doubled copy fails the
// caller's assertion instead of passing unnoticed.
SpriteRenderer* SpriteIn(engine::Node* slot) {
  return slot && slot->ChildCount() == 1 ? slot->Child(0)->GetComponent<SpriteRenderer>() : nullptr;
}

TEST(Stage, FiveCopiesOfEachCharacterInTheirSlotsWithTheDrawOrders) {
  PlaygroundHarness h;
  h.Open();
  CharController& stage = h.Stage();
  // These sizes are asserted, not just expected, because the loop below indexes the lists.
  ASSERT_EQ(stage.listDadAnim.size(), 5u);
  ASSERT_EQ(stage.listBFAnim.size(), 5u);
  // The same orders the layout rules give, now read from the real sprites. In each slot the bf
  // lies one order below the dad.
  const int dadOrder[] = {5, 6, 2, 3, 4};
  const int bfOrder[] = {4, 5, 1, 2, 3};
  for (int slot = 0; slot < 5; ++slot) {
    // The first argument of Slot picks the character: false for the dad, true for the bf.
    SpriteRenderer* dad = SpriteIn(stage.Slot(false, slot));
    SpriteRenderer* bf = SpriteIn(stage.Slot(true, slot));
    ASSERT_TRUE(dad && bf) << slot;
    EXPECT_EQ(dad->sortingOrder, dadOrder[slot]) << slot;
    EXPECT_EQ(bf->sortingOrder, bfOrder[slot]) << slot;
    // A copy's position in the list is its slot number; other tests index the list relying on
    // this.
    EXPECT_EQ(&stage.listDadAnim[static_cast<size_t>(slot)]->node(), stage.Slot(false, slot)->Child(0));
  }
  EXPECT_EQ(stage.Slot(false, 4)->Parent(), stage.listDadHolder[2]) << "slot 4 is holder 2's only child";
  EXPECT_EQ(stage.Slot(true, 3)->Parent(), stage.listBFHolder[1]);
  EXPECT_NE(GameConfig::CurrentTestData.dadObject.get(), &stage.listDadAnim[0]->node()) << "copied, not moved";
  // The template itself has no parent, so it stays outside the scene while its copies are shown.
  EXPECT_EQ(GameConfig::CurrentTestData.dadObject->Parent(), nullptr);
}

TEST(Stage, OneCopyAtItsOwnScaleMoreAtSevenTenthsTheChoicesSurviveTheSwap) {
  PlaygroundHarness h;
  // Both choices are stored under the song's name before Open, because the stage takes them up
  // while it is being set up.
  PelmPlayerPrefs::SetInt(IntPrefs::CHAR_NUMBER, 3, "demise");
  PelmPlayerPrefs::SetInt(IntPrefs::CHAR_EFFECT, 2, "demise");
  h.Open();
  CharController& stage = h.Stage();
  EXPECT_EQ(stage.VisibleCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(stage.listDadAnim[static_cast<size_t>(i)]->node().localScale.x, 0.7f);
  EXPECT_FALSE(stage.Slot(false, 3)->ActiveSelf());

  // SwapChar takes no argument and follows TurnOnBf, so the flag has to be set before each call.
  GameConfig::TurnOnBf = true;
  stage.SwapChar();
  EXPECT_EQ(stage.VisibleCount(), 3) << "the bf stands three times too";
  // The dad's slots are all off after the swap, so the three visible copies counted above can only
  // be the bf's.
  for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(stage.Slot(false, slot)->ActiveSelf());
  GameConfig::TurnOnBf = false;
  stage.SwapChar();
  EXPECT_EQ(stage.VisibleCount(), 3);
  // Both lists are compared with the same material object, so the stored effect must have survived
  // two swaps on the shown and the hidden character alike.
  const auto& effect = stage.listMaterials[2];
  for (auto* list : {&stage.listDadAnim, &stage.listBFAnim})
    for (AnimCharacter* copy : *list) EXPECT_EQ(copy->node().GetComponent<SpriteRenderer>()->material, effect);

  // Going from three copies back to one must undo the 0.7 factor, not apply another one on top of
  // it.
  stage.OnChangeCharNumber(1);
  EXPECT_EQ(stage.VisibleCount(), 1);
  EXPECT_FLOAT_EQ(stage.listDadAnim[0]->node().localScale.x, 1.f) << "exactly the template's scale";
  // Zero is a valid choice that hides everybody, while 9 is cut to the number of slots.
  stage.OnChangeCharNumber(0);
  EXPECT_EQ(stage.VisibleCount(), 0);
  stage.OnChangeCharNumber(9);
  EXPECT_EQ(stage.VisibleCount(), 5) << "five slots at most";
}

TEST(Stage, ColourEffectsAreCharacterMaterialsOnBothCharactersIncludingTheHiddenOne) {
  PlaygroundHarness h;
  h.Open();
  CharController& stage = h.Stage();
  ASSERT_GE(stage.listMaterials.size(), 5u);
  EXPECT_EQ(stage.listMaterials[0]->Name(), "Normal");
  for (const auto& m : stage.listMaterials) EXPECT_EQ(m->GetShader().name, "character") << m->Name();
  // The fallback of -1 makes a material without this property fail, where a fallback of 0 would
  // pass as grey.
  EXPECT_EQ(stage.listMaterials[1]->GetFloat("_HsvSaturation", -1), 0.f) << "Grey";
  stage.OnChangeCharEffect(3);
  // The bf copies are checked because they must already carry the effect when a swap brings them
  // out.
  for (AnimCharacter* copy : stage.listBFAnim)
    EXPECT_EQ(copy->node().GetComponent<SpriteRenderer>()->material, stage.listMaterials[3]);
  stage.OnChangeCharEffect(99);  // a stored index the scene no longer has: effect 0
  EXPECT_EQ(stage.listDadAnim[0]->node().GetComponent<SpriteRenderer>()->material, stage.listMaterials[0]);
}

// The controller is built on its own and never set up, so its lists are empty. Its listAnim must
// still point at its own dad list and not be null.
TEST(Stage, PlayingOnAStageWithoutCopiesDoesNothing) {
  PlaygroundHarness h;
  CharController empty;
  empty.PlayAnim("2", false);
  EXPECT_EQ(empty.VisibleCount(), 0);
  EXPECT_EQ(empty.listAnim, &empty.listDadAnim);
}

TEST(Host, TemplatesTheSelectionSceneLoadedAreReused) {
  PlaygroundHarness h;
  auto& resources = engine::assets::Resources::Instance();
  // These are the characters the opened song needs, which is the condition for reusing a template.
  auto dad = BuildCharacterTemplate("Rush", resources.LoadCharacter("Prefabs/Characters/Rush"));
  auto bf = BuildCharacterTemplate("BF", resources.LoadCharacter("Prefabs/Characters/BF"));
  GameConfig::CurrentTestData.dadObject = dad;
  GameConfig::CurrentTestData.bfObject = bf;
  h.Open();
  // Comparing the pointers shows that the same objects were kept; an equal but newly built
  // template would fail.
  EXPECT_EQ(GameConfig::CurrentTestData.dadObject, dad);
  EXPECT_EQ(GameConfig::CurrentTestData.bfObject, bf);
  EXPECT_TRUE(CharacterLoader::Instance()->listCache.empty()) << "no character was loaded again";
  EXPECT_EQ(h.Stage().listDadAnim.size(), 5u);
  // The loading flags must all be set even though the character load was skipped, or the host
  // would not count as ready.
  EXPECT_TRUE(h.Host().charLoaded && h.Host().audioLoaded && h.Host().dataLoaded && h.Host().loadSucess);
}

// A template that is present is not enough for reuse: it must be the right character. Here a BF
// stands where the song needs Rush, so a new one has to be built.
TEST(Host, ATemplateOfAnotherCharacterIsReplaced) {
  PlaygroundHarness h;
  auto& resources = engine::assets::Resources::Instance();
  auto other = BuildCharacterTemplate("BF", resources.LoadCharacter("Prefabs/Characters/BF"));
  GameConfig::CurrentTestData.dadObject = other;  // the last song's opponent
  h.Open();
  ASSERT_TRUE(GameConfig::CurrentTestData.dadObject);
  EXPECT_EQ(GameConfig::CurrentTestData.dadObject->Name(), "Rush");
}

TEST(Host, ASongWithoutBackgroundMusicStartsWithItUnlockedInBothTabs) {
  PlaygroundHarness h;
  ModsConfig::AddMod("Original");
  GameConfig::SelectingSongId = {2, 0};
  // Guards the setup: if the chosen id named another song, the checks below would test the wrong
  // keys.
  ASSERT_EQ(GameConfig::GetCurrentSong(), "tutorial");
  h.Open(0.1);
  // The last argument is the value for a missing entry. As it is false, a true answer means that
  // opening the scene really stored the unlock.
  EXPECT_TRUE(PelmPlayerPrefs::GetBool(BoolPrefs::UNLOCK_BGM_TEST1, "tutorial", false));
  EXPECT_TRUE(PelmPlayerPrefs::GetBool(BoolPrefs::UNLOCK_BGM_TEST2, "tutorial", false));
  // The unlock is kept per song, so another song must not gain it.
  EXPECT_FALSE(PelmPlayerPrefs::GetBool(BoolPrefs::UNLOCK_BGM_TEST1, "demise", false));
}

TEST(Host, ABackgroundChangeReplacesOnlyTheFirstHolder) {
  PlaygroundHarness h;
  h.Open();
  engine::Node* holder1 = h.Host().bgHolder1;
  engine::Node* holder2 = h.Host().bgHolder2;
  ASSERT_EQ(holder1->ChildCount(), 1u);
  ASSERT_EQ(holder2->ChildCount(), 1u);
  engine::Node* before1 = holder1->Child(0);
  engine::Node* before2 = holder2->Child(0);
  // The signal carries no value, so the new background has to be stored before it is sent.
  PelmPlayerPrefs::SetInt(IntPrefs::BACKGROUND, 1);
  Signals::Get<OnChangeSkinSignal>().Dispatch();
  h.Frame();
  ASSERT_EQ(holder1->ChildCount(), 1u);
  // The old child may be gone by now, so before1 is only compared as an address and must not be
  // dereferenced.
  EXPECT_NE(holder1->Child(0), before1);
  EXPECT_EQ(holder2->Child(0), before2);
}

TEST(Host, AFailedLoadShowsTheLoadErrorAndSetsNothingUp) {
  PlaygroundHarness h;
  // The song's data file is removed after the harness is built and before Open, so that the load
  // is what fails.
  std::filesystem::remove(engine::assets::Resources::Instance().Root() / "Prefabs/Data/demise.json");
  // Capturing has to start before Open, or the error line would be missed. It is expected exactly
  // once.
  h.frames.CaptureLog();
  h.Open();
  EXPECT_FALSE(h.Host().loadSucess);
  EXPECT_EQ(h.frames.Count("Load resource error"), 1);
  EXPECT_TRUE(h.Shown("PopupLoadDataError"));
  EXPECT_EQ(h.Text("TextLoadingError").text, "Error. Please try again");
  EXPECT_TRUE(h.Stage().listDadAnim.empty()) << "nothing was set up";
}

}  // namespace
