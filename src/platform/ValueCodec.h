#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace kelvray::platform {

// Our binary encoding of a Value: a tag byte per value, little-endian fixed
// widths, floats as their raw bits. Decoding checks every length against the
// bytes at hand, so damaged input gives an error, never a crash.
void encodeValue(const Value& value, Bytes& out);
std::optional<Value> decodeValue(const std::uint8_t* data, std::size_t size, std::string* error);

// A file-sized container: a 4-byte magic, the encoded value and a CRC-32 of
// everything before it, so a torn or damaged file is recognised as such.
Bytes sealContainer(std::string_view magic, const Value& value);
// The same for a dictionary, without first copying it into a Value.
Bytes sealContainer(std::string_view magic, const Dictionary& entries);
std::optional<Value> openContainer(std::string_view magic, const Bytes& bytes, std::string* error);

}  // namespace kelvray::platform
