/*
 * Turns a track number into a finished signal. The chosen style supplies chords and seeds; an
 * Arranger has a Composer write two phrases and their closing variants up front, then lays them
 * out as four-bar sections. Positions travel as beats and become seconds in one place, and pitches
 * travel as scale steps until the key turns them into MIDI notes. Notes and drum hits are added to
 * four shared buses, which are mixed at the end, so mixing has to come after the last note. Seeded
 * generators are drawn from in call order, so reordering calls can change how a track sounds.
 */
#include "Music.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// Each track is arranged from a style: key, tempo, two four-chord
// progressions, and a choice of drums, bass, lead and accompaniment. The
// melodies are composed from the chords with a seeded generator, and every
// section comes back at least once, so the tunes are simple enough to hum.
namespace kelvray::sounds {
namespace {

constexpr int kRate = kMusicRate;

enum class Drums { kPop, kFour, kHalf, kShuffle, kDrive, kLight };
enum class Bass { kRoots, kEighths, kRootFifth, kSyncopated, kWhole, kWalking };
enum class Lead { kSquare, kBell, kSoft, kOrgan, kSaw };
enum class Keys { kStabs, kArp8, kArp16, kEPiano };

// Both progressions must hold at least four chords, because phrases and sections index chords 0 to
// 3 without checking.
struct Style {
  int tonic;  // MIDI note of the tonic, between G3 and F#4
  bool minor;
  double bpm;
  const char* progressionA;  // scale degrees from 0; "4+" is a major V in minor
  const char* progressionB;
  Drums drums;
  Bass bass;
  Lead lead;
  Keys keys;
  // A swing of 0.3 moves an off-beat eighth from 0.5 to 0.65 of the beat.
  double swing;  // how late the off-beat eighths fall, in eighths
  bool sevenths;
  std::uint32_t seed;
  int melodyShift = 0;  // semitones, to lift a tune clear of the chords
};

// Row order is the track number, starting from 1. The array is sized by kMusicTracks, so a new row
// needs that constant raised, and a missing row would leave a zeroed style with null progressions.
constexpr Style kStyles[kMusicTracks] = {
    {60, false, 112, "0 4 5 3", "3 0 4 5", Drums::kPop, Bass::kRoots, Lead::kSquare, Keys::kStabs, 0, false, 101},
    {57, true, 96, "0 5 2 6", "3 0 4+ 4+", Drums::kHalf, Bass::kRootFifth, Lead::kBell, Keys::kArp8, 0, false, 202},
    {55, false, 126, "0 3 5 4", "5 3 0 4", Drums::kFour, Bass::kEighths, Lead::kSaw, Keys::kArp16, 0, false, 303, 12},
    {62, true, 84, "0 3 6 2", "5 2 6 4+", Drums::kHalf, Bass::kWhole, Lead::kSoft, Keys::kEPiano, 0, true, 404},
    {65, false, 100, "1 4 0 5", "3 4 2 5", Drums::kShuffle, Bass::kWalking, Lead::kOrgan, Keys::kEPiano, 0.3, true,
     505},
    {64, true, 132, "0 5 6 0", "3 5 6 4+", Drums::kDrive, Bass::kEighths, Lead::kSaw, Keys::kArp16, 0, false, 606},
    {58, false, 104, "0 2 3 4", "5 3 0 4", Drums::kLight, Bass::kRoots, Lead::kBell, Keys::kArp8, 0, false, 707},
    {59, true, 116, "0 6 5 4+", "3 0 5 4+", Drums::kPop, Bass::kSyncopated, Lead::kSquare, Keys::kStabs, 0, false,
     808},
    {63, false, 92, "0 5 1 4", "3 4 0 5", Drums::kShuffle, Bass::kWalking, Lead::kSoft, Keys::kEPiano, 0.33, true,
     909},
    {66, true, 108, "0 2 6 3", "5 2 3 4+", Drums::kFour, Bass::kRootFifth, Lead::kOrgan, Keys::kArp8, 0, false, 1010},
    {62, false, 120, "0 4 3 4", "5 3 0 4", Drums::kPop, Bass::kSyncopated, Lead::kSaw, Keys::kStabs, 0, false, 1111},
};

// ---- Harmony ----

struct Chord {
  int degree = 0;
  bool raised = false;  // the scale's seventh raised a semitone (V in minor)
};

// Splits on spaces and reads one digit per token, so a degree must be a single character. "4+"
// becomes degree 4 with raised set.
std::vector<Chord> parseProgression(const char* text) {
  std::vector<Chord> chords;
  std::istringstream in(text);
  std::string token;
  while (in >> token) chords.push_back({token[0] - '0', token.size() > 1 && token[1] == '+'});
  return chords;
}

// Rounds towards minus infinity, for positive b. floorDiv(-1, 7) is -((1 + 6) / 7) = -1, where
// plain division gives 0 and would leave the degree negative.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

struct Key {
  int tonic;
  bool minor;

  // Semitones above the tonic of scale step `step` (0 = tonic, 7 = octave).
  int offset(int step, bool raised = false) const {
    static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    static constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
    // Steps below the tonic fall in the octave underneath: step -1 gives octave -1 and degree 6,
    // so in major 11 - 12 = -1 semitone.
    const int octave = floorDiv(step, 7), degree = step - 7 * octave;
    int value = (minor ? kMinor : kMajor)[degree] + 12 * octave;
    // Raising changes just the seventh degree in minor, whichever chord tone lands on it. For
    // tonic 57, chord "4+" uses steps 4, 6 and 8, giving 64, 68 and 71 instead of 64, 67 and 71.
    if (raised && minor && degree == 6) ++value;
    return value;
  }
  int midi(int step, bool raised = false) const { return tonic + offset(step, raised); }

  // The chord's notes as pitch classes, root first.
  std::vector<int> chordClasses(const Chord& chord, bool sevenths) const {
    std::vector<int> classes;
    // Chords are stacks of every other scale step, so the key decides whether a chord comes out
    // major or minor. The octave is dropped here and chosen again by voice().
    for (int i = 0; i < (sevenths ? 4 : 3); ++i) classes.push_back(midi(chord.degree + 2 * i, chord.raised) % 12);
    return classes;
  }
};

// Places pitch classes in the octave starting at `low`.
std::vector<int> voice(const std::vector<int>& classes, int low) {
  std::vector<int> notes;
  // The double modulo keeps the offset within 0 to 11 even when pc is below low. For low 53 and pc
  // 0, -53 % 12 is -5, which becomes 7, so the note is 60.
  for (int pc : classes) notes.push_back(low + ((pc - low) % 12 + 12) % 12);
  // Sorting loses the root-first order: element 0 is now the lowest note, which need not be the
  // root. Keeping chords within one octave also makes successive chords move by small intervals.
  std::sort(notes.begin(), notes.end());
  return notes;
}

bool isChordStep(int step, const Chord& chord, bool sevenths) {
  // Compares degrees regardless of octave, so step 10 over a chord on degree 3 gives 0 and counts
  // as the root.
  const int relative = ((step - chord.degree) % 7 + 7) % 7;
  return relative == 0 || relative == 2 || relative == 4 || (sevenths && relative == 6);
}

// ---- Instruments ----

struct Voice {
  const Wavetable* table = &Wavetable::sine();
  bool fm = false;  // a sine carrier modulated by a sine at fmRatio
  // fmIndex is a phase swing in radians, and fmTau is the time in seconds for that swing to fall
  // to 1/e.
  double fmRatio = 1.0, fmIndex = 0.0, fmTau = 0.2;
  // Attack is a linear ramp in seconds, decay and release are exponential time constants, and
  // sustain is a level relative to the attack's peak.
  double attack = 0.01, decay = 0.3, sustain = 0.6, release = 0.1;
  double detuneCents = 0;  // a second oscillator either side, for warmth
  // Depth is a fraction of the frequency: 0.004 swings the pitch by 0.4 percent either way. The
  // delay is in seconds from the note's start.
  double vibratoHz = 0, vibratoDepth = 0, vibratoDelay = 0.2;
  float gain = 0.3f;
};

// ADSR with exponential decay and release, stepped per sample.
class Envelope {
 public:
  // The attack is at least one sample long so that next() can divide by it. The two K factors are
  // per-sample multipliers, so after v.decay seconds the distance to the sustain level has shrunk
  // to 1/e.
  Envelope(const Voice& v, double duration)
      : attackSamples_(std::max(1.0, v.attack * kRate)),
        offAt_(duration * kRate),
        sustain_(v.sustain),
        decayK_(std::exp(-1.0 / (v.decay * kRate))),
        releaseK_(std::exp(-1.0 / (v.release * kRate))) {}
  double next() {
    // The attack is tested before the note's end, so a note shorter than its attack still
    // completes the ramp before releasing.
    if (n_ < attackSamples_) {
      level_ = n_ / attackSamples_;
    } else if (n_ < offAt_) {
      level_ = sustain_ + (level_ - sustain_) * decayK_;
    } else {
      // Release scales whatever level was reached, so a note let go in mid-decay falls from there
      // without a jump.
      level_ *= releaseK_;
    }
    ++n_;
    return level_;
  }
  // Past the note's end (or with nothing to sustain) and below hearing.
  bool faded() const { return n_ > attackSamples_ && (n_ >= offAt_ || sustain_ == 0) && level_ < 2e-3; }

 private:
  double attackSamples_, offAt_, sustain_, decayK_, releaseK_;
  double level_ = 0;
  double n_ = 0;
};

// Adds one note to the bus. Start and duration are in seconds, and note is a MIDI number that may
// be fractional. The sound runs past duration while it releases, so neighbouring notes overlap on
// the bus.
void playNote(Signal& bus, const Voice& v, double start, double duration, double note, float velocity) {
  const double increment = midiToHz(note) / kRate;
  // The two oscillators sit this ratio above and below the note. Four cents gives 2^(4/1200),
  // about 1.0023.
  const double spread = std::pow(2.0, v.detuneCents / 1200.0);
  const auto& sine = Wavetable::sine();
  const float gain = v.gain * velocity;
  Envelope envelope(v, duration);
  Phase a, b, modulator, vibrato;
  const double fmK = std::exp(-1.0 / (v.fmTau * kRate));
  // Converts the swing from radians to cycles, the unit of the phase it is added to: 2.2 becomes
  // about 0.35 of a cycle.
  double index = v.fmIndex / kTwoPi;
  // Leaves room for five release time constants, by which point about 0.7 percent of the level at
  // release remains.
  const std::size_t begin = bus.index(start), end = bus.index(start + duration + v.release * 5);
  // Without vibrato the start is set to end, so the test inside the loop never passes.
  const std::size_t vibratoFrom = v.vibratoDepth > 0 ? begin + static_cast<std::size_t>(v.vibratoDelay * kRate) : end;
  const double vibratoRamp = 0.3 * kRate;
  for (std::size_t i = begin; i < end; ++i) {
    double f = increment;
    if (i >= vibratoFrom) {
      // Depth grows from zero over 0.3 seconds, so the vibrato comes in gradually. The subtraction
      // is unsigned and relies on the check above.
      const double fadeIn = std::min(1.0, (i - vibratoFrom) / vibratoRamp);
      f *= 1.0 + v.vibratoDepth * fadeIn * sine.at(vibrato.step(v.vibratoHz, kRate));
    }
    double s;
    if (v.fm) {
      // The modulator pushes the phase outside one cycle in either direction, so it is wrapped
      // before the table lookup.
      s = sine.at(wrap(a.advance(f) + sine.at(modulator.advance(f * v.fmRatio)) * index));
      // Shrinking the index each sample makes the tone start bright and settle towards a plain
      // sine.
      index *= fmK;
    } else if (v.detuneCents > 0) {
      s = 0.5 * (v.table->at(a.advance(f * spread)) + v.table->at(b.advance(f / spread)));
    } else {
      s = v.table->at(a.advance(f));
    }
    bus.samples[i] += static_cast<float>(s * envelope.next() * gain);
    // Saves work once the note is inaudible. The attack test in faded() matters here: a voice with
    // zero sustain has level 0 on its first sample and would otherwise stop at once.
    if (envelope.faded()) break;
  }
}

const Wavetable& bassTable() {
  // Built on first use and kept for the life of the program, so kBass can take its address during
  // start-up and hold on to it.
  static const Wavetable table({1.0, 0.45, 0.18, 0.08});
  return table;
}

Voice leadVoice(Lead lead) {
  switch (lead) {
    case Lead::kSquare:
      return {.table = &Wavetable::softSquare(), .attack = 0.01, .decay = 0.4, .sustain = 0.55, .release = 0.08,
              .detuneCents = 4, .vibratoHz = 5.2, .vibratoDepth = 0.004, .gain = 0.26f};
    case Lead::kBell:
      return {.fm = true, .fmRatio = 1.0, .fmIndex = 2.2, .fmTau = 0.25, .attack = 0.003, .decay = 0.45,
              .sustain = 0.25, .release = 0.18, .gain = 0.34f};
    case Lead::kSoft:
      return {.table = &Wavetable::sine(), .attack = 0.05, .decay = 1.0, .sustain = 0.8, .release = 0.14,
              .vibratoHz = 4.8, .vibratoDepth = 0.006, .vibratoDelay = 0.25, .gain = 0.36f};
    case Lead::kOrgan:
      return {.table = &Wavetable::organ(), .attack = 0.008, .decay = 0.5, .sustain = 0.75, .release = 0.07,
              .vibratoHz = 6.0, .vibratoDepth = 0.003, .gain = 0.24f};
    case Lead::kSaw:
      return {.table = &Wavetable::softSaw(), .attack = 0.012, .decay = 0.5, .sustain = 0.65, .release = 0.1,
              .detuneCents = 7, .vibratoHz = 5.5, .vibratoDepth = 0.004, .gain = 0.22f};
  }
  // Each enumerator returns above. This covers a value outside the enum and gives the default sine
  // voice.
  return {};
}

// Low gain because three or four of these sound together, and a release long enough to blend each
// chord into the next.
const Voice kPad{.table = &Wavetable::softSaw(), .attack = 0.4, .decay = 2.0, .sustain = 0.8, .release = 0.5,
                 .detuneCents = 8, .gain = 0.075f};
// With zero sustain the note dies away by itself, however long it is held.
const Voice kPluck{.fm = true, .fmRatio = 2.0, .fmIndex = 1.3, .fmTau = 0.06, .attack = 0.002, .decay = 0.16,
                   .sustain = 0.0, .release = 0.05, .gain = 0.13f};
const Voice kEPiano{.fm = true, .fmRatio = 1.0, .fmIndex = 1.7, .fmTau = 0.3, .attack = 0.003, .decay = 0.7,
                    .sustain = 0.18, .release = 0.2, .gain = 0.11f};
const Voice kBass{.table = &bassTable(), .attack = 0.006, .decay = 0.35, .sustain = 0.55, .release = 0.06,
                  .gain = 0.42f};

// ---- Drums ----

class Kit {
 public:
  // The kit has its own generator, so changing a drum pattern leaves melody and bass accents as
  // they were.
  explicit Kit(std::uint32_t seed) : rng_(seed) {}

  // The kit's place in the mix, under the tune.
  static constexpr float kLevel = 0.8f;

  void kick(Signal& bus, double at, float velocity) {
    // Each public hit applies kLevel once, here. The private noise() takes its gain as given, so
    // scaling there as well would apply it twice.
    velocity *= kLevel;
    Phase phase;
    const std::size_t begin = bus.index(at), end = bus.index(at + 0.4);
    for (std::size_t i = begin; i < end; ++i) {
      const double t = static_cast<double>(i - begin) / kRate;
      // The pitch drops from 133 Hz towards 48 Hz; after 30 ms it is 48 + 85/e, about 79 Hz.
      const double hz = 48 + 85 * std::exp(-t / 0.03);
      const double level = std::min(1.0, t / 0.001) * std::exp(-t / 0.13);
      bus.add(i, static_cast<float>(Wavetable::sine().at(phase.step(hz, kRate)) * level * 0.85 * velocity));
    }
    // Ten milliseconds of high-passed noise add the click at the front of the thump.
    noise(bus, at, 0.01, Biquad::highPass(1500, 0.7, kRate), 0.25f * velocity, 0.002);
  }

  void snare(Signal& bus, double at, float velocity) {
    velocity *= kLevel;
    noise(bus, at, 0.25, Biquad::bandPass(1900, 0.7, kRate), 0.75f * velocity, 0.06);
    Phase phase;
    const std::size_t begin = bus.index(at), end = bus.index(at + 0.2);
    for (std::size_t i = begin; i < end; ++i) {
      const double t = static_cast<double>(i - begin) / kRate;
      bus.add(i, static_cast<float>(Wavetable::sine().at(phase.step(185, kRate)) * std::exp(-t / 0.045) * 0.35 *
                                    velocity));
    }
  }

  void clap(Signal& bus, double at, float velocity) {
    velocity *= kLevel;
    for (int i = 0; i < 3; ++i) {
      // Three bursts 11 ms apart. The first two die in a few milliseconds and the last rings on,
      // so they blur into one ragged clap.
      noise(bus, at + i * 0.011, 0.2, Biquad::bandPass(1300, 1.2, kRate), 0.55f * velocity, i == 2 ? 0.05 : 0.008);
    }
  }

  void hat(Signal& bus, double at, float velocity, bool open) {
    velocity *= kLevel;
    noise(bus, at, open ? 0.4 : 0.08, Biquad::highPass(6500, 0.7, kRate), 0.22f * velocity, open ? 0.09 : 0.016);
  }

  void shaker(Signal& bus, double at, float velocity) {
    velocity *= kLevel;
    // A 12 ms attack, against the default 0.5 ms, gives a soft swish instead of a hit.
    noise(bus, at, 0.1, Biquad::bandPass(5200, 1.5, kRate), 0.16f * velocity, 0.025, 0.012);
  }

 private:
  // The filter is passed by value, so each burst starts from the state its caller built and
  // nothing carries over between hits.
  void noise(Signal& bus, double at, double length, Biquad filter, float gain, double tau, double attack = 0.0005) {
    const std::size_t begin = bus.index(at), end = bus.index(at + length);
    for (std::size_t i = begin; i < end; ++i) {
      const double t = static_cast<double>(i - begin) / kRate;
      const double level = std::min(1.0, t / attack) * std::exp(-t / tau);
      bus.add(i, static_cast<float>(filter.process(rng_.noise()) * level * gain));
    }
  }

  Rng rng_;
};

// ---- Effects on the buses ----

// A dotted-eighth echo with a darkening feedback path.
void echo(Signal& bus, double delaySeconds, float feedback, float mix) {
  // Must come to at least one sample: a zero delay would leave the line empty and the first read
  // out of bounds.
  const std::size_t delay = static_cast<std::size_t>(delaySeconds * kRate);
  std::vector<float> line(delay, 0.0f);
  OnePole darken(2800, kRate);
  std::size_t at = 0;
  for (float& s : bus.samples) {
    // The slot about to be overwritten holds the value from exactly one delay ago, so it has to be
    // read first.
    const float delayed = line[at];
    // Stores s before the echo is mixed into it, so feedback alone sets how repeats fade. With
    // feedback 0.3 and mix 0.28 the first repeat is 0.28 of the note and the second about 0.084,
    // duller as well.
    line[at] = s + darken.process(delayed) * feedback;
    s += delayed * mix;
    if (++at == delay) at = 0;
  }
}

// A small Schroeder room: four damped combs and two all-passes, run in
// place over the send so the long tracks need one buffer less.
void room(Signal& send) {
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float damp = 0.0f;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
  };
  // The differing lengths, in samples, keep the combs' repeats from piling up at the same moments.
  // The lines start at zero, so each call begins with a silent room.
  std::array<Comb, 4> combs{Comb{std::vector<float>(558)}, Comb{std::vector<float>(594)},
                            Comb{std::vector<float>(638)}, Comb{std::vector<float>(678)}};
  std::array<AllPass, 2> allPasses{AllPass{std::vector<float>(278)}, AllPass{std::vector<float>(220)}};
  for (float& s : send.samples) {
    float wet = 0.0f;
    for (Comb& c : combs) {
      const float y = c.line[c.at];
      // A one-pole low-pass inside the loop: the weights add up to 1, so highs die faster than
      // lows.
      c.damp = y * 0.6f + c.damp * 0.4f;
      // The feedback of 0.8 must stay below 1 for the tail to die out. After ten passes about 0.11
      // of the low end is left.
      c.line[c.at] = s + c.damp * 0.8f;
      if (++c.at == c.line.size()) c.at = 0;
      wet += y * 0.25f;
    }
    for (AllPass& a : allPasses) {
      const float buffered = a.line[a.at];
      a.line[a.at] = wet + buffered * 0.5f;
      if (++a.at == a.line.size()) a.at = 0;
      // Uses wet as it was on entry, so it has to follow the write to the line above.
      wet = buffered - wet;
    }
    // The input is replaced by reverb alone, so the caller must add the result to a dry mix.
    s = wet;
  }
}

// ---- Composition ----

struct Note {
  double onset, length;  // beats within the bar
  int step;              // scale step; 7 is the tonic an octave up
};
using Bar = std::vector<Note>;
using Rhythm = std::vector<std::pair<double, double>>;

// Each pattern lists onset and length in beats and ends on beat 4. Adding one widens the range
// pickRhythm draws from, which can change existing tunes.
const std::vector<Rhythm>& rhythms() {
  static const std::vector<Rhythm> all = {
      {{0, 1}, {1, 1}, {2, 2}},
      {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
      {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
      {{0.5, 0.5}, {1, 0.5}, {1.5, 1}, {2.5, 0.5}, {3, 1}},
      {{0, 0.75}, {0.75, 0.75}, {1.5, 0.5}, {2, 2}},
      {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
      {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 0.5}, {3.5, 0.5}},
  };
  return all;
}

// Writes melodies as scale steps between kLow and kHigh. It keeps a reference to the style, which
// must outlive it, and its results depend on the order of calls because they share one generator.
class Composer {
 public:
  Composer(const Style& style, std::uint32_t seed) : style_(style), rng_(seed) {}

  // A four-bar phrase over `chords`: a two-bar idea heading for a high or
  // low point, the idea again moved to the third chord, and a long note to
  // finish. `rising` starts low and climbs; otherwise it starts high and
  // falls, for contrast between sections.
  std::array<Bar, 4> phrase(const std::vector<Chord>& chords, bool rising, int first, int second) {
    std::array<Bar, 4> bars;
    // A rising phrase starts on step 5 to 7 and aims for 10 to 12; a falling one starts on 10 or
    // 11 and aims for 5 or 6.
    int current = rising ? 5 + rng_.below(3) : 10 + rng_.below(2);
    const int peak = rising ? 10 + rng_.below(3) : 5 + rng_.below(2);
    // The first bar heads halfway, and bar() updates current, so the second bar carries on from
    // the last note. From 6 towards 11 the halfway target is 8.
    bars[0] = bar(rhythms()[first], chords[0], current, (current + peak) / 2);
    bars[1] = bar(rhythms()[second], chords[1], current, peak);
    int shift = chords[2].degree - chords[0].degree;
    // Takes the shorter way round the octave: moving from degree 0 to 5 becomes two steps down
    // instead of five up. Degrees lie between 0 and 6, so one correction is enough.
    if (shift > 3) shift -= 7;
    if (shift < -3) shift += 7;
    for (Note note : bars[0]) {
      // The shift matches the change of chord, so chord tones stay chord tones unless the clamp
      // moves them.
      note.step = std::clamp(note.step + shift, kLow, kHigh);
      bars[2].push_back(note);
    }
    bars[3] = cadence(chords[3], bars[2].back().step, false);
    return bars;
  }

  // The same phrase, coming to rest on the root of its last chord.
  std::array<Bar, 4> answer(const std::array<Bar, 4>& question, const Chord& last) {
    auto bars = question;
    bars[3] = cadence(last, bars[2].back().step, true);
    return bars;
  }

  int pickRhythm() { return rng_.below(static_cast<int>(rhythms().size())); }

 private:
  static constexpr int kLow = 3, kHigh = 13;

  int nearestChordStep(int around, const Chord& chord) {
    // Searches outwards, tossing a coin at each distance so that ties favour neither direction.
    // Any three neighbouring steps include a chord tone, so for the values passed here a match
    // turns up before the fallback below.
    for (int distance = 0; distance < 7; ++distance) {
      const bool upFirst = rng_.chance(0.5);
      for (int sign : {upFirst ? 1 : -1, upFirst ? -1 : 1}) {
        const int step = around + sign * distance;
        if (step >= kLow && step <= kHigh && isChordStep(step, chord, style_.sevenths)) return step;
      }
    }
    return std::clamp(around, kLow, kHigh);
  }

  // Notes on the beat (and long ones) are chord tones; the others move by
  // step, now and then by a third, heading for `target`.
  Bar bar(const Rhythm& rhythm, const Chord& chord, int& current, int target) {
    Bar out;
    for (auto [onset, length] : rhythm) {
      // By position, beats 0 and 2 alone are strong. Notes on beats 1 and 3 may be passing tones
      // unless they last 1.5 beats or more.
      const bool strong = onset == 0 || onset == 2 || length >= 1.5;
      const int move = rng_.chance(0.75) ? 1 : 2;
      int desired;
      if (current < target) {
        desired = current + move;
      } else if (current > target) {
        desired = current - move;
      } else {
        // Once the target is reached the line hovers around it instead of stopping.
        desired = current + (rng_.chance(0.5) ? move : -move);
      }
      // If step 8 is wanted over a triad on degree 3, it is not a chord tone but 7 is, so a strong
      // note lands on 7. A weak note would stay on 8.
      const int step = strong ? nearestChordStep(desired, chord) : std::clamp(desired, kLow, kHigh);
      out.push_back({onset, length, step});
      current = step;
    }
    return out;
  }

  Bar cadence(const Chord& chord, int current, bool closing) {
    int step;
    if (closing) {
      // The chord's root nearest to where the tune is.
      step = chord.degree + 7 * static_cast<int>(std::lround((current - chord.degree) / 7.0));
      // The root lies within half an octave of the tune, so one octave's move brings it back into
      // range: degree 0 near step 3 gives 0, then 7.
      if (step < kLow) step += 7;
      if (step > kHigh) step -= 7;
    } else {
      // An open ending settles on a chord tone around two steps above the tune, not necessarily
      // the root, so the phrase sounds unfinished until its answer.
      step = nearestChordStep(current + 2, chord);
    }
    // Approaches the final note from the side the tune is on, or from above if it is already
    // there. At the edge of the range the clamp can make both notes the same.
    const int approach = std::clamp(step + (current < step ? -1 : 1), kLow, kHigh);
    if (rng_.chance(0.5)) return {{0, 1, approach}, {1, 3, step}};
    return {{0, 0.5, current}, {0.5, 0.5, approach}, {1, 3, step}};
  }

  const Style& style_;
  Rng rng_;
};

enum class Section { kIntro, kA, kAClose, kB, kBClose, kOutro };

// Composes on construction and plays in render(). It keeps a reference to the style, which must
// outlive it.
class Arranger {
 public:
  explicit Arranger(const Style& style)
      : style_(style),
        key_{style.tonic, style.minor},
        beat_(60.0 / style.bpm),
        chordsA_(parseProgression(style.progressionA)),
        chordsB_(parseProgression(style.progressionB)),
        kit_(style.seed * 7 + 1),
        rng_(style.seed * 13 + 5) {
    Composer composer(style, style.seed);
    // Rhythms are drawn before the phrase they belong to, and A before B. All of it comes from one
    // seeded stream, so this order is part of the tune.
    const int a1 = composer.pickRhythm(), a2 = composer.pickRhythm();
    melodyA_ = composer.phrase(chordsA_, true, a1, a2);
    melodyAClose_ = composer.answer(melodyA_, chordsA_[3]);
    const int b1 = composer.pickRhythm(), b2 = composer.pickRhythm();
    melodyB_ = composer.phrase(chordsB_, false, b1, b2);
    melodyBClose_ = composer.answer(melodyB_, chordsB_[3]);
  }

  Signal render() {
    std::vector<Section> plan = {Section::kIntro, Section::kA, Section::kAClose, Section::kB,
                                 Section::kBClose, Section::kA, Section::kAClose};
    const Section more[] = {Section::kB, Section::kBClose, Section::kA, Section::kAClose};
    const double barSeconds = 4 * beat_;
    // The 5 allows for the four-bar outro and the closing bar. At 132 bpm a bar lasts 1.82 s, so
    // the basic plan's 33 bars make 60 s and one section is added; at 112 bpm they make 70.7 s and
    // none is.
    for (int i = 0; (plan.size() * 4 + 5) * barSeconds < 62.0; ++i) plan.push_back(more[i % 4]);
    plan.push_back(Section::kOutro);

    const double tail = 3.0;
    const double length = (plan.size() * 4 + 1) * barSeconds + tail;
    // The buses must be equally long, since the mix walks them with a single index.
    for (Signal* bus : {&lead_, &pad_, &keys_, &rhythm_}) *bus = Signal(kRate, length);

    int barIndex = 0;
    for (Section section : plan) {
      renderSection(section, barIndex);
      barIndex += 4;
    }
    renderEnding(barIndex);
    return mixDown(tail);
  }

 private:
  double at(int bar, double beatInBar) const {
    double position = beatInBar;
    // Swing moves positions that end in exactly one half. Sixteenths at .25 and .75 stay put, and
    // as every part gets its times here, the parts swing together.
    if (style_.swing > 0 && std::abs(position - std::floor(position) - 0.5) < 1e-9) position += style_.swing * 0.5;
    return (bar * 4 + position) * beat_;
  }

  void renderSection(Section section, int firstBar) {
    const bool b = section == Section::kB || section == Section::kBClose;
    const auto& chords = b ? chordsB_ : chordsA_;
    // Stays null for the intro and outro; the outro borrows two bars of the closing A melody
    // further down.
    const std::array<Bar, 4>* melody = nullptr;
    if (section == Section::kA) melody = &melodyA_;
    if (section == Section::kAClose) melody = &melodyAClose_;
    if (section == Section::kB) melody = &melodyB_;
    if (section == Section::kBClose) melody = &melodyBClose_;

    for (int i = 0; i < 4; ++i) {
      const int bar = firstBar + i;
      const Chord& chord = chords[i];
      padChord(bar, chord);
      if (section == Section::kIntro && i < 2) {
        playNote(rhythm_, kBass, at(bar, 0), 4 * beat_ * 0.95, bassNote(chord, 0), 0.8f);
      } else {
        // The next chord lets a walking bass lead into it. In the fourth bar this wraps to the
        // section's own first chord.
        bassLine(bar, chord, chords[(i + 1) % 4]);
      }
      // The intro builds up: pad and a held bass note for two bars, then accompaniment, moving
      // bass and hats.
      if (section != Section::kIntro || i >= 2) accompaniment(bar, chord, style_.keys, 1.0f);
      if (b) accompaniment(bar, chord, secondKeys(), 0.7f);
      if (section == Section::kIntro) {
        if (i >= 2) hatsOnly(bar);
      } else if (section != Section::kOutro || i < 2) {
        drumBar(bar, i == 3 && section != Section::kOutro);
      }
      if (melody) playMelodyBar((*melody)[i], bar, chord);
      if (section == Section::kOutro && i < 2) playMelodyBar(melodyAClose_[i], bar, chord);
    }
  }

  void renderEnding(int bar) {
    // Ends on a plain tonic triad, even in styles that use sevenths elsewhere.
    const Chord tonic{0, false};
    for (int note : voice(key_.chordClasses(tonic, false), 53)) {
      playNote(pad_, kPad, at(bar, 0), 4 * beat_, note, 1.0f);
      playNote(keys_, kEPiano, at(bar, 0), 3 * beat_, note + 12, 0.9f);
    }
    playNote(rhythm_, kBass, at(bar, 0), 3 * beat_, bassNote(tonic, 0), 1.0f);
    kit_.kick(rhythm_, at(bar, 0), 0.9f);
    kit_.hat(rhythm_, at(bar, 0), 0.6f, true);
  }

  // Picks a pattern different from the style's own, so the extra layer in B sections adds contrast
  // instead of doubling.
  Keys secondKeys() const {
    switch (style_.keys) {
      case Keys::kArp8:
      case Keys::kArp16:
        return Keys::kStabs;
      default:
        return Keys::kArp8;
    }
  }

  void padChord(int bar, const Chord& chord) {
    for (int note : voice(key_.chordClasses(chord, style_.sevenths), 53)) {
      playNote(pad_, kPad, at(bar, 0), 4 * beat_ * 0.97, note, 1.0f);
    }
  }

  int bassNote(const Chord& chord, int tone) const {
    const auto classes = key_.chordClasses(chord, false);
    // The root is placed between 36 and 47 and the other tones above it. For a chord on G the root
    // is 43 and the fifth 50; placing the fifth from 36 would give 38, below the root.
    const int root = voice({classes[0]}, 36)[0];
    return voice({classes[tone]}, root)[0];
  }

  void bassLine(int bar, const Chord& chord, const Chord& next) {
    struct Step {
      double onset, length;
      int tone;  // chord tone 0-2, 3 the octave, -1 a semitone under the next chord's root
    };
    std::vector<Step> steps;
    switch (style_.bass) {
      case Bass::kRoots:
        steps = {{0, 1.5, 0}, {1.5, 0.5, 0}, {2, 1.5, 0}, {3.5, 0.5, 2}};
        break;
      case Bass::kEighths:
        for (int k = 0; k < 8; ++k) steps.push_back({k * 0.5, 0.42, k == 6 ? 3 : 0});
        break;
      case Bass::kRootFifth:
        steps = {{0, 1, 0}, {1, 1, 2}, {2, 1, 3}, {3, 1, 2}};
        break;
      case Bass::kSyncopated:
        steps = {{0, 0.7, 0}, {0.75, 0.7, 0}, {1.5, 1, 2}, {2.5, 0.45, 0}, {3, 1, 3}};
        break;
      case Bass::kWhole:
        steps = {{0, 2.8, 0}, {3, 1, 2}};
        break;
      case Bass::kWalking:
        steps = {{0, 0.95, 0}, {1, 0.95, 1}, {2, 0.95, 2}, {3, 0.95, -1}};
        break;
    }
    for (const auto& s : steps) {
      int note;
      if (s.tone == 3) {
        note = bassNote(chord, 0) + 12;
      } else if (s.tone == -1) {
        // One semitone below the next root, so the last beat pulls into the coming chord.
        note = bassNote(next, 0) - 1;
      } else {
        note = bassNote(chord, s.tone);
      }
      // The downbeat has full weight and draws no random number; later notes vary between 0.8 and
      // 0.9.
      const float velocity = static_cast<float>(s.onset == 0 ? 1.0 : 0.85 + rng_.range(-0.05, 0.05));
      playNote(rhythm_, kBass, at(bar, s.onset), s.length * beat_, note, velocity);
    }
  }

  void accompaniment(int bar, const Chord& chord, Keys keys, float level) {
    const auto notes = voice(key_.chordClasses(chord, style_.sevenths), 60);
    switch (keys) {
      case Keys::kStabs:
        for (double onset : {0.5, 1.5, 2.5, 3.5}) {
          for (int note : notes) playNote(keys_, kEPiano, at(bar, onset), 0.35 * beat_, note, 0.75f * level);
        }
        break;
      case Keys::kEPiano:
        for (double onset : {0.0, 2.5}) {
          for (int note : notes) {
            playNote(keys_, kEPiano, at(bar, onset), (onset == 0 ? 2.3 : 1.4) * beat_, note, 0.9f * level);
          }
        }
        break;
      case Keys::kArp8:
      case Keys::kArp16: {
        const bool fast = keys == Keys::kArp16;
        const int count = fast ? 16 : 8;
        std::vector<int> cycle = notes;
        cycle.push_back(notes[0] + 12);
        if (fast) cycle.push_back(notes[1] + 12);
        for (int k = 0; k < count; ++k) {
          // Runs up and back without repeating the end notes. Four notes give a period of 6 and
          // the order 0, 1, 2, 3, 2, 1: at up = 4 the index is 8 - 2 - 4 = 2.
          const int up = k % (2 * static_cast<int>(cycle.size()) - 2);
          const int index = up < static_cast<int>(cycle.size()) ? up : 2 * static_cast<int>(cycle.size()) - 2 - up;
          const double onset = k * (fast ? 0.25 : 0.5);
          playNote(keys_, kPluck, at(bar, onset), (fast ? 0.22 : 0.45) * beat_, cycle[index],
                   (k % 4 == 0 ? 1.0f : 0.75f) * level);
        }
        break;
      }
    }
  }

  void hatsOnly(int bar) {
    for (int k = 0; k < 8; ++k) kit_.hat(rhythm_, at(bar, k * 0.5), k % 2 ? 0.5f : 0.8f, false);
  }

  void drumBar(int bar, bool fill) {
    const auto hats = [&](double step, float accent) {
      for (double onset = 0; onset < 4; onset += step) {
        // Hits between beats play at 0.6 of the accent, which keeps the pulse audible at either
        // step size.
        const bool onBeat = std::abs(onset - std::round(onset)) < 1e-9;
        kit_.hat(rhythm_, at(bar, onset), onBeat ? accent : accent * 0.6f, false);
      }
    };
    switch (style_.drums) {
      case Drums::kPop:
        for (double k : {0.0, 2.0, 2.5}) kit_.kick(rhythm_, at(bar, k), k == 2.5 ? 0.7f : 1.0f);
        for (double s : {1.0, 3.0}) kit_.snare(rhythm_, at(bar, s), 0.9f);
        hats(0.5, 0.9f);
        break;
      case Drums::kFour:
        for (int k = 0; k < 4; ++k) kit_.kick(rhythm_, at(bar, k), 1.0f);
        for (double s : {1.0, 3.0}) kit_.clap(rhythm_, at(bar, s), 0.9f);
        for (double h : {0.5, 1.5, 2.5, 3.5}) kit_.hat(rhythm_, at(bar, h), 0.8f, true);
        break;
      case Drums::kHalf:
        for (double k : {0.0, 1.75}) kit_.kick(rhythm_, at(bar, k), k == 0 ? 1.0f : 0.7f);
        kit_.snare(rhythm_, at(bar, 2.0), 0.85f);
        hats(0.5, 0.7f);
        break;
      case Drums::kShuffle:
        for (double k : {0.0, 2.0, 3.5}) kit_.kick(rhythm_, at(bar, k), k == 0 ? 1.0f : 0.75f);
        for (double s : {1.0, 3.0}) kit_.snare(rhythm_, at(bar, s), 0.7f);
        hats(0.5, 0.75f);
        break;
      case Drums::kDrive:
        for (double k : {0.0, 1.5, 2.0, 2.75}) kit_.kick(rhythm_, at(bar, k), k == 0 || k == 2 ? 1.0f : 0.75f);
        for (double s : {1.0, 3.0}) kit_.snare(rhythm_, at(bar, s), 1.0f);
        hats(0.25, 0.8f);
        break;
      case Drums::kLight:
        kit_.kick(rhythm_, at(bar, 0), 0.8f);
        kit_.kick(rhythm_, at(bar, 2.5), 0.55f);
        kit_.snare(rhythm_, at(bar, 2.0), 0.5f);
        for (int k = 0; k < 8; ++k) kit_.shaker(rhythm_, at(bar, k * 0.5), k % 2 ? 0.6f : 1.0f);
        break;
    }
    if (fill) {
      // A short snare run into the next section.
      for (double s : {3.25, 3.5, 3.75}) kit_.snare(rhythm_, at(bar, s), 0.45f + static_cast<float>(s - 3.0) * 0.4f);
    }
  }

  void playMelodyBar(const Bar& notes, int bar, const Chord& chord) {
    // Indexed by the enum's value, so the order here must match the order in Lead.
    static const std::array<Voice, 5> leads = {leadVoice(Lead::kSquare), leadVoice(Lead::kBell),
                                               leadVoice(Lead::kSoft), leadVoice(Lead::kOrgan),
                                               leadVoice(Lead::kSaw)};
    const Voice& v = leads[static_cast<int>(style_.lead)];
    for (const Note& note : notes) {
      const float velocity = static_cast<float>((note.onset == 0 ? 1.0 : 0.85) + rng_.range(-0.05, 0.05));
      // Sounding for nine tenths of the written length separates repeated notes. Passing
      // chord.raised lifts the melody's seventh along with the chord's, so the two don't clash by
      // a semitone.
      playNote(lead_, v, at(bar, note.onset), note.length * beat_ * 0.9,
               key_.midi(note.step, chord.raised) + style_.melodyShift, velocity);
    }
  }

  Signal mixDown(double tail) {
    OnePole soften(2400, kRate);
    for (float& s : pad_.samples) s = soften.process(s);
    // The echo is 0.75 of a beat, so it follows the tempo. It runs before the send is built, so
    // the repeats reach the room too.
    echo(lead_, 0.75 * beat_, 0.3f, 0.28f);

    // The buses are summed into the rhythm bus, which becomes the output.
    Signal send(kRate, 0);
    send.samples.resize(lead_.samples.size());
    for (std::size_t i = 0; i < send.samples.size(); ++i) {
      send.samples[i] = lead_.samples[i] * 0.5f + pad_.samples[i] * 0.6f + keys_.samples[i] * 0.5f;
      // Adds the dry buses at full level. The send above takes its own reduced copy, without bass
      // or drums.
      rhythm_.samples[i] += lead_.samples[i] + pad_.samples[i] + keys_.samples[i];
    }
    room(send);
    // Moving avoids copying a long buffer, but leaves rhythm_ unusable, so it must come after the
    // sum.
    Signal out = std::move(rhythm_);
    out.mix(send, 0.35f);
    out.normalise(0.8f);
    out.fadeIn(0.01);
    // The fade lasts as long as the extra time render() added after the closing bar.
    out.fadeOut(tail);
    return out;
  }

  const Style& style_;
  Key key_;
  double beat_;
  std::vector<Chord> chordsA_, chordsB_;
  std::array<Bar, 4> melodyA_, melodyAClose_, melodyB_, melodyBClose_;
  Kit kit_;
  Rng rng_;
  // Bass and drums share the rhythm bus: neither is sent to the room.
  Signal lead_, pad_, keys_, rhythm_;
};

}  // namespace

Signal makeTrack(int number) {
  // Numbers start at 1. Anything outside the table ends the program instead of reading past the
  // array.
  if (number < 1 || number > kMusicTracks) std::abort();
  return Arranger(kStyles[number - 1]).render();
}

}  // namespace kelvray::sounds
