/*
 * Draws the four message box icons itself and turns off icons on the buttons of dialog button
 * boxes; all other icons and hints go to the wrapped style. standardIcon maps an icon to a slot of
 * drawn_ and draws it only on the first request. Draw paints the coloured background, a triangle
 * or a disc, in a 64-unit square scaled to device pixels. DrawMark then adds the white or black
 * sign on top. Later calls return the cached icon whatever option or widget they pass.
 */
#include "gui/MessageIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

namespace kiv {
namespace {

// Every coordinate below lies in a 64 by 64 square that Draw scales to the icon's real pixels.
constexpr int Side = 64;  // the marks' own units, scaled to the box's icon size

// The marks are drawn as shapes, not set as text: a glyph at this size would load a font
// engine of its own, as much work as the rest of the box.
void DrawMark(QPainter& painter, QStyle::StandardPixmap icon) {
    // The width 7 is in Side units, so it scales with the painter: at 32 device pixels it is 3.5
    // pixels.
    const QPen stroke(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (icon) {
    case QStyle::SP_MessageBoxWarning:  // "!" on the triangle
        // The pen is still NoPen from Draw, so these shapes get only a fill; black stands out on
        // the yellow triangle.
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(28.5, 20, 7, 23), 3, 3);
        painter.drawEllipse(QPointF(32, 50), 4, 4);
        break;
    case QStyle::SP_MessageBoxCritical:  // a cross
        painter.setPen(stroke);
        painter.drawLine(QPointF(22, 22), QPointF(42, 42));
        painter.drawLine(QPointF(42, 22), QPointF(22, 42));
        break;
    case QStyle::SP_MessageBoxQuestion: {  // "?"
        QPainterPath hook;
        // Starts at 160 degrees on the circle and sweeps 250 degrees clockwise to make the hook,
        // then runs down to the stem's end at (32, 39).
        hook.arcMoveTo(QRectF(22, 13, 20, 20), 160);
        hook.arcTo(QRectF(22, 13, 20, 20), 160, -250);
        hook.lineTo(32, 39);
        painter.strokePath(hook, stroke);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(32, 49), 4.5, 4.5);
        break;
    }
    // Information, and any other icon that reaches here, gets the "i".
    default:  // "i"
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(32, 18), 5, 5);
        painter.drawRoundedRect(QRectF(27.5, 27, 9, 24), 3, 3);
        break;
    }
}

// Drawn at the size the box shows, in device pixels: nothing is scaled afterwards.
QIcon Draw(QStyle::StandardPixmap icon, int size, qreal pixelRatio) {
    // For example, a size of 32 at ratio 1.5 gives qRound(48) = 48 pixels and a scale of 48/64 =
    // 0.75.
    const int pixels = qRound(size * pixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(qreal(pixels) / Side, qreal(pixels) / Side);
    painter.setPen(Qt::NoPen);
    if (icon == QStyle::SP_MessageBoxWarning) {
        QPainterPath triangle;
        triangle.moveTo(Side / 2.0, 3);
        triangle.lineTo(Side - 2, Side - 6);
        triangle.lineTo(2, Side - 6);
        triangle.closeSubpath();
        painter.setBrush(QColor(240, 180, 0));
        painter.drawPath(triangle);
    } else {
        const QColor fill = icon == QStyle::SP_MessageBoxCritical   ? QColor(204, 0, 0)
                            : icon == QStyle::SP_MessageBoxQuestion ? QColor(0, 102, 204)
                                                                    : QColor(0, 120, 200);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(2, 2, Side - 4, Side - 4));
    }
    DrawMark(painter, icon);
    painter.end();
    // This sets the logical size back to size; the 48-pixel map above is laid out as 32.
    pixmap.setDevicePixelRatio(pixelRatio);
    return QIcon(pixmap);
}

}  // namespace

QIcon MessageIcons::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    int index = -1;
    switch (icon) {
    case SP_MessageBoxInformation: index = 0; break;
    case SP_MessageBoxWarning: index = 1; break;
    case SP_MessageBoxCritical: index = 2; break;
    case SP_MessageBoxQuestion: index = 3; break;
    // Every other standard pixmap comes from the wrapped style unchanged.
    default: return QProxyStyle::standardIcon(icon, option, widget);
    }
    // drawn_ is mutable because this override is const; each slot stays null until its icon is
    // first asked for.
    QIcon& drawn = drawn_[size_t(index)];
    if (drawn.isNull())
        drawn = Draw(icon, pixelMetric(PM_MessageBoxIconSize, option, widget),
                     widget ? widget->devicePixelRatio() : qGuiApp->devicePixelRatio());
    return drawn;
}

int MessageIcons::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    // Zero here makes every button box that uses this style show text-only buttons.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace kiv
