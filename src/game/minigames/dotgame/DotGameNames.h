#pragma once
// Names of the dot game's scenes and of the nodes scripts tap or read; they stay stable.
//   tap BtnDotGame (the hub's mini-game popup)    -> "DotGame"
//   tap DotHintButton / DotNextButton / DotHomeButton / DotMenuButton
//   expect-text DotLevelText "LEVEL 3"            expect-active DotHelpHand yes|no
//   the cells are world nodes named "<column> <row>" under "GameBoard"
namespace dotnames {

inline constexpr const char* kScene = "DotGame";
inline constexpr const char* kGameScene = "Game";  // the package's own name of the board scene
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kEditorScene = "DotLevelEditor";

inline constexpr const char* kBoard = "GameBoard";
inline constexpr const char* kLevelText = "DotLevelText";
inline constexpr const char* kHintButton = "DotHintButton";
inline constexpr const char* kNextButton = "DotNextButton";
inline constexpr const char* kHomeButton = "DotHomeButton";
inline constexpr const char* kMenuButton = "DotMenuButton";
inline constexpr const char* kHelpHand = "DotHelpHand";
inline constexpr const char* kChestOpen = "DotChestOpen";
inline constexpr const char* kChestClosed = "DotChestClosed";
inline constexpr const char* kProgressDot = "DotProgress";  // + index 0..4

// Store keys of the dot game (raw keys of the runtime's store).
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kFakeLevel = "fakeLevel";
inline constexpr const char* kFakeLevelPre = "fakeLevelPre";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kVibration = "Vibration";
inline constexpr const char* kEditorCount = "l";
inline constexpr const char* kConcentSet = "ConcentSet";
inline constexpr const char* kConcent = "Concent";

}  // namespace dotnames
