#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

namespace kelvray {
class RemoteAdEntry;
}

namespace kelvray::ui {

// A house ad over the whole screen: the picture on a dark veil, a tap on it
// opens the ad's store page (http and https only), a tap on its top-right
// corner closes the panel.
class RemoteAdPanel : public QWidget {
  Q_OBJECT
 public:
  RemoteAdPanel(QWidget* parent, std::shared_ptr<RemoteAdEntry> entry);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::shared_ptr<RemoteAdEntry> entry_;
  // Decoded once: the panel is repainted whenever the menu beneath it is.
  QImage picture_;
};

}  // namespace kelvray::ui
