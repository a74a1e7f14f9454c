#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/UiTest.h"
#include "ui/framework/LayoutCheck.h"
#include "ui/framework/controls/PaintedRows.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/screens/leagues/PaintedList.h"
#include "ui/screens/leagues/RowPaint.h"

namespace kelvray::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr const char* kLongName = "Wildermouth Athletic Football Club Reserves";

template <class W>
W* place(W* widget, const char* name, const QRect& geometry) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(geometry);
  return widget;
}

// A list painted row by row through the league screens' row painting,
// each row showing `text` in a cell `cell` px wide at its left, as a text
// cut to its cell or, `drawn`, as a box drawn whole.
PaintedList* paintedList(QWidget* parent, int cell, std::string text, bool drawn = false) {
  auto* list = place(new PaintedList(parent), "fixtureList", QRect(10, 10, 200, 100));
  list->setRowHeights({30});
  list->setRowPainter([cell, text, drawn](QPainter& painter, const QRect& rect, int) {
    const QRect box(rect.left() + 4, rect.top(), cell, rect.height());
    if (drawn)
      row_paint::box(painter, "fixtures.score", box, text, QApplication::font(), 0x202020FF, 0xFFFFFFFF);
    else
      row_paint::text(painter, "fixtures.home", box, text, QApplication::font(), 0xFFFFFFFF, Qt::AlignLeft);
  });
  return list;
}

// A window of a fixed size with the controls a case puts in it, shown so
// that its children count as shown.
class LayoutCheckTest : public testing::UiTest {
 protected:
  LayoutCheckTest() { root->resize(320, 240); }

  std::vector<std::string> inspect() {
    root->show();
    QApplication::processEvents();
    return LayoutCheck::inspect(root.get());
  }

  std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
};

struct Fault {
  const char* name;
  std::function<void(QWidget& root)> build;
  // The start of the one line expected: the control's path and the fault.
  const char* line;
};

const Fault kFaults[] = {
    {"label cut with an ellipsis",
     [](QWidget& root) {
       auto* label = new QLabel(QStringLiteral("Wilder…"), &root);
       label->setObjectName(QStringLiteral("lblClub"));
       label->setGeometry(10, 10, 200, 30);
       label->setProperty(LayoutCheck::kFullText, QString::fromLatin1(kLongName));
     },
     "lblClub: cut with an ellipsis: \"Wildermouth Athletic"},
    {"label too wide for its box, named through its panels",
     [](QWidget& root) {
       auto* header = new QWidget(&root);
       header->setObjectName(QStringLiteral("header"));
       header->setGeometry(0, 0, 320, 40);
       // Unnamed plumbing between panels is left out of the path.
       auto* wrapper = new QWidget(header);
       wrapper->setGeometry(0, 0, 320, 40);
       auto* label = new QLabel(QString::fromLatin1(kLongName), wrapper);
       label->setObjectName(QStringLiteral("lblTitle"));
       label->setGeometry(10, 5, 60, 30);
     },
     "header/lblTitle: text needs "},
    {"label too low for its line",
     [](QWidget& root) {
       auto* label = new QLabel(QStringLiteral("Wildermouth"), &root);
       label->setObjectName(QStringLiteral("lblClub"));
       label->setGeometry(10, 10, 200, 6);
     },
     "lblClub: text needs "},
    {"wrapped label taller than its box",
     [](QWidget& root) {
       auto* label = new QLabel(QString::fromLatin1(kLongName), &root);
       label->setObjectName(QStringLiteral("lblNews"));
       label->setWordWrap(true);
       label->setGeometry(10, 10, 80, 20);
     },
     "lblNews: wrapped text needs "},
    {"button caption cut",
     [](QWidget& root) {
       auto* button = new TQButton(QString::fromLatin1(kLongName), &root);
       button->setObjectName(QStringLiteral("btnContinue"));
       button->setGeometry(10, 10, 90, 40);
     },
     "btnContinue: cut with an ellipsis: \"Wildermouth Athletic"},
    {"button caption taller than the button",
     [](QWidget& root) {
       auto* button = new TQButton(QStringLiteral("OK"), &root);
       button->setObjectName(QStringLiteral("btnOk"));
       button->setGeometry(10, 10, 90, 8);
     },
     "btnOk: caption taller than the button"},
    {"painted text cut in its cell",
     [](QWidget& root) { paintedList(&root, 50, kLongName); },
     "fixtures.home: painted text needs "},
    {"painted text drawn past its cell",
     [](QWidget& root) { paintedList(&root, 12, "10-10", true); },
     "fixtures.score: painted text needs "},
    {"siblings overlapping",
     [](QWidget& root) {
       for (const auto& [name, x] : {std::pair{"home", 10}, std::pair{"away", 80}}) {
         auto* frame = new QFrame(&root);
         frame->setObjectName(QString::fromLatin1(name));
         frame->setGeometry(x, 10, 100, 40);
       }
     },
     "home: overlaps away by 30x40"},
    {"control outside its parent",
     [](QWidget& root) {
       auto* panel = new QFrame(&root);
       panel->setObjectName(QStringLiteral("panel"));
       panel->setGeometry(10, 10, 200, 100);
       auto* button = new TQButton(QStringLiteral("OK"), panel);
       button->setObjectName(QStringLiteral("btnOk"));
       button->setGeometry(150, 70, 80, 40);
     },
     "panel/btnOk: lies outside its parent (80x40+150+70 in 200x100+0+0)"},
    {"list item past the edge of a list that does not scroll sideways",
     [](QWidget& root) {
       auto* list = new QListWidget(&root);
       list->setObjectName(QStringLiteral("newsList"));
       setUpPaintedRows(*list);
       list->setGeometry(10, 10, 200, 100);
       auto* item = new QListWidgetItem(list);
       item->setSizeHint(QSize(260, 30));
     },
     "newsList: item 0 reaches past the list's right edge"},
    {"wide content in a panel locked sideways",
     [](QWidget& root) {
       auto* area = new QScrollArea(&root);
       area->setObjectName(QStringLiteral("squadPanel"));
       area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
       area->setFrameShape(QFrame::NoFrame);
       area->setGeometry(10, 10, 200, 100);
       auto* content = new QWidget;
       content->resize(260, 60);
       area->setWidget(content);
     },
     "squadPanel: content 260 px wide in a list 200 wide"},
};

TEST_F(LayoutCheckTest, NamesEachFaultByTheControlsPath) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    root = std::make_unique<QWidget>();
    root->resize(320, 240);
    fault.build(*root);
    EXPECT_THAT(inspect(), ElementsAre(StartsWith(fault.line)));
  }
}

// Everything the check lets be, together: texts that fit (a cut label whose
// whole text is what it shows), a backdrop under the others, a panel's
// content scrolled past its edges, a list that scrolls sideways, content as
// narrow as its locked panel, painted texts within their cells.
TEST_F(LayoutCheckTest, AWindowThatFitsGivesNothing) {
  place(new QFrame(root.get()), "backdrop", QRect(0, 0, 320, 240));
  auto* title = place(new QLabel(QStringLiteral("Wildermouth"), root.get()), "lblTitle", QRect(10, 10, 200, 30));
  title->setProperty(LayoutCheck::kFullText, title->text());
  auto* news = place(new QLabel(QString::fromLatin1(kLongName), root.get()), "lblNews", QRect(220, 10, 90, 100));
  news->setWordWrap(true);
  place(new TQButton(QStringLiteral("OK"), root.get()), "btnOk", QRect(220, 190, 90, 40));

  auto* panel = place(new QScrollArea(root.get()), "squadPanel", QRect(10, 50, 200, 60));
  panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  panel->setFrameShape(QFrame::NoFrame);
  auto* rows = new QWidget;
  // Narrower than the panel by more than its bar.
  rows->resize(160, 400);
  panel->setWidget(rows);
  place(new QLabel(QStringLiteral("Row"), rows), "lblRow", QRect(0, 380, 160, 20));
  panel->verticalScrollBar()->setValue(200);

  auto* wide = place(new QListWidget(root.get()), "sideways", QRect(10, 120, 100, 40));
  wide->setFrameShape(QFrame::NoFrame);
  (new QListWidgetItem(wide))->setSizeHint(QSize(260, 30));

  paintedList(root.get(), 150, "Wildermouth")->setGeometry(10, 170, 200, 60);

  EXPECT_THAT(inspect(), IsEmpty());
}

// A count pinned over a button's corner lies over it and past its parent
// by design, and says so; without saying so it is both faults.
TEST_F(LayoutCheckTest, WhatSaysItLiesOverIsLetBe) {
  auto* panel = place(new QFrame(root.get()), "panel", QRect(10, 10, 200, 100));
  place(new TQButton(QStringLiteral("Mail"), panel), "btnMail", QRect(100, 10, 90, 40));
  auto* badge = place(new QLabel(QStringLiteral("3"), panel), "badge", QRect(180, 0, 24, 24));
  badge->setAlignment(Qt::AlignCenter);
  EXPECT_THAT(inspect(), ElementsAre(StartsWith("panel/btnMail: overlaps badge"),
                                     StartsWith("panel/badge: lies outside its parent")));

  badge->setProperty(LayoutCheck::kLiesOver, "a count pinned to the corner of its button");
  EXPECT_THAT(inspect(), IsEmpty());
}

}  // namespace
}  // namespace kelvray::ui
