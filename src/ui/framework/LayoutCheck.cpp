#include "ui/framework/LayoutCheck.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <map>

#include "ui/framework/GameWindow.h"
#include "ui/framework/TextFit.h"
#include "ui/framework/controls/TQButton.h"

namespace kelvray::ui {
namespace {

// Rounding of layouts and fonts: a pixel either way is not a fault (two in
// a text's height, where a line's leading and descent leave room).
constexpr int kSlack = 1;

// The places where a text may be cut with an ellipsis, why, and the
// largest window in which they may: in any larger one the cut is a fault
// like any other.
struct Elision {
  const char* why;
  QSize window;
};

constexpr QSize kSmallestWindow(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);

const std::map<std::string, Elision>& placesThatElide() {
  static const std::map<std::string, Elision> places = {
      {"leagueTable.name",
       {"the league table gives its many columns of figures their room first; in the smallest window a long "
        "name is cut, and shows whole as soon as the window is wider",
        kSmallestWindow}},
      {"tblLeague/lblName",
       {"the season's final table shares the smallest window with its money; a long name is cut there, and shows "
        "whole as soon as the window is wider",
        kSmallestWindow}},
  };
  return places;
}

std::string nameOf(const QWidget* widget) {
  const QString name = widget->objectName();
  return (name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name).toStdString();
}

std::string pathOf(const QWidget* widget, const QWidget* root) {
  std::string path = nameOf(widget);
  for (const QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget()) {
    // The plumbing of scroll areas says nothing to a reader.
    if (up->objectName().startsWith(QLatin1String("qt_")) || !up->objectName().size()) continue;
    path = nameOf(up) + "/" + path;
  }
  return path;
}

// Where a label sits for the list of places that cut texts: its name,
// after the name of the list it is a row of.
std::string placeOf(const QWidget* widget) {
  for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(up) && !up->objectName().isEmpty())
      return nameOf(up) + "/" + nameOf(widget);
  return nameOf(widget);
}

std::string quoted(const QString& text) { return "\"" + text.left(60).toStdString() + "\""; }

bool isScrollContent(const QWidget* parent) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
  return area && area->viewport() == parent;
}

// The part of a picture that is not clear, in the picture's own points.
QRectF opaquePart(const QPixmap& pixmap) {
  static std::map<qint64, QRectF> known;
  if (const auto it = known.find(pixmap.cacheKey()); it != known.end()) return it->second;
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(line[x]) > 0) box |= QRect(x, y, 1, 1);
  }
  const qreal ratio = pixmap.devicePixelRatio();
  return known[pixmap.cacheKey()] = QRectF(box.x() / ratio, box.y() / ratio, box.width() / ratio, box.height() / ratio);
}

// Where a widget draws, in its parent: a picture label draws only the
// picture's visible part, fitted and aligned in the label's box.
QRect drawnRect(const QWidget* widget) {
  const auto* label = qobject_cast<const QLabel*>(widget);
  if (!label || label->pixmap().isNull() || label->hasScaledContents()) return widget->geometry();
  const QPixmap pixmap = label->pixmap();
  const QRect picture = QStyle::alignedRect(label->layoutDirection(), QStyle::visualAlignment(label->layoutDirection(),
                                                                                              label->alignment()),
                                            pixmap.deviceIndependentSize().toSize(), label->contentsRect());
  return opaquePart(pixmap).translated(picture.topLeft() + widget->pos()).toAlignedRect();
}

bool liesOver(const QWidget* widget) { return widget->property(LayoutCheck::kLiesOver).isValid(); }

std::vector<QWidget*> shownChildren(const QWidget* parent) {
  std::vector<QWidget*> shown;
  for (QObject* child : parent->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && !widget->isWindow() && !widget->isHidden() && !widget->size().isEmpty()) shown.push_back(widget);
  }
  return shown;
}

class Inspector {
 public:
  explicit Inspector(QWidget* root) : root_(root), window_(root->window()->size()) {}

  std::vector<std::string> run() {
    paintedText();
    walk(root_);
    return std::move(faults_);
  }

 private:
  void fault(const QWidget* widget, const std::string& what) { faults_.push_back(pathOf(widget, root_) + ": " + what); }

  void elided(const QWidget* widget, const std::string& place, const QString& whole) {
    if (!LayoutCheck::elidedOnPurpose(place, window_)) fault(widget, "cut with an ellipsis: " + quoted(whole));
  }

  // Lists paint their rows themselves: a grab paints what shows and notes
  // what did not fit.
  void paintedText() {
    TextFit::listen(true);
    root_->grab();
    for (const TextFit::Note& note : TextFit::take()) {
      if (LayoutCheck::elidedOnPurpose(note.place, window_)) continue;
      faults_.push_back(note.place + ": painted text needs " + std::to_string(note.needed) + " px of " +
                        std::to_string(note.available) + ": " + quoted(note.text));
    }
    TextFit::listen(false);
  }

  void walk(const QWidget* parent) {
    const std::vector<QWidget*> children = shownChildren(parent);
    const bool scrolls = isScrollContent(parent);
    const bool plumbing = qobject_cast<const QAbstractScrollArea*>(parent) != nullptr;
    for (std::size_t i = 0; i < children.size(); ++i) {
      QWidget* child = children[i];
      const QRect drawn = drawnRect(child);
      if (!scrolls && !plumbing && !liesOver(child) && !parent->rect().adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(drawn))
        fault(child, "lies outside its parent (" + rectText(drawn) + " in " + rectText(parent->rect()) + ")");
      if (!plumbing)
        for (std::size_t j = i + 1; j < children.size(); ++j) overlap(parent, child, children[j]);
      text(child);
      items(child);
      content(child);
      walk(child);
    }
  }

  static std::string rectText(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
  }

  void overlap(const QWidget* parent, const QWidget* a, const QWidget* b) {
    for (const QWidget* w : {a, b})
      if (w->geometry().contains(parent->rect()) || liesOver(w)) return;
    const QRect common = drawnRect(a).intersected(drawnRect(b));
    if (common.width() > kSlack && common.height() > kSlack)
      fault(a, "overlaps " + nameOf(b) + " by " + std::to_string(common.width()) + "x" +
                   std::to_string(common.height()));
  }

  // A list that does not scroll sideways must show its items whole across.
  void items(const QWidget* widget) {
    const auto* view = qobject_cast<const QAbstractItemView*>(widget);
    if (!view || !view->model() || view->horizontalScrollBar()->maximum() > 0) return;
    const QAbstractItemModel& model = *view->model();
    const int width = view->viewport()->width();
    for (int row = 0; row < std::min(model.rowCount(), 2000); ++row)
      for (int column = 0; column < model.columnCount(); ++column) {
        const QRect cell = view->visualRect(model.index(row, column));
        if (cell.isValid() && cell.right() + 1 > width + kSlack) {
          fault(view, "item " + std::to_string(row) + " reaches past the list's right edge (" + rectText(cell) +
                          " in a list " + std::to_string(width) + " wide)");
          return;
        }
      }
  }

  // A scrolling panel without a way sideways must be as narrow as its
  // view: what its rows make it wider by is cut at the right, and laid
  // side by side there, its texts run together.
  void content(const QWidget* widget) {
    const auto* area = qobject_cast<const QScrollArea*>(widget);
    if (!area || !area->widget() || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) return;
    const int width = area->viewport()->width();
    if (area->widget()->width() > width + kSlack)
      fault(area, "content " + std::to_string(area->widget()->width()) + " px wide in a list " + std::to_string(width) +
                      " wide, cut at its right edge");
  }

  void text(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return labelText(label);
    if (const auto* button = qobject_cast<const TQButton*>(widget)) return buttonText(button);
  }

  void labelText(const QLabel* label) {
    if (label->text().isEmpty() || !label->pixmap().isNull()) return;
    const QVariant whole = label->property(LayoutCheck::kFullText);
    if (whole.isValid() && whole.toString() != label->text()) elided(label, placeOf(label), whole.toString());
    if (label->wordWrap()) {
      const int needed = label->heightForWidth(label->width());
      if (needed > label->height() + 2 * kSlack)
        fault(label, "wrapped text needs " + std::to_string(needed) + " px of height, has " +
                         std::to_string(label->height()) + ": " + quoted(label->text()));
      return;
    }
    const QSize needed = label->sizeHint();
    if (needed.width() > label->width() + 2 * kSlack || needed.height() > label->height() + 2 * kSlack)
      fault(label, "text needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height()) +
                       ", has " + std::to_string(label->width()) + "x" + std::to_string(label->height()) + ": " +
                       quoted(label->text()));
  }

  void buttonText(const TQButton* button) {
    if (button->text().isEmpty() || button->getLabel()) return;
    if (button->shownCaption() != button->text()) elided(button, placeOf(button), button->text());
    if (QFontMetrics(button->font()).height() > button->height() + kSlack)
      fault(button, "caption taller than the button: " + quoted(button->text()));
  }

  QWidget* root_;
  QSize window_;
  std::vector<std::string> faults_;
};

}  // namespace

const char* LayoutCheck::elidedOnPurpose(const std::string& place, QSize window) {
  const auto it = placesThatElide().find(place);
  if (it == placesThatElide().end()) return nullptr;
  const QSize largest = it->second.window;
  return window.width() <= largest.width() && window.height() <= largest.height() ? it->second.why : nullptr;
}

std::vector<std::string> LayoutCheck::inspect(QWidget* root) { return Inspector(root).run(); }

}  // namespace kelvray::ui
