/*
 * Synthesises short effect sounds in code, without sample files. RenderEffectSound matches the
 * path to a renderer with fixed settings: sung countdown calls, sine blips or a noisy thump. Each
 * of these builds a mono signal, which FromMono centres in a stereo buffer with a little silence
 * after it, and then brings the peak to 0.7. Other paths pass on to the alphabet voices and then
 * to the crane sounds. Noise comes from generators seeded with fixed hashes, so repeated runs draw
 * the same sequence.
 */
#include "EffectSounds.h"

#include "GachaSounds.h"

#include <cmath>

#include "AlphabetVoices.h"
#include "Mastering.h"
#include "Rng.h"
#include "VocalSynth.h"

namespace contentgen::music {
namespace {

// The tail is silent frames after the signal: 0.05 s adds 2205 frames. A gain of 0.7071 on both
// sides is the constant-power centre, since the two squares add up to 1.
StereoBuffer FromMono(const std::vector<float>& mono, double tailSeconds) {
  StereoBuffer out(mono.size() + static_cast<size_t>(tailSeconds * kSampleRate));
  out.Add(mono, 0, 0.7071f, 0.7071f);
  return out;
}

// The preset's tone settings are overridden here, so the calls share one timbre. The seed depends
// on the pitch alone: the three calls at 57 use the same one, and the call at 62 gets another.
StereoBuffer Call(Syllable syllable, double midi, double holdMs) {
  VoiceProfile voice = MakeVoice("announcer");
  voice.centerMidi = 55;
  voice.formantScale = 1.0;
  voice.brightness = 0.7;
  voice.breath = 0.04;
  voice.growl = 0;
  std::vector<float> mono =
      SingSyllable(voice, syllable, midi, holdMs, holdMs + 40.0, Hash("countdown", static_cast<uint64_t>(midi)));
  StereoBuffer out = FromMono(mono, 0.05);
  NormalizePeak(out, 0.7);
  return out;
}

// A decaying sine sweeping from `fromHz` to `toHz`, with an optional noise click at its head.
StereoBuffer Blip(double seconds, double fromHz, double toHz, double decaySeconds, double clickLevel) {
  std::vector<float> mono(static_cast<size_t>(seconds * kSampleRate));
  Rng noise(Hash("blip", static_cast<uint64_t>(fromHz)));
  double phase = 0;
  for (size_t i = 0; i < mono.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double hz = fromHz + (toHz - fromHz) * (t / seconds);
    // Summing the frequency sample by sample makes the pitch end at toHz. Taking sin(2 * pi * hz *
    // t) with a changing hz would overshoot, because the phase would also grow with the change in
    // hz.
    phase += hz / kSampleRate;
    double v = std::sin(2.0 * kPi * phase) * std::exp(-t / decaySeconds);
    if (t < 0.002) v += clickLevel * noise.Noise() * (1.0 - t / 0.002);
    // The ramp over the first 0.5 ms, about 22 samples, starts the wave at zero and softens the
    // onset of the click added above.
    if (t < 0.0005) v *= t / 0.0005;
    mono[i] = static_cast<float>(v);
  }
  StereoBuffer out = FromMono(mono, 0.01);
  NormalizePeak(out, 0.7);
  return out;
}

StereoBuffer Stamp() {
  std::vector<float> mono(static_cast<size_t>(0.4 * kSampleRate));
  Rng noise(Hash("stamp"));
  OnePole lp;
  lp.SetCutoff(1800);
  double phase = 0;
  for (size_t i = 0; i < mono.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The thump's pitch drops from 160 Hz to about 103 Hz after 20 ms and settles near 70 Hz.
    phase += (70.0 + 90.0 * std::exp(-t / 0.02)) / kSampleRate;
    double v = std::sin(2.0 * kPi * phase) * std::exp(-t / 0.12) + 0.8 * lp.Low(noise.Noise()) * std::exp(-t / 0.03);
    if (t < 0.0005) v *= t / 0.0005;
    mono[i] = static_cast<float>(v);
  }
  StereoBuffer out = FromMono(mono, 0.01);
  NormalizePeak(out, 0.7);
  return out;
}

}  // namespace

// A path added here also needs a branch in RenderEffectSound, because an empty buffer makes the
// generator's job fail.
const std::vector<std::string>& EffectSoundPaths() {
  static const std::vector<std::string> paths = {"Sounds/countdown3",  "Sounds/countdown2", "Sounds/countdown1",
                                                 "Sounds/countdownGo", "Sounds/click",      "Sounds/tick",
                                                 "Sounds/stamp",       "Sounds/Blip"};
  return paths;
}

StereoBuffer RenderEffectSound(const std::string& path) {
  if (path == "Sounds/countdown3") return Call({Consonant::S, Vowel::I}, 57, 330);
  if (path == "Sounds/countdown2") return Call({Consonant::T, Vowel::U}, 57, 330);
  if (path == "Sounds/countdown1") return Call({Consonant::W, Vowel::Ah}, 57, 330);
  if (path == "Sounds/countdownGo") return Call({Consonant::G, Vowel::O}, 62, 560);
  if (path == "Sounds/click") return Blip(0.035, 1500, 1300, 0.008, 0.4);
  if (path == "Sounds/tick") return Blip(0.025, 2400, 2400, 0.006, 0.0);
  if (path == "Sounds/stamp") return Stamp();
  if (path == "Sounds/Blip") return Blip(0.09, 880, 1320, 0.04, 0.0);
  // An empty buffer means that the alphabet voices do not know the path, so the search goes on.
  if (StereoBuffer voice = RenderAlphabetVoice(path); voice.Frames() > 0) return voice;
  return RenderGachaSound(path);  // the claw crane's sounds (GachaSounds.h), or nothing
}

}  // namespace contentgen::music
