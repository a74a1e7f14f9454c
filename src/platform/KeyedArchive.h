#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Value.h"

namespace kelvray::platform {

class KeyedArchiver;
class KeyedUnarchiver;

// An object that can be saved as its class name plus typed fields. Decoding
// default-constructs the object and hands it the fields (see
// KeyedUnarchiver::decodeObject), so its plain constructor runs first.
class Archivable {
 public:
  virtual ~Archivable() = default;
  virtual std::string archiveClassName() const = 0;
  virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
  // Reads the fields back; report malformed data with coder.fail().
  virtual void initWithCoder(const KeyedUnarchiver& coder) = 0;
};

// Names of the value kinds, as the allowed-class list spells them.
namespace archive_class {
inline constexpr const char* kMutableDictionary = "MutableDictionary";
inline constexpr const char* kMutableArray = "MutableArray";
inline constexpr const char* kArray = "Array";
inline constexpr const char* kDictionary = "Dictionary";
inline constexpr const char* kDate = "Date";
inline constexpr const char* kMutableString = "MutableString";
inline constexpr const char* kString = "String";
inline constexpr const char* kNumber = "Number";
}  // namespace archive_class

// The classes an archive may contain when it is read back. A class is allowed
// when it is listed or derives (as registered here) from a listed class.
class AllowedClasses {
 public:
  AllowedClasses(std::initializer_list<std::string> names) : names_(names) {}
  void allowSubclass(const std::string& child, const std::string& parent) { parents_[child] = parent; }
  bool allows(const std::string& className) const;
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::map<std::string, std::string> parents_;
};

class KeyedArchiver {
 public:
  void encodeBool(const std::string& key, bool value) { put(key, Value(value)); }
  void encodeInt32(const std::string& key, std::int32_t value) { put(key, Value(value)); }
  void encodeInt64(const std::string& key, std::int64_t value) { put(key, Value(value)); }
  void encodeFloat(const std::string& key, float value) { put(key, Value(value)); }
  void encodeDouble(const std::string& key, double value) { put(key, Value(value)); }
  // An empty optional is stored as nil.
  void encodeString(const std::string& key, const std::optional<std::string>& value);
  void encodeDate(const std::string& key, const std::optional<Date>& value);
  // nullptr is stored as nil.
  void encodeObject(const std::string& key, const Archivable* object);
  // Arrays and dictionaries; objects inside them are made with valueOf.
  void encodeValue(const std::string& key, Value value) { put(key, std::move(value)); }

  // An array of objects from a range of pointers or smart pointers.
  template <class Range>
  void encodeObjects(const std::string& key, const Range& objects) {
    Array items;
    for (const auto& object : objects) items.push_back(object ? valueOf(*object) : Value());
    put(key, Value(std::move(items)));
  }

  static Value valueOf(const Archivable& object);
  // The archive's bytes, ready for the defaults store.
  static Bytes archivedData(const Archivable& root);

 private:
  void put(const std::string& key, Value value) { object_.fields.insert_or_assign(key, std::move(value)); }
  Object object_;
};

class KeyedUnarchiver {
 public:
  KeyedUnarchiver(const Object& object, std::string* error) : object_(object), error_(error) {}

  const std::string& className() const { return object_.className; }
  bool containsValueForKey(const std::string& key) const { return object_.fields.contains(key); }

  // Missing keys read as 0, false or nothing; a value of the wrong kind is
  // damage and fails the whole unarchive.
  bool decodeBool(const std::string& key) const;
  std::int32_t decodeInt32(const std::string& key) const;
  std::int64_t decodeInt64(const std::string& key) const;
  float decodeFloat(const std::string& key) const;
  double decodeDouble(const std::string& key) const;
  std::optional<std::string> decodeString(const std::string& key) const;
  std::optional<Date> decodeDate(const std::string& key) const;
  // nullptr when the key is missing.
  const Value* decodeValue(const std::string& key) const;

  // The object under the key, or nullptr when it is nil or missing. T is
  // default-constructed and given the fields; a class other than T's fails
  // unless T offers `static std::unique_ptr<T> makeForClass(const std::string&)`
  // for its subclasses.
  template <class T>
  std::unique_ptr<T> decodeObject(const std::string& key) const {
    const Value* value = decodeValue(key);
    return value ? objectFrom<T>(*value) : nullptr;
  }

  // The objects of an array; nil entries are damage.
  template <class T>
  std::vector<std::unique_ptr<T>> decodeObjects(const std::string& key) const {
    std::vector<std::unique_ptr<T>> out;
    const Value* value = decodeValue(key);
    if (!value || value->isNil()) return out;
    if (!value->array()) {
      fail("field " + key + " is not an array");
      return out;
    }
    for (const Value& item : *value->array()) {
      auto object = objectFrom<T>(item);
      if (!object) {
        fail("field " + key + " holds an empty entry");
        return {};
      }
      out.push_back(std::move(object));
    }
    return out;
  }

  template <class T>
  std::unique_ptr<T> objectFrom(const Value& value) const {
    if (value.isNil()) return nullptr;
    if (!value.object()) {
      fail("expected an object in " + className());
      return nullptr;
    }
    return objectFrom<T>(*value.object());
  }

  template <class T>
  std::unique_ptr<T> objectFrom(const Object& fields) const {
    const Object* object = &fields;
    std::unique_ptr<T> result;
    if constexpr (requires { T::makeForClass(object->className); }) {
      result = T::makeForClass(object->className);
    } else {
      result = std::make_unique<T>();
      if (result->archiveClassName() != object->className) result.reset();
    }
    if (!result) {
      fail("unexpected class " + object->className + " in " + className());
      return nullptr;
    }
    result->initWithCoder(KeyedUnarchiver(*object, error_));
    return failed() ? nullptr : std::move(result);
  }

  void fail(const std::string& why) const {
    if (error_ && error_->empty()) *error_ = why;
  }
  bool failed() const { return error_ && !error_->empty(); }

 private:
  const Value* number(const std::string& key) const;

  const Object& object_;
  std::string* error_;
};

// Reads an archive made by KeyedArchiver::archivedData. Every class in it,
// the value kinds included, must be allowed; the root must be a T. Returns
// nullptr and the reason on any failure.
std::optional<Object> openArchive(const Bytes& bytes, const AllowedClasses& allowed, std::string* error);

template <class T>
std::unique_ptr<T> unarchiveObject(const Bytes& bytes, const AllowedClasses& allowed, std::string* error) {
  std::string why;
  auto root = openArchive(bytes, allowed, &why);
  std::unique_ptr<T> object;
  if (root) {
    KeyedUnarchiver coder(*root, &why);
    object = coder.objectFrom<T>(*root);
    if (!object && why.empty()) why = "the archive holds no object";
  }
  if (error) *error = why;
  return why.empty() ? std::move(object) : nullptr;
}

}  // namespace kelvray::platform
