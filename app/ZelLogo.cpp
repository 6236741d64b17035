#include "app/ZelLogo.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace kiv {
namespace {

const QColor LogoBackground(255, 255, 224);
const QColor EmblemColor(0, 102, 153);
const QColor TextColor(0, 51, 102);

// A disc with a white "Z" made of three strokes, turned by `degrees`.
void PaintEmblem(QPainter& painter, QRectF box, qreal degrees) {
    painter.save();
    painter.translate(box.center());
    painter.rotate(degrees);
    const qreal r = box.width() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(EmblemColor);
    painter.drawEllipse(QPointF(0, 0), r, r);
    QPen stroke(Qt::white, r * 0.22, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(stroke);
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
    const qreal emblemSide = h * 0.8;
    PaintEmblem(painter, QRectF(h * 0.1, h * 0.1, emblemSide, emblemSide), frame * 72.0);

    const qreal textLeft = h * 1.05;
    const QRectF textBox(textLeft, 0, size.width() - textLeft, h);
    QFont name("DejaVu Sans");
    name.setBold(true);
    name.setPixelSize(int(h * 0.5));
    painter.setFont(name);
    painter.setPen(TextColor);
    painter.drawText(textBox.adjusted(0, 0, 0, -h * 0.35), Qt::AlignLeft | Qt::AlignBottom, "ZEL");
    QFont tagline("DejaVu Sans");
    tagline.setPixelSize(std::max(8, int(h * 0.2)));
    painter.setFont(tagline);
    painter.drawText(textBox.adjusted(0, h * 0.68, 0, 0), Qt::AlignLeft | Qt::AlignTop, "Data Systems");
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
