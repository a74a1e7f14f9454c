/*
 * Each edit is judged by comparing the text it would leave with accepted_, the text last taken;
 * NameFieldRules then accepts, rewrites or refuses it. textChanged moves accepted_ forward, so the
 * next edit is measured from the new text. Losing focus reports the end of editing.
 */
#include "ui/screens/clubcreation/NameField.h"

#include <QFocusEvent>
#include <algorithm>
#include <QPointer>

#include "platform/Platform.h"
#include "rules/clubcreation/NameFieldRules.h"

namespace kelvray::ui {

NameFieldValidator::NameFieldValidator(NameField& field) : QValidator(&field), field_(field) {}

QValidator::State NameFieldValidator::validate(QString& input, int& pos) const {
  if (field_.settingText_ || input == field_.accepted_) return Acceptable;
  const std::u16string after = input.toStdU16String();
  const auto outcome =
      NameFieldRules::change(field_.accepted_.toStdU16String(), after, static_cast<std::size_t>(std::max(pos, 0)));
  switch (outcome.verdict) {
    case NameFieldRules::Verdict::Refuse:
      return Invalid;
    case NameFieldRules::Verdict::EndEditing: {
      // Not from inside the field's own edit: it is still undoing this one.
      QPointer<NameField> field(&field_);
      platform::Platform::dispatcher().postMain([field] {
        if (field) field->resign();
      });
      return Invalid;
    }
    case NameFieldRules::Verdict::Accept:
      break;
  }
  // With 10 units cut to 9 and the cursor at 4, the cursor moves to 3; it stops at 0.
  if (outcome.text != after) {
    // Line breaks were dropped before the cursor.
    pos = std::max(0, pos - static_cast<int>(after.size() - outcome.text.size()));
    input = QString::fromStdU16String(outcome.text);
  }
  return Acceptable;
}

NameField::NameField(QWidget* parent) : QLineEdit(parent) {
  setValidator(new NameFieldValidator(*this));
  setFrame(false);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
  connect(this, &QLineEdit::returnPressed, this, &NameField::resign);
}

// settingText_ lets this text past the rules, while textChanged still records it in accepted_.
void NameField::setFieldText(const QString& text) {
  if (text == this->text()) return;
  settingText_ = true;
  setText(text);
  settingText_ = false;
}

void NameField::resign() {
  // clearFocus leads to focusOutEvent, which emits editingEnded, so emitting here as well would
  // report the end twice.
  if (hasFocus())
    clearFocus();
  else
    emit editingEnded();
}

void NameField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit editingBegan();
}

void NameField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit editingEnded();
}

}  // namespace kelvray::ui
