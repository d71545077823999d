#pragma once
// The selection hub's scene "SelectMod": a portrait interface on the 1080-wide canvas (coin balance,
// category header and gacha button on top, the mod strip, the stage where the preview character
// sings under the song's name, the song list, and the unlock-or-play button at the bottom) over a
// world stage (the mod's background and the character), driven by SelectModSceneController.
//
//   RegisterSelectModHub();   // once, after the game's other scenes are registered: "SelectMod"
//
// Building the scene also makes sure the process-wide pieces the hub uses exist: the popup host,
// the content loaders (connected to the popup host) and the shared character material.
namespace engine {
class Scene;
}

// Builds the hub into `scene` (the builder registered under "SelectMod").
void BuildSelectModHub(engine::Scene& scene);
// Registers BuildSelectModHub as "SelectMod" (replacing any earlier builder of that name).
void RegisterSelectModHub();
