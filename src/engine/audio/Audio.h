#pragma once
// The audio module in one include: Clip (decoded sound), Source (a player), Mixer (the voices on
// the device callback), devices (SDL and virtual) and AudioSystem (mixer + device).
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Clip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/Source.h"
#include "engine/audio/VirtualAudioDevice.h"
