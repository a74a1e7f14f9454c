#pragma once

#include <QAbstractButton>
#include <QColor>

class QLabel;

namespace kelvray::ui {

// A row of the logo-package list: a faint band and one or two lines of
// text, pressed as a whole; it shows no selection. The texts come from our
// server and are shown as written, never as markup.
class LogoPackageRow final : public QAbstractButton {
  Q_OBJECT
 public:
  // The loading row: one short line.
  LogoPackageRow(QWidget* parent, const QString& loadingText);
  // A package's row.
  LogoPackageRow(QWidget* parent, const QString& title, const QString& author, const QColor& band);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* lblTitle_ = nullptr;
  QLabel* lblAuthor_ = nullptr;
  QColor band_;
  int height_;
};

}  // namespace kelvray::ui
