/*
 * Makes the labels and pictures of the upgrade rows and shrinks text until it fits. Fitting starts
 * at the font's own pixel size and steps down one pixel at a time, so fonts passed in must be
 * sized in pixels, not points. It depends on the widget's current size, so callers fit again after
 * a resize or a change of text.
 */
#include "ui/screens/upgrades/UpgradeLook.h"

#include <QFontMetricsF>
#include <QLabel>
#include <algorithm>

#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "ui/framework/controls/TQButton.h"

namespace kelvray::ui::upgrade_look {

QLabel* label(QWidget* parent, const char* name, const QFont& font, std::uint32_t colour, Qt::Alignment alignment) {
  auto* made = new QLabel(parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setTextFormat(Qt::PlainText);
  made->setAttribute(Qt::WA_TransparentForMouseEvents);
  made->setFont(font);
  made->setAlignment(alignment);
  // Inside a button a label would take the button's text colour.
  made->setForegroundRole(QPalette::WindowText);
  setColour(made, colour);
  return made;
}

// Changes one role in a copy of the palette and leaves the other colours alone. It shows because
// label() makes WindowText the foreground role.
void setColour(QLabel* label, std::uint32_t colour) {
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(colour));
  label->setPalette(colours);
}

QLabel* picture(QWidget* parent, const char* name, int side) {
  auto* made = new QLabel(parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setAttribute(Qt::WA_TransparentForMouseEvents);
  made->setAlignment(Qt::AlignCenter);
  made->setFixedSize(side, side);
  return made;
}

// An empty name clears the picture. The image is fitted to the label's size at this moment, so
// that must be set beforehand.
void showPicture(QLabel* picture, const QString& image) {
  picture->setProperty("image", image);
  picture->setPixmap(image.isEmpty() ? QPixmap() : Images::pixmap(image.toStdString(), picture->size(), *picture));
}

int fittedSize(const QString& text, QFont font, QSize box, bool wrap, int smallest) {
  // The room is far taller than any label, so wrapped text is measured at its full height and
  // compared afterwards. The width is at least 1, as a name label can be squeezed to 0.
  const QRectF room(0, 0, std::max(1, box.width()), 1000);
  const int lines = wrap ? 2 : 1;
  int tried = font.pixelSize();
  for (int size = tried; size > smallest; --size) {
    tried = size;
    font.setPixelSize(size);
    const QFontMetricsF metrics(font);
    const QRectF needed = metrics.boundingRect(room, wrap ? Qt::TextWordWrap : Qt::TextSingleLine, text);
    // Wrapping breaks only between words: a word wider than the room still
    // needs a smaller size.
    const bool wordsFit = std::ranges::all_of(text.split(QLatin1Char(' ')), [&](const QString& word) {
      return metrics.horizontalAdvance(word) <= room.width();
    });
    if (wordsFit && needed.width() <= room.width() &&
        needed.height() <= std::min<qreal>(box.height(), lines * metrics.lineSpacing()) + 0.5)
      return size;
  }
  // No size fitted: the last one tried is used.
  return tried;
}

void fitText(QLabel* label, const QString& text, QFont font, int smallest) {
  font.setPixelSize(fittedSize(text, font, label->size(), label->wordWrap(), smallest));
  label->setFont(font);
  label->setText(text);
}

// Sets aside 10 for the sides and, with an icon, the button's height less 4. A button 64 by 24
// leaves 54 for a bare caption and 34 beside an icon. Text and icon must already be set.
void fitCaption(TQButton* button, QFont font, int smallest) {
  const int icon = button->iconName().empty() ? 0 : button->height() - 4;
  const qreal room = button->width() - 10 - icon;
  for (int size = font.pixelSize(); size > smallest; --size) {
    font.setPixelSize(size);
    if (QFontMetricsF(font).horizontalAdvance(button->text()) <= room) break;
  }
  button->setFont(font);
}

}  // namespace kelvray::ui::upgrade_look
