#pragma once
// Creates the three content loaders (CharacterLoader, SongLoader, SongDataLoader) and the song
// manager under one node kept across scene changes, so their static instances answer from every
// scene. Each sits on a child node of its own, so a duplicate that destroys itself takes no other.
// The application calls it once at start-up, after it has set the built-in resources' root and the
// remote catalog (engine/assets) and connected the popups (ContentPopups.h).
namespace engine {
class Node;
}

// The node that holds them ("ContentLoaders", in the persistent scene).
engine::Node* CreateContentLoaders();
