#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

// The small synthesiser behind the game's generated sounds: wavetable and FM
// oscillators, envelopes, a few filters and a WAV writer. Everything is
// seeded and free of wall-clock or thread effects, so each build writes the
// same bytes.
namespace kelvray::sounds {

inline constexpr double kTwoPi = 6.283185307179586;

// Mono samples at a fixed rate, nominally within -1..1.
struct Signal {
  int rate = 44100;
  std::vector<float> samples;

  Signal() = default;
  Signal(int sampleRate, double seconds);
  double seconds() const { return static_cast<double>(samples.size()) / rate; }
  std::size_t index(double time) const;  // clamped to the end
  void add(std::size_t at, float value) {
    if (at < samples.size()) samples[at] += value;
  }
  void mix(const Signal& other, float gain, double offsetSeconds = 0.0);
  // Scales so the loudest sample reaches `peak`.
  void normalise(float peak);
  void fadeIn(double seconds);
  void fadeOut(double seconds);
};

// xorshift32: a tiny generator whose sequence is the same everywhere.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t next();
  double uniform();                           // 0 .. 1
  double range(double low, double high);      // low .. high
  int below(int bound);                       // 0 .. bound-1
  float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }
  bool chance(double p) { return uniform() < p; }

 private:
  std::uint32_t state_;
};

// One period of a waveform built from harmonic amplitudes, read with linear
// interpolation. Band-limited by construction, so a note's harmonics stay
// below the output's Nyquist frequency as long as the table holds few.
class Wavetable {
 public:
  static constexpr int kSize = 4096;
  explicit Wavetable(std::initializer_list<double> harmonics);
  explicit Wavetable(const std::vector<double>& harmonics);
  float at(double phase) const {  // phase in cycles, 0 .. 1
    const double position = phase * kSize;
    const int i = static_cast<int>(position);
    const float frac = static_cast<float>(position - i);
    return table_[i] + (table_[i + 1] - table_[i]) * frac;
  }

  static const Wavetable& sine();
  static const Wavetable& softSaw();     // harmonics 1..8 at 1/n^1.3
  static const Wavetable& softSquare();  // odd harmonics 1..9 at 1/n
  static const Wavetable& organ();       // a few drawbars
  static const Wavetable& buzz();        // odd harmonics 1..25 at 1/n: harsh
  static const Wavetable& voice();       // harmonics 1..20 at 1/n: a glottal source

 private:
  void build(const std::vector<double>& harmonics);
  std::array<float, kSize + 1> table_{};
};

// Wraps a phase in cycles into 0 .. 1 (std::floor is a library call on the
// baseline instruction set, and this runs for every sample of every note).
inline double wrap(double phase) {
  double whole = static_cast<double>(static_cast<long long>(phase));
  if (whole > phase) whole -= 1.0;
  return phase - whole;
}

// A phase accumulator in cycles.
struct Phase {
  double value = 0.0;
  double step(double frequency, int rate) { return advance(frequency / rate); }
  double advance(double increment) {
    const double current = value;
    value += increment;
    if (value >= 1.0 || value < 0.0) value = wrap(value);
    return current;
  }
};

// RBJ biquad sections.
class Biquad {
 public:
  static Biquad lowPass(double frequency, double q, int rate);
  static Biquad highPass(double frequency, double q, int rate);
  static Biquad bandPass(double frequency, double q, int rate);  // 0 dB peak
  float process(float x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A state-variable filter whose centre may move every sample (whooshes).
class SweepFilter {
 public:
  // Returns the band-pass output.
  float process(float x, double frequency, double q, int rate);

 private:
  double low_ = 0, band_ = 0;
};

// A one-pole low-pass, for softening buses.
class OnePole {
 public:
  OnePole(double cutoff, int rate);
  float process(float x) {
    state_ += (x - state_) * coefficient_;
    return state_;
  }

 private:
  float coefficient_;
  float state_ = 0.0f;
};

double midiToHz(double note);

// Writes 16-bit PCM mono; false on any I/O error.
bool writeWav(const std::filesystem::path& file, const Signal& signal);

}  // namespace kelvray::sounds
