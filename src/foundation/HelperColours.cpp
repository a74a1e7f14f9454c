/*
 * Turns game values into display data: colours packed in integers, colours as float channels, star
 * image names and number texts split into coloured runs. Packed colours are either 0xRRGGBBAA or
 * 0xRRGGBB, and the two layouts are not interchangeable. The number formatters follow one path:
 * fixedText writes the digits, the caller cuts or regroups them, and splitAtPoint assigns the runs
 * around the point. Run offsets count bytes of the finished text, so text must be complete before
 * it is split. No state is kept between calls.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "foundation/Helper.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

constexpr std::uint32_t kTextColour = 0xFFFFFFE6;
constexpr std::uint32_t kFractionColour = 0xFFFFFFB6;

// Shifts the wanted byte to the bottom and scales it to 0..1. For 0xFFFFFFE6 and shift 0 the byte
// is 230, giving about 0.902.
float channel(std::uint32_t value, int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; }

long toByte(float component) {
  // Written as a negated test because NaN fails every comparison, so it lands here together with
  // zero and negatives.
  if (!(component > 0)) return 0;  // also NaN
  // Rounds to nearest, so 0.5 becomes 127.5 and then 128. The cap keeps components above 1 from
  // spilling into a neighbouring byte when the channels are packed.
  return std::min(255L, std::lround(component * 255.0f));
}

// The value with `decimals` decimals, correctly rounded and always with a
// "." point, whatever locale the process runs in.
std::string fixedText(double value, int decimals) {
  // The largest double has 309 digits before the point, so with sign, point and the few decimals
  // asked for here it fits in 400 characters.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

// Runs for "<main>.<fraction>": the point itself takes no run, like the
// label's own look.
StyledText splitAtPoint(std::string text, std::uint32_t mainColour, std::uint32_t fractionColour, int fractionDelta) {
  StyledText styled;
  styled.text = std::move(text);
  const std::size_t point = styled.text.find('.');
  // Reached for whole numbers and for texts such as "inf" or "nan"; the text becomes a single main
  // run.
  if (point == std::string::npos) {
    styled.runs.push_back({0, styled.text.size(), StyledText::Style::Main, mainColour, 0});
    return styled;
  }
  if (point > 0) styled.runs.push_back({0, point, StyledText::Style::Main, mainColour, 0});
  // A trailing point gets no empty fraction run. For "75.3%" the main run is {0, 2} and the
  // fraction run {3, 2}, so a percent sign takes the fraction look.
  if (point + 1 < styled.text.size())
    styled.runs.push_back({point + 1, styled.text.size() - point - 1, StyledText::Style::Fraction, fractionColour,
                           fractionDelta});
  return styled;
}

// Colours the first occurrence of the word and leaves later ones in the normal colour. "Win the
// cup" with "the" gives runs {0, 4}, {4, 3} and {7, 4}. Runs that would be empty are left out, so
// a word at either end yields fewer.
StyledText highlight(const std::string& text, const std::string& word, std::uint32_t normalColour,
                     std::uint32_t highlightColour, std::optional<int> fontDelta) {
  StyledText styled{text, {}};
  // An empty word would be found at position 0, so it is treated as not found and the text stays
  // in one run.
  const std::size_t at = word.empty() ? std::string::npos : text.find(word);
  if (at == std::string::npos) {
    if (!text.empty()) styled.runs.push_back({0, text.size(), StyledText::Style::Main, normalColour, fontDelta});
    return styled;
  }
  const std::size_t end = at + word.size();
  if (at > 0) styled.runs.push_back({0, at, StyledText::Style::Main, normalColour, fontDelta});
  styled.runs.push_back({at, word.size(), StyledText::Style::Highlight, highlightColour, fontDelta});
  if (end < text.size()) styled.runs.push_back({end, text.size() - end, StyledText::Style::Main, normalColour, fontDelta});
  return styled;
}

}  // namespace

// Expects alpha in the lowest byte; a 0xRRGGBB value passed here would have its channels shifted
// by one place.
Colour Helper::colourFromRGBA(std::uint32_t rgba) {
  return Colour{channel(rgba, 24), channel(rgba, 16), channel(rgba, 8), channel(rgba, 0)};
}

Colour Helper::colourFromRGB(std::uint32_t rgb) { return Colour{channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), 1}; }

std::optional<std::uint32_t> Helper::getColourForRole(int role) {
  static constexpr std::uint32_t kColours[] = {
      0xC9D235FF,                          // GK
      0x3A9B64FF, 0x3A9B64FF, 0x3A9B64FF,  // DL DC DR
      0x3A589BFF, 0x3A589BFF, 0x3A589BFF,  // ML MC MR
      0xBC3C3CFF,                          // AT
      0xA446DBFF,                          // manager
  };
  // The bound must move together with the table: nine entries, indices 0 to 8.
  if (role < 0 || role > 8) return std::nullopt;
  return kColours[role];
}

std::uint32_t Helper::getColourForMoneyVal(std::int64_t amount) {
  if (amount >= 1) return 0x2EB82EFF;
  if (amount == 0) return kTextColour;
  return 0xFF6666FF;
}

// Upper bounds are inclusive, so 70 gives 3 stars and 71 gives 4. Bands are 20 wide between 10 and
// 70 and 10 wide from there to 90; anything above 90 keeps the initial 6.
std::string Helper::getStarImage(int reputation) {
  int stars = 6;
  if (reputation <= 10) {
    stars = 0;
  } else if (reputation <= 30) {
    stars = 1;
  } else if (reputation <= 50) {
    stars = 2;
  } else if (reputation <= 70) {
    stars = 3;
  } else if (reputation <= 80) {
    stars = 4;
  } else if (reputation <= 90) {
    stars = 5;
  }
  return "StarRep" + std::to_string(stars);
}

std::optional<Colour> Helper::getPixel(std::span<const std::uint8_t> rgba, int width, int height, int x, int y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
  // Rows are stored one after another, four bytes per pixel: width 10, x 3, y 2 gives (20 + 3) * 4
  // = 92. Widening before multiplying keeps large images from overflowing int.
  const std::size_t offset =
      (static_cast<std::size_t>(width) * static_cast<std::size_t>(y) + static_cast<std::size_t>(x)) * 4;
  // The buffer may be shorter than width and height claim, so the last byte of the pixel is
  // checked too.
  if (offset + 4 > rgba.size()) return std::nullopt;
  return Colour{rgba[offset] / 255.0f, rgba[offset + 1] / 255.0f, rgba[offset + 2] / 255.0f,
                rgba[offset + 3] / 255.0f};
}

// A position outside the image counts as transparent, while even the faintest non-zero alpha
// counts as a hit.
bool Helper::getPixelAlpha(std::span<const std::uint8_t> rgba, int width, int height, int x, int y) {
  const auto pixel = getPixel(rgba, width, height, x, y);
  return pixel && pixel->a != 0;
}

// Six uppercase digits with alpha dropped; opaque red gives "FF0000".
std::string Helper::hexStringFromColor(const Colour& colour) {
  return platform::format("%02lX%02lX%02lX", toByte(colour.r), toByte(colour.g), toByte(colour.b));
}

// Packs as 0xRRGGBB without alpha, so the result goes back through colourFromRGB and not
// colourFromRGBA.
std::uint32_t Helper::getColourCode(const Colour& colour) {
  return static_cast<std::uint32_t>(toByte(colour.r) << 16 | toByte(colour.g) << 8 | toByte(colour.b));
}

// Expects a fraction, not a percentage. 0.25 and 0.5 belong to the lower band, but 0.75 already
// belongs to the top one.
std::uint32_t Helper::getPercentColour(float fraction) {
  if (fraction <= 0.25f) return 0xFF5147FF;
  if (fraction <= 0.5f) return 0xFF9500FF;
  if (fraction < 0.75f) return 0xFDFD96FF;
  return 0x44D362FF;
}

StyledText Helper::highlightWithAttribute(const std::string& text, const std::string& word, std::uint32_t normalColour,
                                          std::uint32_t highlightColour) {
  return highlight(text, word, normalColour, highlightColour, std::nullopt);
}

// Takes the normal colour before the word, unlike highlightWithAttribute. It also sets a font
// delta of 0 on the runs, where the other leaves the delta unset.
StyledText Helper::highlightWithAttributeFont(const std::string& text, std::uint32_t normalColour,
                                              const std::string& word, std::uint32_t highlightColour) {
  return highlight(text, word, normalColour, highlightColour, 0);
}

StyledText Helper::getReputationAttributedString(float reputation) {
  return getReputationAttributedString(reputation, kTextColour, kFractionColour);
}

StyledText Helper::getReputationAttributedString(float reputation, std::uint32_t mainColour,
                                                 std::uint32_t fractionColour) {
  // Cut to one decimal (75.38 reads 75.3, 99.99 reads 99.9), but only after
  // the float's own noise is rounded away: 16.3 is held as 16.2999992 and
  // must still read 16.3.
  std::string text = fixedText(reputation, 4);
  // Keeps the point and one digit: "75.3800" becomes "75.3".
  if (const std::size_t point = text.find('.'); point != std::string::npos) text.resize(point + 2);
  return splitAtPoint(std::move(text), mainColour, fractionColour, -3);
}

// With rounding, 45.68 is written as "45.7"; without it, six decimals are written and cut, giving
// "45.6".
StyledText Helper::getPercentAttributedString(float value, bool round, bool addPercentSign) {
  std::string text = fixedText(value, round ? 1 : 6);
  if (const std::size_t point = text.find('.'); point != std::string::npos) text.resize(point + 2);
  if (addPercentSign) text += '%';
  return splitAtPoint(std::move(text), kTextColour, kFractionColour, -2);
}

StyledText Helper::getExpAttributedString(double value, std::uint32_t mainColour, std::uint32_t fractionColour) {
  const std::string fixed = fixedText(value, 1);
  const std::size_t point = fixed.find('.');
  // Infinity and NaN have no digits to group, so their text is passed on as it is.
  if (point == std::string::npos || !std::isfinite(value)) return splitAtPoint(fixed, mainColour, fractionColour, -5);
  const std::string whole = fixed.substr(0, point);
  const bool negative = !whole.empty() && whole[0] == '-';
  // Grouping works on an integer, so the whole part is parsed back and the fraction text is joined
  // on afterwards. For 1234567.89 the parts are 1234567 and ".9".
  const std::int64_t wholeValue = textToLongLong(whole);
  std::string text = commasToNumber(wholeValue);
  // -0.5 has the whole part "-0", which parses to 0 and loses its sign; it is put back here.
  if (negative && wholeValue == 0) text = "-" + text;
  return splitAtPoint(text + fixed.substr(point), mainColour, fractionColour, -5);
}

}  // namespace kelvray
