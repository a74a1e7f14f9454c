#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Geometry.h"

namespace kelvray::artgen {

struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  // "RRGGBB", either case; nullopt for anything else.
  static std::optional<Colour> fromHex(std::string_view hex);
  // "#rrggbb".
  std::string css() const;
  // Each channel scaled by `factor` (below 1 darkens).
  Colour darker(double factor) const;
  // Mixed towards white by `amount` (0 unchanged, 1 white).
  Colour lighter(double amount) const;
  // Perceived brightness, 0 to 1.
  double luma() const;

  bool operator==(const Colour&) const = default;
};

inline constexpr Colour kNavy{0x14, 0x21, 0x3D};
inline constexpr Colour kWhite{0xFF, 0xFF, 0xFF};
inline constexpr Colour kGold{0xF4, 0xB4, 0x00};

// A standalone SVG 1.1 document built up shape by shape, in painting order.
class SvgDocument {
 public:
  SvgDocument(double width, double height);

  void path(const std::string& data, Colour fill, double opacity = 1.0);
  void polygon(const Polygon& shape, Colour fill, double opacity = 1.0);
  void circle(Point centre, double radius, Colour fill);
  // An unfilled outline.
  void stroke(const std::string& data, Colour colour, double width);
  // Any element, written as given.
  void raw(const std::string& element);

  std::string str() const;
  // False when the file cannot be written.
  bool write(const std::filesystem::path& file) const;

 private:
  double width_;
  double height_;
  std::string body_;
};

}  // namespace kelvray::artgen
