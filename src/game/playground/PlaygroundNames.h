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
// Test2 (section by section), the same controls with the prefix "Test2":
//   tap Test2Note_1..Test2Note_15 (the row, 1-based), Test2AutoPlay / Test2Pause / Test2Reset
//   expect-text Test2Section "1/3"; Test2TxtBgmProgress "40.00%"; Test2TxtBfProgress; Test2TxtBattleProgress
//   tap Test2BtnUnlockBgm / Test2BtnUnlockSwapChar / Test2BtnUnlockPlay; Test2BtnBgm / Test2BtnSwapChar / Test2BtnPlay
// Test3 (copies and colour effects):
//   tap Test3Copies_1..Test3Copies_5, Test3Effect_0..Test3Effect_8 (on a locked item the tap lands on
//   its lock cover and buys it)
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

inline constexpr const char* kTest2Panel = "Test2Panel";
inline constexpr const char* kTest2NotePrefix = "Test2Note_";  // + 1-based position in the row
inline constexpr const char* kTest2AutoPlay = "Test2AutoPlay";
inline constexpr const char* kTest2Pause = "Test2Pause";
inline constexpr const char* kTest2Reset = "Test2Reset";
inline constexpr const char* kTest2Section = "Test2Section";
inline constexpr const char* kTest2TxtSongName = "Test2TxtSongName";
inline constexpr const char* kTest2BgmControl = "Test2BgmControl";
inline constexpr const char* kTest2BtnBgm = "Test2BtnBgm";
inline constexpr const char* kTest2BgmOffImg = "Test2BgmOffImg";
inline constexpr const char* kTest2TxtBgmStatus = "Test2TxtBgmStatus";
inline constexpr const char* kTest2TxtBgmProgress = "Test2TxtBgmProgress";
inline constexpr const char* kTest2BtnUnlockBgm = "Test2BtnUnlockBgm";
inline constexpr const char* kTest2SwapControl = "Test2SwapControl";
inline constexpr const char* kTest2BtnSwapChar = "Test2BtnSwapChar";
inline constexpr const char* kTest2CharIcon = "Test2CharIcon";
inline constexpr const char* kTest2TxtTestChar = "Test2TxtTestChar";
inline constexpr const char* kTest2TxtBfStatus = "Test2TxtBfStatus";
inline constexpr const char* kTest2TxtBfProgress = "Test2TxtBfProgress";
inline constexpr const char* kTest2BtnUnlockSwapChar = "Test2BtnUnlockSwapChar";
inline constexpr const char* kTest2ImgLockBf = "Test2ImgLockBf";
inline constexpr const char* kTest2PlayControl = "Test2PlayControl";
inline constexpr const char* kTest2BtnPlay = "Test2BtnPlay";
inline constexpr const char* kTest2TxtBattleStatus = "Test2TxtBattleStatus";
inline constexpr const char* kTest2TxtBattleProgress = "Test2TxtBattleProgress";
inline constexpr const char* kTest2BtnUnlockPlay = "Test2BtnUnlockPlay";
inline constexpr const char* kTest2ImgLockPlay = "Test2ImgLockPlay";
inline constexpr const char* kTest2BfIconPlayLocker = "Test2BfIconPlayLocker";
inline constexpr const char* kTest2BfLocker = "Test2BfLocker";
inline constexpr const char* kTest2PlayLocker = "Test2PlayLocker";
inline constexpr const char* kTest2PlayLockerNoBf = "Test2PlayLockerNoBf";

inline constexpr const char* kTest3Panel = "Test3Panel";
inline constexpr const char* kTest3CopiesPrefix = "Test3Copies_";  // + number of copies (1..5)
inline constexpr const char* kTest3EffectPrefix = "Test3Effect_";  // + effect index (0..)

}  // namespace playgroundnames
