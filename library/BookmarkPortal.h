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

// A folder as the new portal takes it: its first Links links, all of them or fewer.
struct FolderShare {
    const BookmarkFolder* Folder = nullptr;
    int Links = 0;

    int LeftOut() const;  // the links that stay out
    bool operator==(const FolderShare&) const = default;
};

// The room an empty portal has.
PortalRoom EmptyPortalRoom();

// How many links the shares take.
int LinksIn(const std::vector<FolderShare>& shares);

// The room left after the shares: a label and the links of each, and a column break between
// columns. A negative value means they do not fit.
PortalRoom RoomLeft(const std::vector<FolderShare>& shares);

bool Fits(const PortalRoom& room);

// The folders of the file that have links of their own, in order.
std::vector<const BookmarkFolder*> FoldersWithLinks(const std::vector<BookmarkFolder>& folders);

// Shares the portal's room among the folders, one share for each in their order: first every
// folder that fits whole, in order, gets all its links; then each of the others gets as many of
// its first links as still fit, which may be none. So a folder taken in part never pushes out
// one that fits whole.
std::vector<FolderShare> ShareRoom(const std::vector<const BookmarkFolder*>& folders);

// The shares that take at least one link.
std::vector<FolderShare> SharesWithLinks(const std::vector<FolderShare>& shares);

// "\"News / Tech\": 12 of 320 links fit; 308 stay out." for a folder taken in part or not at all.
std::string ShareText(const FolderShare& share);

// The headings of the folders on the portal: their paths without the first name when every
// folder shares it (a root such as "Bookmarks bar"); a folder that is that root itself keeps
// its name.
std::vector<std::string> HeadingsOf(const std::vector<FolderShare>& shares);

// How many folders go into each column, in order, so that the longest column (a label and its
// links for each folder) is as short as it can be. Up to MaxBookmarkColumns columns.
std::vector<int> SpreadOverColumns(const std::vector<FolderShare>& shares);

// Makes the document a new portal (the new-portal defaults) with the title, whose layout holds,
// for each share that takes links, a label with its heading and then those links, spread over
// the columns. The shares must fit (RoomLeft). The title, headings and link titles are plain
// text and become HTML text that reads the same (HtmlOfPlainText).
void BuildBookmarkPortal(PortalDocument& doc, const std::vector<FolderShare>& shares, const std::string& title);

}  // namespace kiv
