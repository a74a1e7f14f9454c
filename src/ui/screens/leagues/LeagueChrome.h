#pragma once

#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace kelvray::ui {

class ElidedLabel;
class TQButton;

// The frame the league screens share: a bar across the top with Back, the
// screen's title and room for small buttons on the right; the body under
// it; and, when asked, a bar of buttons along the bottom.
struct LeagueChrome {
  static constexpr int kHeaderHeight = 36;
  static constexpr int kFooterHeight = 38;
  static constexpr int kSmallButtonWidth = 34;
  static constexpr int kButtonHeight = 28;

  QWidget* header = nullptr;
  TQButton* btnBack = nullptr;
  ElidedLabel* lblTitle = nullptr;
  QHBoxLayout* headerButtons = nullptr;
  QVBoxLayout* body = nullptr;
  QHBoxLayout* footer = nullptr;

  static LeagueChrome build(QWidget* screen, const char* titleName, bool withFooter);

  // Back and the title's font in the player's language.
  void languageSetup() const;
  // A bar button's caption, in the font of the player's language.
  static void setCaption(TQButton* button, const QString& caption);

  // A small square button with a picture: a chevron turned by `degrees`
  // (twice over for the long steps), or a bundle image.
  static TQButton* chevronButton(QWidget* parent, const char* name, int degrees, bool twice);
  static TQButton* iconButton(QWidget* parent, const char* name, const char* image);
  // A button with a caption, for the bars.
  static TQButton* textButton(QWidget* parent, const char* name);
};

}  // namespace kelvray::ui
