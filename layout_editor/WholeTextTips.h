#pragma once

#include <QIcon>
#include <QString>
#include <functional>

class QAbstractItemView;
class QModelIndex;

namespace kiv {

// The icon an entry shows before its text; a null icon for none.
using EntryIconOf = std::function<QIcon(const QModelIndex&)>;

// An entry of the view whose text is cut off ("…") shows its whole text as a tool tip; an
// entry that fits shows none. With iconOf, each entry shows the icon it gives, asked for the
// entries painted only: filling a list of hundreds of entries costs no icon at all.
void ShowWholeTextOfCutEntries(QAbstractItemView* view, EntryIconOf iconOf = {});

// The entry's whole text when the view cuts it off, else "".
QString CutOffText(const QAbstractItemView& view, const QModelIndex& index);

}  // namespace kiv
