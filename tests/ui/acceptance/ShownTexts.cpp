#include "acceptance/ShownTexts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QWidget>
#include <regex>

#include "foundation/LanguageHelper.h"

namespace kelvray::testing {

namespace {

// A rich-text label reads as what it shows, without its markup.
std::string shownText(const QLabel& label) {
  QString text = label.property("full").isValid() ? label.property("full").toString() : label.text();
  if (label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
    text = QTextDocumentFragment::fromHtml(text).toPlainText();
  return text.trimmed().toStdString();
}

std::string pathOf(const QWidget* widget, const QWidget* root) {
  std::string path =
      widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName().toStdString();
  for (const QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget())
    if (!up->objectName().isEmpty()) path = up->objectName().toStdString() + "/" + path;
  return path;
}

}  // namespace

ShownKeys::ShownKeys() {
  // A key one table lacks is still a key: every table's keys count, so a
  // text missing from English shows as the key it is.
  for (int language = static_cast<int>(GameLanguage::English); language <= static_cast<int>(GameLanguage::Korean);
       ++language)
    for (const auto& [key, text] : LanguageHelper::getLocalizableAsDict(static_cast<GameLanguage>(language)))
      keys_.insert(key);
  useLanguage(GameLanguage::English);
}

void ShownKeys::useLanguage(GameLanguage language) { selected_ = LanguageHelper::getLocalizableAsDict(language); }

bool ShownKeys::isKeyShown(const std::string& text) const {
  if (!keys_.count(text)) return false;
  // A translation may read as its key ("OK"); a key the table lacks, or one
  // whose text is something else, was never looked up.
  const auto entry = selected_.find(text);
  return entry == selected_.end() || entry->second != text;
}

std::string ShownKeys::keyIn(const std::string& text) const {
  if (isKeyShown(text)) return text;
  // Every key is "<Area>_<Name>": a word of that shape inside a longer text
  // is a key filled into it, or one the text was built around.
  static const std::regex word(R"([A-Za-z0-9]+_[A-Za-z0-9_]+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
    if (isKeyShown(it->str())) return it->str();
  return {};
}

std::vector<std::string> ShownKeys::keysShownUnder(const QWidget* root) const {
  std::vector<std::string> found;
  if (!root || !root->isVisible()) return found;
  const std::string screen = root->metaObject()->className();
  for (const QWidget* widget : root->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(root)) continue;
    std::string text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      text = shownText(*label);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      text = button->text().trimmed().toStdString();
    } else {
      continue;
    }
    if (const std::string key = keyIn(text); !key.empty())
      found.push_back(screen + "/" + pathOf(widget, root) + ": " + key + (key == text ? "" : " in \"" + text + "\""));
  }
  return found;
}

}  // namespace kelvray::testing
