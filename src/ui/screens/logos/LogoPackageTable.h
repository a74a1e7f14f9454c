#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QListView>
#include <QStyledItemDelegate>
#include <vector>

#include "foundation/LogoImportEntry.h"

namespace kelvray::ui {

// The rows of the logo-package list: one loading row until the list has
// arrived, then one row per package, read from the screen's entries as they
// are drawn. The texts come from our server and are only ever painted as
// written, never read as markup.
class LogoPackageModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  // The second line of a package row.
  static constexpr int kAuthorRole = Qt::UserRole;

  using QAbstractListModel::QAbstractListModel;

  void showLoading(QString text);
  // `entries` belongs to the caller and must outlive the rows, or the next
  // show call.
  void showPackages(const std::vector<LogoImportEntry>* entries);
  bool isLoading() const { return !entries_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  // The first line (the display text) and the second (kAuthorRole).
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QString loading_;
  const std::vector<LogoImportEntry>* entries_ = nullptr;
};

// Paints a row: a faint band on package rows, the title over the author's
// line, each cut at the end to fit; the loading row's one short line.
class LogoPackageDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kLoadingHeight = 22;
  static constexpr int kEntryHeight = 42;

  LogoPackageDelegate(const LogoPackageModel& model, QObject* parent);
  // The fonts of the language selected now.
  void refreshFonts();

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const LogoPackageModel& model_;
  QFont loading_;
  QFont title_;
  QFont author_;
};

// The list itself: rows of one height, painted, never a widget per row, so
// a list of any length the server may send opens at once. Rows take taps
// but show no selection.
class LogoPackageTable final : public QListView {
  Q_OBJECT
 public:
  explicit LogoPackageTable(QWidget* parent = nullptr);

  LogoPackageModel& rows() const { return *model_; }
  void refreshFonts();
  void showLoading(const QString& text);
  void showPackages(const std::vector<LogoImportEntry>* entries);
  // Where a player would tap the row, in the viewport (scrolled to it).
  QPoint tapPoint(int row);

 signals:
  // A package row's index, or -1 for the loading row.
  void picked(int row);

 private:
  LogoPackageModel* model_;
  LogoPackageDelegate* delegate_;
};

}  // namespace kelvray::ui
