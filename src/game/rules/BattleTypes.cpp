/*
 * Names judgements and note states as views of string literals, which stay valid for the whole
 * run.
 */
#include "game/rules/BattleTypes.h"

std::string_view NameOf(EatType type) {
  switch (type) {
    case EatType::SICK:
      return "SICK";
    case EatType::GOOD:
      return "GOOD";
    case EatType::BAD:
      return "BAD";
    case EatType::SHIT:
      return "SHIT";
    case EatType::MISS:
      return "MISS";
  }
  // With no default case, compilers can warn about an unhandled enumerator; values outside the
  // enumeration end here.
  return "?";
}

std::string_view NameOf(NoteItemStatus status) {
  switch (status) {
    case NoteItemStatus::MOVING:
      return "MOVING";
    case NoteItemStatus::CANEAT:
      return "CANEAT";
    case NoteItemStatus::EATING:
      return "EATING";
    case NoteItemStatus::MISS:
      return "MISS";
    case NoteItemStatus::ATE:
      return "ATE";
  }
  return "?";
}
