/*
 * Turns a Value tree into bytes and back, recursing over the same layout in both directions.
 * Encoding appends to the caller's buffer, while decoding moves one cursor through borrowed bytes
 * and keeps the first error, which turns the whole result into nullopt. Containers wrap that
 * encoding between a magic and a checksum, both checked before decoding starts. Tags are the
 * numbers of Value::Kind, which are also the variant's indexes, so reordering the kinds changes
 * the format.
 */
#include "platform/ValueCodec.h"

#include <zlib.h>

#include <bit>
#include <cstring>
#include <functional>

namespace kelvray::platform {
namespace {

// The root is at depth 0, so a value may sit inside 64 containers. This bounds the recursion that
// damaged input can cause.
constexpr int kMaxDepth = 64;

void putU8(Bytes& out, std::uint8_t v) { out.push_back(v); }

// Shifting gives the same bytes whatever the host's byte order: a 32-bit 258 becomes 02 01 00 00.
template <class T>
void putLE(Bytes& out, T v) {
  auto bits = static_cast<std::make_unsigned_t<T>>(v);
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void putText(Bytes& out, std::string_view text) {
  putLE<std::uint32_t>(out, static_cast<std::uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

void putCount(Bytes& out, size_t n) { putLE<std::uint32_t>(out, static_cast<std::uint32_t>(n)); }

// The bytes are borrowed and must outlive the reader. A failure does not stop later reads by
// itself, so callers check failed() before relying on a result.
class Reader {
 public:
  Reader(const std::uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool atEnd() const { return pos_ == size_; }

  // The first error is kept, since later ones may only follow from it. The position is the
  // cursor's, which has already passed a count or boolean found bad.
  void fail(std::string why) {
    if (error_.empty()) error_ = std::move(why) + " at byte " + std::to_string(pos_);
  }

  template <class T>
  T readLE() {
    using U = std::make_unsigned_t<T>;
    // pos_ never passes size_, so this subtraction cannot wrap. On failure the cursor stays where
    // it is.
    if (size_ - pos_ < sizeof(T)) {
      fail("truncated number");
      return T{};
    }
    U bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(U{data_[pos_ + i]} << (8 * i));
    pos_ += sizeof(T);
    return static_cast<T>(bits);
  }

  // A count of items that each take at least `minItemSize` bytes: a count the
  // remaining bytes cannot hold is damage, not a reason to allocate.
  size_t readCount(size_t minItemSize) {
    const auto n = readLE<std::uint32_t>();
    if (failed()) return 0;
    // Dividing avoids the overflow that multiplying n could bring. With 20 bytes left and items of
    // at least 5, a count of 4 passes and 5 fails. minItemSize must not be zero.
    if (n > (size_ - pos_) / minItemSize) {
      fail("count larger than the data");
      return 0;
    }
    return n;
  }

  std::string readText() {
    const size_t n = readCount(1);
    if (failed()) return {};
    // readCount has already shown that n bytes remain, so no second bounds check is needed.
    std::string text(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return text;
  }

  Bytes readBytes() {
    const size_t n = readCount(1);
    if (failed()) return {};
    Bytes bytes(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return bytes;
  }

  Value readValue(int depth);

 private:
  const std::uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  std::string error_;
};

Value Reader::readValue(int depth) {
  if (depth > kMaxDepth) {
    fail("nesting too deep");
    return {};
  }
  // Any byte may be cast to the enum; one that matches no case reaches the failure after the
  // switch.
  const auto tag = static_cast<Value::Kind>(readLE<std::uint8_t>());
  if (failed()) return {};
  switch (tag) {
    case Value::Kind::Nil: return {};
    case Value::Kind::Bool: {
      const auto b = readLE<std::uint8_t>();
      if (b > 1) fail("bad boolean");
      return Value(b == 1);
    }
    case Value::Kind::Int32: return Value(readLE<std::int32_t>());
    case Value::Kind::Int64: return Value(readLE<std::int64_t>());
    case Value::Kind::Float: return Value(std::bit_cast<float>(readLE<std::uint32_t>()));
    case Value::Kind::Double: return Value(std::bit_cast<double>(readLE<std::uint64_t>()));
    case Value::Kind::String: return Value(readText());
    case Value::Kind::Data: return Value(readBytes());
    case Value::Kind::Date: return Value(Date{std::bit_cast<double>(readLE<std::uint64_t>())});
    case Value::Kind::Array: {
      Array items;
      // The smallest item is a lone Nil tag, one byte. A failed count comes back as 0, so nothing
      // is reserved.
      const size_t n = readCount(1);
      items.reserve(n);
      for (size_t i = 0; i < n && !failed(); ++i) items.push_back(readValue(depth + 1));
      return Value(std::move(items));
    }
    case Value::Kind::Dictionary: {
      Dictionary entries;
      // The smallest entry is an empty key's four length bytes and a one-byte Nil.
      const size_t n = readCount(5);
      for (size_t i = 0; i < n && !failed(); ++i) {
        // The key is read in its own statement because argument evaluation order is unspecified,
        // and the value could otherwise be read first. A repeated key keeps its last value.
        std::string key = readText();
        entries.insert_or_assign(std::move(key), readValue(depth + 1));
      }
      return Value(std::move(entries));
    }
    case Value::Kind::NumberDictionary: {
      NumberDictionary entries;
      // Eight bytes of key and at least a tag.
      const size_t n = readCount(9);
      for (size_t i = 0; i < n && !failed(); ++i) {
        const auto key = readLE<std::int64_t>();
        entries.insert_or_assign(key, readValue(depth + 1));
      }
      return Value(std::move(entries));
    }
    case Value::Kind::Object: {
      Object object;
      object.className = readText();
      const size_t n = readCount(5);
      for (size_t i = 0; i < n && !failed(); ++i) {
        std::string key = readText();
        object.fields.insert_or_assign(std::move(key), readValue(depth + 1));
      }
      return Value(std::move(object));
    }
  }
  // Each case above returns, so only tags of 13 and up get here.
  fail("unknown value tag");
  return {};
}

std::uint32_t crcOf(const std::uint8_t* data, size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt; feed large buffers in slices.
  while (size > 0) {
    const auto slice = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
    // The running checksum goes back in, so the slices give the same result as one pass.
    crc = crc32(crc, data, slice);
    data += slice;
    size -= slice;
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace

namespace {

// A dictionary's entries, after its tag.
void putEntries(Bytes& out, const Dictionary& entries) {
  putCount(out, entries.size());
  // The map iterates in key order, so insertion order does not affect the bytes.
  for (const auto& [key, item] : entries) {
    putText(out, key);
    encodeValue(item, out);
  }
}

}  // namespace

// Appends to out without clearing it. The pointer accessors are dereferenced unchecked because
// each case has already fixed the kind.
void encodeValue(const Value& value, Bytes& out) {
  putU8(out, static_cast<std::uint8_t>(value.kind()));
  switch (value.kind()) {
    case Value::Kind::Nil: break;
    case Value::Kind::Bool: putU8(out, value.asBool() ? 1 : 0); break;
    case Value::Kind::Int32: putLE<std::int32_t>(out, value.asInt32()); break;
    case Value::Kind::Int64: putLE<std::int64_t>(out, value.asInt64()); break;
    // asFloat returns a stored float directly, without a trip through double, so its bits stay
    // exact.
    case Value::Kind::Float: putLE<std::uint32_t>(out, std::bit_cast<std::uint32_t>(value.asFloat())); break;
    case Value::Kind::Double: putLE<std::uint64_t>(out, std::bit_cast<std::uint64_t>(value.asDouble())); break;
    case Value::Kind::String: putText(out, *value.string()); break;
    case Value::Kind::Data: {
      const Bytes& bytes = *value.data();
      putCount(out, bytes.size());
      out.insert(out.end(), bytes.begin(), bytes.end());
      break;
    }
    case Value::Kind::Date:
      putLE<std::uint64_t>(out, std::bit_cast<std::uint64_t>(value.date()->secondsSince1970));
      break;
    case Value::Kind::Array:
      putCount(out, value.array()->size());
      for (const Value& item : *value.array()) encodeValue(item, out);
      break;
    case Value::Kind::Dictionary:
      putEntries(out, *value.dictionary());
      break;
    case Value::Kind::NumberDictionary:
      putCount(out, value.numberDictionary()->size());
      for (const auto& [key, item] : *value.numberDictionary()) {
        putLE<std::int64_t>(out, key);
        encodeValue(item, out);
      }
      break;
    case Value::Kind::Object:
      putText(out, value.object()->className);
      putCount(out, value.object()->fields.size());
      for (const auto& [key, item] : value.object()->fields) {
        putText(out, key);
        encodeValue(item, out);
      }
      break;
  }
}

// The input must hold exactly one value, with no bytes left over. error may be null and is written
// only on failure.
std::optional<Value> decodeValue(const std::uint8_t* data, std::size_t size, std::string* error) {
  Reader reader(data, size);
  Value value = reader.readValue(0);
  if (!reader.failed() && !reader.atEnd()) reader.fail("trailing bytes");
  if (reader.failed()) {
    if (error) *error = reader.error();
    return std::nullopt;
  }
  return value;
}

namespace {

// expectedSize only sets the initial capacity; a low guess costs reallocations, not correctness.
// body must append after the magic already in the buffer.
Bytes seal(std::string_view magic, size_t expectedSize, const std::function<void(Bytes&)>& body) {
  Bytes out;
  out.reserve(magic.size() + expectedSize + 4);
  out.assign(magic.begin(), magic.end());
  body(out);
  // The checksum is computed before its own four bytes are appended, so it covers the magic and
  // body alone.
  putLE<std::uint32_t>(out, crcOf(out.data(), out.size()));
  return out;
}

}  // namespace

Bytes sealContainer(std::string_view magic, const Value& value) {
  return seal(magic, 0, [&](Bytes& out) { encodeValue(value, out); });
}

Bytes sealContainer(std::string_view magic, const Dictionary& entries) {
  // The saved career is mostly its data values: room for them up front
  // saves the buffer growing and copying itself as it fills.
  size_t expected = 0;
  // A data entry needs nine bytes beyond its key and contents: two lengths and a tag. A 6-byte key
  // with 1000 data bytes is counted as 1022 and takes 1015.
  for (const auto& [key, item] : entries) expected += key.size() + (item.data() ? item.data()->size() : 0) + 16;
  return seal(magic, expected, [&](Bytes& out) {
    // Written by hand to match what encodeValue puts out for a dictionary, so openContainer reads
    // both forms alike.
    putU8(out, static_cast<std::uint8_t>(Value::Kind::Dictionary));
    putEntries(out, entries);
  });
}

std::optional<Value> openContainer(std::string_view magic, const Bytes& bytes, std::string* error) {
  auto failWith = [&](const char* why) -> std::optional<Value> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Must come first: it keeps the comparison within the buffer and the subtraction below from
  // wrapping.
  if (bytes.size() < magic.size() + 4) return failWith("file too short");
  if (std::memcmp(bytes.data(), magic.data(), magic.size()) != 0) return failWith("not a file of this kind");
  const size_t body = bytes.size() - 4;
  std::uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= std::uint32_t{bytes[body + i]} << (8 * i);
  if (stored != crcOf(bytes.data(), body)) return failWith("checksum mismatch");
  // Positions in decoding errors count from after the magic, so byte 0 there is byte 4 of a file
  // with a 4-byte magic.
  return decodeValue(bytes.data() + magic.size(), body - magic.size(), error);
}

}  // namespace kelvray::platform
