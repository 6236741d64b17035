/*
 * Plans and builds a new portal page from bookmark folders. FoldersWithLinks keeps folders that
 * have links of their own. ShareRoom decides how many of each folder's first links fit within the
 * link, label and layout limits that RoomAfter counts. BuildBookmarkPortal then lays out the
 * shares that take links, using headings from HeadingsOf and column sizes from SpreadOverColumns.
 * Each folder becomes a label followed by its links. FolderShare points into the BookmarkFile's
 * folders, so that file must outlive the shares.
 */
#include "library/BookmarkPortal.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "library/BookmarkFile.h"
#include "library/CountText.h"
#include "library/HtmlOfPlainText.h"
#include "portal/NewPortal.h"
#include "portal/PortalDocument.h"

namespace kiv {
namespace {

int LinksOf(const BookmarkFolder* folder) { return static_cast<int>(folder->Links.size()); }

// Gives one column per folder up to MaxBookmarkColumns; zero folders give zero columns and so no
// breaks.
int ColumnsFor(size_t folders) { return static_cast<int>(std::min<size_t>(folders, MaxBookmarkColumns)); }

// Each folder costs a label and a layout entry, each link costs a link and a layout entry, and
// each break between columns costs a layout entry. Example: 5 folders with 30 links use 4 columns
// and 3 breaks, leaving MaxLayoutCodes − 38 layout entries.
PortalRoom RoomAfter(int folders, int links) {
    const int breaks = std::max(ColumnsFor(static_cast<size_t>(folders)) - 1, 0);
    const PortalRoom empty = EmptyPortalRoom();
    return {empty.Links - links, empty.Labels - folders, empty.LayoutEntries - folders - links - breaks};
}

std::string JoinedPath(std::vector<std::string>::const_iterator name, std::vector<std::string>::const_iterator end) {
    std::string path;
    for (; name != end; ++name) path += (path.empty() ? "" : " / ") + *name;
    return path;
}

}  // namespace

int FolderShare::LeftOut() const { return LinksOf(Folder) - Links; }

PortalRoom EmptyPortalRoom() { return {MaxCodeIndex, MaxTextLines, MaxLayoutCodes}; }

int LinksIn(const std::vector<FolderShare>& shares) {
    int links = 0;
    for (const FolderShare& share : shares) links += share.Links;
    return links;
}

PortalRoom RoomLeft(const std::vector<FolderShare>& shares) {
    // Only shares that take links count as folders, because the others get no label or column.
    return RoomAfter(static_cast<int>(SharesWithLinks(shares).size()), LinksIn(shares));
}

bool Fits(const PortalRoom& room) { return room.Links >= 0 && room.Labels >= 0 && room.LayoutEntries >= 0; }

std::vector<const BookmarkFolder*> FoldersWithLinks(const std::vector<BookmarkFolder>& folders) {
    std::vector<const BookmarkFolder*> withLinks;
    for (const BookmarkFolder& folder : folders)
        if (!folder.Links.empty()) withLinks.push_back(&folder);
    return withLinks;
}

std::vector<FolderShare> ShareRoom(const std::vector<const BookmarkFolder*>& folders) {
    std::vector<FolderShare> shares;
    int taking = 0;
    int links = 0;
    for (const BookmarkFolder* folder : folders) {
        const int all = LinksOf(folder);
        // Each folder is tried as one more folder with all its links; a folder that fails does not
        // stop a smaller one after it from fitting whole.
        const bool wholeFits = all > 0 && Fits(RoomAfter(taking + 1, links + all));
        shares.push_back({folder, wholeFits ? all : 0});
        if (wholeFits) {
            ++taking;
            links += all;
        }
    }
    for (FolderShare& share : shares) {
        // The room is computed as if one more folder were taken, so the label and any column break
        // a partial share needs are already paid. Example: with 20 links and 25 layout entries
        // left, the share takes min(20, 25) = 20, capped at the folder's own size.
        const PortalRoom room = RoomAfter(taking + 1, links);
        // Shares that already hold a whole folder keep it, and no partial share is given anything
        // while no label is left.
        if (share.Links > 0 || room.Labels < 0) continue;
        share.Links = std::clamp(std::min(room.Links, room.LayoutEntries), 0, LinksOf(share.Folder));
        if (share.Links > 0) {
            ++taking;
            links += share.Links;
        }
    }
    return shares;
}

std::vector<FolderShare> SharesWithLinks(const std::vector<FolderShare>& shares) {
    std::vector<FolderShare> withLinks;
    std::copy_if(shares.begin(), shares.end(), std::back_inserter(withLinks),
                 [](const FolderShare& share) { return share.Links > 0; });
    return withLinks;
}

std::string ShareText(const FolderShare& share) {
    const int leftOut = share.LeftOut();
    return "\"" + share.Folder->Path() + "\": " + std::to_string(share.Links) + " of " +
           CountText(LinksOf(share.Folder), "link", "links") + " fit; " + std::to_string(leftOut) +
           (leftOut == 1 ? " stays out." : " stay out.");
}

std::vector<std::string> HeadingsOf(const std::vector<FolderShare>& shares) {
    const auto underRoot = [&shares](const FolderShare& share) {
        // The root is dropped only when every share starts with the first share's first name.
        // Example: "Bar / News" and "Bar / Tech" give "News" and "Tech", while a share whose path
        // is just "Bar" keeps "Bar".
        return share.Folder->Names.front() == shares.front().Folder->Names.front();
    };
    const bool sharedRoot = !shares.empty() && std::all_of(shares.begin(), shares.end(), underRoot);
    std::vector<std::string> headings;
    for (const FolderShare& share : shares) {
        const std::vector<std::string>& names = share.Folder->Names;
        const bool dropRoot = sharedRoot && names.size() > 1;
        headings.push_back(JoinedPath(names.begin() + (dropRoot ? 1 : 0), names.end()));
    }
    return headings;
}

std::vector<int> SpreadOverColumns(const std::vector<FolderShare>& shares) {
    // At most 100 folders fit in a portal and 4 columns, so trying every way to cut the
    // folders into columns is cheap: the best has the shortest longest column and, among
    // those, the most even lengths (the smallest sum of squares).
    const size_t columns = static_cast<size_t>(ColumnsFor(shares.size()));
    std::vector<int> lengths;
    // A folder's length in layout rows is its label plus its links.
    for (const FolderShare& share : shares) lengths.push_back(1 + share.Links);
    std::vector<int> trial(columns), best;
    std::pair<int, long long> bestCost{std::numeric_limits<int>::max(), 0};
    const auto tryFrom = [&](auto& self, size_t column, size_t first, int longest, long long squares) -> void {
        // The last column takes every folder still left, so each trial places all folders.
        if (column + 1 == columns) {
            int length = 0;
            for (size_t i = first; i < lengths.size(); ++i) length += lengths[i];
            trial[column] = static_cast<int>(lengths.size() - first);
            // Costs compare as pairs: the shorter longest column first, then the smaller sum of
            // squares. Example: lengths 4, 2, 2 in two columns give (4, 32) for {4}{2,2} and (6,
            // 40) for {4,2}{2}, so the first cut wins.
            const std::pair<int, long long> cost{std::max(longest, length), squares + 1LL * length * length};
            // Strict comparison keeps the earliest trial among equal costs.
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
    // No shares give no columns and an empty result, so BuildBookmarkPortal lays out no folders.
    if (columns > 0) tryFrom(tryFrom, 0, 0, 0, 0);
    return best;
}

void BuildBookmarkPortal(PortalDocument& doc, const std::vector<FolderShare>& shares, const std::string& title) {
    ResetToDefaults(doc);
    doc.Title = HtmlOfPlainText(title);
    const std::vector<FolderShare> taken = SharesWithLinks(shares);
    const std::vector<std::string> headings = HeadingsOf(taken);
    size_t next = 0;
    for (const int inColumn : SpreadOverColumns(taken)) {
        // A column break goes before every column but the first. It is left out rather than
        // overflowing a full layout.
        if (next > 0 && !doc.Layout.IsFull()) doc.Layout.Append(NewColumnCode);
        for (int k = 0; k < inColumn; ++k, ++next) {
            const int16_t label = doc.AddTextLine(HtmlOfPlainText(headings[next]));
            // When a label gets no text line or the layout is full, the build stops and keeps what
            // it has laid out so far.
            if (label < 0 || doc.Layout.IsFull()) return;
            doc.Layout.Append(LabelCode(label));
            const std::vector<Bookmark>& links = taken[next].Folder->Links;
            for (auto link = links.begin(); link != links.begin() + taken[next].Links; ++link) {
                // Links stop at MaxCodeIndex because a link's layout code names the link by its
                // number.
                if (doc.Links.Count() >= MaxCodeIndex || doc.Layout.IsFull()) return;
                doc.Links.Append(Link{HtmlOfPlainText(link->Title), link->Url});
                // The count after appending is the new link's number, counting from 1.
                doc.Layout.Append(LinkCode(doc.Links.Count()));
            }
        }
    }
}

}  // namespace kiv
