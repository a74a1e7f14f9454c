#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/Value.h"

namespace kelvray {
class RemoteAdEntry;
}

namespace kelvray::ui {

// A house ad over the whole screen: the picture on a dark veil, a tap on it
// opens the ad's store page (http and https only) and closes the panel, a
// tap on its top-right corner closes the panel.
class RemoteAdPanel : public QWidget {
  Q_OBJECT
 public:
  // The largest picture side taken, the same as a club logo's: the file
  // comes from the network, and a few kilobytes of PNG can announce a
  // picture of gigabytes. The ad is never drawn larger than 600 points.
  static constexpr int kMaxPictureSide = 1024;

  // Decodes the entry's picture on a worker and, once it is back on the main
  // queue and `stillWanted` says so, puts a panel over the whole of
  // `screen`. A picture that does not decode, or is larger than
  // kMaxPictureSide a side, shows nothing.
  static void present(QWidget* screen, std::shared_ptr<RemoteAdEntry> entry, std::function<bool()> stillWanted);

  // The picture, or a null image when the bytes are not a picture of at
  // most kMaxPictureSide a side. The size is read before any decoding. Any
  // thread.
  static QImage decodePicture(const platform::Bytes& bytes);

  RemoteAdPanel(QWidget* parent, std::shared_ptr<RemoteAdEntry> entry, QImage picture);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::shared_ptr<RemoteAdEntry> entry_;
  QImage picture_;
  // The picture at the size it is drawn, made again only when that changes:
  // the panel is repainted whenever the menu beneath it is.
  QPixmap shown_;
};

}  // namespace kelvray::ui
