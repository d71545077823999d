#pragma once
// The battle's enumerations: how a press or a hold was judged, what kind of note it was, and where a
// note on screen stands in its life (moving -> hittable -> held -> eaten, or missed).
#include <cstdint>
#include <string_view>

// A judgement; also the index of its picture among the five judgement pictures.
enum class EatType : int32_t { SICK = 0, GOOD = 1, BAD = 2, SHIT = 3, MISS = 4 };

// A note with a sustain tail (LONG) or a plain tap (SHORT).
enum class NoteItemType : int32_t { LONG = 0, SHORT = 1 };

// MOVING until it enters the hit zone (CANEAT); EATING while a long note is held; MISS or ATE at the end.
enum class NoteItemStatus : int32_t { MOVING = 0, CANEAT = 1, EATING = 2, MISS = 3, ATE = 4 };

// "SICK", "GOOD", ... for log lines and test output.
std::string_view NameOf(EatType type);
std::string_view NameOf(NoteItemStatus status);
