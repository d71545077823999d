#pragma once
// The engine showcase: the first scene until the game's start-up scene takes over. It shows text,
// a moving sprite, a button and plays a sound, so a window run and a headless run can be checked.
namespace app {

void RegisterShowcase();

}  // namespace app
