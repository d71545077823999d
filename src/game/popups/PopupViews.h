#pragma once
// Names of the popup nodes that scripts tap or read and scenes look up; they stay stable.
//   tap RewardBtnOk / RewardBtnClaim / RewardBtnNo     reward popup buttons
//   expect-text RewardTitle "NEW MOD UNLOCKED"; TxtTokenReward "+ 10"; TxtBtnOk "CLAIM"
//   tap BtnSpin / BtnSkip                              spin popup; wheel "Wheel", disc "WheelDisc"
//   tap BtnNoVideoOk / BtnErrorOk                       no-video notice, load-error popup
//   expect-text TextPercent "42.50%"; TextCount "2/5"; TextLoadingError "Error. Please try again"
//   tap BtnDismantle; expect-text TxtDismantleCount "+40"
namespace popupnames {

inline constexpr const char* kPopupManager = "PopupManager";
inline constexpr const char* kLockInput = "LockInput";

inline constexpr const char* kSpinPopup = "SpinPopup";
inline constexpr const char* kBtnSpin = "BtnSpin";
inline constexpr const char* kBtnSkip = "BtnSkip";

inline constexpr const char* kRewardPopup = "RewardPopup";
inline constexpr const char* kRewardTitle = "RewardTitle";
inline constexpr const char* kRewardFrame = "RewardFrame";
inline constexpr const char* kRewardIcon = "RewardIcon";
inline constexpr const char* kRewardRays = "RewardRays";
inline constexpr const char* kTxtTokenReward = "TxtTokenReward";
inline constexpr const char* kRewardBtnOk = "RewardBtnOk";
inline constexpr const char* kTxtBtnOk = "TxtBtnOk";
inline constexpr const char* kRewardBtnClaim = "RewardBtnClaim";
inline constexpr const char* kRewardBtnNo = "RewardBtnNo";

inline constexpr const char* kNoVideoPopup = "NoVideoPopup";
inline constexpr const char* kBtnNoVideoOk = "BtnNoVideoOk";

inline constexpr const char* kPopupLoading = "PopupLoading";
inline constexpr const char* kTextPercent = "TextPercent";
inline constexpr const char* kTextCount = "TextCount";
inline constexpr const char* kImgProgress = "ImgProgress";
inline constexpr const char* kLoadingIcon = "LoadingIcon";

inline constexpr const char* kPopupLoadDataError = "PopupLoadDataError";
inline constexpr const char* kTextLoadingError = "TextLoadingError";
inline constexpr const char* kBtnErrorOk = "BtnErrorOk";

inline constexpr const char* kDismantlePopup = "DismantlePopup";
inline constexpr const char* kBtnDismantle = "BtnDismantle";
inline constexpr const char* kTxtDismantleCount = "TxtDismantleCount";
inline constexpr const char* kTxtSongName = "TxtSongName";

inline constexpr const char* kMiniGamePopup = "MiniGamePopup";
inline constexpr const char* kBtnMiniGameGroup = "BtnMiniGameGroup";

}  // namespace popupnames
