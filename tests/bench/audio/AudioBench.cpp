// Mixer cost per device period with a battle's load (two song tracks + eight one-shots), quoted
// as a fraction of the period's duration; decode speed of a three-minute song as a multiple of
// real time; the memory and decode time of a battle's two song tracks (the generated content's
// "bopeebo" when it has been built, else two 90-second MP3s of the test signal).
#include "engine/audio/Clip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Source.h"
#include "unit/engine/audio/AudioTestSupport.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

using namespace engine::audio;

namespace {

constexpr int kDeviceRate = 48000;
constexpr int kPeriod = 512;

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// Songs at `clipRate`: 44100 exercises the resampler, 48000 the direct copy.
void BM_MixPeriod_2Songs8OneShots(benchmark::State& state) {
  const int clipRate = int(state.range(0));
  ClipPtr song = Clip::FromSamples("song", clipRate, audiotest::TestSignal(std::int64_t(clipRate) * 60, clipRate));
  ClipPtr shot = Clip::FromSamples("shot", clipRate, audiotest::TestSignal(clipRate / 2, clipRate));
  Mixer mixer(kDeviceRate);
  Source voice(mixer), inst(mixer), sfx(mixer);
  voice.SetClip(song);
  inst.SetClip(song);
  voice.SetLoop(true);
  inst.SetLoop(true);
  sfx.SetVolume(0.8f);
  mixer.PlayTogether({&voice, &inst});
  std::vector<float> out(kPeriod * 2);
  int firstShot = 0;
  double cpuStart = ThreadCpuSeconds();
  for (auto _ : state) {
    // Keep eight one-shots sounding, started at staggered points like taps on notes.
    while (mixer.PlayingVoices() < 10) {
      sfx.PlayOneShot(shot, 0.5f);
      if (++firstShot % 32 == 0) mixer.ReleaseFinished();
    }
    mixer.Render(out.data(), kPeriod);
    benchmark::DoNotOptimize(out.data());
  }
  // CPU time per period as a percentage of the period's length (512 / 48000 s = 10.7 ms).
  double periods = double(state.iterations()) * kPeriod / kDeviceRate;
  state.counters["period_pct"] = 100.0 * (ThreadCpuSeconds() - cpuStart) / periods;
  state.counters["x_realtime"] = benchmark::Counter(periods, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixPeriod_2Songs8OneShots)->Arg(44100)->Arg(48000);

// A crowd: `range(0)` sources on one song clip at `range(1)` Hz, each started at its own moment
// within the first three seconds (as the capture scenes' singing copies are), all sounding.
void BM_MixPeriod_CrowdOfOneClip(benchmark::State& state) {
  const int count = int(state.range(0));
  const int clipRate = int(state.range(1));
  ClipPtr song = Clip::FromSamples("song", clipRate, audiotest::TestSignal(std::int64_t(clipRate) * 30, clipRate));
  Mixer mixer(kDeviceRate);
  std::vector<Source> crowd;
  crowd.reserve(std::size_t(count));
  std::vector<float> out(kPeriod * 2);
  std::uint32_t seed = 7;
  for (int i = 0; i < count; ++i) {
    crowd.emplace_back(mixer);
    crowd.back().SetClip(song);
    crowd.back().SetLoop(true);
    crowd.back().SetVolume(0.15f);
    seed = seed * 1664525u + 1013904223u;
    crowd.back().Seek(double(seed >> 8) / double(1 << 24) * 3.0);
  }
  // Started over a few periods, so the voices' fractions of a frame differ as they do in play.
  for (int i = 0; i < count; ++i) {
    crowd[std::size_t(i)].Play();
    if (i % 64 == 63) mixer.Render(out.data(), 37);
  }
  double cpuStart = ThreadCpuSeconds();
  for (auto _ : state) {
    mixer.Render(out.data(), kPeriod);
    benchmark::DoNotOptimize(out.data());
  }
  double periods = double(state.iterations()) * kPeriod / kDeviceRate;
  state.counters["period_pct"] = 100.0 * (ThreadCpuSeconds() - cpuStart) / periods;
  state.counters["voices"] = mixer.PlayingVoices();
}
BENCHMARK(BM_MixPeriod_CrowdOfOneClip)->Args({1600, 44100})->Args({1600, 48000})->Args({100, 44100});

const std::vector<std::uint8_t>& ThreeMinuteSong(int sfFormat) {
  static std::map<int, std::vector<std::uint8_t>> songs;
  auto& bytes = songs[sfFormat];
  if (bytes.empty()) {
    audiotest::TempDir dir;
    std::filesystem::path path = dir.Path() / "song";
    audiotest::WriteSoundFile(path, sfFormat, audiotest::kRate, 2, audiotest::TestSignal(180 * audiotest::kRate));
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  return bytes;
}

void BM_DecodeThreeMinutes(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = ThreeMinuteSong(int(state.range(0)));
  for (auto _ : state) {
    ClipPtr clip = Clip::LoadMemory(bytes, "song");
    if (!clip) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(clip.get());
  }
  // Seconds of audio decoded per CPU second.
  state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()) * 180, benchmark::Counter::kIsRate);
  state.counters["input_MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_DecodeThreeMinutes)
    ->ArgName("mp3")
    ->Arg(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeThreeMinutes)
    ->ArgName("vorbis")
    ->Arg(SF_FORMAT_OGG | SF_FORMAT_VORBIS)
    ->Unit(benchmark::kMillisecond);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const std::vector<std::vector<std::uint8_t>>& SongTracks() {
  static const std::vector<std::vector<std::uint8_t>> tracks = [] {
    std::filesystem::path music = std::filesystem::path(BEATBOUT_SOURCE_DIR) / "content/raw/music";
    std::vector<std::vector<std::uint8_t>> t;
    for (const char* name : {"bopeebo.mp3", "bopeebo bg.mp3"}) {
      if (std::filesystem::exists(music / name)) t.push_back(ReadBytes(music / name));
    }
    if (t.size() == 2) return t;
    t.clear();
    audiotest::TempDir dir;
    for (int seed : {0, 1}) {
      std::filesystem::path path = dir.Path() / ("track" + std::to_string(seed) + ".mp3");
      audiotest::WriteSoundFile(path, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, audiotest::kRate, 2,
                                audiotest::TestSignal(90 * audiotest::kRate));
      t.push_back(ReadBytes(path));
    }
    return t;
  }();
  return tracks;
}

void BM_DecodeBattleSongTracks(benchmark::State& state) {
  double decodedMb = 0, seconds = 0;
  for (auto _ : state) {
    decodedMb = seconds = 0;
    for (const auto& bytes : SongTracks()) {
      ClipPtr clip = Clip::LoadMemory(bytes, "track");
      if (!clip) return state.SkipWithError("decode failed");
      decodedMb += double(clip->Samples().size_bytes()) / 1e6;
      seconds += clip->LengthSeconds();
    }
  }
  state.counters["decoded_MB"] = decodedMb;
  state.counters["audio_s"] = seconds;
  state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()) * seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeBattleSongTracks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
