#pragma once
// The battle scene's tree: the stage (background and the three character anchors) in the world, the
// player's lanes and the battle's interface on one canvas, and the pause, loss and result panels on
// a canvas above it, all wired to one BattleSceneController.
//
//   RegisterBattleScene();                       // once, with the game's other scenes
//   SceneLoader::instance->LoadScene("BattleScene", true);
//
// Node names for scripts: "Voice" and "Inst" (the tracks), "Lane0".."Lane3", "PauseButton",
// "ScoreText", "SongText", "HealthBar", "TimerBar", "Countdown", "PausePanel" with "ResumeButton", "ResetButton",
// "BackButton"; "LosePanel" with "LoseRetryButton", "LoseBackButton"; "WinPanel" with "SickText",
// "GoodText", "BadText", "ShitText", "MissText", "AccuracyText", "RatingText", "RewardText",
// "WinRetryButton", "WinBackButton".
namespace engine {
class Scene;
}

// The scene's name.
inline constexpr const char* kBattleSceneName = "BattleScene";
// Builds the battle scene into `scene`.
void BuildBattleScene(engine::Scene& scene);
// Registers BuildBattleScene under kBattleSceneName.
void RegisterBattleScene();
