#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <string>

namespace kelvray::ui {

// The pieces every popup panel is made of, in the game's look.
QAbstractButton* makePopupButton(QWidget* parent, const char* objectName, const QString& text);
// A wrapping label for a message in the player's language; never markup.
QLabel* makeMessageLabel(QWidget* parent, const char* objectName, int pixelSize);
// A bundle image, square, sharp at the screen's pixel ratio; null when the
// bundle has no such image.
QPixmap popupImage(const std::string& name, int side);

}  // namespace kelvray::ui
