// Renders every badge, flag and image of a built bundle into one labelled
// grid, so the art can be looked over at a glance.
//
//   QT_QPA_PLATFORM=offscreen contact_sheet <bundle dir> <out.png>
//
// Each image is drawn twice: large on the game's dark navy, and at 24 px on
// white, so art that only works on one background or falls apart when small
// stands out.

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>
#include <vector>

namespace {

constexpr int kColumns = 16;
constexpr int kCellWidth = 112;
constexpr int kCellHeight = 112;
constexpr int kLargeBox = 64;
constexpr int kSmallBox = 24;
constexpr int kHeaderHeight = 36;
constexpr int kMargin = 12;

struct Section {
  QString title;
  QStringList files;
};

QStringList svgFiles(const QString& folder) {
  QDir dir(folder);
  QStringList names = dir.entryList({"*.svg"}, QDir::Files, QDir::Name);
  for (QString& name : names) name = dir.filePath(name);
  return names;
}

// The largest rectangle of the image's own size (its width and height, as a
// pixmap made from the file has) inside the box, centred.
QRectF fitted(const QSvgRenderer& renderer, const QRectF& box) {
  QSizeF size = QSizeF(renderer.defaultSize());
  if (size.isEmpty()) return box;
  size.scale(box.size(), Qt::KeepAspectRatio);
  return QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                size.height());
}

void drawCell(QPainter& painter, const QString& file, const QRect& cell, const QFont& labelFont) {
  const QRect large(cell.left() + 8, cell.top() + 6, kLargeBox + 8, kLargeBox + 8);
  const QRect small(large.right() + 4, cell.top() + 6, kSmallBox + 8, kSmallBox + 8);
  painter.fillRect(large, QColor(0x14, 0x21, 0x3D));
  painter.fillRect(small, Qt::white);

  QSvgRenderer renderer(file);
  if (renderer.isValid()) {
    // Clipped to the image's own rectangle, as the screens see it when they
    // draw it into a pixmap of its size.
    for (const QRect& box : {large, small}) {
      const QRectF target = fitted(renderer, QRectF(box).adjusted(4, 4, -4, -4));
      painter.save();
      painter.setClipRect(target);
      renderer.render(&painter, target);
      painter.restore();
    }
  } else {
    painter.fillRect(large.adjusted(4, 4, -4, -4), QColor(0xE5, 0x39, 0x35));
  }

  painter.setFont(labelFont);
  painter.setPen(QColor(0x30, 0x30, 0x30));
  const QRect label(cell.left() + 2, large.bottom() + 4, cell.width() - 4, cell.bottom() - large.bottom() - 4);
  const QString name = QFileInfo(file).completeBaseName();
  painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, name);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: contact_sheet <bundle dir> <out.png>\n");
    return 2;
  }
  const QString bundle = QString::fromLocal8Bit(argv[1]);
  const QString out = QString::fromLocal8Bit(argv[2]);

  const std::vector<Section> sections = {
      {"Images", svgFiles(bundle + "/images")},
      {"Badges", svgFiles(bundle + "/badges")},
      {"Flags", svgFiles(bundle + "/flags")},
  };

  int height = kMargin;
  for (const Section& section : sections)
    height += kHeaderHeight + ((section.files.size() + kColumns - 1) / kColumns) * kCellHeight;
  height += kMargin;
  const int width = 2 * kMargin + kColumns * kCellWidth;

  QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(0xEE, 0xF0, 0xF4));
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont headerFont("DejaVu Sans", 14, QFont::Bold);
  QFont labelFont("DejaVu Sans");
  labelFont.setPixelSize(10);

  int y = kMargin;
  for (const Section& section : sections) {
    painter.setFont(headerFont);
    painter.setPen(QColor(0x14, 0x21, 0x3D));
    painter.drawText(QRect(kMargin, y, width - 2 * kMargin, kHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QString("%1 (%2)").arg(section.title).arg(section.files.size()));
    y += kHeaderHeight;
    for (int i = 0; i < section.files.size(); ++i) {
      const QRect cell(kMargin + (i % kColumns) * kCellWidth, y + (i / kColumns) * kCellHeight, kCellWidth,
                       kCellHeight);
      drawCell(painter, section.files[i], cell, labelFont);
    }
    y += ((section.files.size() + kColumns - 1) / kColumns) * kCellHeight;
  }
  painter.end();

  if (!sheet.save(out)) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
