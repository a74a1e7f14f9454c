#pragma once

#include <cstddef>
#include <string>

namespace kelvray {

// How the club-name and stadium-name fields take edits. Texts are UTF-16,
// as the fields hold them, so the limit counts what the player sees as a
// field's length (an emoji counts two).
//
// A field's placeholder is its own text: an untouched field holds the
// placeholder, it empties when editing begins and comes back when the
// player leaves the field blank.
class NameFieldRules {
 public:
  static constexpr std::size_t kMaxLength = 26;

  enum class Verdict {
    Accept,      // the field takes `text`
    Refuse,      // the field keeps what it had
    EndEditing,  // nothing is inserted and the field gives up its focus
  };
  struct Outcome {
    Verdict verdict;
    std::u16string text;  // the field's text afterwards
  };

  // The `length` units from `start` of `current` replaced by `insertion`.
  // A lone line break is Return: it ends editing. Line breaks inside other
  // insertions are dropped, so a pasted name never carries one; then the
  // whole result must fit the limit, or the edit is refused as a whole.
  static Outcome edit(const std::u16string& current, std::size_t start, std::size_t length,
                      std::u16string insertion);

  // The same, for a field that reports only its text before and after a
  // change and the cursor after it: the insertion is taken to end at the
  // cursor.
  static Outcome change(const std::u16string& before, const std::u16string& after, std::size_t cursorAfter);

  static std::u16string onBeginEdit(const std::u16string& text, const std::u16string& placeholder);
  // A blank text goes back to the placeholder; any other stays as typed,
  // spaces and all.
  static std::u16string onEndEdit(const std::u16string& text, const std::u16string& placeholder);

  static bool isLineBreak(char16_t c);
  static bool isBlank(const std::u16string& text);

  // Conversions for texts the model keeps in UTF-8.
  static std::u16string fromUtf8(const std::string& text);
  static std::string toUtf8(const std::u16string& text);
};

}  // namespace kelvray
