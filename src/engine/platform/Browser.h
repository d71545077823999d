#pragma once
// What the browser build adds to the platform layer (engine/platform/Browser.cpp); on desktop these
// do nothing. The data folder of the page lives in the page's lasting storage (IndexedDB): the
// page mounts it before start-up and PersistFiles writes its changes back in the background.
namespace engine::platform {

#ifdef __EMSCRIPTEN__
// Starts writing the data folder's changes to lasting storage (one write at a time; a call while
// one runs asks for another after it).
void PersistFiles();
// The window (the page's canvas) takes the page's size; the letterbox is the renderer's, as on desktop.
void FitWindowToPage(void* sdlWindow);
#else
inline void PersistFiles() {}
inline void FitWindowToPage(void*) {}
#endif

}  // namespace engine::platform
