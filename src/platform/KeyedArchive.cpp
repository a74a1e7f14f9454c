/*
 * Turns a tree of objects into bytes and checks such bytes before they become objects again. On
 * the way out, valueOf gives each object a coder of its own, and the finished tree is written
 * behind a short prefix. On the way in, openArchive tests prefix, encoding, root and classes in
 * that order, before any object is built. The field readers then serve one decoded object and
 * report a wrong kind through an error string that nested readers share.
 */
#include "platform/KeyedArchive.h"

#include <algorithm>

#include "platform/ValueCodec.h"

namespace kelvray::platform {
namespace {

// archivedData writes these four bytes and openArchive demands them, so changing them makes every
// earlier archive unreadable.
constexpr std::string_view kMagic = "KAR1";

bool isListed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Which plain kinds the list allows, worked out once per archive rather than
// for every number and text of a saved world.
struct KindsAllowed {
  bool number, string, data, date, array, dictionary;

  // Mutable and plain names share one flag because a decoded value has a single kind for both:
  // listing only MutableArray admits every array.
  explicit KindsAllowed(const AllowedClasses& allowed)
      : number(allowed.allows(archive_class::kNumber)),
        string(allowed.allows(archive_class::kString) || allowed.allows(archive_class::kMutableString)),
        data(allowed.allows("Data")),
        date(allowed.allows(archive_class::kDate)),
        array(allowed.allows(archive_class::kArray) || allowed.allows(archive_class::kMutableArray)),
        dictionary(allowed.allows(archive_class::kDictionary) || allowed.allows(archive_class::kMutableDictionary)) {}
};

// The first class in the tree that the list does not allow, if any.
std::optional<std::string> firstDisallowed(const Value& value, const AllowedClasses& allowed,
                                           const KindsAllowed& kinds) {
  const auto refuse = [](bool ok, const char* name) { return ok ? std::nullopt : std::optional<std::string>(name); };
  switch (value.kind()) {
    // Nil passes whatever the list says, so an empty optional needs no class of its own.
    case Value::Kind::Nil:
      return std::nullopt;
    case Value::Kind::Bool:
    case Value::Kind::Int32:
    case Value::Kind::Int64:
    case Value::Kind::Float:
    case Value::Kind::Double:
      return refuse(kinds.number, archive_class::kNumber);
    case Value::Kind::String:
      return refuse(kinds.string, archive_class::kString);
    case Value::Kind::Data:
      return refuse(kinds.data, "Data");
    case Value::Kind::Date:
      return refuse(kinds.date, archive_class::kDate);
    case Value::Kind::Array:
      // The container is checked before its items, so even an empty array needs its class allowed.
      if (!kinds.array) return archive_class::kArray;
      for (const Value& item : *value.array())
        if (auto bad = firstDisallowed(item, allowed, kinds)) return bad;
      return std::nullopt;
    case Value::Kind::Dictionary:
      if (!kinds.dictionary) return archive_class::kDictionary;
      for (const auto& [key, item] : *value.dictionary())
        if (auto bad = firstDisallowed(item, allowed, kinds)) return bad;
      return std::nullopt;
    case Value::Kind::NumberDictionary:
      if (!kinds.dictionary) return archive_class::kDictionary;
      // The keys are numbers themselves, so Number is needed even when the dictionary is empty or
      // holds only text.
      if (!kinds.number) return archive_class::kNumber;
      for (const auto& [key, item] : *value.numberDictionary())
        if (auto bad = firstDisallowed(item, allowed, kinds)) return bad;
      return std::nullopt;
    case Value::Kind::Object:
      if (!allowed.allows(value.object()->className)) return value.object()->className;
      for (const auto& [key, item] : value.object()->fields)
        if (auto bad = firstDisallowed(item, allowed, kinds)) return bad;
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// Climbs from the class through its registered parents until a listed name turns up. With A
// listed, B under A and C under B, C is tried, then B, then A: three tries for two registered
// parents, just within the limit. If X and Y are each other's parent and neither is listed, the
// third try ends the loop with false.
bool AllowedClasses::allows(const std::string& className) const {
  std::string current = className;
  // The parent chain is short; the bound only guards against a registered cycle.
  for (size_t hops = 0; hops <= parents_.size(); ++hops) {
    if (isListed(names_, current)) return true;
    const auto parent = parents_.find(current);
    if (parent == parents_.end()) return false;
    current = parent->second;
  }
  return false;
}

// The key is stored even without a value, so containsValueForKey tells a saved nil from a missing
// field, while decodeString returns nothing for both.
void KeyedArchiver::encodeString(const std::string& key, const std::optional<std::string>& value) {
  put(key, value ? Value(*value) : Value());
}

void KeyedArchiver::encodeDate(const std::string& key, const std::optional<Date>& value) {
  put(key, value ? Value(*value) : Value());
}

// The object's fields go into the tree at once: an object reached through two keys is stored
// twice, and two objects must not both encode a reference to each other, or valueOf would never
// end.
void KeyedArchiver::encodeObject(const std::string& key, const Archivable* object) {
  put(key, object ? valueOf(*object) : Value());
}

Value KeyedArchiver::valueOf(const Archivable& object) {
  KeyedArchiver coder;
  coder.object_.className = object.archiveClassName();
  object.encodeWithCoder(coder);
  return Value(std::move(coder.object_));
}

Bytes KeyedArchiver::archivedData(const Archivable& root) {
  Bytes out(kMagic.begin(), kMagic.end());
  // The namespace is spelled out because the class's own encodeValue hides the free function of
  // that name.
  platform::encodeValue(valueOf(root), out);
  return out;
}

// The pointer leads into the object being read, so it must not outlive that object.
const Value* KeyedUnarchiver::decodeValue(const std::string& key) const {
  const auto it = object_.fields.find(key);
  return it == object_.fields.end() ? nullptr : &it->second;
}

// After a failure the readers carry on with zero or false, so initWithCoder need not test each
// field: objectFrom drops the object once the error string is filled.
const Value* KeyedUnarchiver::number(const std::string& key) const {
  const Value* value = decodeValue(key);
  if (!value) return nullptr;
  if (!value->isNumber()) {
    fail("field " + key + " of " + className() + " is not a number");
    return nullptr;
  }
  return value;
}

bool KeyedUnarchiver::decodeBool(const std::string& key) const {
  const Value* v = number(key);
  return v && v->asBool();
}
std::int32_t KeyedUnarchiver::decodeInt32(const std::string& key) const {
  const Value* v = number(key);
  return v ? v->asInt32() : 0;
}
std::int64_t KeyedUnarchiver::decodeInt64(const std::string& key) const {
  const Value* v = number(key);
  return v ? v->asInt64() : 0;
}
float KeyedUnarchiver::decodeFloat(const std::string& key) const {
  const Value* v = number(key);
  return v ? v->asFloat() : 0.0f;
}
double KeyedUnarchiver::decodeDouble(const std::string& key) const {
  const Value* v = number(key);
  return v ? v->asDouble() : 0.0;
}

std::optional<std::string> KeyedUnarchiver::decodeString(const std::string& key) const {
  const Value* value = decodeValue(key);
  if (!value || value->isNil()) return std::nullopt;
  if (!value->string()) {
    fail("field " + key + " of " + className() + " is not text");
    return std::nullopt;
  }
  return *value->string();
}

std::optional<Date> KeyedUnarchiver::decodeDate(const std::string& key) const {
  const Value* value = decodeValue(key);
  if (!value || value->isNil()) return std::nullopt;
  if (!value->date()) {
    fail("field " + key + " of " + className() + " is not a date");
    return std::nullopt;
  }
  return *value->date();
}

std::optional<Object> openArchive(const Bytes& bytes, const AllowedClasses& allowed, std::string* error) {
  auto failWith = [&](std::string why) -> std::optional<Object> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // The size test comes first so that the comparison cannot run past the end of a shorter input.
  if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
    return failWith("not an archive");
  std::string why;
  auto root = decodeValue(bytes.data() + kMagic.size(), bytes.size() - kMagic.size(), &why);
  if (!root) return failWith("damaged archive: " + why);
  if (!root->object()) return failWith("the archive holds no object");
  if (auto bad = firstDisallowed(*root, allowed, KindsAllowed(allowed)))
    return failWith("class " + *bad + " is not allowed");
  return std::move(*root->object());
}

}  // namespace kelvray::platform
