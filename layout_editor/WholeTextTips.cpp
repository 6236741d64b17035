#include "layout_editor/WholeTextTips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace kiv {
namespace {

class WholeTextTips : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString whole = CutOffText(*view, index);
        if (whole.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(event->globalPos(), whole, view->viewport(), option.rect);
        return true;
    }
};

}  // namespace

void ShowWholeTextOfCutEntries(QAbstractItemView* view) { view->setItemDelegate(new WholeTextTips(view)); }

// As the style lays the text out: inside the item's text area less its margins.
QString CutOffText(const QAbstractItemView& view, const QModelIndex& index) {
    QStyleOptionViewItem item;
    item.initFrom(view.viewport());
    item.rect = view.visualRect(index);
    item.text = index.data(Qt::DisplayRole).toString();
    item.features |= QStyleOptionViewItem::HasDisplay;
    const QStyle* style = view.style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, &view);
    return item.fontMetrics.horizontalAdvance(item.text) > area.width() - 2 * margin ? item.text : QString();
}

}  // namespace kiv
