#pragma once

class QAbstractItemView;

namespace kiv {

// An entry of the view whose text is cut off ("…") shows its whole text as a tool tip; an
// entry that fits shows none.
void ShowWholeTextOfCutEntries(QAbstractItemView* view);

}  // namespace kiv
