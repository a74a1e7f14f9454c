/*
 * Finds out which texts a list view's rows show without putting a pixel anywhere. For each row the
 * view's own delegate paints onto a TextCanvas, whose engine notes text items with their place and
 * width and ignores other drawing. The noted pieces are then joined into whole texts and ordered
 * from left to right. A caller can flatten a row into one string or read a number out of a text.
 */
#include "acceptance/PaintedText.h"

#include <QAbstractItemView>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <cmath>

namespace kelvray::testing {

namespace {

// Takes every feature, so the painter hands text over as text and never
// turns it into paths first.
class TextRecorder final : public QPaintEngine {
 public:
  explicit TextRecorder(std::vector<PaintedText>& texts) : QPaintEngine(QPaintEngine::AllFeatures), texts_(texts) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  // `at` is in the painter's current coordinates. Mapping it through the transform puts texts
  // drawn after a translate on the same footing as the others, which the sorting and joining of
  // pieces rely on.
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    if (!item.text().isEmpty()) texts_.push_back({item.text(), painter()->transform().map(at), item.width()});
  }
  Type type() const override { return QPaintEngine::User; }

 private:
  std::vector<PaintedText>& texts_;
};

// A canvas the size of the list's viewport, measuring text as the view does.
class TextCanvas final : public QPaintDevice {
 public:
  TextCanvas(const QWidget& like, std::vector<PaintedText>& texts) : like_(like), engine_(texts) {}
  ~TextCanvas() override = default;
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  // Width and resolution follow the viewport so that the delegate lays out and elides as it would
  // there. The height is merely far larger than a row, and the pixel ratio of 1 keeps painted
  // positions in logical units.
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return like_.width();
      case PdmHeight:
        return 100000;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 0x7fffffff;
      case PdmDpiX:
      case PdmPhysicalDpiX:
        return like_.logicalDpiX();
      case PdmDpiY:
      case PdmPhysicalDpiY:
        return like_.logicalDpiY();
      default:
        return QPaintDevice::metric(metric);
    }
  }

 private:
  const QWidget& like_;
  // paintEngine() is const but has to hand out a pointer through which the painter can change the
  // engine.
  mutable TextRecorder engine_;
};

// The pieces of one drawn text share its baseline exactly.
bool sameLine(const PaintedText& a, const PaintedText& b) { return a.at.y() == b.at.y(); }

// A piece joins the one before it when it starts within 1.5 of that one's end: a piece at x 10
// with width 20 ends at 30, so one at 31 joins and one at 34 starts a new text. Blank texts are
// dropped only after joining, as a space may be the link between two words.
std::vector<PaintedText> joinPieces(std::vector<PaintedText> texts) {
  std::stable_sort(texts.begin(), texts.end(), [](const PaintedText& a, const PaintedText& b) {
    return sameLine(a, b) ? a.at.x() < b.at.x() : a.at.y() < b.at.y();
  });
  std::vector<PaintedText> joined;
  for (PaintedText& text : texts) {
    if (!joined.empty() && sameLine(joined.back(), text) &&
        std::abs(joined.back().at.x() + joined.back().width - text.at.x()) < 1.5) {
      joined.back().text += text.text;
      joined.back().width += text.width;
    } else {
      joined.push_back(std::move(text));
    }
  }
  std::erase_if(joined, [](const PaintedText& text) { return text.text.trimmed().isEmpty(); });
  std::stable_sort(joined.begin(), joined.end(),
                   [](const PaintedText& a, const PaintedText& b) { return a.at.x() < b.at.x(); });
  return joined;
}

}  // namespace

std::vector<std::vector<PaintedText>> PaintedRows::of(const QAbstractItemView& view, int firstRows) {
  std::vector<std::vector<PaintedText>> rows;
  const QAbstractItemModel* model = view.model();
  if (!model) return rows;
  const int count = firstRows < 0 ? model->rowCount() : std::min(firstRows, model->rowCount());
  const QWidget& viewport = *view.viewport();
  for (int row = 0; row < count; ++row) {
    const QModelIndex index = model->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(&viewport);
    option.widget = &view;
    option.font = view.font();
    option.state |= QStyle::State_Enabled;
    // The delegate gets the width first, because the height it asks for may depend on it; the
    // height is filled in from its size hint before painting.
    option.rect = QRect(0, 0, viewport.width(), 0);
    const QSize size = view.itemDelegateForIndex(index)->sizeHint(option, index);
    option.rect.setHeight(size.height());
    std::vector<PaintedText> texts;
    TextCanvas canvas(viewport, texts);
    {
      // The inner block ends the painter before the collected texts are moved away.
      QPainter painter(&canvas);
      view.itemDelegateForIndex(index)->paint(&painter, option, index);
    }
    rows.push_back(joinPieces(std::move(texts)));
  }
  return rows;
}

std::string PaintedRows::joined(const std::vector<PaintedText>& row) {
  QStringList texts;
  for (const PaintedText& text : row) texts << text.text;
  return texts.join(QLatin1Char('|')).toStdString();
}

// "-1,250" gives -1250, while in "3-1" the sign comes after a digit and is skipped, giving 31. A
// decimal point is skipped too, so "1.5" gives 15. The second sign tested is the Unicode minus.
// Without a digit `value` is left at 0.
bool PaintedRows::number(const QString& text, long long& value) {
  bool digits = false, negative = false;
  value = 0;
  for (const QChar c : text) {
    if (c.isDigit()) {
      digits = true;
      value = value * 10 + c.digitValue();
    } else if (!digits && (c == QLatin1Char('-') || c == QChar(0x2212))) {
      negative = true;
    }
  }
  if (negative) value = -value;
  return digits;
}

}  // namespace kelvray::testing
