#include "ui/screens/clubcreation/TwoLineButton.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSizePolicy>

#include "ui/framework/TextFit.h"

namespace kelvray::ui {

TwoLineButton::TwoLineButton(QWidget* parent) : TQButton(parent) {
  // What it holds never widens the column it sits in.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TwoLineButton::setCaption(const QString& caption) {
  setText(caption);
  fitCaption();
}

void TwoLineButton::resizeEvent(QResizeEvent* event) {
  TQButton::resizeEvent(event);
  fitCaption();
}

void TwoLineButton::fitCaption() {
  // One line, stepped down as every button steps down, is drawn by the
  // button itself; two lines need a label of their own.
  if (shownCaption() == text()) {
    setLabel(nullptr);
    return;
  }
  const QFont smallest = captionFont();
  if (!getLabel()) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    setLabel(label);
  }
  QLabel* label = getLabel();
  const QString lines = TextFit::onTwoLines(text(), QFontMetrics(smallest), label->width());
  if (lines.isEmpty()) {
    setLabel(nullptr);
    return;
  }
  label->setFont(smallest);
  label->setText(lines);
}

}  // namespace kelvray::ui
