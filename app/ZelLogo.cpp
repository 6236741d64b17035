#include "app/ZelLogo.h"

#include <QPainter>
#include <QPainterPath>

namespace kiv {
namespace {

const QColor LogoBackground(255, 255, 224);
const QColor EmblemColor(0, 102, 153);
const QColor TextColor(0, 51, 102);

// The letters Z, E and L as strokes in a box one unit wide and one high; drawn as lines, the
// logo needs no font.
QPainterPath LettersZEL() {
    QPainterPath path;
    path.moveTo(0, 0);  // Z
    path.lineTo(1, 0);
    path.lineTo(0, 1);
    path.lineTo(1, 1);
    path.moveTo(2.4, 0);  // E
    path.lineTo(1.6, 0);
    path.lineTo(1.6, 1);
    path.lineTo(2.4, 1);
    path.moveTo(1.6, 0.5);
    path.lineTo(2.25, 0.5);
    path.moveTo(3.0, 0);  // L
    path.lineTo(3.0, 1);
    path.lineTo(3.8, 1);
    return path;
}

// A disc with a white "Z", turned by `degrees`.
void PaintEmblem(QPainter& painter, QRectF box, qreal degrees) {
    painter.save();
    painter.translate(box.center());
    painter.rotate(degrees);
    const qreal r = box.width() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(EmblemColor);
    painter.drawEllipse(QPointF(0, 0), r, r);
    painter.setPen(QPen(Qt::white, r * 0.22, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath z;
    z.moveTo(-r * 0.45, -r * 0.42);
    z.lineTo(r * 0.45, -r * 0.42);
    z.lineTo(-r * 0.45, r * 0.42);
    z.lineTo(r * 0.45, r * 0.42);
    painter.drawPath(z);
    painter.restore();
}

}  // namespace

QPixmap DrawLogoFrame(int frame, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(LogoBackground);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each later frame turns the emblem a fifth further and lets the logo fade out.
    painter.setOpacity(1.0 - frame / qreal(LogoFrameCount));

    const qreal h = size.height();
    PaintEmblem(painter, QRectF(h * 0.1, h * 0.1, h * 0.8, h * 0.8), frame * 72.0);

    const qreal letterHeight = h * 0.42;
    painter.save();
    painter.translate(h * 1.15, (h - letterHeight) / 2);
    painter.scale(letterHeight, letterHeight);
    painter.setPen(QPen(TextColor, 0.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(LettersZEL());
    painter.restore();

    // A rule under the letters, as wide as they are.
    painter.setPen(QPen(EmblemColor, std::max(1.0, h * 0.04)));
    const qreal ruleY = (h + letterHeight) / 2 + h * 0.14;
    painter.drawLine(QPointF(h * 1.05, ruleY), QPointF(h * 1.15 + letterHeight * 3.9, ruleY));
    return pixmap;
}

QPixmap DrawLogoEmblem(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintEmblem(painter, QRectF(0, 0, side, side), 0);
    return pixmap;
}

}  // namespace kiv
