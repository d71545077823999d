#pragma once
// The selection hub's scene singleton of its mod lists; it holds nothing of its own yet.
#include "game/framework/SingletonComponent.h"

class ListModManager : public SingletonComponent<ListModManager> {};
