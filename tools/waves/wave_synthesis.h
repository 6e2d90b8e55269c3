// Short sounds synthesised into 16-bit mono PCM RIFF WAVE files: tones with a short attack and
// an exponential decay, each a few partials, plus a burst of filtered noise for a click.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tanvorell::tools {

inline constexpr int kWaveSampleRate = 22050;
inline constexpr int kWaveHeaderSize = 44;

constexpr int WaveSamples(int milliseconds) {
  return kWaveSampleRate * milliseconds / 1000;
}
constexpr std::size_t WaveFileSize(int samples) {
  return static_cast<std::size_t>(kWaveHeaderSize + 2 * samples);
}

struct Tone {
  double startSeconds;
  double frequency;
  double amplitude;
  double attackSeconds;
  double decaySeconds;  // time for the level to fall to 1/e after the attack
  double partialRatios[3];
  double partialLevels[3];
};

struct NoiseBurst {
  double amplitude;
  double decaySeconds;
  double smoothing;  // 0: white; towards 1: darker
};

// The whole file, WaveFileSize(samples) bytes: the tones mixed, scaled to a comfortable peak and
// faded out at the end so that it ends silently.
std::vector<std::uint8_t> SynthesiseWave(int samples, const std::vector<Tone>& tones,
                                         NoiseBurst noise);

}  // namespace tanvorell::tools
