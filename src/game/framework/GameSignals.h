#pragma once
// Every signal type of the game, with its payload. Senders dispatch through Signals::Get<T>();
// see Signal.h for listener pairing and Signals.h for the hub.
#include "game/framework/Signals.h"

#include <cstdint>
#include <string>

class NoteItem;  // a moving note of the battle

// --- selection ---
struct UpdateUISignal : Signal<> {};                  // a song was unlocked: song items refresh
struct OnSelectSong : Signal<const std::string&> {};  // song name of the tapped song item
struct OnSelectMod : Signal<> {};                     // a mod toggle was tapped or unlocked
struct OnUpdateModUnlockSignal : Signal<> {};         // a mod toggle finished an unlock
struct OnSelectCategory : Signal<> {};                // a different category was chosen
struct OnCloseCategoryPopup : Signal<> {};            // the selected category was chosen again

// --- economy and new-item marks ---
struct UpdateCoinSignal : Signal<> {};         // the coin balance changed
struct NotEnoughCoinSignal : Signal<> {};      // a purchase lacked coins
struct UpdateListNewItemSignal : Signal<> {};  // the new-item marks changed
struct OnChangeSkinSignal : Signal<> {};       // background, note or effect style selected

// --- battle ---
struct AddNewNoteSignal : Signal<NoteItem*> {};           // a note was given its data after spawning
struct RemoveNoteSignal : Signal<int32_t> {};             // lane 0..3 of a note that passed unhit
struct OnEatLongNoteSignal : Signal<int32_t> {};          // lane of a hold whose tail has fully passed
struct SwapBfCharSignal : Signal<const std::string&> {};  // character key to show as the player
struct SwapGfCharSignal : Signal<const std::string&> {};  // character key to show as the side character

// --- playground ---
struct OnUpdateNoteTestSignal : Signal<> {};   // the chosen playground note changed
struct OnUpdateCharacterNumber : Signal<> {};  // tab 3 crowd size chosen
struct OnUpdateCharacterEffect : Signal<> {};  // tab 3 character effect chosen
