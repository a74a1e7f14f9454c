#pragma once

#include <QLineEdit>
#include <QValidator>

namespace kelvray::ui {

class NameField;

// Holds a name field to its rules whatever way the text arrives: typed,
// pasted, dropped or composed. The field only tells it the text before and
// after, so every path goes through the same check.
class NameFieldValidator final : public QValidator {
  Q_OBJECT
 public:
  explicit NameFieldValidator(NameField& field);
  State validate(QString& input, int& pos) const override;

 private:
  NameField& field_;
};

// A club-name or stadium-name field: at most 26 units, Return or a pasted
// lone line break ends editing, and its placeholder is its own text.
class NameField final : public QLineEdit {
  Q_OBJECT
 public:
  explicit NameField(QWidget* parent = nullptr);

  // Sets the text as the game's own, not as the player's edit.
  void setFieldText(const QString& text);
  // The text the field last took.
  const QString& acceptedText() const { return accepted_; }
  // Ends editing: the field gives up its focus, or says it has ended when
  // it had none.
  void resign();

 signals:
  void editingBegan();
  void editingEnded();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  friend class NameFieldValidator;
  QString accepted_;
  bool settingText_ = false;
};

}  // namespace kelvray::ui
