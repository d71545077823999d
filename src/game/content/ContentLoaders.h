#pragma once
// Creates the three content loaders (CharacterLoader, SongLoader, SongDataLoader) and the song
// manager under one node kept across scene changes, so their static instances answer from every
// scene. Each sits on a child node of its own, so a duplicate that destroys itself takes no other.
// The application calls ConnectContentLoaders once at start-up, after it has set the built-in
// resources' root and the remote catalog (engine/assets).
namespace engine {
class Node;
}

// The node that holds them ("ContentLoaders", in the persistent scene).
engine::Node* CreateContentLoaders();

// Once at start-up, after the engine services exist: the loaders' download and error popups go to the
// popup host (created here), dropping the current song's content releases unused built-in resources,
// and the loaders are created.
void ConnectContentLoaders();
