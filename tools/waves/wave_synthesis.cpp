#include "tools/waves/wave_synthesis.h"

namespace tanvorell::tools {

namespace {

// The sine and the exponential are the series the trainer's sounds were first made with: the
// library's functions round differently, and the sounds stay byte for byte as they were.
constexpr double kPi = 3.14159265358979323846;

double Sine(double x) {
  const double turns = x / (2 * kPi);
  const auto whole = static_cast<long long>(turns + (turns >= 0 ? 0.5 : -0.5));
  const double r = x - static_cast<double>(whole) * 2 * kPi;
  double term = r;
  double sum = r;
  for (int k = 1; k <= 10; ++k) {
    term *= -r * r / ((2.0 * k) * (2.0 * k + 1));
    sum += term;
  }
  return sum;
}

double Cosine(double x) {
  return Sine(x + kPi / 2);
}

double Exp(double x) {
  int halvings = 0;
  while (x > 0.5 || x < -0.5) {
    x /= 2;
    ++halvings;
  }
  double term = 1;
  double sum = 1;
  for (int k = 1; k < 14; ++k) {
    term *= x / k;
    sum += term;
  }
  while (halvings-- > 0) sum *= sum;
  return sum;
}

void AddTone(std::vector<double>& mix, const Tone& tone) {
  constexpr double rate = kWaveSampleRate;
  const int samples = static_cast<int>(mix.size());
  const int first = static_cast<int>(tone.startSeconds * rate);
  const int attack = static_cast<int>(tone.attackSeconds * rate) + 1;
  const double decayStep = Exp(-1.0 / (tone.decaySeconds * rate));
  // Each partial turns a unit phasor by its angle per sample.
  double stepCos[3]{}, stepSin[3]{}, phaseCos[3]{}, phaseSin[3]{};
  for (int p = 0; p < 3; ++p) {
    const double angle = 2 * kPi * tone.frequency * tone.partialRatios[p] / rate;
    stepCos[p] = Cosine(angle);
    stepSin[p] = Sine(angle);
    phaseCos[p] = 1;
  }
  double level = 1;
  for (int n = first; n < samples; ++n) {
    const int age = n - first;
    const double envelope = age < attack ? static_cast<double>(age) / attack : level;
    if (age >= attack) level *= decayStep;
    double value = 0;
    for (int p = 0; p < 3; ++p) {
      value += tone.partialLevels[p] * phaseSin[p];
      const double c = phaseCos[p] * stepCos[p] - phaseSin[p] * stepSin[p];
      phaseSin[p] = phaseSin[p] * stepCos[p] + phaseCos[p] * stepSin[p];
      phaseCos[p] = c;
    }
    mix[n] += tone.amplitude * envelope * value;
  }
}

void AddNoise(std::vector<double>& mix, NoiseBurst noise) {
  constexpr double rate = kWaveSampleRate;
  std::uint32_t seed = 0x2545F491u;
  double smoothed = 0;
  double level = noise.amplitude;
  const double decayStep = Exp(-1.0 / (noise.decaySeconds * rate));
  for (double& sample : mix) {
    seed = seed * 1664525u + 1013904223u;
    const double white = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
    smoothed = noise.smoothing * smoothed + (1 - noise.smoothing) * white;
    sample += level * smoothed;
    level *= decayStep;
  }
}

}  // namespace

std::vector<std::uint8_t> SynthesiseWave(int samples, const std::vector<Tone>& tones,
                                         NoiseBurst noise) {
  std::vector<double> mix(static_cast<std::size_t>(samples), 0.0);
  for (const Tone& tone : tones) AddTone(mix, tone);
  if (noise.amplitude > 0) AddNoise(mix, noise);

  // Scaled to a comfortable peak, then faded out over the last 4 ms so that it ends silently.
  double peak = 0;
  for (double value : mix) peak = value > peak ? value : (-value > peak ? -value : peak);
  const double scale = peak > 0 ? 0.7 * 32767 / peak : 0;
  const int fade = kWaveSampleRate * 4 / 1000;
  for (int n = 0; n < samples; ++n) {
    mix[n] *= scale;
    if (n >= samples - fade) mix[n] *= static_cast<double>(samples - 1 - n) / fade;
  }

  std::vector<std::uint8_t> file;
  file.reserve(WaveFileSize(samples));
  auto put = [&](std::uint32_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) file.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
  };
  auto tag = [&](const char(&text)[5]) {
    for (int b = 0; b < 4; ++b) file.push_back(static_cast<std::uint8_t>(text[b]));
  };
  const auto dataSize = static_cast<std::uint32_t>(2 * samples);
  tag("RIFF");
  put(36 + dataSize, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kWaveSampleRate, 4);
  put(kWaveSampleRate * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(dataSize, 4);
  for (double value : mix) {
    const auto sample = static_cast<std::int16_t>(value >= 0 ? value + 0.5 : value - 0.5);
    put(static_cast<std::uint16_t>(sample), 2);
  }
  return file;
}

}  // namespace tanvorell::tools
