#include "Effects.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

namespace kelvray::sounds {
namespace {

constexpr int kRate = 44100;

// A tone whose pitch glides exponentially from `from` to `to` over `glide`
// seconds, with a linear attack and an exponential decay (time constant
// `tau`). Rendered for `length` seconds.
struct Tone {
  double start = 0, length = 0.2;
  double from = 440, to = 440, glide = 0.05;
  double attack = 0.002, tau = 0.1;
  float gain = 1.0f;
  const Wavetable* table = &Wavetable::sine();
  double vibratoHz = 0, vibratoDepth = 0;  // depth as a frequency ratio
};

void render(Signal& out, const Tone& t) {
  Phase phase;
  const std::size_t begin = out.index(t.start), end = out.index(t.start + t.length);
  for (std::size_t i = begin; i < end; ++i) {
    const double time = static_cast<double>(i - begin) / out.rate;
    const double g = std::min(1.0, time / std::max(t.glide, 1e-6));
    double frequency = t.from * std::pow(t.to / t.from, g);
    if (t.vibratoDepth > 0) frequency *= 1.0 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time);
    const double envelope = std::min(1.0, time / std::max(t.attack, 1e-6)) * std::exp(-time / t.tau);
    out.add(i, static_cast<float>(t.table->at(phase.step(frequency, out.rate)) * envelope * t.gain));
  }
}

// A struck bell or chime: frequency-modulated sine whose brightness fades
// faster than its body.
void bell(Signal& out, double start, double frequency, float gain, double tau, double ratio = 1.0,
          double index = 1.5) {
  const auto& sine = Wavetable::sine();
  Phase carrier, modulator;
  const std::size_t begin = out.index(start), end = out.index(start + tau * 6);
  for (std::size_t i = begin; i < end; ++i) {
    const double time = static_cast<double>(i - begin) / out.rate;
    const double mod = sine.at(modulator.step(frequency * ratio, out.rate)) * index * std::exp(-time / (tau * 0.4));
    double p = carrier.step(frequency, out.rate) + mod / kTwoPi;
    p -= std::floor(p);
    const double envelope = std::min(1.0, time / 0.002) * std::exp(-time / tau);
    out.add(i, static_cast<float>(sine.at(p) * envelope * gain));
  }
}

// Filtered noise with an attack and an exponential decay.
void noise(Signal& out, Rng& rng, double start, double length, Biquad filter, float gain, double attack,
           double tau) {
  const std::size_t begin = out.index(start), end = out.index(start + length);
  for (std::size_t i = begin; i < end; ++i) {
    const double time = static_cast<double>(i - begin) / out.rate;
    const double envelope = std::min(1.0, time / std::max(attack, 1e-6)) * std::exp(-time / tau);
    out.add(i, static_cast<float>(filter.process(rng.noise()) * envelope * gain));
  }
}

Signal error() {
  // Two short low buzzes: unmistakably "no", without being shrill.
  Signal out(kRate, 0.36);
  Signal raw(kRate, 0.36);
  for (double start : {0.0, 0.17}) {
    for (double hz : {118.0, 124.5}) {
      Tone t{.start = start, .length = 0.15, .from = hz, .to = hz * 0.97, .glide = 0.15, .attack = 0.004,
             .tau = 0.5, .gain = 0.5f, .table = &Wavetable::buzz()};
      render(raw, t);
    }
    // Square the end of each pulse off quickly.
    const std::size_t tail = raw.index(start + 0.13), stop = raw.index(start + 0.15);
    for (std::size_t i = tail; i < stop; ++i) raw.samples[i] *= static_cast<float>(stop - i) / (stop - tail);
  }
  Biquad soften = Biquad::lowPass(2800, 0.7, kRate);
  for (std::size_t i = 0; i < raw.samples.size(); ++i) out.samples[i] = soften.process(raw.samples[i]);
  // A steady buzz sounds far louder than a click of the same peak.
  out.normalise(0.42f);
  return out;
}

Signal counter() {
  // A crisp tick for buttons and counters.
  Signal out(kRate, 0.06);
  Rng rng(11);
  render(out, {.start = 0, .length = 0.06, .from = 2100, .to = 1300, .glide = 0.02, .attack = 0.0005,
               .tau = 0.009, .gain = 0.8f});
  noise(out, rng, 0, 0.02, Biquad::highPass(3000, 0.7, kRate), 0.5f, 0.0002, 0.002);
  out.normalise(0.55f);
  return out;
}

Signal yes() {
  Signal out(kRate, 0.6);
  bell(out, 0.0, midiToHz(76), 0.6f, 0.12, 1.0, 1.2);   // E5
  bell(out, 0.09, midiToHz(83), 0.7f, 0.16, 1.0, 1.2);  // B5
  out.fadeOut(0.05);
  out.normalise(0.7f);
  return out;
}

Signal no() {
  // The mirror of yes: falling, softer and rounder.
  Signal out(kRate, 0.6);
  render(out, {.start = 0.0, .length = 0.3, .from = midiToHz(72), .to = midiToHz(72), .attack = 0.004, .tau = 0.09,
               .gain = 0.6f, .table = &Wavetable::softSquare()});
  render(out, {.start = 0.11, .length = 0.45, .from = midiToHz(69), .to = midiToHz(68.6), .glide = 0.3,
               .attack = 0.004, .tau = 0.13, .gain = 0.6f, .table = &Wavetable::softSquare()});
  Signal soft(kRate, 0.6);
  Biquad lp = Biquad::lowPass(2500, 0.7, kRate);
  for (std::size_t i = 0; i < out.samples.size(); ++i) soft.samples[i] = lp.process(out.samples[i]);
  soft.fadeOut(0.05);
  soft.normalise(0.6f);
  return soft;
}

Signal header() {
  // A ball off the forehead: a quick thump with a leathery slap on top.
  Signal out(kRate, 0.25);
  Rng rng(4);
  render(out, {.start = 0, .length = 0.25, .from = 240, .to = 85, .glide = 0.06, .attack = 0.001, .tau = 0.05,
               .gain = 1.0f});
  noise(out, rng, 0, 0.05, Biquad::bandPass(1600, 1.2, kRate), 0.9f, 0.0005, 0.007);
  out.fadeOut(0.02);
  out.normalise(0.8f);
  return out;
}

Signal levelUp(bool big) {
  Signal out(kRate, big ? 1.6 : 0.9);
  const std::vector<int> small = {72, 76, 79, 84};
  const std::vector<int> large = {67, 72, 76, 79, 84, 88};
  const auto& notes = big ? large : small;
  const double spacing = big ? 0.06 : 0.07;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    bell(out, i * spacing, midiToHz(notes[i]), 0.5f, last ? 0.3 : 0.12, 2.0, 0.8);
  }
  if (big) {
    // A held major chord with a gentle shimmer under the last notes.
    const double start = notes.size() * spacing;
    for (int note : {60, 64, 67, 72}) {
      for (double detune : {-0.08, 0.08}) {
        render(out, {.start = start, .length = 1.6 - start, .from = midiToHz(note + detune),
                     .to = midiToHz(note + detune), .attack = 0.04, .tau = 0.45, .gain = 0.12f,
                     .table = &Wavetable::softSaw(), .vibratoHz = 5.5, .vibratoDepth = 0.003});
      }
    }
    Rng rng(6);
    for (int i = 0; i < 7; ++i) {
      bell(out, start + 0.05 + i * 0.09, midiToHz(91 + rng.below(3) * 5), 0.12f, 0.08, 3.5, 0.5);
    }
  }
  out.fadeOut(0.1);
  out.normalise(0.75f);
  return out;
}

Signal cashRegister() {
  Signal out(kRate, 0.95);
  Rng rng(7);
  // The key press and the drawer's clunk...
  noise(out, rng, 0.0, 0.08, Biquad::bandPass(1400, 1.5, kRate), 0.8f, 0.0005, 0.015);
  render(out, {.start = 0, .length = 0.15, .from = 120, .to = 70, .glide = 0.05, .attack = 0.001, .tau = 0.04,
               .gain = 0.7f});
  // ...coins rattling in the tray...
  for (int i = 0; i < 7; ++i) {
    const double at = 0.05 + rng.range(0.0, 0.12);
    noise(out, rng, at, 0.015, Biquad::bandPass(rng.range(4000, 6500), 4, kRate), 0.35f, 0.0002, 0.003);
  }
  // ...and the bell: inharmonic partials, struck twice in quick succession.
  for (double strike : {0.12, 0.16}) {
    const double base = strike < 0.14 ? 1760 : 1790;
    const double partials[][3] = {{1.0, 0.6, 0.45}, {2.76, 0.3, 0.25}, {5.40, 0.15, 0.12}, {8.93, 0.08, 0.06}};
    for (const auto& p : partials) {
      render(out, {.start = strike, .length = 0.8, .from = base * p[0], .to = base * p[0], .attack = 0.001,
                   .tau = p[2], .gain = static_cast<float>(p[1])});
    }
  }
  out.fadeOut(0.1);
  out.normalise(0.75f);
  return out;
}

Signal wheelTick() {
  // A wooden ratchet click, short enough to repeat quickly.
  Signal out(kRate, 0.03);
  Rng rng(8);
  noise(out, rng, 0, 0.03, Biquad::bandPass(2600, 4, kRate), 1.0f, 0.0002, 0.003);
  render(out, {.start = 0, .length = 0.03, .from = 950, .to = 900, .attack = 0.0005, .tau = 0.005, .gain = 0.5f});
  out.normalise(0.6f);
  return out;
}

Signal countdownLoop() {
  // Exactly one second of tick-tock, silent at both ends, so it loops clean.
  Signal out(kRate, 1.0);
  Rng rng(9);
  const std::pair<double, double> beats[] = {{0.0, 1500}, {0.5, 1050}};
  for (auto [at, hz] : beats) {
    render(out, {.start = at, .length = 0.12, .from = hz, .to = hz, .attack = 0.0005, .tau = 0.012, .gain = 0.7f});
    render(out, {.start = at, .length = 0.12, .from = hz * 2.01, .to = hz * 2.01, .attack = 0.0005, .tau = 0.006,
                 .gain = 0.2f});
    noise(out, rng, at, 0.01, Biquad::highPass(2500, 0.7, kRate), 0.3f, 0.0002, 0.0015);
  }
  out.normalise(0.55f);
  return out;
}

Signal flash() {
  // A camera-flash pop followed by a rising sparkle.
  Signal out(kRate, 0.7);
  Rng rng(12);
  noise(out, rng, 0, 0.08, Biquad::highPass(2000, 0.7, kRate), 0.7f, 0.0005, 0.012);
  for (int i = 0; i < 9; ++i) {
    const double at = 0.02 + i * 0.035;
    const double hz = 1500 * std::pow(1.13, i) * rng.range(0.98, 1.02);
    bell(out, at, hz, 0.25f * static_cast<float>(1.0 - i * 0.06), 0.07, 2.4, 0.6);
  }
  out.fadeOut(0.15);
  out.normalise(0.65f);
  return out;
}

// Air rushing past: brownish noise through a band-pass whose centre moves
// along `path` (frequency points spread evenly over the length).
Signal whoosh(double length, const std::vector<double>& path, double peakAt, std::uint32_t seed) {
  Signal out(kRate, length);
  Rng rng(seed);
  SweepFilter filter;
  float brown = 0.0f;
  for (std::size_t i = 0; i < out.samples.size(); ++i) {
    const double x = static_cast<double>(i) / out.samples.size();
    const double position = x * (path.size() - 1);
    const std::size_t k = std::min(path.size() - 2, static_cast<std::size_t>(position));
    const double frac = position - k;
    const double centre = path[k] * std::pow(path[k + 1] / path[k], frac);
    brown = brown * 0.9f + rng.noise() * 0.1f;
    const float white = rng.noise();
    const float source = brown * 2.0f + white * 0.4f;
    // Rises to the peak and falls away, like something passing close by.
    const double envelope = x < peakAt ? std::pow(x / peakAt, 2.0) : std::pow((1.0 - x) / (1.0 - peakAt), 1.5);
    out.samples[i] = static_cast<float>(filter.process(source, centre, 1.6, kRate) * envelope);
  }
  out.normalise(0.6f);
  return out;
}

Signal stamp() {
  // A rubber stamp coming down on paper: a dull thud and a short slap.
  Signal out(kRate, 0.28);
  Rng rng(16);
  render(out, {.start = 0, .length = 0.28, .from = 150, .to = 70, .glide = 0.03, .attack = 0.001, .tau = 0.045,
               .gain = 1.0f});
  noise(out, rng, 0, 0.08, Biquad::lowPass(1200, 0.7, kRate), 1.2f, 0.0005, 0.014);
  noise(out, rng, 0.003, 0.03, Biquad::highPass(3500, 0.7, kRate), 0.4f, 0.0002, 0.004);
  out.fadeOut(0.03);
  out.normalise(0.8f);
  return out;
}

// A referee's whistle: a pea whistle's fast warble around ~2.9 kHz with a
// breath of noise. Kept well down: these play over the match screen.
Signal whistle(const std::vector<std::pair<double, double>>& blasts, std::uint32_t seed) {
  double length = 0;
  for (auto [at, duration] : blasts) length = std::max(length, at + duration + 0.1);
  Signal out(kRate, length);
  Rng rng(seed);
  const auto& sine = Wavetable::sine();
  for (auto [at, duration] : blasts) {
    Phase tone;
    Biquad breath = Biquad::bandPass(2900, 3, kRate);
    const std::size_t begin = out.index(at), end = out.index(at + duration);
    const double trill = rng.range(34, 40);
    for (std::size_t i = begin; i < end; ++i) {
      const double time = static_cast<double>(i - begin) / kRate;
      const double warble = std::sin(kTwoPi * trill * time);
      const double hz = 2850 + 110 * warble;
      const double envelope = std::min(1.0, time / 0.015) * std::min(1.0, (duration - time) / 0.04);
      const double body = sine.at(tone.step(hz, kRate)) * (0.75 + 0.25 * warble);
      out.add(i, static_cast<float>((body + breath.process(rng.noise()) * 0.6) * envelope));
    }
  }
  out.normalise(0.2f);
  return out;
}

// Formants (F1, F2) of a few vowels, in Hz.
constexpr double kVowels[][2] = {{800, 1200}, {450, 1900}, {320, 2300}, {520, 900}, {360, 800}};

// One gibberish syllable: a short consonant hiss, then a voiced vowel with a
// falling or rising pitch.
void syllable(Signal& out, Rng& rng, double at, double length, double pitch, float gain) {
  const auto& vowel = kVowels[rng.below(5)];
  noise(out, rng, at, 0.03, Biquad::bandPass(rng.range(2500, 5000), 2, kRate), gain * 0.25f, 0.002, 0.008);
  Biquad f1 = Biquad::bandPass(vowel[0], 6, kRate), f2 = Biquad::bandPass(vowel[1], 8, kRate),
         f3 = Biquad::bandPass(2700, 8, kRate);
  Phase source;
  const double bend = rng.range(-0.25, 0.2);
  const std::size_t begin = out.index(at + 0.015), end = out.index(at + 0.015 + length);
  for (std::size_t i = begin; i < end; ++i) {
    const double time = static_cast<double>(i - begin) / kRate;
    const double x = time / length;
    const double hz = pitch * (1.0 + bend * x);
    const float s = Wavetable::voice().at(source.step(hz, kRate));
    const double envelope = std::sin(3.14159265358979 * x);
    out.add(i, static_cast<float>((f1.process(s) + f2.process(s) * 0.6f + f3.process(s) * 0.25f) * envelope * gain));
  }
}

Signal chatShort() {
  // A quick burble of talk, as if a message were read out in a hurry.
  Signal out(kRate, 0.62);
  Rng rng(19);
  double at = 0.0;
  for (int i = 0; i < 4; ++i) {
    const double length = rng.range(0.07, 0.11);
    syllable(out, rng, at, length, 210 * rng.range(0.92, 1.12), 1.0f);
    at += length + rng.range(0.02, 0.05);
  }
  out.fadeOut(0.04);
  out.normalise(0.6f);
  return out;
}

Signal crowdChatter() {
  // Many people talking at once under a low murmur of the stands.
  Signal out(kRate, 2.6);
  Rng rng(20);
  for (int voice = 0; voice < 16; ++voice) {
    const double pitch = voice % 2 ? rng.range(95, 140) : rng.range(170, 250);
    const float gain = static_cast<float>(rng.range(0.25, 0.6));
    double at = rng.range(0.0, 0.3);
    while (at < 2.4) {
      const double length = rng.range(0.06, 0.16);
      syllable(out, rng, at, length, pitch * rng.range(0.9, 1.1), gain);
      at += length + rng.range(0.03, rng.chance(0.2) ? 0.5 : 0.12);
    }
  }
  noise(out, rng, 0.0, 2.6, Biquad::lowPass(500, 0.7, kRate), 0.6f, 0.3, 1e9);
  out.fadeIn(0.25);
  out.fadeOut(0.4);
  out.normalise(0.55f);
  return out;
}

const std::map<std::string, std::function<Signal()>>& recipes() {
  static const std::map<std::string, std::function<Signal()>> all = {
      {"Error", error},
      {"Counter", counter},
      {"Yes", yes},
      {"No", no},
      {"Header", header},
      {"LevelUp1", [] { return levelUp(false); }},
      {"LevelUp2", [] { return levelUp(true); }},
      {"CashRegister", cashRegister},
      {"WheelTick", wheelTick},
      {"CountdownLoop", countdownLoop},
      {"Flash0", flash},
      {"Whoosh1", [] { return whoosh(0.35, {450, 2600}, 0.6, 131); }},
      {"Whoosh2", [] { return whoosh(0.5, {2800, 500}, 0.35, 132); }},
      {"Whoosh3", [] { return whoosh(0.75, {300, 3200, 600}, 0.5, 133); }},
      {"Stamp", stamp},
      {"Whistle1Quietest", [] { return whistle({{0.0, 0.3}, {0.42, 0.55}}, 171); }},
      {"Whistle2Quietest", [] { return whistle({{0.0, 0.25}, {0.35, 0.25}, {0.7, 0.95}}, 181); }},
      {"Chat1", chatShort},
      {"Chat2", crowdChatter},
  };
  return all;
}

}  // namespace

std::vector<std::string> effectStems() {
  std::vector<std::string> stems;
  for (const auto& [stem, recipe] : recipes()) stems.push_back(stem);
  return stems;
}

Signal makeEffect(const std::string& stem) {
  const auto found = recipes().find(stem);
  if (found == recipes().end()) std::abort();
  return found->second();
}

}  // namespace kelvray::sounds
