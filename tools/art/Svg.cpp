/*
 * Holds the colour arithmetic and a small SVG writer. Drawing calls append elements to one body
 * string in call order, so later shapes cover earlier ones. The header and closing tag are added
 * only when the document is turned into text, which leaves the body open to further drawing.
 */
#include "Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace kelvray::artgen {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Rounds before clamping, so factors that push a channel outside 0 to 255 saturate instead of
// wrapping round in the cast.
std::uint8_t clampChannel(double value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Two decimals with trailing zeros removed: 14.50 becomes "14.5" and 10.00 becomes "10". The
// decimal point stops the trimming, so the zeros of a whole number survive.
std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value + 0.0);
  std::string text = buffer;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string opacityAttribute(double opacity) {
  return opacity < 1.0 ? " fill-opacity=\"" + number(opacity) + "\"" : "";
}

}  // namespace

std::optional<Colour> Colour::fromHex(std::string_view hex) {
  // Takes six digits without a leading "#". Checking the length first keeps the indexing below in
  // range.
  if (hex.size() != 6) return std::nullopt;
  int channels[3];
  for (int i = 0; i < 3; ++i) {
    const int high = hexDigit(hex[2 * i]);
    const int low = hexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = high * 16 + low;
  }
  return Colour{static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                static_cast<std::uint8_t>(channels[2])};
}

std::string Colour::css() const {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", r, g, b);
  return buffer;
}

Colour Colour::darker(double factor) const {
  return {clampChannel(r * factor), clampChannel(g * factor), clampChannel(b * factor)};
}

// Moves each channel towards 255 by a share of the distance left: 0 changes nothing and 1 gives
// white. A channel of 21 with 0.22 becomes 72.
Colour Colour::lighter(double amount) const {
  return {clampChannel(r + (255 - r) * amount), clampChannel(g + (255 - g) * amount),
          clampChannel(b + (255 - b) * amount)};
}

double Colour::luma() const { return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255.0; }

SvgDocument::SvgDocument(double width, double height) : width_(width), height_(height) {}

void SvgDocument::path(const std::string& data, Colour fill, double opacity) {
  if (data.empty()) return;
  body_ += "  <path d=\"" + data + "\" fill=\"" + fill.css() + "\"" + opacityAttribute(opacity) + "/>\n";
}

// A polygon with fewer than three points gives empty path data and adds nothing, so callers can
// pass clipping results without checking them.
void SvgDocument::polygon(const Polygon& shape, Colour fill, double opacity) { path(pathData(shape), fill, opacity); }

void SvgDocument::circle(Point centre, double radius, Colour fill) {
  body_ += "  <circle cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) + "\" r=\"" + number(radius) +
           "\" fill=\"" + fill.css() + "\"/>\n";
}

void SvgDocument::stroke(const std::string& data, Colour colour, double width) {
  if (data.empty()) return;
  body_ += "  <path d=\"" + data + "\" fill=\"none\" stroke=\"" + colour.css() + "\" stroke-width=\"" +
           number(width) + "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
}

// The text goes in as it stands, without escaping, so it must be well-formed SVG.
void SvgDocument::raw(const std::string& element) { body_ += "  " + element + "\n"; }

std::string SvgDocument::str() const {
  const std::string w = number(width_);
  const std::string h = number(height_);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n" + body_ + "</svg>\n";
}

bool SvgDocument::write(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << str();
  // Flushing first brings out write errors still hidden in the buffer. A file that could not be
  // opened also ends up as false here.
  return static_cast<bool>(out.flush());
}

}  // namespace kelvray::artgen
