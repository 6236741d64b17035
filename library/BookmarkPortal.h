#pragma once

#include <string>
#include <vector>

namespace kiv {

struct BookmarkFolder;
struct PortalDocument;

// What a new portal from bookmarks has room for. A link's layout code can name only links
// 1..199, so that is the room for links that stand in the layout, although the portal's link
// table holds 400.
struct PortalRoom {
    int Links = 0;
    int Labels = 0;
    int LayoutEntries = 0;
    bool operator==(const PortalRoom&) const = default;
};

inline constexpr int MaxBookmarkColumns = 4;

// The room an empty portal has.
PortalRoom EmptyPortalRoom();

// How many links the folders hold, each its own and none of its subfolders'.
int LinksIn(const std::vector<const BookmarkFolder*>& folders);

// The room left after the folders: a label and the links of each, and a column break between
// columns. A negative value means they do not fit.
PortalRoom RoomLeft(const std::vector<const BookmarkFolder*>& folders);

bool Fits(const PortalRoom& room);

// The folders with links, taken in order while they fit whole; those that do not are left out.
std::vector<const BookmarkFolder*> FoldersThatFit(const std::vector<BookmarkFolder>& folders,
                                                  std::vector<const BookmarkFolder*>* leftOut = nullptr);

// How many folders go into each column, in order, so that the longest column (a label and its
// links for each folder) is as short as it can be. Up to MaxBookmarkColumns columns.
std::vector<int> SpreadOverColumns(const std::vector<const BookmarkFolder*>& folders);

// Makes the document a new portal (the new-portal defaults) whose layout holds, for each
// folder, a label with its path and then its links, spread over the columns. The folders must
// fit (RoomLeft). Titles and paths become HTML text: "&", "<", ">" and '"' as entities.
void BuildBookmarkPortal(PortalDocument& doc, const std::vector<const BookmarkFolder*>& folders);

}  // namespace kiv
