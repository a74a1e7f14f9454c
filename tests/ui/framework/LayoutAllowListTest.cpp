#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/framework/LayoutCheck.h"
#include "ui/framework/TextFit.h"

namespace kelvray::ui {
namespace {

const QString kWhole = QStringLiteral("Nether Heverbrook Rovers");

// A list row that paints a club name cut to a narrow box, as the league
// table paints its names.
class PaintedRow final : public QWidget {
 public:
  PaintedRow(const char* place, QWidget* parent) : QWidget(parent), place_(place) { setMinimumSize(100, 20); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignLeft, TextFit::elide(painter.fontMetrics(), kWhole, 40, place_));
  }

 private:
  std::string place_;
};

// A window holding a cut name in each of the places the screens may cut
// (a painted league table row, a name label of the season's final table)
// and one in a place that may never cut.
struct CutNames {
  QWidget window;
  CutNames() {
    auto* layout = new QVBoxLayout(&window);
    auto* table = new QScrollArea(&window);
    table->setObjectName(QStringLiteral("tblLeague"));
    table->setWidget(cutLabel("lblName"));
    layout->addWidget(table);
    layout->addWidget(new PaintedRow("leagueTable.name", &window));
    layout->addWidget(cutLabel("lblClub"));
  }
  static QLabel* cutLabel(const char* name) {
    auto* label = new QLabel(QStringLiteral("Nether Hev…"));
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty(LayoutCheck::kFullText, kWhole);
    return label;
  }
};

bool named(const std::vector<std::string>& faults, const std::string& what) {
  return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(what) != std::string::npos; });
}

TEST(LayoutAllowList, AnEntryHoldsOnlyInTheSmallestWindow) {
  struct Case {
    QSize window;
    bool cutsAllowed;
  };
  for (const Case& c : {Case{{480, 320}, true}, Case{{640, 360}, false}, Case{{480, 400}, false},
                        Case{{1320, 880}, false}}) {
    SCOPED_TRACE(std::to_string(c.window.width()) + "x" + std::to_string(c.window.height()));
    CutNames names;
    names.window.resize(c.window);
    names.window.show();
    const std::vector<std::string> faults = LayoutCheck::inspect(&names.window);
    EXPECT_EQ(named(faults, "tblLeague/lblName: cut with an ellipsis"), !c.cutsAllowed);
    EXPECT_EQ(named(faults, "leagueTable.name: painted text"), !c.cutsAllowed);
    EXPECT_TRUE(named(faults, "lblClub: cut with an ellipsis"));
  }
}

}  // namespace
}  // namespace kelvray::ui
