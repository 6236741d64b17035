#pragma once

#include <QListWidget>
#include <QString>
#include <cstdint>
#include <vector>

#include "session/AppState.h"
#include "session/LayoutEntries.h"

namespace kiv::bench {

// The floor the layout editor is measured against: the texts and codes of its layout list, put
// into a bare list widget the plain way, one entry after another.
inline std::vector<ListEntry> LayoutListEntries(const AppState& state) {
    std::vector<ListEntry> layout;
    for (const int32_t code : state.Document.Layout)
        layout.push_back({LayoutEntryText(state.Document, code, state.Quote), code});
    return layout;
}

inline void FillListWidget(QListWidget& list, const std::vector<ListEntry>& entries) {
    for (const ListEntry& entry : entries) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry.Text));
        item->setData(Qt::UserRole, entry.EntryCode);
        list.addItem(item);
    }
}

}  // namespace kiv::bench
