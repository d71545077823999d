#pragma once
// Names of the playground's nodes that scripts tap and read; they stay stable.
//   tap BtnNote0..BtnNote3           the arrows (also keys A S W D / arrows)
//   tap BtnUnlockBgm / BtnUnlockSwapChar / BtnUnlockPlay   the lock covers (ad, or the hint)
//   tap BtnBgm / BtnSwapChar / BtnPlay                      music toggle, character swap, battle
//   expect-text TxtBgmProgress "12%"; TxtBgmStatus "BGM ON"; TxtBfProgress; TxtBattleProgress
//   expect-text TxtTestChar "TEST BF"
//   tap BtnNotes, NoteTab0..NoteTab3, NoteItem<i>, NoteLock<i>    the note-choice panel
//   tap BtnBack / BtnGacha; Test1Toggle / Test2Toggle / Test3Toggle
//   audio sources "Voice" and "Inst"
namespace playgroundnames {

inline constexpr const char* kTestSceneController = "TestSceneController";
inline constexpr const char* kVoice = "Voice";
inline constexpr const char* kInst = "Inst";
inline constexpr const char* kBgHolder1 = "BgHolder1";
inline constexpr const char* kBgHolder2 = "BgHolder2";
inline constexpr const char* kStage = "Stage";

inline constexpr const char* kBtnBack = "BtnBack";
inline constexpr const char* kBtnGacha = "BtnGacha";
inline constexpr const char* kTxtSongName = "TxtSongName";
inline constexpr const char* kTxtCoin = "TxtCoin";
inline constexpr const char* kTest1Toggle = "Test1Toggle";
inline constexpr const char* kTest2Toggle = "Test2Toggle";
inline constexpr const char* kTest3Toggle = "Test3Toggle";
inline constexpr const char* kBtnUnlockTest2 = "BtnUnlockTest2";
inline constexpr const char* kBtnUnlockTest3 = "BtnUnlockTest3";

inline constexpr const char* kTest1Panel = "Test1Panel";
inline constexpr const char* kBtnNote[4] = {"BtnNote0", "BtnNote1", "BtnNote2", "BtnNote3"};
inline constexpr const char* kBgmControl = "BgmControl";
inline constexpr const char* kBtnBgm = "BtnBgm";
inline constexpr const char* kBgmOffImg = "BgmOffImg";
inline constexpr const char* kTxtBgmStatus = "TxtBgmStatus";
inline constexpr const char* kTxtBgmProgress = "TxtBgmProgress";
inline constexpr const char* kBtnUnlockBgm = "BtnUnlockBgm";
inline constexpr const char* kSwapControl = "SwapControl";
inline constexpr const char* kBtnSwapChar = "BtnSwapChar";
inline constexpr const char* kCharIcon = "CharIcon";
inline constexpr const char* kTxtTestChar = "TxtTestChar";
inline constexpr const char* kTxtBfStatus = "TxtBfStatus";
inline constexpr const char* kTxtBfProgress = "TxtBfProgress";
inline constexpr const char* kBtnUnlockSwapChar = "BtnUnlockSwapChar";
inline constexpr const char* kImgLockBf = "ImgLockBf";
inline constexpr const char* kPlayControl = "PlayControl";
inline constexpr const char* kBtnPlay = "BtnPlay";
inline constexpr const char* kDaPlayIcon = "DaPlayIcon";
inline constexpr const char* kTxtBattleStatus = "TxtBattleStatus";
inline constexpr const char* kTxtBattleProgress = "TxtBattleProgress";
inline constexpr const char* kBtnUnlockPlay = "BtnUnlockPlay";
inline constexpr const char* kImgLockPlay = "ImgLockPlay";
inline constexpr const char* kBfIconPlayLocker = "BfIconPlayLocker";
inline constexpr const char* kBfLocker = "BfLocker";
inline constexpr const char* kPlayLocker = "PlayLocker";
inline constexpr const char* kPlayLockerNoBf = "PlayLockerNoBf";

inline constexpr const char* kBtnNotes = "BtnNotes";
inline constexpr const char* kNoteChoicePanel = "NoteChoicePanel";
inline constexpr const char* kBtnCloseNotes = "BtnCloseNotes";
inline constexpr const char* kNoteTab[4] = {"NoteTab0", "NoteTab1", "NoteTab2", "NoteTab3"};
inline constexpr const char* kNoteList = "NoteList";
inline constexpr const char* kNoteListContent = "NoteListContent";

}  // namespace playgroundnames
