/*
 * Builds a list row as one button with child labels, in a loading form and a package form. Each
 * label keeps its uncut text in a property, and every resize places the labels and cuts their text
 * afresh from it.
 */
#include "ui/screens/logos/LogoPackageRow.h"

#include <QLabel>
#include <QPainter>

#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/RichText.h"
#include "ui/framework/TQAppearance.h"

namespace kelvray::ui {
namespace {

constexpr int kLoadingHeight = 22;
constexpr int kEntryHeight = 42;
constexpr int kPad = 8;

QLabel* line(QWidget* parent, const char* name, const QString& text, const QFont& font, std::uint32_t colour) {
  QLabel* label = RichText::labelOnButton(parent, name, font, colour);
  // The whole text stays with the label; what shows may be cut to fit.
  label->setProperty("full", text);
  label->setText(text);
  return label;
}

}  // namespace

LogoPackageRow::LogoPackageRow(QWidget* parent, const QString& loadingText)
    : QAbstractButton(parent), height_(kLoadingHeight) {
  setFocusPolicy(Qt::NoFocus);
  // The author label stays null and the band colour invalid here. Resizing and painting tell the
  // loading row from a package row by these two.
  lblTitle_ = line(this, "lblLoading", loadingText, TQAppearance::getFontAvenirRegular(13, 12), palette::kTextDim);
}

LogoPackageRow::LogoPackageRow(QWidget* parent, const QString& title, const QString& author, const QColor& band)
    : QAbstractButton(parent), band_(band), height_(kEntryHeight) {
  setFocusPolicy(Qt::NoFocus);
  lblTitle_ = line(this, "lblTitle", title, TQAppearance::getFontAvenirDemiBold(15, 14), palette::kText);
  lblAuthor_ = line(this, "lblAuthor", author, TQAppearance::getFontAvenirRegular(11, 11), palette::kTextDim);
}

QSize LogoPackageRow::sizeHint() const { return {200, height_}; }

void LogoPackageRow::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  const int w = width() - 2 * kPad;
  // Long texts are cut at the end rather than wrapped into the next row.
  auto fit = [w](QLabel* label) {
    // Cut from the kept text and not from what the label shows, so a row that grows wider gets its
    // lost letters back.
    label->setText(label->fontMetrics().elidedText(label->property("full").toString(), Qt::ElideRight, w));
  };
  if (!lblAuthor_) {
    lblTitle_->setGeometry(kPad, 0, w, height());
    fit(lblTitle_);
    return;
  }
  // The lines share one pixel row: the title covers 3 to 23 and the author 23 to 38, inside the
  // height of 42.
  lblTitle_->setGeometry(kPad, 3, w, 21);
  lblAuthor_->setGeometry(kPad, 23, w, 16);
  fit(lblTitle_);
  fit(lblAuthor_);
}

void LogoPackageRow::paintEvent(QPaintEvent*) {
  if (!band_.isValid()) return;
  QPainter painter(this);
  painter.fillRect(rect(), band_);
}

}  // namespace kelvray::ui
