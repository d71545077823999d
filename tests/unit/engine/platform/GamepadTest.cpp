// Game controllers through the SDL backend, on SDL's virtual joystick (no device, no window): a
// controller plugged in while running is opened, its buttons arrive as "Pad..." keys and its stick as
// "PadStick..." keys past a dead zone, unplugging it closes it, and one plugged in again works again.
#include "engine/platform/Backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::input::EventType;
using engine::input::InputEvent;

std::vector<std::string> Keys(engine::platform::Backend& backend) {
  std::vector<InputEvent> events;
  backend.PumpEvents(events);
  std::vector<std::string> keys;
  for (const auto& e : events)
    if (e.type == EventType::KeyDown || e.type == EventType::KeyUp)
      keys.push_back((e.type == EventType::KeyDown ? "down " : "up ") + e.key);
  return keys;
}

TEST(Gamepad, HotPluggedControllerButtonsAndStickArriveAsKeys) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto backend = engine::platform::CreateSdlBackend();
  engine::platform::BackendConfig config;
  config.wantGl = false;  // events only
  ASSERT_TRUE(backend->Init(config));
  for (int plug = 0; plug < 2; ++plug) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    Keys(*backend);  // the arrival: the backend opens it
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    EXPECT_EQ(Keys(*backend), (std::vector<std::string>{"down PadA", "down PadDpadLeft"})) << "plug " << plug;
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(Keys(*backend), (std::vector<std::string>{"up PadA", "down PadStart"})) << "plug " << plug;
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 0);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
    Keys(*backend);
    // The stick: direction keys past the dead zone, released only well back towards the centre;
    // one held when the controller goes is released.
    struct Push {
      int axis;
      float to;
      std::vector<std::string> keys;
    };
    const Push pushes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.3f, {}},  // inside the dead zone
        {SDL_CONTROLLER_AXIS_LEFTX, 0.8f, {"down PadStickRight"}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.4f, {}},  // still pushed
        {SDL_CONTROLLER_AXIS_LEFTX, 0.1f, {"up PadStickRight"}},
        {SDL_CONTROLLER_AXIS_LEFTX, -0.9f, {"down PadStickLeft"}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.9f, {"up PadStickLeft", "down PadStickRight"}},  // flung across
        {SDL_CONTROLLER_AXIS_LEFTX, 0.f, {"up PadStickRight"}},
        {SDL_CONTROLLER_AXIS_LEFTY, -0.9f, {"down PadStickUp"}},  // up is negative
    };
    for (const Push& p : pushes) {
      SDL_JoystickSetVirtualAxis(stick, p.axis, static_cast<Sint16>(p.to * 32767.f));
      EXPECT_EQ(Keys(*backend), p.keys) << "plug " << plug << ", axis " << p.axis << " to " << p.to;
    }
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    EXPECT_EQ(Keys(*backend), (std::vector<std::string>{"up PadStickUp"})) << "the removal closes it";
  }
  backend->Shutdown();
}

}  // namespace
