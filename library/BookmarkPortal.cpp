#include "library/BookmarkPortal.h"

#include <algorithm>
#include <limits>

#include "library/BookmarkFile.h"
#include "portal/NewPortal.h"
#include "portal/PortalDocument.h"

namespace kiv {
namespace {

constexpr int LabelCodeBase = 500;
constexpr int LinkCodeBase = 300;

int LengthOf(const BookmarkFolder* folder) { return 1 + static_cast<int>(folder->Links.size()); }

int ColumnsFor(size_t folders) { return static_cast<int>(std::min<size_t>(folders, MaxBookmarkColumns)); }

PortalRoom RoomAfter(int folders, int links) {
    const int breaks = std::max(ColumnsFor(static_cast<size_t>(folders)) - 1, 0);
    const PortalRoom empty = EmptyPortalRoom();
    return {empty.Links - links, empty.Labels - folders, empty.LayoutEntries - folders - links - breaks};
}

}  // namespace

PortalRoom EmptyPortalRoom() { return {MaxCodeIndex, MaxTextLines, MaxLayoutCodes}; }

PortalRoom RoomLeft(const std::vector<const BookmarkFolder*>& folders) {
    int links = 0;
    for (const BookmarkFolder* folder : folders) links += static_cast<int>(folder->Links.size());
    return RoomAfter(static_cast<int>(folders.size()), links);
}

bool Fits(const PortalRoom& room) { return room.Links >= 0 && room.Labels >= 0 && room.LayoutEntries >= 0; }

std::vector<const BookmarkFolder*> FoldersThatFit(const std::vector<BookmarkFolder>& folders,
                                                 std::vector<const BookmarkFolder*>* leftOut) {
    std::vector<const BookmarkFolder*> taken;
    int links = 0;
    for (const BookmarkFolder& folder : folders) {
        if (folder.Links.empty()) continue;
        const int withIt = links + static_cast<int>(folder.Links.size());
        if (Fits(RoomAfter(static_cast<int>(taken.size()) + 1, withIt))) {
            taken.push_back(&folder);
            links = withIt;
        } else if (leftOut) {
            leftOut->push_back(&folder);
        }
    }
    return taken;
}

std::vector<int> SpreadOverColumns(const std::vector<const BookmarkFolder*>& folders) {
    const size_t n = folders.size();
    const size_t columns = static_cast<size_t>(ColumnsFor(n));
    if (columns == 0) return {};
    std::vector<int> before(n + 1, 0);  // the length of the first i folders
    for (size_t i = 0; i < n; ++i) before[i + 1] = before[i] + LengthOf(folders[i]);

    // longest[c][i]: the shortest longest column for the first i folders in c + 1 columns;
    // cut[c][i]: how many of them stand in the columns before the last.
    constexpr int Unreachable = std::numeric_limits<int>::max();
    std::vector<std::vector<int>> longest(columns, std::vector<int>(n + 1, Unreachable));
    std::vector<std::vector<size_t>> cut(columns, std::vector<size_t>(n + 1, 0));
    for (size_t i = 1; i <= n; ++i) longest[0][i] = before[i];
    for (size_t c = 1; c < columns; ++c) {
        for (size_t i = c + 1; i <= n; ++i) {
            for (size_t m = c; m < i; ++m) {
                const int candidate = std::max(longest[c - 1][m], before[i] - before[m]);
                if (candidate < longest[c][i]) {
                    longest[c][i] = candidate;
                    cut[c][i] = m;
                }
            }
        }
    }
    std::vector<int> perColumn(columns);
    size_t end = n;
    for (size_t c = columns; c-- > 0;) {
        const size_t start = c == 0 ? 0 : cut[c][end];
        perColumn[c] = static_cast<int>(end - start);
        end = start;
    }
    return perColumn;
}

void BuildBookmarkPortal(PortalDocument& doc, const std::vector<const BookmarkFolder*>& folders) {
    ResetToDefaults(doc);
    size_t next = 0;
    for (const int inColumn : SpreadOverColumns(folders)) {
        if (next > 0 && !doc.Layout.IsFull()) doc.Layout.Append(NewColumnCode);
        for (int k = 0; k < inColumn; ++k) {
            const BookmarkFolder& folder = *folders[next++];
            const int16_t label = doc.AddTextLine(EscapeHtml(folder.Path()));
            if (label < 0 || doc.Layout.IsFull()) return;
            doc.Layout.Append(LabelCodeBase + label);
            for (const Bookmark& bookmark : folder.Links) {
                if (doc.Links.Count() >= MaxCodeIndex || doc.Layout.IsFull()) return;
                doc.Links.Append(Link{EscapeHtml(bookmark.Title), bookmark.Url});
                doc.Layout.Append(LinkCodeBase + doc.Links.Count());
            }
        }
    }
}

}  // namespace kiv
