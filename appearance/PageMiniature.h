#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "portal/PortalDocument.h"

namespace kiv {

// The parts of the page that the miniature shows: the two areas and the texts on them.
enum class MiniaturePart { None, Page, Table, Title, Label, Link, Visited, Active, Hover, Footer };

// The channels of a document colour as the screen shows them (clamped to 0..255).
QColor ScreenColor(const Color& color);

// A small picture of the portal page: the page area with its title, and the table area with
// sample texts. The colour dialogs show the five link and label texts, the Fonts dialog the
// label, the link and a footer under a line. The texts keep their designed sizes; the Fonts
// dialog sets their faces. A click reports the part under the pointer, a text before the area
// it stands on.
class PageMiniature : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Colors, Fonts };
    explicit PageMiniature(Kind kind, QWidget* parent = nullptr);

    // Paints a colour slot into its part: the two backgrounds, the title and table texts, and
    // the hover background, which also gives the hover text the link text's colour of the moment.
    void PaintColorSlot(int slot, const QColor& color);
    void SetFace(MiniaturePart text, const QString& family);

    QColor TextColor(MiniaturePart text) const;
    QColor BackgroundColor(MiniaturePart area) const;  // Page, Table or Hover
    QFont TextFont(MiniaturePart text) const;
    QRect PartRect(MiniaturePart part) const;
    MiniaturePart PartAt(const QPoint& point) const;

signals:
    void PartClicked(MiniaturePart part);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Text {
        MiniaturePart Part;
        QString Caption;
        QPoint TopLeft;
        QFont Font;
        QColor Color;
    };
    void AddText(MiniaturePart part, const QString& caption, QPoint topLeft, qreal pointSize);
    Text* Find(MiniaturePart part);
    const Text* Find(MiniaturePart part) const;
    QRect TextRect(const Text& text) const;

    Kind kind_;
    std::vector<Text> texts_;
    QRect table_;
    int footerLineY_ = 0;
    QColor pageBackground_ = Qt::white;
    QColor tableBackground_ = Qt::white;
    QColor hoverBackground_ = Qt::white;
};

}  // namespace kiv
