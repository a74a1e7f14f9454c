#pragma once

#include <QWidget>

namespace kelvray::ui {

// The rounded panel a popup's contents sit on.
class PanelFrame final : public QWidget {
  Q_OBJECT
 public:
  explicit PanelFrame(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kelvray::ui
