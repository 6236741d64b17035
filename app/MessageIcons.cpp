/*
 * Replaces the four standard message box icons with ones painted here: a yellow triangle with "!"
 * for warnings, and filled circles marked ×, ? or i for the others. Each icon is painted once at
 * 64 pixels on first request, cached in drawn_ by index, and reused. Every other icon comes from
 * the base style. Dialog button boxes are also told to show their buttons without icons.
 */
#include "app/MessageIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kiv {
namespace {

constexpr int Side = 64;  // drawn once, scaled down to the box's icon size

QIcon Draw(QStyle::StandardPixmap icon) {
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QString mark;
    if (icon == QStyle::SP_MessageBoxWarning) {
        QPainterPath triangle;
        triangle.moveTo(Side / 2.0, 3);
        triangle.lineTo(Side - 2, Side - 6);
        triangle.lineTo(2, Side - 6);
        triangle.closeSubpath();
        painter.setBrush(QColor(240, 180, 0));
        painter.drawPath(triangle);
        mark = "!";
    } else {
        // Information, and anything not matched above, takes the last blue.
        const QColor fill = icon == QStyle::SP_MessageBoxCritical ? QColor(204, 0, 0)
                            : icon == QStyle::SP_MessageBoxQuestion ? QColor(0, 102, 204)
                                                                    : QColor(0, 120, 200);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(2, 2, Side - 4, Side - 4));
        // U+00D7 is the multiplication sign, used as the cross for errors.
        mark = icon == QStyle::SP_MessageBoxCritical ? "\u00d7" : icon == QStyle::SP_MessageBoxQuestion ? "?" : "i";
    }
    QFont font;  // the application's face, already loaded; only its size is new
    // 64 × 5 / 8 gives a 40-pixel mark.
    font.setPixelSize(Side * 5 / 8);
    painter.setFont(font);
    painter.setPen(icon == QStyle::SP_MessageBoxWarning ? Qt::black : Qt::white);
    // The triangle spans y 3 to 58, and the area from y 14 to 58 centres "!" in its wide lower
    // part rather than at the apex.
    const QRect markArea = icon == QStyle::SP_MessageBoxWarning ? QRect(0, 14, Side, Side - 20) : QRect(0, 0, Side, Side);
    painter.drawText(markArea, Qt::AlignCenter, mark);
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
    default: return QProxyStyle::standardIcon(icon, option, widget);
    }
    // drawn_ needs a slot for each index 0 to 3; a null slot means not painted yet.
    QIcon& drawn = drawn_[size_t(index)];
    if (drawn.isNull()) drawn = Draw(icon);
    return drawn;
}

int MessageIcons::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    // Returning 0 removes the icons from OK, Cancel and the other box buttons.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace kiv
