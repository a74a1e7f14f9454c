/*
 * Builds and shapes mono audio in memory, then saves it as a WAV file. Wavetables hold one cycle
 * of a waveform, Rng gives repeatable random values, and the filters reshape a stream sample by
 * sample. Signal collects the result and edits it in place. Rng and the filters carry state
 * between calls, so call order affects the output.
 */
#include "Synth.h"

#include <algorithm>
#include <fstream>

namespace kelvray::sounds {

Signal::Signal(int sampleRate, double seconds)
    : rate(sampleRate), samples(static_cast<std::size_t>(std::ceil(seconds * sampleRate)), 0.0f) {}

// Rounds to the nearest sample: 0.0001 s at 44100 Hz is 4.41, giving 4. The result may equal
// samples.size(), one past the last sample, so check it before indexing.
std::size_t Signal::index(double time) const {
  if (time <= 0) return 0;
  return std::min(samples.size(), static_cast<std::size_t>(time * rate + 0.5));
}

// Nothing is resampled, so both signals need the same rate. Whatever runs past this signal's end
// is dropped.
void Signal::mix(const Signal& other, float gain, double offsetSeconds) {
  const std::size_t offset = index(offsetSeconds);
  for (std::size_t i = 0; i < other.samples.size() && offset + i < samples.size(); ++i) {
    samples[offset + i] += other.samples[i] * gain;
  }
}

void Signal::normalise(float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // Silence has no peak to divide by.
  if (loudest <= 0.0f) return;
  const float gain = peak / loudest;
  for (float& s : samples) s *= gain;
}

void Signal::fadeIn(double seconds) {
  const std::size_t n = std::min(samples.size(), index(seconds));
  // With n = 4 the gains are 0, 0.25, 0.5 and 0.75.
  for (std::size_t i = 0; i < n; ++i) samples[i] *= static_cast<float>(i) / n;
}

void Signal::fadeOut(double seconds) {
  const std::size_t n = std::min(samples.size(), index(seconds));
  const std::size_t start = samples.size() - n;
  for (std::size_t i = 0; i < n; ++i) samples[start + i] *= static_cast<float>(n - i) / n;
}

// Each shift-and-xor step is reversible, so a non-zero state never reaches zero, where the
// sequence would stick.
std::uint32_t Rng::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

double Rng::uniform() { return next() / 4294967296.0; }

double Rng::range(double low, double high) { return low + (high - low) * uniform(); }

int Rng::below(int bound) { return bound <= 0 ? 0 : static_cast<int>(uniform() * bound); }

Wavetable::Wavetable(std::initializer_list<double> harmonics) { build(std::vector<double>(harmonics)); }

Wavetable::Wavetable(const std::vector<double>& harmonics) { build(harmonics); }

// Entry h is the amplitude of harmonic h + 1. The sum is scaled to a peak of 1; all-zero
// amplitudes leave a silent table.
void Wavetable::build(const std::vector<double>& harmonics) {
  float loudest = 0.0f;
  for (int i = 0; i < kSize; ++i) {
    double value = 0.0;
    for (std::size_t h = 0; h < harmonics.size(); ++h) {
      value += harmonics[h] * std::sin(kTwoPi * static_cast<double>(h + 1) * i / kSize);
    }
    table_[i] = static_cast<float>(value);
    loudest = std::max(loudest, std::abs(table_[i]));
  }
  if (loudest > 0) {
    for (int i = 0; i < kSize; ++i) table_[i] /= loudest;
  }
  // Repeats the first sample so that at() can read table_[i + 1] when i is 4095.
  table_[kSize] = table_[0];
}

namespace {

// Even harmonics keep a zero slot because position sets the harmonic: (3, 1.0, true) gives 1, 0,
// 1/3.
std::vector<double> series(int count, double power, bool oddOnly) {
  std::vector<double> amps(count, 0.0);
  for (int n = 1; n <= count; ++n) {
    if (!oddOnly || n % 2 == 1) amps[n - 1] = 1.0 / std::pow(n, power);
  }
  return amps;
}

}  // namespace

// Each table is built on first use, then shared; C++ guarantees a single initialisation even when
// threads arrive together.
const Wavetable& Wavetable::sine() {
  static const Wavetable table({1.0});
  return table;
}
const Wavetable& Wavetable::softSaw() {
  static const Wavetable table(series(8, 1.3, false));
  return table;
}
const Wavetable& Wavetable::softSquare() {
  static const Wavetable table(series(9, 1.0, true));
  return table;
}
const Wavetable& Wavetable::organ() {
  static const Wavetable table({1.0, 0.6, 0.35, 0.25, 0.0, 0.12, 0.0, 0.08});
  return table;
}
const Wavetable& Wavetable::buzz() {
  static const Wavetable table(series(25, 1.0, true));
  return table;
}
const Wavetable& Wavetable::voice() {
  static const Wavetable table(series(20, 1.0, false));
  return table;
}

// Dividing by a0 here spares process() the work. Gain at 0 Hz is 1, as the b terms and 1 + a1 + a2
// both sum to 2(1 - c) / a0. q must not be zero.
Biquad Biquad::lowPass(double frequency, double q, int rate) {
  Biquad f;
  const double w = kTwoPi * frequency / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  const double a0 = 1 + alpha;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = (1 - c) / 2 / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::highPass(double frequency, double q, int rate) {
  Biquad f;
  const double w = kTwoPi * frequency / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  const double a0 = 1 + alpha;
  // The b terms sum to zero, which removes any constant offset.
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = (1 + c) / 2 / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::bandPass(double frequency, double q, int rate) {
  Biquad f;
  const double w = kTwoPi * frequency / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  const double a0 = 1 + alpha;
  f.b0_ = alpha / a0;
  f.b1_ = 0;
  f.b2_ = -alpha / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

float Biquad::process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // Older values move back before newer ones overwrite them. The history belongs to one stream, so
  // separate streams need separate filters.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

float SweepFilter::process(float x, double frequency, double q, int rate) {
  // The cap at rate / 6 holds f to 2 sin(pi / 6) = 1, because larger steps can make this feedback
  // loop unstable.
  const double f = 2.0 * std::sin(kTwoPi * 0.5 * std::min(frequency, rate / 6.0) / rate);
  const double damping = 1.0 / q;
  low_ += f * band_;
  const double high = x - low_ - damping * band_;
  band_ += f * high;
  return static_cast<float>(band_);
}

OnePole::OnePole(double cutoff, int rate)
    : coefficient_(static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / rate))) {}

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880; fractions detune.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

namespace {

// Low byte first, as WAV requires, whatever the host's byte order.
void put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
  const char bytes[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                         static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
  out.write(bytes, 4);
}

}  // namespace

bool writeWav(const std::filesystem::path& file, const Signal& signal) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const auto dataBytes = static_cast<std::uint32_t>(signal.samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(signal.rate));
  put32(out, static_cast<std::uint32_t>(signal.rate * 2));
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  std::vector<char> pcm(dataBytes);
  for (std::size_t i = 0; i < signal.samples.size(); ++i) {
    // Without the clamp, a sample of 1.5 would become 49151 and not fit in 16 bits.
    const float clamped = std::clamp(signal.samples[i], -1.0f, 1.0f);
    const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    const auto bits = static_cast<std::uint16_t>(value);
    pcm[2 * i] = static_cast<char>(bits & 0xff);
    pcm[2 * i + 1] = static_cast<char>(bits >> 8);
  }
  out.write(pcm.data(), static_cast<std::streamsize>(pcm.size()));
  // Closing flushes the buffer, so a late write error still shows in the returned state.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace kelvray::sounds
