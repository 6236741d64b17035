#include "library/BookmarkPortal.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "library/BookmarkFile.h"
#include "portal/FormTags.h"
#include "portal/NewPortal.h"
#include "portal/PortalDocument.h"

namespace kiv {
namespace {

int LengthOf(const BookmarkFolder* folder) { return 1 + static_cast<int>(folder->Links.size()); }

int ColumnsFor(size_t folders) { return static_cast<int>(std::min<size_t>(folders, MaxBookmarkColumns)); }

PortalRoom RoomAfter(int folders, int links) {
    const int breaks = std::max(ColumnsFor(static_cast<size_t>(folders)) - 1, 0);
    const PortalRoom empty = EmptyPortalRoom();
    return {empty.Links - links, empty.Labels - folders, empty.LayoutEntries - folders - links - breaks};
}

}  // namespace

PortalRoom EmptyPortalRoom() { return {MaxCodeIndex, MaxTextLines, MaxLayoutCodes}; }

int LinksIn(const std::vector<const BookmarkFolder*>& folders) {
    int links = 0;
    for (const BookmarkFolder* folder : folders) links += static_cast<int>(folder->Links.size());
    return links;
}

PortalRoom RoomLeft(const std::vector<const BookmarkFolder*>& folders) {
    return RoomAfter(static_cast<int>(folders.size()), LinksIn(folders));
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
    // At most 100 folders fit in a portal and 4 columns, so trying every way to cut the
    // folders into columns is cheap: the best has the shortest longest column and, among
    // those, the most even lengths (the smallest sum of squares).
    const size_t columns = static_cast<size_t>(ColumnsFor(folders.size()));
    std::vector<int> lengths;
    for (const BookmarkFolder* folder : folders) lengths.push_back(LengthOf(folder));
    std::vector<int> trial(columns), best;
    std::pair<int, long long> bestCost{std::numeric_limits<int>::max(), 0};
    const auto tryFrom = [&](auto& self, size_t column, size_t first, int longest, long long squares) -> void {
        if (column + 1 == columns) {
            int length = 0;
            for (size_t i = first; i < lengths.size(); ++i) length += lengths[i];
            trial[column] = static_cast<int>(lengths.size() - first);
            const std::pair<int, long long> cost{std::max(longest, length), squares + 1LL * length * length};
            if (cost < bestCost) {
                bestCost = cost;
                best = trial;
            }
            return;
        }
        int length = 0;
        // Leave at least one folder for each column after this one.
        for (size_t end = first + 1; end + (columns - column - 1) <= lengths.size(); ++end) {
            length += lengths[end - 1];
            trial[column] = static_cast<int>(end - first);
            self(self, column + 1, end, std::max(longest, length), squares + 1LL * length * length);
        }
    };
    if (columns > 0) tryFrom(tryFrom, 0, 0, 0, 0);
    return best;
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
            doc.Layout.Append(LabelCode(label));
            for (const Bookmark& bookmark : folder.Links) {
                if (doc.Links.Count() >= MaxCodeIndex || doc.Layout.IsFull()) return;
                doc.Links.Append(Link{EscapeHtml(bookmark.Title), bookmark.Url});
                doc.Layout.Append(LinkCode(doc.Links.Count()));
            }
        }
    }
}

}  // namespace kiv
