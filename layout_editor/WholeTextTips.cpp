/*
 * Installs an item delegate that shows an entry's whole text as a tool tip, but only when the
 * style would cut it off; it can also give each entry an icon at paint time. helpEvent asks
 * CutOffText, which finds this delegate on the view and rebuilds the entry's style option through
 * OptionOf and initStyleOption. It then compares the text's width with the style's text rectangle.
 * Because the icon is set in initStyleOption, the width test allows for the room the icon takes.
 */
#include "layout_editor/WholeTextTips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <utility>

namespace kiv {
namespace {

class WholeTextTips : public QStyledItemDelegate {
public:
    WholeTextTips(EntryIconOf iconOf, QObject* parent) : QStyledItemDelegate(parent), iconOf_(std::move(iconOf)) {}

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        // Help events other than tool tips keep the base behaviour.
        if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString whole = CutOffText(*view, index);
        // Hides rather than leaves an earlier tip, so moving from a cut entry to one that fits
        // drops the old tip; both cases count as handled.
        if (whole.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(event->globalPos(), whole, view->viewport(), option.rect);
        return true;
    }

    // The entry as the view paints it.
    QStyleOptionViewItem OptionOf(const QAbstractItemView& view, const QModelIndex& index) const {
        QStyleOptionViewItem item;
        // Palette, font and state come from the viewport, as they do when the view paints.
        item.initFrom(view.viewport());
        item.rect = view.visualRect(index);
        initStyleOption(&item, index);
        return item;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!iconOf_) return;
        const QIcon icon = iconOf_(index);
        // With no function, or a null icon, the model's own decoration stays.
        if (icon.isNull()) return;
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = icon;
    }

private:
    EntryIconOf iconOf_;
};

}  // namespace

void ShowWholeTextOfCutEntries(QAbstractItemView* view, EntryIconOf iconOf) {
    // The view is the delegate's parent, so the delegate is deleted with it.
    view->setItemDelegate(new WholeTextTips(std::move(iconOf), view));
}

// As the style lays the text out: inside the item's text area, beside its icon, less its margins.
QString CutOffText(const QAbstractItemView& view, const QModelIndex& index) {
    // A view with any other delegate reports no cut text.
    const auto* tips = dynamic_cast<const WholeTextTips*>(view.itemDelegate());
    if (!tips) return {};
    const QStyleOptionViewItem item = tips->OptionOf(view, index);
    const QStyle* style = view.style();
    // The style keeps a focus-frame margin plus one pixel on each side. With a margin of 2, a
    // 100-pixel text area leaves 94 pixels before the text counts as cut.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, &view);
    return item.fontMetrics.horizontalAdvance(item.text) > area.width() - 2 * margin ? item.text : QString();
}

}  // namespace kiv
