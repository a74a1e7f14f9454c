/*
 * Reads a list of badge names with club colours and draws each badge as a shield. An entry's name
 * is split into colour words, which supply the second and third colours, while the main colour
 * comes from the entry itself. A hash of the name picks the pattern and the emblem, so the same
 * entry gives the same picture on every run. Painting goes from back to front: rim, field,
 * pattern, light, roundel, emblem. Pattern pieces are cut to the field first, which keeps the rim
 * whole.
 */
#include "Badges.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>

namespace kelvray::artgen {

namespace {

// ---- Colours ----

// One shade per colour word, matched to the club colours of the list so a
// second colour looks like the same colour as a main one.
const std::map<std::string, Colour, std::less<>>& palette() {
  static const std::map<std::string, Colour, std::less<>> colours = {
      {"Black", {0x15, 0x15, 0x15}},  {"Blue", {0x14, 0x14, 0xFF}},     {"BlueDark", {0x14, 0x14, 0x94}},
      {"BlueLight", {0x14, 0xA6, 0xFF}}, {"Brown", {0x9A, 0x5B, 0x2E}}, {"BrownDark", {0x92, 0x35, 0x35}},
      {"Cream", {0xEE, 0xDF, 0xC2}},  {"CreamDark", {0xB4, 0x9C, 0x88}}, {"CreamLight", {0xD1, 0xB5, 0x9D}},
      {"Green", {0x12, 0xBA, 0x12}},  {"GreenDark", {0x12, 0x79, 0x12}}, {"Grey", {0x8E, 0x8E, 0x8E}},
      {"Maroon", {0x89, 0x12, 0x12}}, {"Orange", {0xFF, 0x88, 0x11}},    {"Pink", {0xFF, 0xBA, 0xC5}},
      {"Purple", {0x8A, 0x14, 0x8A}}, {"PurpleDark", {0x4E, 0x0B, 0x4E}}, {"Red", {0xFF, 0x13, 0x14}},
      {"RedDark", {0xB0, 0x12, 0x12}}, {"White", {0xFF, 0xFF, 0xFF}},    {"Yellow", {0xFF, 0xEB, 0x16}},
  };
  return colours;
}

// No word here is the start of another, so their order does not affect how a name is read. Each
// needs an entry in palette(), because shadeOf falls back to the plain colour through at(), which
// throws on a missing key.
const char* const kColourWords[] = {"Black", "Blue",   "Brown",  "Cream", "Green", "Grey",  "Maroon",
                                    "Orange", "Pink", "Purple", "Red",   "White", "Yellow"};

// An exact palette entry wins over a derived shade. "BlueDark" comes from the table, while
// "GreyDark" has no entry and becomes Grey times 0.6, so 0x8E (142) gives 85.
Colour shadeOf(const std::string& word) {
  if (auto it = palette().find(word); it != palette().end()) return it->second;
  // A shade the palette does not name: derive it from the plain colour.
  const bool dark = word.ends_with("Dark");
  const std::string base = word.substr(0, word.size() - (dark ? 4 : 5));
  const Colour plain = palette().at(base);
  return dark ? plain.darker(0.6) : plain.lighter(0.45);
}

// FNV-1a over the bytes of the name. The result of std::hash is up to the library, while this one
// keeps a badge's look the same across builds. The unsigned cast stops bytes from 0x80 up being
// sign-extended.
std::uint32_t nameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// ---- Shield ----

constexpr double kSize = 64;
// Keep this below the corner radius of 5 in outerShield: inset shrinks that corner to a radius of
// about 2, and a rim wider than 5 would fold it over.
constexpr double kRim = 3;

void appendArc(Polygon& out, Point centre, double radius, double from, double to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const double angle = from + (to - from) * i / steps;
    out.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
}

// Samples a cubic Bézier curve. It starts at i = 1 because the caller has already placed p0; a
// repeated point would make a zero-length edge, and inset divides by that length.
void appendCubic(Polygon& out, Point p0, Point p1, Point p2, Point p3, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double u = 1 - t;
    out.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                   u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
  }
}

// Flat top with rounded corners, straight sides, curving to a point. Convex,
// clockwise on screen.
Polygon outerShield() {
  constexpr double left = 6, right = 58, top = 4, corner = 5, shoulder = 30;
  constexpr Point tip{32, 61};
  const double pi = std::numbers::pi;
  Polygon shield;
  appendArc(shield, {left + corner, top + corner}, corner, pi, 1.5 * pi, 8);
  appendArc(shield, {right - corner, top + corner}, corner, 1.5 * pi, 2 * pi, 8);
  shield.push_back({right, shoulder});
  appendCubic(shield, {right, shoulder}, {right, 46}, {46, 55}, tip, 24);
  appendCubic(shield, tip, {18, 55}, {left, 46}, {left, shoulder}, 24);
  return shield;
}

// The convex polygon moved inwards by `distance` (mitred corners).
Polygon inset(const Polygon& shape, double distance) {
  Polygon out;
  const std::size_t n = shape.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point& previous = shape[(i + n - 1) % n];
    const Point& current = shape[i];
    const Point& next = shape[(i + 1) % n];
    // Inward normals of a clockwise (on screen) polygon: the edge turned a
    // quarter clockwise.
    auto normal = [](Point a, Point b) {
      const double dx = b.x - a.x, dy = b.y - a.y;
      const double length = std::hypot(dx, dy);
      return Point{-dy / length, dx / length};
    };
    const Point n1 = normal(previous, current);
    const Point n2 = normal(current, next);
    Point bisector{n1.x + n2.x, n1.y + n2.y};
    const double length = std::hypot(bisector.x, bisector.y);
    bisector = {bisector.x / length, bisector.y / length};
    // Moving a corner this far along the bisector shifts both its edges by `distance`. At a right
    // angle the dot product is 0.707, so a distance of 3 needs 4.24 along the diagonal: 3 across
    // and 3 down.
    const double scale = distance / (bisector.x * n1.x + bisector.y * n1.y);
    out.push_back({current.x + bisector.x * scale, current.y + bisector.y * scale});
  }
  return out;
}

// ---- Patterns ----

// A piece of the field in the second (1) or third (2) colour.
struct Piece {
  Polygon shape;
  int colour;
};

using Pattern = std::vector<Piece>;

Polygon band(double from, double to) {  // between the lines x + y = from and x + y = to
  return {{from, 0}, {to, 0}, {0, to}, {0, from}};
}

// Adds a reflection about x = 32 of each piece. Reflecting flips the winding, so the points are
// taken in reverse to restore it.
Pattern mirrored(const Pattern& pattern) {
  Pattern out = pattern;
  for (const Piece& piece : pattern) {
    Polygon flipped;
    for (auto it = piece.shape.rbegin(); it != piece.shape.rend(); ++it) flipped.push_back({kSize - it->x, it->y});
    out.push_back({flipped, piece.colour});
  }
  return out;
}

// Every pattern keeps the field's upper-left area, around (14.2, 14.2), in
// the main colour: that is where the game reads the club colour.
struct NamedPattern {
  const char* name;
  std::function<Pattern()> make;
};

// Serves one-colour badges too. drawBadge picks by position, so adding, removing or moving an
// entry changes the pattern of existing badges. The game's pixel 40 of 180 lies at 40 × 64 / 180 =
// 14.2 here, so the stripes start at 17.5 and the hoops at 20 to stay clear of it.
const std::vector<NamedPattern>& twoColourPatterns() {
  static const std::vector<NamedPattern> patterns = {
      {"halves", [] { return Pattern{{rectangle(32, 0, 64, 64), 1}}; }},
      {"quarters", [] { return Pattern{{rectangle(32, 0, 64, 32), 1}, {rectangle(0, 32, 32, 64), 1}}; }},
      {"stripes",
       [] {
         return Pattern{{rectangle(17.5, 0, 23.5, 64), 1}, {rectangle(29, 0, 35, 64), 1}, {rectangle(40.5, 0, 46.5, 64), 1}};
       }},
      {"hoops",
       [] {
         return Pattern{{rectangle(0, 20, 64, 26.5), 1}, {rectangle(0, 33, 64, 39.5), 1}, {rectangle(0, 46, 64, 52.5), 1}};
       }},
      {"chevron", [] { return mirrored({{{{0, 20}, {32, 44}, {32, 52}, {0, 28}}, 1}}); }},
      {"chevron-up", [] { return mirrored({{{{0, 52}, {32, 30}, {32, 39}, {0, 61}}, 1}}); }},
      {"sash", [] { return Pattern{{band(56, 70), 1}}; }},
      {"cross", [] { return Pattern{{rectangle(28, 0, 36, 64), 1}, {rectangle(0, 27, 64, 35), 1}}; }},
      {"base", [] { return Pattern{{rectangle(0, 36, 64, 64), 1}}; }},
      {"pale", [] { return Pattern{{rectangle(24, 0, 40, 64), 1}}; }},
      {"diagonal", [] { return Pattern{{{{64, 0}, {64, 64}, {0, 64}}, 1}}; }},
      {"pile", [] { return Pattern{{{{22, 0}, {42, 0}, {32, 44}}, 1}}; }},
  };
  return patterns;
}

// Pieces are painted in list order. Where colour 2 edges colour 1, the wide piece comes first and
// the narrow one covers its middle: a cross arm from 26 to 38 under one from 28.5 to 35.5 leaves
// 2.5 on each side.
const std::vector<NamedPattern>& threeColourPatterns() {
  static const std::vector<NamedPattern> patterns = {
      {"tierce", [] { return Pattern{{rectangle(24.5, 0, 39.5, 64), 1}, {rectangle(39.5, 0, 64, 64), 2}}; }},
      {"tierce-across", [] { return Pattern{{rectangle(0, 24, 64, 40), 1}, {rectangle(0, 40, 64, 64), 2}}; }},
      {"stripes",
       [] {
         return Pattern{{rectangle(17.5, 0, 23.5, 64), 1}, {rectangle(29, 0, 35, 64), 2}, {rectangle(40.5, 0, 46.5, 64), 1}};
       }},
      {"hoops",
       [] {
         return Pattern{{rectangle(0, 20, 64, 26.5), 1}, {rectangle(0, 33, 64, 39.5), 2}, {rectangle(0, 46, 64, 52.5), 1}};
       }},
      {"sash", [] { return Pattern{{band(52, 74), 2}, {band(56.5, 69.5), 1}}; }},
      {"cross",
       [] {
         return Pattern{{rectangle(26, 0, 38, 64), 2}, {rectangle(0, 25, 64, 37), 2},
                        {rectangle(28.5, 0, 35.5, 64), 1}, {rectangle(0, 27.5, 64, 34.5), 1}};
       }},
      {"halves", [] { return Pattern{{rectangle(32, 0, 64, 64), 1}, {rectangle(29, 0, 35, 64), 2}}; }},
      {"chevron",
       [] { return mirrored({{{{0, 17}, {32, 41}, {32, 55}, {0, 31}}, 2}, {{{0, 20.5}, {32, 44.5}, {32, 51.5}, {0, 27.5}}, 1}}); }},
  };
  return patterns;
}

// ---- Emblems ----

enum class Emblem { Ball, Star, Crown, Tower };

// The crown and the tower use absolute coordinates around this point, so changing it moves the
// star and the ball but not them.
constexpr Point kRoundel{32, 33};
constexpr double kRoundelRadius = 10.5;

Polygon regularPolygon(Point centre, double radius, int corners, double firstAngle) {
  Polygon shape;
  for (int i = 0; i < corners; ++i) {
    const double angle = firstAngle + i * 2 * std::numbers::pi / corners;
    shape.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return shape;
}

void drawEmblem(SvgDocument& svg, Emblem emblem, Colour ink, Colour paper) {
  const Point c = kRoundel;
  switch (emblem) {
    case Emblem::Star:
      // The star reaches 7.2 above its centre but only about 5.8 (7.2 × cos 36°) below it, so a
      // small shift down balances it.
      svg.polygon(star({c.x, c.y + 0.6}, 7.2, 2.9), ink);
      break;
    case Emblem::Ball: {
      constexpr double radius = 7.4;
      svg.circle(c, radius, ink);
      svg.circle(c, radius - 1, paper);
      // This cutting edge, at radius 6.9, runs inside the ink ring from 6.4 to 7.4, so the clipped
      // outer patches merge with the ring without a gap or a bump outside it.
      const Polygon ball = regularPolygon(c, radius - 0.5, 48, 0);
      const double pentagon = 2 * std::numbers::pi / 5;
      const Polygon centrePatch = regularPolygon(c, 2.6, 5, -std::numbers::pi / 2);
      svg.polygon(centrePatch, ink);
      // Seams from each corner of the centre patch; the outer patches sit
      // between them, cut by the ball's edge.
      std::string seams;
      for (int i = 0; i < 5; ++i) {
        const double angle = -std::numbers::pi / 2 + i * pentagon;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "M%.2f %.2f L%.2f %.2f ", c.x + 2.6 * std::cos(angle),
                      c.y + 2.6 * std::sin(angle), c.x + 4.7 * std::cos(angle), c.y + 4.7 * std::sin(angle));
        seams += buffer;
        const double between = angle + pentagon / 2;
        const Point centre{c.x + 6.6 * std::cos(between), c.y + 6.6 * std::sin(between)};
        svg.polygon(clipToConvex(regularPolygon(centre, 2.4, 5, between), ball), ink);
      }
      svg.stroke(seams, ink, 0.9);
      break;
    }
    case Emblem::Crown:
      svg.polygon({{25, 36}, {24, 27.5}, {28.3, 31}, {32, 25.5}, {35.7, 31}, {40, 27.5}, {39, 36}}, ink);
      svg.polygon(rectangle(25, 37, 39, 39.5), ink);
      svg.circle({24, 27}, 1.3, ink);
      svg.circle({32, 25}, 1.3, ink);
      svg.circle({40, 27}, 1.3, ink);
      break;
    case Emblem::Tower:
      svg.polygon(rectangle(26.5, 29, 37.5, 40.5), ink);
      for (double x : {26.5, 30.5, 34.5}) svg.polygon(rectangle(x, 25.5, x + 3, 29.5), ink);
      svg.path("M30.2 40.5 V36.5 A1.8 1.8 0 0 1 33.8 36.5 V40.5 Z", paper);
      break;
  }
}

}  // namespace

std::optional<std::vector<BadgeEntry>> readBadgeList(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::vector<BadgeEntry> entries;
  std::string line;
  while (std::getline(in, line)) {
    // Without this, a blank line with a Windows ending would still hold "\r" and be refused as a
    // bad line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    std::istringstream words(line);
    std::string name, hex, extra;
    words >> name >> hex;
    const std::optional<Colour> colour = Colour::fromHex(hex);
    // A missing colour leaves hex empty, which fromHex refuses by its length. Any further word,
    // even a trailing comment, also makes the line bad.
    if (name.empty() || !colour || (words >> extra)) {
      error = file.filename().string() + ": bad line '" + line + "'";
      return std::nullopt;
    }
    entries.push_back({name, *colour});
  }
  return entries;
}

// Takes one colour word with its shade per round: "BadgeGreyDarkRed" gives "GreyDark", then "Red".
// Leftover text that starts no known word fails the whole name. The number of words is not limited
// here; drawBadge accepts one to three.
std::optional<std::vector<std::string>> badgeColourWords(std::string_view name) {
  if (!name.starts_with("Badge")) return std::nullopt;
  name.remove_prefix(5);
  std::vector<std::string> words;
  while (!name.empty()) {
    bool matched = false;
    for (const char* word : kColourWords) {
      if (!name.starts_with(word)) continue;
      std::string colour = word;
      name.remove_prefix(colour.size());
      for (const char* shade : {"Dark", "Light"}) {
        if (name.starts_with(shade)) {
          colour += shade;
          name.remove_prefix(std::string_view(shade).size());
        }
      }
      words.push_back(colour);
      matched = true;
      break;
    }
    if (!matched) return std::nullopt;
  }
  if (words.empty()) return std::nullopt;
  return words;
}

std::optional<SvgDocument> drawBadge(const BadgeEntry& entry, std::string& error) {
  const std::optional<std::vector<std::string>> words = badgeColourWords(entry.name);
  if (!words || words->size() > 3) {
    error = "cannot read the colours of badge '" + entry.name + "'";
    return std::nullopt;
  }
  const std::uint32_t hash = nameHash(entry.name);
  // The first colour word only counts towards the number of colours, since the game must read back
  // the listed value exactly.
  const Colour main = entry.colour;

  // Second and third colours; a one-colour badge is drawn tone on tone.
  Colour second = words->size() > 1 ? shadeOf((*words)[1]) : (main.luma() > 0.55 ? main.darker(0.8) : main.lighter(0.22));
  // A very dark main colour takes a smaller step: a channel of 21 becomes 49 with 0.12, where 0.22
  // would give 72.
  if (words->size() == 1 && main.luma() < 0.1) second = main.lighter(0.12);
  const bool three = words->size() == 3;
  const Colour third = three ? shadeOf((*words)[2]) : second;

  // Very light and very dark mains take the second colour as trim, or a darker tone or gold when
  // there is none. Those in between use their own darker tone even when a second colour exists.
  // The palette's Blue has luma 0.145, so a main of that shade on its own gets gold.
  Colour trim;
  if (three) {
    trim = third;
  } else if (main.luma() > 0.8) {
    trim = words->size() > 1 ? second : main.darker(0.7);
  } else if (main.luma() < 0.2) {
    trim = words->size() > 1 ? second : kGold;
  } else {
    trim = main.darker(0.55);
  }

  const auto& patterns = three ? threeColourPatterns() : twoColourPatterns();
  const Pattern pattern = patterns[hash % patterns.size()].make();
  // Uses bits 8 and 9, because with eight three-colour patterns the pattern index is just the low
  // three bits. A hash of 0x1234 gives index 4 in either table and emblem 2, the crown. The 4 must
  // match the number of Emblem values.
  const auto emblem = static_cast<Emblem>((hash >> 8) % 4);

  SvgDocument svg(kSize, kSize);
  const Polygon outer = outerShield();
  const Polygon field = inset(outer, kRim);
  svg.polygon(outer, trim);
  svg.polygon(field, main);
  const Colour colours[3] = {main, second, third};
  for (const Piece& piece : pattern) svg.polygon(clipToConvex(piece.shape, field), colours[piece.colour]);

  // A soft light on the right half, away from the colour the game reads.
  svg.polygon(clipToConvex(rectangle(32, 0, 64, 64), field), kWhite, 0.08);

  // The roundel is white unless the main colour is light; then it takes the second colour if that
  // is dark enough, or else navy. White with red gives white ink on red, while plain white has a
  // second tone of luma 0.8 and so gets navy.
  const bool lightMain = main.luma() > 0.75;
  const Colour paper = !lightMain ? kWhite : (second.luma() < 0.6 ? second : kNavy);
  const Colour ink = paper == kWhite ? (main.luma() < 0.6 ? main : kNavy) : kWhite;
  svg.circle(kRoundel, kRoundelRadius + 1.4, trim);
  svg.circle(kRoundel, kRoundelRadius, paper);
  drawEmblem(svg, emblem, ink, paper);
  return svg;
}

}  // namespace kelvray::artgen
