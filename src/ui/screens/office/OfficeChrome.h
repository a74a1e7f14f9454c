#pragma once

#include <QString>
#include <cstdint>

class QFont;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace kelvray::ui {

class TQButton;

// What the three office screens share: a header band with the back button
// and the title, an optional bar along the bottom, and the look of their
// texts and buttons.
struct OfficeChrome {
  static constexpr int kHeaderHeight = 40;
  static constexpr int kFooterHeight = 38;
  static constexpr int kButtonHeight = 30;
  static constexpr int kMargin = 4;

  QVBoxLayout* column = nullptr;
  QWidget* header = nullptr;
  TQButton* btnBack = nullptr;
  QLabel* lblTitle = nullptr;
  // Controls after the title, at the right of the header.
  QHBoxLayout* headerTrailing = nullptr;

  // Lays the screen out as a column: the header, then whatever the caller
  // adds to `column`.
  static OfficeChrome build(QWidget* screen);
  // A bar of buttons under the list, added to the column.
  static QHBoxLayout* addFooter(QWidget* screen, QVBoxLayout* column);
  // The back caption and the fonts in the selected language.
  void languageSetup() const;

  static TQButton* button(QWidget* parent, const char* name, const char* icon = nullptr);
  static QLabel* label(QWidget* parent, const char* name, const QFont& font, std::uint32_t colour);
  static void setTextColour(QLabel* label, std::uint32_t rgba);
};

}  // namespace kelvray::ui
