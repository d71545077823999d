// The audio settings: the two channels, the switches reaching every source of a screen (effects and
// music, made before or after a change, cloned, two on one node), the record written at once, and
// the clip catalogue.
#include "engine/audio/Clip.h"
#include "engine/scene/Node.h"
#include "engine/sound/AudioSource.h"
#include "game/framework/Audio.h"
#include "game/framework/AudioInitiator.h"
#include "game/framework/AudioState.h"
#include "game/framework/Device.h"

#include "support/TempDir.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace fs = std::filesystem;
using engine::sound::AudioSource;
using Vask::Audio;

class AudioSwitchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new testsupport::TempDir("vaskaudio");
    Vask::Device::SetDataFolder(dir->Path());
    Vask::Device& d = Vask::Device::instance();
    d.passwordHash = "0123456789abcdefghij";
    d.saltKey = "saltsaltsaltsalt18";
    d.viKey = "iv-16-characters";
    d.fileType = ".vsk";
    d.encrypt = false;
    harness = new testsupport::FrameHarness;
    // The first scene's initiator sets the channels up; a second initiator goes away by itself.
    harness->Load("First", [](engine::Scene& s) {
      s.CreateRoot("AudioInitiator")->AddComponent<Vask::AudioInitiator>();
      s.CreateRoot("AudioInitiator2")->AddComponent<Vask::AudioInitiator>();
    });
  }
  static void TearDownTestSuite() {
    engine::sound::SetSourceAwakeHook({});
    delete harness;
    delete dir;
  }
  void SetUp() override {
    auto& data = Audio::Data::instance();
    data.enableMusic = data.enableSound = true;
    Audio::instance().LoadSoundState();
    Audio::instance().LoadMusicState();
  }

  // A screen with one effect source and one music source.
  struct Screen {
    AudioSource* effect = nullptr;
    AudioSource* music = nullptr;
  };
  static Screen LoadScreen(const std::string& name) {
    static Screen screen;
    harness->Load(name, [](engine::Scene& s) {
      screen.effect = s.CreateRoot("Click")->AddComponent<AudioSource>();
      screen.music = s.CreateRoot("Inst")->AddComponent<AudioSource>(Audio::kMusicOutput);
    });
    harness->Frame();  // Start
    return screen;
  }
  static std::string StoredRecord() { return testsupport::ReadAll(dir->Path() / "(Vask.Audio.Data).vsk"); }

  static inline testsupport::TempDir* dir = nullptr;
  static inline testsupport::FrameHarness* harness = nullptr;
};

TEST_F(AudioSwitchTest, ChannelsAreMadeOnceAndKeptAcrossScreens) {
  ASSERT_NE(Audio::soundEffect, nullptr);
  ASSERT_NE(Audio::backgroundMusic, nullptr);
  EXPECT_EQ(Audio::soundEffect->node().Name(), "SOUND EFFECT");
  EXPECT_EQ(Audio::backgroundMusic->node().Name(), "BACKGROUND MUSIC");
  EXPECT_EQ(Audio::backgroundMusic->output, Audio::kMusicOutput);
  EXPECT_EQ(Audio::soundEffect->node().GetScene(), &engine::SceneManager::Instance().Persistent());
  int initiators = 0;
  for (auto& root : engine::SceneManager::Instance().Persistent().Roots())
    initiators += root->GetComponent<Vask::AudioInitiator>() != nullptr;
  EXPECT_EQ(initiators, 1);
  LoadScreen("Other");
  EXPECT_EQ(Audio::soundEffect->node().Name(), "SOUND EFFECT");
}

TEST_F(AudioSwitchTest, EachSwitchMutesItsOwnSourcesOnEveryScreenAndIsStoredAtOnce) {
  Screen a = LoadScreen("A");
  ASSERT_NE(a.effect->node().GetComponent<Vask::AudioState>(), nullptr);
  ASSERT_NE(a.music->node().GetComponent<Vask::MusicState>(), nullptr);
  EXPECT_EQ(a.music->node().GetComponent<Vask::AudioState>(), nullptr);

  Audio::instance().ToggleMusic();
  EXPECT_TRUE(a.music->Mute());
  EXPECT_TRUE(Audio::backgroundMusic->Mute());
  EXPECT_FALSE(a.effect->Mute());
  EXPECT_FALSE(Audio::soundEffect->Mute());
  EXPECT_EQ(StoredRecord(), R"({"enableMusic":false,"enableSound":true})") << "written without waiting for a quit";

  // The next screen's sources are silent from the start while music is off.
  Screen b = LoadScreen("B");
  EXPECT_TRUE(b.music->Mute());
  EXPECT_FALSE(b.effect->Mute());

  Audio::instance().ChangeSound(false);
  EXPECT_TRUE(b.effect->Mute());
  EXPECT_TRUE(Audio::soundEffect->Mute());
  Screen c = LoadScreen("C");
  EXPECT_TRUE(c.effect->Mute()) << "a source enabled while the sound is off starts muted";
  EXPECT_EQ(StoredRecord(), R"({"enableMusic":false,"enableSound":false})");

  Audio::instance().ToggleMusic();
  Audio::instance().ToggleSound();
  EXPECT_FALSE(c.music->Mute());
  EXPECT_FALSE(c.effect->Mute());
}

TEST_F(AudioSwitchTest, SourcesMadeLaterClonedOrSharingANodeGetTheirOwnSwitch) {
  Screen s = LoadScreen("D");
  Audio::instance().ChangeMusic(false);
  // Two sources on one node, added while it is active (a popup built on the fly).
  engine::Node& holder = s.effect->node();
  auto* tick = holder.AddComponent<AudioSource>();
  auto* tune = holder.AddComponent<AudioSource>(Audio::kMusicOutput);
  EXPECT_FALSE(tick->Mute());
  EXPECT_TRUE(tune->Mute());
  EXPECT_FALSE(s.effect->Mute());
  int audioStates = 0;
  for (const auto& c : holder.Components()) audioStates += dynamic_cast<Vask::AudioState*>(c.get()) != nullptr;
  EXPECT_EQ(audioStates, 2);

  // A clone carries the group and gets a switch of its own.
  auto copy = s.music->node().Clone();
  auto* copied = copy->GetComponent<AudioSource>();
  engine::Node* added = s.music->node().GetScene()->AddRoot(std::move(copy));
  ASSERT_NE(added->GetComponent<Vask::MusicState>(), nullptr);
  EXPECT_EQ(added->GetComponent<Vask::MusicState>()->src, copied);
  EXPECT_TRUE(copied->Mute());
  Audio::instance().ChangeMusic(true);
  EXPECT_FALSE(copied->Mute());
  EXPECT_FALSE(tune->Mute());

  // A disabled switch stops following; enabled again, it takes the stored state.
  auto* state = added->GetComponent<Vask::MusicState>();
  state->SetEnabled(false);
  Audio::instance().ChangeMusic(false);
  EXPECT_FALSE(copied->Mute());
  state->SetEnabled(true);
  EXPECT_TRUE(copied->Mute());
}

TEST_F(AudioSwitchTest, MusicStateLoadsTheStoredSwitchWhenItsScreenStarts) {
  // A switch placed by hand; its screen's start loads the stored state into the channel and tells
  // every listener.
  Audio::backgroundMusic->SetMute(true);
  int heard = 0;
  struct Listener {
    int* n;
    void On(bool) { ++*n; }
  } listener{&heard};
  Audio::onMusicStateChanged.AddListener(&listener, &Listener::On);
  harness->Load("E", [](engine::Scene& s) {
    auto* src = s.CreateRoot("Hand")->AddComponent<AudioSource>();
    src->node().AddComponent<Vask::MusicState>();
  });
  Audio::onMusicStateChanged.RemoveListener(&listener, &Listener::On);
  EXPECT_GE(heard, 1);
  EXPECT_FALSE(Audio::backgroundMusic->Mute());
}

TEST_F(AudioSwitchTest, PlayFindsTheCatalogueEntryByTheKeysName) {
  auto clip = engine::audio::Clip::FromSamples("beep", 48000, std::vector<float>(2 * 4800, 0.25f));
  Audio::instance().audioList = {{"odd_friend", clip}};
  auto& mixer = engine::sound::System().GetMixer();
  const int before = mixer.PlayingVoices();
  Audio::Play(Vask::AudioList::friends_to_your_end, 1);  // no entry
  EXPECT_EQ(mixer.PlayingVoices(), before);
  Audio::Play(Vask::AudioList::odd_friend, 0.5f);
  EXPECT_EQ(mixer.PlayingVoices(), before + 1);
  EXPECT_EQ(Vask::AudioListName(Vask::AudioList::Rainbow3D_Rainbow_right), "Rainbow3D_Rainbow_right");
  EXPECT_EQ(static_cast<int>(Vask::AudioList::Rainbow3D_Rainbow_right), 59);
  EXPECT_EQ(static_cast<int>(Vask::AudioList::odd_friend_bg), 65);
  Audio::instance().audioList.clear();
  Audio::soundEffect->Stop();
}

}  // namespace
