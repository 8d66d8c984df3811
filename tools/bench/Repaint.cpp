/*
 * Times how long `QPainter` takes to fill an offscreen image with rows, each a white card with a
 * scaled photo, a wrapped headline and a grey caption. The photo and the image are made once,
 * outside the timed part, so that a run pays for painting alone.
 */
#include "tools/bench/Repaint.h"

#include "tools/bench/Bench.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace vzt::bench {
namespace {

constexpr QSize kScreen{375, 667};
constexpr int kScale = 2;
constexpr int kRowHeight = 84;
constexpr int kRuns = 50;

QFont font(int size)
{
    QFont font(QStringLiteral("Lato"));
    font.setPixelSize(size);
    return font;
}

void drawRow(QPainter& painter, int row, const QImage& photo)
{
    // A card is 355 wide and 83 high, which leaves one unit of the grey background showing between
    // rows.
    const QRectF card(10, row * kRowHeight, kScreen.width() - 20, kRowHeight - 1);
    painter.fillRect(card, Qt::white);
    painter.drawImage(QRectF(card.right() - 106, card.top() + 10, 96, 64), photo);
    painter.setPen(Qt::black);
    painter.setFont(font(17));
    painter.drawText(card.adjusted(10, 8, -116, -26), Qt::TextWordWrap,
        QStringLiteral("Council approves plan %1 to rebuild the harbour bridge").arg(row));
    painter.setPen(Qt::gray);
    painter.setFont(font(12));
    painter.drawText(card.bottomLeft() + QPointF(10, -10), QStringLiteral("%1 minutes ago").arg(row + 2));
}

} // namespace

double repaintSeconds()
{
    QImage photo(384, 256, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QImage screen(kScreen * kScale, QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(kScale);
    return bestSecondsOf(kRuns, [&] {
        screen.fill(Qt::lightGray);
        QPainter painter(&screen);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // Rows 0 to 7 are drawn: 7 * 84 = 588 still begins above 667, 8 * 84 = 672 does not. The
        // last row is cut off at the bottom.
        for (int row = 0; row * kRowHeight < kScreen.height(); ++row)
            drawRow(painter, row, photo);
    });
}

} // namespace vzt::bench
