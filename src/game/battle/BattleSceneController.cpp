#include "game/battle/BattleSceneController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/battle/AnimCharacter.h"
#include "game/battle/CharacterMaterial.h"
#include "game/battle/LaneController.h"
#include "game/battle/NoteGeometry.h"
#include "game/battle/NoteSkins.h"
#include "game/battle/NoteSpawnController.h"
#include "game/battle/BattleResult.h"
#include "game/battle/WinCanvas.h"
#include "game/charts/SongReader.h"
#include "game/content/CharacterLoader.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "game/core/BestRecords.h"
#include "game/core/GameConfig.h"
#include "game/core/TimingSettings.h"
#include "game/battle/TimingLog.h"
#include "game/battle/LaneInput.h"
#include "game/core/GameUtils.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/core/PlayerSettings.h"
#include "game/core/SceneLoader.h"
#include "game/framework/GameSignals.h"
#include "game/selection/PopupManager.h"
#include "game/settings/SettingsPanel.h"

#include <algorithm>

namespace {

using engine::services::ProgressionStatus;

constexpr const char* kThisScene = "BattleScene";
constexpr float kPlayerMarkHeight = 3.8f;  // world units above the player's feet
constexpr float kWorldUnitPx = 100;  // canvas units per world unit (stage pictures are 100 px a unit)

bool IsSideCharacterKey(const std::string& key) {
  return key == "gf" || key == "gf_bside" || key == "gf_neo" || key == "GF_assets_b3";
}

void OpenScene(const std::string& name) {
  if (SceneLoader::instance) SceneLoader::instance->LoadScene(name, true);
  else engine::log::Error("battle: no scene loader to open {}", name);
}

void HideLoadingScreen() {
  if (SceneLoader::instance) SceneLoader::instance->UnLoad();
}

// The background template: its layers as world sprites under `holder`, the design rectangle centred
// on the holder at one world unit per 100 design pixels.
void BuildBackground(engine::Node* holder, const engine::assets::StageTemplate& stage) {
  for (const auto& layer : stage.layers) {
    engine::Node* n = holder->AddChild(engine::Node::Create(layer.name));
    auto* r = n->AddComponent<engine::ui::SpriteRenderer>();
    r->sprite = layer.sprite;
    r->color = layer.color;
    r->sortingOrder = layer.sortingOrder;
    const engine::Vec2 centre = layer.position + layer.size * 0.5f;
    n->localPosition = {(centre.x - stage.size.x * 0.5f) / kWorldUnitPx, (stage.size.y * 0.5f - centre.y) / kWorldUnitPx, 0};
    if (layer.sprite) {
      const engine::Vec2 px = layer.sprite->FrameSize();
      if (px.x > 0 && px.y > 0) n->localScale = {layer.size.x / px.x, layer.size.y / px.y, 1};
    }
  }
}

}  // namespace

// --- creation ---------------------------------------------------------------------------------------

void BattleSceneController::Awake() {
  battleAsDad = GameConfig::BattleAsDad;
  songName = GameConfig::ParseSongname(GameConfig::GetCurrentSong());
  GameUtils::LogBattle(ProgressionStatus::Start, "");
  GameConfig::BattlePause = false;
  noteIdx = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::NOTE, 0);
  effectIdx = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::EFFECT, 0);
  SetTouches(false);
  dadNoteIdx = 0;
  time = 0;
  startGame = false;
  dadIdx = bfIdx = gfIdx = 0;
  const battle::ScreenMetrics m = lanes && lanes->noteSpawnController ? lanes->noteSpawnController->metrics
                                                                       : battle::ScreenMetrics::ForWindow();
  timeStartMusic = battle::LeadInMs(m) / 1000.f;
  if (lanes) {
    lanes->tally = battle::BattleScore{};
    lanes->battleAsDad = battleAsDad;
    lanes->clock = &clock;
    if (lanes->noteSpawnController) lanes->noteSpawnController->clock = &clock;
  }
  clock.FollowSource(voice);
  // The player's calibrated offsets: judging and notes follow the sound as heard, notes are drawn
  // ahead of the display's delay.
  const timing::Offsets offsets = timing::LoadOffsets();
  clock.audioOffsetMs = offsets.audioMs;
  if (lanes && lanes->noteSpawnController) lanes->noteSpawnController->visualOffsetMs = offsets.visualMs;
  if (lanes) {
    auto previous = std::move(lanes->onJudged);
    lanes->onJudged = [this, previous](const battle::Judgement& j) {
      if (!j.hold && j.type != EatType::MISS) hitOffsets.Add(j.offsetMs);
      ShowJudgement(j);
      if (previous) previous(j);
    };
  }
  if (lanes && battle::TimingLogEnabled()) {
    lanes->onPress = [this](const battle::LaneEvent& e, double atMs, const battle::Judgement* hit) {
      if (!voice || !clock.MusicStarted()) return;
      battle::TimingLogLine line;
      line.stamp = e.time;
      line.lane = e.lane;
      line.heardMs = clock.SpawnMsOfTrack(voice->HeardTimeAt(e.time));
      line.judgedMs = atMs;
      if (hit) {
        line.judged = true;
        line.type = NameOf(hit->type).data();
        line.offsetMs = hit->offsetMs;
      }
      battle::WriteTimingLog(line);
    };
  }

  // Background by the equipped stage.
  if (bgHolder) {
    const std::string path = "Background/GameplayWeek" + std::to_string(Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::BACKGROUND, 0));
    if (auto stage = engine::assets::Resources::Instance().LoadStage(path)) BuildBackground(bgHolder, *stage);
    else engine::log::Error("battle: no background {}", path);
  }
  if (songText) songText->text = GameConfig::GetCurrentSong();
  showCombo = PlayerSettings::Current().showCombo;
  HidePlayMarks();
  UpdateTimerBar();
}

void BattleSceneController::HidePlayMarks() {
  timingMarkLeft_ = 0;
  if (comboText) comboText->node().SetActive(false);
  if (timingMark) timingMark->node().SetActive(false);
}

void BattleSceneController::ShowJudgement(const battle::Judgement& j) {
  combo.Take(j);
  if (!showCombo || won || lost) return;
  if (comboText) {
    comboText->node().SetActive(combo.combo > 0);
    comboText->text = std::to_string(combo.combo);
  }
  if (timingMark && !j.hold && j.type != EatType::MISS) {
    const long ms = std::lround(j.offsetMs);
    timingMark->text = ms < 0 ? fmt::format("<color=#5cc8ff>EARLY {} ms</color>", ms)
                              : fmt::format("<color=#ffa040>LATE +{} ms</color>", ms);
    timingMark->node().SetActive(true);
    timingMarkLeft_ = kTimingMarkSeconds;
  }
}

void BattleSceneController::OnDestroy() { *alive_ = false; }

void BattleSceneController::OnEnable() {
  Signals::Get<SwapBfCharSignal>().AddListener(this, &BattleSceneController::OnSwapBfChar);
  Signals::Get<SwapGfCharSignal>().AddListener(this, &BattleSceneController::OnSwapGfChar);
}

void BattleSceneController::OnDisable() {
  Signals::Get<SwapBfCharSignal>().RemoveListener(this, &BattleSceneController::OnSwapBfChar);
  Signals::Get<SwapGfCharSignal>().RemoveListener(this, &BattleSceneController::OnSwapGfChar);
}

// --- loading chain ----------------------------------------------------------------------------------

void BattleSceneController::Start() {
  if (!loadOnStart) return;
  auto alive = alive_;
  CharacterLoader* characters = CharacterLoader::Instance();
  if (!characters || !SongDataLoader::Instance() || !SongLoader::Instance()) {
    engine::log::Error("battle: the content loaders are missing");
    LoadFailed();
    return;
  }
  characters->PreLoadData(listCharacterInBattle, songName, [this, alive](bool ok) {
    if (!*alive) return;
    if (!ok) return LoadFailed();
    SongDataLoader::Instance()->LoadSongData(songName, [this, alive](bool ok, std::string text) {
      if (!*alive) return;
      if (!ok || !TakeChart(text)) return LoadFailed();
      listCharacterInBattle = CharactersToLoad();
      SongLoader::Instance()->LoadSong(songName, [this, alive](bool ok) {
        if (!*alive) return;
        if (!ok) return LoadFailed();
        AudioLoaded();
      });
    });
  });
}

bool BattleSceneController::TakeChart(const std::string& text) {
  BattleChartInput input{songName, GameConfig::GetCurrentDad(), GameConfig::listCharToSwap};
  auto parsed = SongReader::ParseSongDataForBattle(text, input);
  if (!parsed) {
    engine::log::Error("battle: the chart of {} does not read: {}", songName, parsed.error);
    return false;
  }
  song = std::move(*parsed.value);
  time = startTimeWithCurChar = timeStartSong = 0;
  if (!song.dadNotes.empty() && !song.dadNotes.front().charToSwap.empty()) {
    startTimeWithCurChar = time = song.dadNotes.front().time;
    timeStartSong = song.dadNotes.front().time / 1000.f;
  }
  currentTimeSong = timeStartSong;
  if (battleAsDad) std::swap(song.dadNotes, song.bfNotes);
  return true;
}

std::vector<std::string> BattleSceneController::CharactersToLoad() const {
  std::vector<std::string> out;
  const std::string& oppKey = battleAsDad ? GameConfig::GetCurrentBf() : GameConfig::GetCurrentDad();
  const std::string& playerKey = battleAsDad ? GameConfig::GetCurrentDad() : GameConfig::GetCurrentBf();
  const auto& data = GameConfig::CurrentTestData;
  if (!(data.dadObject && data.dadObject->Name() == oppKey)) CharacterLoader::AddCharacterToDownload(out, oppKey);
  if (!(data.bfObject && data.bfObject->Name() == playerKey)) CharacterLoader::AddCharacterToDownload(out, playerKey);
  CharacterLoader::AddCharacterToDownload(out, GameConfig::GetCurrentGf());
  for (const Note& n : song.bfNotes) CharacterLoader::AddCharacterToDownload(out, n.charToSwap);
  for (const Note& n : song.dadNotes) CharacterLoader::AddCharacterToDownload(out, n.charToSwap);
  return out;
}

void BattleSceneController::AudioLoaded() {
  const auto& data = GameConfig::CurrentTestData;
  if (voice) {
    voice->SetClip(data.voiceClip);
    voice->SetTime(timeStartSong);
  }
  if (inst) {
    inst->SetClip(data.instClip);
    inst->SetTime(timeStartSong);
  }
  // Without a vocal track (a missing built-in file is not a failure) the instrumental sets the end.
  const auto& lengthClip = data.voiceClip ? data.voiceClip : data.instClip;
  timeEndSong = lengthClip ? static_cast<float>(lengthClip->LengthSeconds()) - 0.5f : 0.f;
  if (song.timeFinishSong > 0) timeEndSong = song.timeFinishSong;
  if (!lengthClip && song.timeFinishSong <= 0) {
    engine::log::Error("battle: {} has no audio; the battle ends after its last note", songName);
    float last = 0;
    for (const auto* list : {&song.bfNotes, &song.dadNotes})
      for (const Note& n : *list) last = std::max(last, (n.time + n.length) / 1000.f);
    timeEndSong = last + 1.f;
  }

  auto alive = alive_;
  engine::Invoke(*this, 0.5, [this, alive] {
    if (!*alive) return;
    if (listCharacterInBattle.empty()) return LoadCharacter();
    CharacterLoader::Instance()->LoadListCharacter(listCharacterInBattle, [this, alive](bool ok, const CharacterList& list) {
      if (!*alive) return;
      if (!ok) {
        PopupManager::Ensure().ShowLoadError("", nullptr);
        OpenScene("TestScene");
        return;
      }
      listTemplate = list;
      LoadCharacter();
    });
  });
}

void BattleSceneController::LoadFailed() {
  HideLoadingScreen();
  PopupManager::Ensure().ShowLoadError("", [] { OpenScene("SelectMod"); });
}

// --- characters -------------------------------------------------------------------------------------

std::shared_ptr<engine::Node> BattleSceneController::GetTemplate(const std::string& name) const {
  return FindCharacterTemplate(listTemplate, name);
}

std::shared_ptr<engine::Node> BattleSceneController::MainTemplate(const std::string& key, bool opponentSide) {
  auto& data = GameConfig::CurrentTestData;
  auto& cached = opponentSide ? data.dadObject : data.bfObject;
  if (cached && cached->Name() == key) return cached;
  auto tmpl = GetTemplate(key);
  const std::string& current = opponentSide ? GameConfig::GetCurrentDad() : GameConfig::GetCurrentBf();
  if (tmpl && key == current) cached = tmpl;
  return tmpl;
}

AnimCharacter* BattleSceneController::Place(Side side, const std::shared_ptr<engine::Node>& tmpl, const std::string& key,
                                            bool shown) {
  side.names->push_back(key);
  if (!tmpl && shown) engine::log::Error("battle: no character {}", key);
  if (!tmpl || !side.holder) {
    side.objects->push_back(nullptr);
    side.anims->push_back(nullptr);
    return nullptr;
  }
  engine::Node* obj = side.holder->AddChild(tmpl->Clone());
  obj->SetName(key);
  AnimCharacter* anim = obj->GetComponent<AnimCharacter>();
  if (!anim) anim = AnimCharacter::AddTo(*obj);
  side.objects->push_back(obj);
  side.anims->push_back(anim);
  if (CharacterMaterial* material = CharacterMaterial::Instance(); material && anim)
    anim->SetMaterial(material->m_SwagCharacter);
  if (engine::ui::SpriteRenderer* sprite = anim ? anim->m_SpriteRenderer() : nullptr; sprite && side.sortingOrder >= 0)
    sprite->sortingOrder = side.sortingOrder;
  obj->SetActive(shown);
  return anim;
}

void BattleSceneController::LoadCharacter() {
  engine::Node* bfAnchor = bfHolder;  // where the scene stands the bf character, whoever plays it
  if (battleAsDad) std::swap(dadHolder, bfHolder);
  const std::string oppKey = battleAsDad ? GameConfig::GetCurrentBf() : GameConfig::GetCurrentDad();
  const std::string playerKey = battleAsDad ? GameConfig::GetCurrentDad() : GameConfig::GetCurrentBf();
  const std::string gfKey = GameConfig::GetCurrentGf();
  const Side dadSide{&listDadName, &listDadObject, &listDadAnim, dadHolder, 1};
  const Side bfSide{&listBfName, &listBfObject, &listBfAnim, bfHolder, 2};
  const Side gfSide{&listGfName, &listGfObject, &listGfAnim, gfHolder, -1};

  // The side-character keys stand where the side character stands, behind the others.
  auto toSideAnchor = [this](engine::Node* obj, const std::string& key) {
    if (!obj || !gfHolder || !IsSideCharacterKey(key)) return;
    obj->SetParent(gfHolder);
    obj->localPosition = {0, 0, 0};
    if (auto* a = obj->GetComponent<AnimCharacter>(); a && a->m_SpriteRenderer()) a->m_SpriteRenderer()->sortingOrder = 0;
  };

  // Opponent side.
  SetIcon(dadIcon, oppKey, battleAsDad);
  Place(dadSide, MainTemplate(oppKey, true), oppKey, true);
  toSideAnchor(listDadObject.front(), oppKey);
  for (const Note& n : song.dadNotes) {
    if (n.charToSwap.empty() || n.isGfNote || IndexOf(listDadName, n.charToSwap) >= 0) continue;
    auto tmpl = GetTemplate(n.charToSwap);
    if (!tmpl) engine::log::Error("null dad {}", n.charToSwap);
    Place(dadSide, tmpl, n.charToSwap, false);
  }
  // Player side.
  SetIcon(bfIcon, playerKey, !battleAsDad);
  Place(bfSide, MainTemplate(playerKey, false), playerKey, true);
  toSideAnchor(listBfObject.front(), playerKey);
  for (const Note& n : song.bfNotes) {
    if (n.charToSwap.empty() || n.isGfNote || IndexOf(listBfName, n.charToSwap) >= 0) continue;
    auto tmpl = GetTemplate(n.charToSwap);
    if (!tmpl) engine::log::Error("battle: no character {} to swap in for the player", n.charToSwap);
    Place(bfSide, tmpl, n.charToSwap, false);
  }
  // Side character.
  if (gfKey.empty()) {
    listGfName.push_back("");
    listGfObject.push_back(nullptr);
    listGfAnim.push_back(nullptr);
  } else {
    Place(gfSide, GetTemplate(gfKey), gfKey, true);
  }
  for (const auto* list : {&song.bfNotes, &song.dadNotes})
    for (const Note& n : *list) {
      if (n.charToSwap.empty() || !n.isGfNote || IndexOf(listGfName, n.charToSwap) >= 0) continue;
      Place(gfSide, GetTemplate(n.charToSwap), n.charToSwap, false);
    }

  if (songName == "rainbow 2d vs 3d" && bfAnchor) bfAnchor->localEulerDegrees.y = 180;
  if (lanes) {
    lanes->bfCharacter = CurrentBf();
    lanes->gfCharacter = CurrentGf();
  }
  for (AnimCharacter* a : {CurrentDad(), CurrentBf(), CurrentGf()})
    if (a) a->Play("idle", false);

  HideLoadingScreen();
  countdown_ = engine::StartCoroutine(*this, AfterFirstCountdown());
}

int BattleSceneController::IndexOf(const std::vector<std::string>& names, const std::string& key) {
  auto it = std::find(names.begin(), names.end(), key);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

void BattleSceneController::ShowAt(const std::vector<engine::Node*>& objects, int idx, bool shown) {
  if (idx >= 0 && idx < static_cast<int>(objects.size()) && objects[static_cast<size_t>(idx)])
    objects[static_cast<size_t>(idx)]->SetActive(shown);
}

namespace {
AnimCharacter* At(const std::vector<AnimCharacter*>& anims, int idx) {
  return idx >= 0 && idx < static_cast<int>(anims.size()) ? anims[static_cast<size_t>(idx)] : nullptr;
}
}  // namespace

AnimCharacter* BattleSceneController::CurrentBf() const { return At(listBfAnim, bfIdx); }
AnimCharacter* BattleSceneController::CurrentDad() const { return At(listDadAnim, dadIdx); }
AnimCharacter* BattleSceneController::CurrentGf() const { return At(listGfAnim, gfIdx); }

void BattleSceneController::SetIcon(engine::ui::Image* icon, const std::string& key, bool fallbackToBf) {
  if (!icon) return;
  icon->sprite = GameUtils::LoadIcon(key, fallbackToBf);
  icon->color.a = icon->sprite ? 1.f : 0.f;
}

void BattleSceneController::OnSwapBfChar(const std::string& key) {
  const int idx = IndexOf(listBfName, key);
  if (idx < 0) {
    engine::log::Error("battle: {} was never placed on the player's side", key);
    return;
  }
  ShowAt(listBfObject, bfIdx, false);
  bfIdx = idx;
  ShowAt(listBfObject, bfIdx, true);
  SetIcon(bfIcon, key, true);
  if (lanes) lanes->bfCharacter = CurrentBf();
}

void BattleSceneController::OnSwapGfChar(const std::string& key) {
  const int idx = IndexOf(listGfName, key);
  if (idx < 0) {
    engine::log::Error("battle: {} was never placed as the side character", key);
    return;
  }
  ShowAt(listGfObject, gfIdx, false);
  gfIdx = idx;
  ShowAt(listGfObject, gfIdx, true);
  if (lanes) lanes->gfCharacter = CurrentGf();
}

// --- countdown and music ----------------------------------------------------------------------------

engine::flow::Task BattleSceneController::Countdown() {
  co_await engine::flow::Seconds(1);
  auto* player = imgStart ? imgStart->node().GetComponent<engine::sound::AudioSource>() : nullptr;
  for (int k = 3; k >= 0; --k) {
    if (player && listSoundStart[static_cast<size_t>(k)]) player->PlayOneShot(listSoundStart[static_cast<size_t>(k)]);
    if (k <= 2 && imgStart) {
      imgStart->sprite = listSpriteStart[static_cast<size_t>(k)];
      if (imgStart->sprite) imgStart->SetNativeSize();
      imgStart->color.a = imgStart->sprite ? 1.f : 0.f;
      engine::Node* n = &imgStart->node();
      n->SetActive(true);
      n->localScale = {1, 1, 1};
      engine::ui::KillTweens(n);
      engine::ui::DOScale(n, 1.7f, 0.5).OnComplete([n] { n->localScale = {0, 0, 0}; });
    }
    co_await engine::flow::Seconds(1);
  }
}

engine::flow::Task BattleSceneController::AfterFirstCountdown() {
  if (playerMark) playerMark->node().SetActive(true);
  co_await Countdown();
  if (playerMark) playerMark->node().SetActive(false);
  // The music follows the lead-in on the battle clock, which stands still while paused.
  clock.Start(startTimeWithCurChar, timeStartMusic * 1000.0);
  if (lanes && lanes->noteSpawnController) lanes->noteSpawnController->StartSpawn(song.bfNotes, startTimeWithCurChar);
}

void BattleSceneController::OnResumeClick() {
  if (pauseCanvas) pauseCanvas->SetActive(false);
  SetTouches(false);
  if (countdown_) engine::StopCoroutine(countdown_);
  countdown_ = engine::StartCoroutine(*this, ResumeSequence());
}

engine::flow::Task BattleSceneController::ResumeSequence() {
  co_await Countdown();
  GameConfig::BattlePause = false;
  SetTouches(true);
  if (musicStarted_) {
    tracksPaused_ = false;
    if (voice) voice->UnPause();
    if (inst) inst->UnPause();
  }
}

// --- frame ------------------------------------------------------------------------------------------

void BattleSceneController::Update() {
  auto& input = engine::input::Input::Instance();
  if (input.GetKeyDown("K")) {
    GameConfig::PrevBattle();
    return Reload();
  }
  if (input.GetKeyDown("L")) {
    GameConfig::NextBattle();
    return Reload();
  }
  // Desktop: Escape or Space does what a tap on the pause (or, while paused, the resume) button
  // would, so it is refused exactly when that button is hidden or not interactable.
  // The settings panel over the pause screen keeps Escape for itself; Space stays a lane key when bound.
  const bool spaceIsLane = battle::LaneOfKey("Space") >= 0;
  if (!SettingsPanel::IsOpen() && (input.GetKeyDown("Escape") || input.GetKeyDown("PadStart") ||
                                   (!spaceIsLane && input.GetKeyDown("Space"))))
    PressPauseOrResume();
  // The application went to the background (focus lost, minimised): the battle pauses as its pause
  // button would, as soon as that button can be pressed (not during the first countdown's lead-in).
  if (engine::platform::Runtime::Instance().IsPaused() && !GameConfig::BattlePause && !won && !lost) PressPauseOrResume();
  if (GameConfig::BattlePause) return;
  if (timingMarkLeft_ > 0 && (timingMarkLeft_ -= engine::DeltaTime()) <= 0 && timingMark)
    timingMark->node().SetActive(false);

  // Keyboard lanes are the lane controller's (LaneInput), judged at each key's own moment.
  if (!lanes) return;
  float& health = lanes->tally.health;
  if (health > battle::BattleScore::kMaxHealth) health = battle::BattleScore::kMaxHealth;
  if (health < 0 && startGame) Lose();
  if (sldHealth) sldHealth->SetValue(std::max(0.f, health), false);
  if (scoreText) scoreText->text = "Score: " + std::to_string(lanes->tally.score);

  // The music starts once the lead-in has run on the battle clock.
  if (clock.Started() && clock.MusicDue() && !lost) {
    const double at = clock.StartMusic(timeStartSong);
    if (voice) {
      voice->SetTime(at);
      voice->Play();
    }
    if (inst) {
      inst->SetTime(at);
      inst->Play();
    }
    musicStarted_ = true;
    startGame = true;
    SetTouches(true);
  }
  if (!startGame) return;

  // The win: the vocal track reached the end (or ended by itself).
  const bool hasVoice = voice && voice->Clip();
  const double heard = hasVoice ? voice->Time() : currentTimeSong;
  const bool ended = hasVoice && !voice->IsPlaying() && !tracksPaused_;  // played to its end
  if (heard >= timeEndSong || ended) return Win();

  if (isWaitDadIdle) {
    deltaDadDt += engine::DeltaTime();
    if (deltaDadDt >= timeLoopNoteDad) PlayDadIdle();
  }
  time = static_cast<float>(clock.BattleMs());
  if (dadNoteIdx >= 0 && dadNoteIdx < static_cast<int32_t>(song.dadNotes.size()) &&
      time >= song.dadNotes[static_cast<size_t>(dadNoteIdx)].time) {
    PlayDadNote(song.dadNotes[static_cast<size_t>(dadNoteIdx)]);
    ++dadNoteIdx;
  }
  currentTimeSong = time / 1000.f;
  UpdateTimerBar();
}

void BattleSceneController::LateUpdate() {
  // One world unit per 100 canvas units, the stage covering the window.
  const engine::Rect screen = engine::ui::Canvas::ScreenRect();
  if (camera) camera->orthographicSize = screen.h * 0.5f / kWorldUnitPx;
  if (bgHolder) {
    const float cover = std::max(screen.w / 1080.f, screen.h / 1920.f);
    bgHolder->localScale = {cover, cover, 1};
  }
  // The player's mark above the player's side (bfHolder is the player's after the characters are
  // placed, also when playing as the opponent), in canvas units.
  if (playerMark && playerMark->node().ActiveSelf() && bfHolder) {
    const engine::Vec3 cam = camera ? camera->node().WorldPosition() : engine::Vec3{0, 0, 0};
    const engine::Vec3 feet = bfHolder->WorldPosition();
    playerMark->node().localPosition = {screen.w * 0.5f + (feet.x - cam.x) * kWorldUnitPx,
                                        screen.h * 0.5f + (feet.y + kPlayerMarkHeight - cam.y) * kWorldUnitPx, 0};
  }
}

void BattleSceneController::PlayDadNote(const Note& n) {
  if (n.length > 0) {
    timeLoopNoteDad = std::max(n.length / 1000.f, 0.15f);
    isWaitDadIdle = true;
    deltaDadDt = 0;
  } else {
    isWaitDadIdle = false;
  }
  if (!n.charToSwap.empty()) {
    if (n.isGfNote) {
      OnSwapGfChar(n.charToSwap);
    } else {
      const int idx = IndexOf(listDadName, n.charToSwap);
      if (idx >= 0) {
        ShowAt(listDadObject, dadIdx, false);
        dadIdx = idx;
        ShowAt(listDadObject, dadIdx, true);
        SetIcon(dadIcon, n.charToSwap, false);
      }
    }
  }
  AnimCharacter* singer = n.isGfNote ? CurrentGf() : CurrentDad();
  if (singer) singer->Play(std::to_string(n.direct), n.length > 0);
}

void BattleSceneController::PlayBfIdle() {
  if (lanes) lanes->PlayBfIdle();
}

void BattleSceneController::PlayDadIdle() {
  isWaitDadIdle = false;
  deltaDadDt = 0;
  if (AnimCharacter* dad = CurrentDad()) dad->Play("idle", false);
  if (AnimCharacter* gf = CurrentGf()) gf->Play("idle", false);
}

void BattleSceneController::UpdateTimerBar() {
  if (!m_timerBar) return;
  const float span = timeEndSong - timeStartSong;
  const float p = span > 0 ? (currentTimeSong - timeStartSong) / span : 0.f;
  m_timerBar->SetFillAmount(std::clamp(p, 0.f, 1.f));
}

// --- ends -------------------------------------------------------------------------------------------

void BattleSceneController::PauseTracks() {
  tracksPaused_ = true;
  if (voice) voice->Pause();
  if (inst) inst->Pause();
}

void BattleSceneController::Win() {
  PauseTracks();
  GameConfig::BattlePause = true;
  startGame = false;
  won = true;
  currentTimeSong = timeEndSong;
  UpdateTimerBar();
  HidePlayMarks();
  const battle::BattleScore& t = lanes->tally;
  engine::log::Info("battle: won {} with score {} ({} sick, {} good, {} bad, {} shit, {} miss)", songName, t.score, t.sick,
                    t.good, t.bad, t.shit, t.miss);
  if (winCanvas) winCanvas->Show(t.score, t.sick, t.good, t.bad, t.shit, t.miss);
  // The song's best, kept at once (leaving the result screen early keeps it too).
  const int32_t accuracy = battle::Accuracy(t.score, t.sick, t.good, t.bad, t.shit, t.miss);
  if (best::Offer(engine::store::Prefs(), GameConfig::GetCurrentSong(), accuracy, battle::RatingFor(accuracy).text))
    engine::log::Info("battle: a new best for {}: {}%", GameConfig::GetCurrentSong(), accuracy);
  const std::optional<double> mean = hitOffsets.Mean();
  if (hitOffsetText)
    hitOffsetText->text = mean ? fmt::format("Mean hit offset: {:+.1f} ms ({}), spread {:.1f} ms", *mean,
                                             *mean >= 0 ? "late" : "early", *hitOffsets.Spread())
                               : "";
  if (maxComboText) maxComboText->text = std::to_string(combo.maxCombo);
  if (applyOffsetButton) applyOffsetButton->node().SetActive(mean && std::fabs(*mean) >= 1.0);
}

void BattleSceneController::OnApplyOffsetClick() {
  const std::optional<double> mean = hitOffsets.Mean();
  if (!mean) return;
  // Hits that come late on average mean the sound is heard later than the device reports.
  timing::SetAudioOffsetMs(timing::AudioOffsetMs() + static_cast<int>(std::lround(*mean)));
  hitOffsets = {};
  if (applyOffsetButton) applyOffsetButton->node().SetActive(false);
  if (hitOffsetText) hitOffsetText->text = fmt::format("Audio offset now {:+d} ms", timing::AudioOffsetMs());
}

void BattleSceneController::Lose() {
  startGame = false;
  lost = true;
  PauseTracks();
  engine::log::Info("battle: lost {} with score {}", songName, lanes ? lanes->tally.score : 0);
  GameUtils::LogBattle(ProgressionStatus::Fail, "");
  if (loseCanvas) loseCanvas->SetActive(true);
  HidePlayMarks();
  // The notes stop where they are: they are not left standing behind the loss panel.
  if (lanes)
    if (engine::Node* notes = lanes->node().Find("Notes")) notes->SetActive(false);
}

void BattleSceneController::OnPauseClick() {
  PauseTracks();
  GameConfig::BattlePause = true;
  if (pauseCanvas) pauseCanvas->SetActive(true);
}

void BattleSceneController::OnResetClick() {
  GameConfig::BattlePause = false;
  Reload();
}

void BattleSceneController::OnBackClick() { OpenScene("TestScene"); }

void BattleSceneController::Reload() { OpenScene(kThisScene); }

void BattleSceneController::PressPauseOrResume() {
  if (auto* n = node().GetScene() ? node().GetScene()->Find(GameConfig::BattlePause ? "ResumeButton" : "PauseButton") : nullptr)
    if (auto* b = n->GetComponent<engine::ui::Button>(); b && n->ActiveInHierarchy()) b->Click();
}

void BattleSceneController::SetTouches(bool on) {
  if (touches) touches->interactable = on;
}
