#pragma once
// Names of the recording scenes and of the nodes headless scripts look at.
namespace capturenames {

inline constexpr const char* kVideoCap = "VideoCap";
inline constexpr const char* kVideoCap4Arrow = "VideoCap4Arrow";
inline constexpr const char* kVideoCapMultiverse = "VideoCapMultiverse";
inline constexpr const char* kVideoCapXX = "VideoCapXX";
inline constexpr const char* kVideoCapXXDelay = "VideoCapXXDelay";
inline constexpr const char* kVideoCapXXWithSound = "VideoCapXXWithSound";

inline constexpr const char* kController = "CaptureController";  // the scene's controller node
inline constexpr const char* kVoice = "Voice";                   // the one-character scenes' tracks
inline constexpr const char* kInst = "Inst";
inline constexpr const char* kCharacterAnchor = "CharacterAnchor";
inline constexpr const char* kNoteIcons = "NoteIcons";  // "NoteIcon0".."NoteIcon14" under it
inline constexpr const char* kNoteIcon = "NoteIcon";
inline constexpr const char* kReceptor = "Receptor";  // "Receptor0".."Receptor3" (VideoCap4Arrow)
inline constexpr const char* kCrowd = "Crowd";        // the copies' anchors "Copy0".."Copy<n-1>" under it
inline constexpr const char* kCopy = "Copy";

}  // namespace capturenames
