#pragma once

#include <string>

#include "ui/framework/controls/TQButton.h"

class QLabel;

namespace kelvray::platform {
struct StoreProduct;
}

namespace kelvray::ui {

// One coin pack in the shop's grid: the store's title and description, the
// pack's picture and its price on an orange tag. The whole cell is the
// button that buys it. Named "ShopiApCell_<product id>".
class ShopPackCell final : public TQButton {
  Q_OBJECT
 public:
  ShopPackCell(const platform::StoreProduct& product, QWidget* parent = nullptr);

  const std::string& productIdentifier() const { return productIdentifier_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutParts();

  std::string productIdentifier_;
  QLabel* lblTitle_ = nullptr;
  QLabel* lblDescription_ = nullptr;
  QLabel* imgIcon_ = nullptr;
  QLabel* lblPrice_ = nullptr;
};

}  // namespace kelvray::ui
