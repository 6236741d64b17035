#include "app/GlyphWarmUp.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace kiv {

void WarmUpGlyphs() {
    QString ascii;
    for (char16_t c = u'!'; c <= u'~'; ++c) ascii += QChar(c);
    // A pixmap is painted as a window is, into the same glyph cache; a glyph is kept for each
    // quarter of a pixel it may start at.
    QPixmap canvas(1, 1);
    QPainter painter(&canvas);
    painter.setFont(QApplication::font());
    for (int quarter = 0; quarter < 4; ++quarter) painter.drawText(QPointF(quarter / 4.0, 0), ascii);
}

}  // namespace kiv
