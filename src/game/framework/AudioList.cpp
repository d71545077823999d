/*
 * Turns an AudioList value into its text by using the value as an index into one constant table.
 * The table and the enumeration have to change together: a name inserted in only one of them
 * shifts the answer for the entries after it. The compiler rejects more than kAudioListCount
 * names, but fewer still compile and leave empty views at the end.
 */
#include "game/framework/AudioList.h"

namespace Vask {
namespace {

// In the order of the enumeration.
constexpr std::string_view kNames[kAudioListCount] = {
    "Rainbow3D_Blue_left",
    "Rainbow3D_Blue_down",
    "Rainbow3D_Blue_up",
    "Rainbow3D_Blue_right",
    "Rainbow3D_Green_left",
    "Rainbow3D_Green_down",
    "Rainbow3D_Green_up",
    "Rainbow3D_Green_right",
    "Rainbow3D_Orange_left",
    "Rainbow3D_Orange_down",
    "Rainbow3D_Orange_up",
    "Rainbow3D_Orange_right",
    "Rainbow3D_Purple_left",
    "Rainbow3D_Purple_down",
    "Rainbow3D_Purple_up",
    "Rainbow3D_Purple_right",
    "Rainbow2D_Blue_left",
    "Rainbow2D_Blue_down",
    "Rainbow2D_Blue_up",
    "Rainbow2D_Blue_right",
    "Rainbow2D_Green_left",
    "Rainbow2D_Green_down",
    "Rainbow2D_Green_up",
    "Rainbow2D_Green_right",
    "Rainbow2D_Orange_left",
    "Rainbow2D_Orange_down",
    "Rainbow2D_Orange_up",
    "Rainbow2D_Orange_right",
    "Rainbow2D_Purple_left",
    "Rainbow2D_Purple_down",
    "Rainbow2D_Purple_up",
    "Rainbow2D_Purple_right",
    "BfRainbow3D_left",
    "BfRainbow3D_down",
    "BfRainbow3D_up",
    "BfRainbow3D_right",
    "Rainbow2D_Blue_v1_left",
    "Rainbow2D_Blue_v1_down",
    "Rainbow2D_Blue_v1_up",
    "Rainbow2D_Blue_v1_right",
    "BfRainbow2D_left",
    "BfRainbow2D_down",
    "BfRainbow2D_up",
    "BfRainbow2D_right",
    "Rainbow3D_Pink_left",
    "Rainbow3D_Pink_down",
    "Rainbow3D_Pink_up",
    "Rainbow3D_Pink_right",
    "Rainbow3D_Yellow_left",
    "Rainbow3D_Yellow_down",
    "Rainbow3D_Yellow_up",
    "Rainbow3D_Yellow_right",
    "Rainbow3D_Red_left",
    "Rainbow3D_Red_down",
    "Rainbow3D_Red_up",
    "Rainbow3D_Red_right",
    "Rainbow3D_Rainbow_left",
    "Rainbow3D_Rainbow_down",
    "Rainbow3D_Rainbow_up",
    "Rainbow3D_Rainbow_right",
    "friends_to_your_end",
    "friends_to_your_end_bg",
    "friends_to_your_end_2D",
    "friends_to_your_end_2D_bg",
    "odd_friend",
    "odd_friend_bg",
};

}  // namespace

std::string_view AudioListName(AudioList key) {
  const int i = static_cast<int>(key);
  // An enum variable can hold a number that has no enumerator, so the range is tested first. Value
  // 4 gives kNames[4], "Rainbow3D_Green_left"; -1 or kAudioListCount gives an empty view. The
  // names are string literals, so a returned view stays valid for the whole run.
  return i >= 0 && i < kAudioListCount ? kNames[i] : std::string_view();
}

}  // namespace Vask
