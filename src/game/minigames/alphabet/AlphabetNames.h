#pragma once
// Names of the alphabet scenes' nodes that scripts tap or read; they stay stable.
//   tap BtnNextLetter / BtnPreviousLetter / TabEye / TabTeeth / BtnView / BtnShare / BtnHome
//   tap Item_eye_3 / Item_mouth_2                 a cell: "Item_" + category id + "_" + item id
//   expect-text LetterName B                      the letter shown
#include <string>
#include <string_view>

namespace alphabetnames {

inline constexpr const char* kGameScene = "AlphabetGame";
inline constexpr const char* kTestScene = "MainSceneAlphabetTestSound";
inline constexpr const char* kBtnNext = "BtnNextLetter";
inline constexpr const char* kBtnPrevious = "BtnPreviousLetter";
inline constexpr const char* kTabEye = "TabEye";
inline constexpr const char* kTabTeeth = "TabTeeth";
inline constexpr const char* kBtnView = "BtnView";
inline constexpr const char* kBtnShare = "BtnShare";
inline constexpr const char* kBtnHome = "BtnHome";
inline constexpr const char* kLetterName = "LetterName";
inline constexpr const char* kTopPanel = "TopPanel";
inline constexpr const char* kControlPanel = "ControlPanel";
inline constexpr const char* kEyePanel = "EyePanel";
inline constexpr const char* kTeethPanel = "TeethPanel";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kCaptureDismiss = "CaptureDismiss";
inline constexpr const char* kLetter = "Letter";

inline std::string Item(std::string_view category, std::string_view item) {
  return "Item_" + std::string(category) + "_" + std::string(item);
}

}  // namespace alphabetnames
