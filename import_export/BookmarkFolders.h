#pragma once

#include <QDialog>
#include <vector>

#include "library/BookmarkFile.h"
#include "library/BookmarkPortal.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kiv {

class Notices;
class Platform;
struct PortalDocument;

// What tells the dialog's two uses apart: New From Bookmarks and New From Start Page.
struct FolderChoiceKind {
    const char* Caption;
    int HelpContextId;
    const char* Note;          // above the tree
    const char* FolderColumn;  // the tree's first heading
    bool FromStartPage;        // the portal goes on the modern page and reports what the file left out
};
extern const FolderChoiceKind FromBookmarks;
extern const FolderChoiceKind FromStartPage;

// New From Bookmarks: the bookmark file's folders as a tree, a check box and the link count
// for each folder with links, and the room the ticked folders leave in the portal. A folder too
// big for the room left is taken in part, and its row and the note under the tree say how many
// links stay out; one none of whose links fit cannot be ticked. OK makes the document a new
// portal of the ticked ones.
class BookmarkFolders : public QDialog {
    Q_OBJECT
public:
    BookmarkFolders(const BookmarkFile& bookmarks, PortalDocument& doc, Platform& platform, QWidget* parent = nullptr,
                    const FolderChoiceKind& kind = FromBookmarks);

    QTreeWidget* treFolders;  // column 0 the folder, column 1 its links ("12 of 320" when taken in part)
    QLabel* lblRoom;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    std::vector<const BookmarkFolder*> Chosen() const;
    std::vector<FolderShare> Shares() const;  // of the ticked folders
    // Those shares, and one of no links for each unticked folder the portal has no room for.
    std::vector<FolderShare> SharesWithFullPortal() const;
    // The item of a folder, for tests.
    QTreeWidgetItem* ItemOf(const std::string& path) const;

private:
    void FillTree();
    QTreeWidgetItem* ItemOfShare(const FolderShare& share) const;
    bool TakesLinks(const QTreeWidgetItem* item) const;
    void ShowRoom();
    void cmdOK_Click();

    const BookmarkFile& bookmarks_;
    PortalDocument& doc_;
    const FolderChoiceKind& kind_;
    std::vector<QTreeWidgetItem*> items_;  // one per folder of the file, in its order
};

// The File menu's New From Bookmarks up to the new portal: asks for the bookmark file, reads
// it and lets the user choose the folders. True when the document has become the new portal.
bool ChooseBookmarkPortal(PortalDocument& doc, Notices& notices, Platform& platform, QWidget* parent);

// File > New From Start Page the same way, for another start page's configuration (or a bookmark
// file): the portal is on the modern page, and a message tells what the file held that the portal
// did not take.
bool ChooseStartPagePortal(PortalDocument& doc, Notices& notices, Platform& platform, QWidget* parent);

}  // namespace kiv
