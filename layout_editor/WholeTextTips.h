#pragma once

#include <QString>

class QAbstractItemView;
class QModelIndex;

namespace kiv {

// An entry of the view whose text is cut off ("…") shows its whole text as a tool tip; an
// entry that fits shows none.
void ShowWholeTextOfCutEntries(QAbstractItemView* view);

// The entry's whole text when the view cuts it off, else "".
QString CutOffText(const QAbstractItemView& view, const QModelIndex& index);

}  // namespace kiv
