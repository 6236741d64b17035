/*
 * Draws a fixed 200 by 186 picture of the page: a page area, an inset table area and bold sample
 * texts, each with its own colour and font. The text list order is both the drawing order and the
 * hit-test order. PaintColorSlot and SetFace change colours and faces and repaint, and a
 * left-button release reports the part under the pointer.
 */
#include "appearance/PageMiniature.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace kiv {
namespace {

constexpr int MiniatureWidth = 200;
constexpr int MiniatureHeight = 186;
constexpr int HoverPadding = 3;
constexpr int RowHeight = 24;

// Document channels are int16_t and are clamped for the screen, so 300 shows as 255 and -5 as 0.
int Channel(int16_t value) { return std::clamp<int>(value, 0, 255); }

}  // namespace

QColor ScreenColor(const Color& color) { return QColor(Channel(color.Red), Channel(color.Green), Channel(color.Blue)); }

PageMiniature::PageMiniature(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setFixedSize(MiniatureWidth, MiniatureHeight);
    // Inset 14 pixels at the sides and bottom and 42 from the top to leave room for the title:
    // origin 14,42 with size 172 by 130.
    table_ = QRect(14, 42, MiniatureWidth - 28, MiniatureHeight - 56);
    AddText(MiniaturePart::Title, "Page Title", {16, 10}, 12);

    const int left = table_.left() + 14;
    const int top = table_.top() + 10;
    AddText(MiniaturePart::Label, "Label", {left, top}, 9.75);
    AddText(MiniaturePart::Link, "Link", {left, top + RowHeight}, 9.75);
    if (kind_ == Kind::Colors) {
        AddText(MiniaturePart::Visited, "Visited", {left, top + 2 * RowHeight}, 9.75);
        AddText(MiniaturePart::Active, "Active", {left, top + 3 * RowHeight}, 9.75);
        // Shifted right by HoverPadding so that its padded background, widened by the same amount
        // in TextRect, lines up with the other texts.
        AddText(MiniaturePart::Hover, "Hover", {left + HoverPadding, top + 4 * RowHeight}, 9.75);
    } else {
        // QRect::bottom is top plus height minus one, here 171, so the line sits at 141 and the
        // footer text starts at 149.
        footerLineY_ = table_.bottom() - 30;
        AddText(MiniaturePart::Footer, "Footer", {left, footerLineY_ + 8}, 8.25);
    }
}

void PageMiniature::AddText(MiniaturePart part, const QString& caption, QPoint topLeft, qreal pointSize) {
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize);
    font.setBold(true);
    texts_.push_back({part, caption, topLeft, font, Qt::black});
}

PageMiniature::Text* PageMiniature::Find(MiniaturePart part) {
    auto it = std::find_if(texts_.begin(), texts_.end(), [part](const Text& t) { return t.Part == part; });
    // Null when this kind has no such text, such as Visited in the Fonts miniature; callers skip
    // it.
    return it == texts_.end() ? nullptr : &*it;
}

const PageMiniature::Text* PageMiniature::Find(MiniaturePart part) const {
    return const_cast<PageMiniature*>(this)->Find(part);
}

void PageMiniature::PaintColorSlot(int slot, const QColor& color) {
    const auto setText = [&](MiniaturePart part) {
        if (Text* text = Find(part)) text->Color = color;
    };
    switch (slot) {
    case PageBackground: pageBackground_ = color; break;
    case TitleText: setText(MiniaturePart::Title); break;
    case TableBackground: tableBackground_ = color; break;
    case LabelText: setText(MiniaturePart::Label); break;
    case LinkText: setText(MiniaturePart::Link); break;
    case VisitedLink: setText(MiniaturePart::Visited); break;
    case ActiveLink: setText(MiniaturePart::Active); break;
    case HoverBackground:
        hoverBackground_ = color;
        // The hover text takes the link colour of this moment; a later link colour change reaches
        // it only when the hover background is painted again.
        if (Text* hover = Find(MiniaturePart::Hover)) hover->Color = TextColor(MiniaturePart::Link);
        break;
    // Unknown slots return before update, so nothing repaints.
    default: return;
    }
    update();
}

void PageMiniature::SetFace(MiniaturePart part, const QString& family) {
    Text* text = Find(part);
    if (!text) return;
    text->Font.setFamily(family);
    update();
}

QColor PageMiniature::TextColor(MiniaturePart part) const {
    const Text* text = Find(part);
    return text ? text->Color : QColor();
}

QColor PageMiniature::BackgroundColor(MiniaturePart area) const {
    switch (area) {
    case MiniaturePart::Page: return pageBackground_;
    case MiniaturePart::Table: return tableBackground_;
    case MiniaturePart::Hover: return hoverBackground_;
    default: return {};
    }
}

QFont PageMiniature::TextFont(MiniaturePart part) const {
    const Text* text = Find(part);
    return text ? text->Font : QFont();
}

QRect PageMiniature::TextRect(const Text& text) const {
    const QFontMetrics metrics(text.Font);
    // Width from the caption's advance and height from the font's line height, so a new face
    // resizes the clickable box.
    QRect rect(text.TopLeft, QSize(metrics.horizontalAdvance(text.Caption), metrics.height()));
    // The hover text stands on its own background, which is part of it.
    if (text.Part == MiniaturePart::Hover) rect.adjust(-HoverPadding, -1, HoverPadding, 1);
    return rect;
}

QRect PageMiniature::PartRect(MiniaturePart part) const {
    if (part == MiniaturePart::Page) return rect();
    if (part == MiniaturePart::Table) return table_;
    const Text* text = Find(part);
    return text ? TextRect(*text) : QRect();
}

MiniaturePart PageMiniature::PartAt(const QPoint& point) const {
    // Texts are tested before the areas they lie on; the first text in list order that contains
    // the point wins.
    for (const Text& text : texts_)
        if (TextRect(text).contains(point)) return text.Part;
    if (table_.contains(point)) return MiniaturePart::Table;
    if (rect().contains(point)) return MiniaturePart::Page;
    return MiniaturePart::None;
}

void PageMiniature::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), pageBackground_);
    painter.fillRect(table_, tableBackground_);
    if (kind_ == Kind::Fonts) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(table_.left() + 6, footerLineY_, table_.right() - 6, footerLineY_);
    }
    for (const Text& text : texts_) {
        const QRect area = TextRect(text);
        if (text.Part == MiniaturePart::Hover) painter.fillRect(area, hoverBackground_);
        painter.setFont(text.Font);
        painter.setPen(text.Color);
        painter.drawText(area, Qt::AlignCenter, text.Caption);
    }
    painter.setPen(palette().color(QPalette::Dark));
    // Shrunk by one pixel so the right and bottom edges of the border fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PageMiniature::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const MiniaturePart part = PartAt(event->position().toPoint());
    if (part != MiniaturePart::None) emit PartClicked(part);
}

}  // namespace kiv
