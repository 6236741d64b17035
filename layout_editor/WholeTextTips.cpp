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
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        if (IsCut(item, view)) QToolTip::showText(event->globalPos(), item.text, view->viewport(), option.rect);
        else QToolTip::hideText();
        return true;
    }

private:
    // As the style lays the text out: inside the item's text area less its margins.
    static bool IsCut(const QStyleOptionViewItem& item, const QAbstractItemView* view) {
        const QStyle* style = view->style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
        return item.fontMetrics.horizontalAdvance(item.text) > area.width() - 2 * margin;
    }
};

}  // namespace

void ShowWholeTextOfCutEntries(QAbstractItemView* view) { view->setItemDelegate(new WholeTextTips(view)); }

}  // namespace kiv
