#pragma once
// Connects the content loaders to the popup host and the built-in resources, once at start-up,
// after the engine services exist: the loaders' download and error popups go to PopupManager,
// and dropping the current song's content releases unused built-in resources.
void ConnectContentLoaders();
