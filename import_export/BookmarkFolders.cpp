/*
 * Holds the folder-choice dialog used by New From Bookmarks and by New From Start Page, together
 * with the two functions that open it. FillTree makes one tree item per folder in items_, in the
 * file's order, so index i in items_ and in bookmarks_.Folders names the same folder; Chosen,
 * ShowRoom and ItemOfShare depend on that. Every tick change runs ShareRoom again over the ticked
 * folders through Shares. ShowRoom writes the counts and the room left from that result, and OK
 * passes the same shares to BuildBookmarkPortal. QSignalBlockers keep changes made by the code
 * from firing the itemChanged handler again.
 */
#include "import_export/BookmarkFolders.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "base/Notices.h"
#include "base/TextFile.h"
#include "gui/BookmarkIconImages.h"
#include "gui/DialogParts.h"
#include "gui/HelpContext.h"
#include "gui/QtText.h"
#include "library/BookmarkExport.h"
#include "library/BookmarkPortal.h"
#include "library/NewPortalReport.h"
#include "library/StartPageFile.h"
#include "portal/PortalDocument.h"

namespace kiv {
namespace {

constexpr const char* StartPageFilter =
    "Start pages (*.yml *.yaml *.json *.html *.htm)|*.yml;*.yaml;*.json;*.html;*.htm|All Files (*.*)|*.*";

QString RoomText(const PortalRoom& room) {
    return QString("Room left in the portal: %1 links, %2 labels, %3 layout entries.")
        .arg(room.Links)
        .arg(room.Labels)
        .arg(room.LayoutEntries);
}

}  // namespace

// The fields in order are caption, help topic, note, first column heading and the start-page flag.
const FolderChoiceKind FromBookmarks{
    "New From Bookmarks", help::BookmarkFolders,
    "Tick the folders to put on the new portal.  Each becomes a label "
    "followed by its links; a folder too big for the room left brings its first links.",
    "Folder", false};
const FolderChoiceKind FromStartPage{"New From Start Page", help::StartPageGroups,
                                     "Tick the groups to put on the new portal.  Each becomes a label "
                                     "followed by its links; a group too big for the room left brings its first links.",
                                     "Group", true};

BookmarkFolders::BookmarkFolders(const BookmarkFile& bookmarks, PortalDocument& doc, Platform& platform,
                                 QWidget* parent, const FolderChoiceKind& kind)
    : QDialog(parent),
      treFolders(new QTreeWidget(this)),
      lblRoom(new QLabel(this)),
      bookmarks_(bookmarks),
      doc_(doc),
      kind_(kind) {
    // The Save slot of the standard buttons, labelled "OK", becomes cmdOK, and clicking it runs
    // cmdOK_Click.
    const StandardButtons standard = MakeStandardButtons(
        *this, platform, kind.HelpContextId, [this] { cmdOK_Click(); }, "OK");
    cmdOK = standard.Save;
    cmdCancel = standard.Cancel;
    cmdHelp = standard.Help;

    auto* note = new QLabel(kind.Note, this);
    note->setWordWrap(true);
    treFolders->setHeaderLabels({kind.FolderColumn, "Links"});
    treFolders->setRootIsDecorated(true);
    treFolders->setUniformRowHeights(true);
    treFolders->header()->setStretchLastSection(false);
    treFolders->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    treFolders->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lblRoom->setWordWrap(true);

    connect(treFolders, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        // A folder none of whose links fit in the room left is not taken.
        if (item->checkState(0) == Qt::Checked && !TakesLinks(item)) {
            // Without the blocker, unticking here would fire itemChanged again.
            const QSignalBlocker quiet(treFolders);
            item->setCheckState(0, Qt::Unchecked);
            ShowRoom();
            // The "no room" line is appended after ShowRoom because ShowRoom replaces the whole
            // label text.
            lblRoom->setText(lblRoom->text() + "\n" + QString("There is no room for \"%1\".").arg(item->text(0)));
            return;
        }
        ShowRoom();
    });

    auto* left = new QVBoxLayout;
    left->addWidget(note);
    left->addWidget(treFolders, 1);
    left->addWidget(lblRoom);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(ButtonColumn({cmdOK, cmdCancel, cmdHelp}));
    SetUpSizableDialog(*this, kind.Caption);

    FillTree();
    ShowRoom();
    // The room line and a note under it: the tree keeps its height when the note comes.
    const QFontMetrics metrics = fontMetrics();
    lblRoom->setMinimumHeight(metrics.lineSpacing() * 3);
    // The dialog opens about 90 average characters wide and 36 lines tall.
    resize(metrics.averageCharWidth() * 90, metrics.lineSpacing() * 36);
}

void BookmarkFolders::FillTree() {
    const QSignalBlocker quiet(treFolders);  // the ticks set here are no user's choice
    // Maps each folder's full list of names to its item. A folder's parent is looked up by its
    // names minus the last, so a parent must come before its children in Folders; otherwise the
    // child goes to the top level. Each folder needs at least one name.
    std::map<std::vector<std::string>, QTreeWidgetItem*> byNames;
    for (const BookmarkFolder& folder : bookmarks_.Folders) {
        const std::vector<std::string> parentNames(folder.Names.begin(), folder.Names.end() - 1);
        const auto parent = byNames.find(parentNames);
        auto* item = parent == byNames.end() ? new QTreeWidgetItem(treFolders) : new QTreeWidgetItem(parent->second);
        item->setText(0, ToQt(folder.Names.back()));
        // Folders without links get no check box and no count; they only group the others in the
        // tree.
        if (!folder.Links.empty()) {
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            item->setCheckState(0, Qt::Unchecked);
        }
        // When two folders have the same names, the later one replaces the earlier here, and the
        // children that follow attach to it.
        byNames[folder.Names] = item;
        items_.push_back(item);
    }
    // At the start, the folders that SharesWithLinks keeps from a ShareRoom over every folder with
    // links are ticked.
    for (const FolderShare& share : SharesWithLinks(ShareRoom(FoldersWithLinks(bookmarks_.Folders))))
        ItemOfShare(share)->setCheckState(0, Qt::Checked);
    treFolders->expandAll();
}

std::vector<const BookmarkFolder*> BookmarkFolders::Chosen() const {
    std::vector<const BookmarkFolder*> chosen;
    // Folders without links are skipped because they have no check box.
    for (size_t i = 0; i < items_.size(); ++i)
        if (!bookmarks_.Folders[i].Links.empty() && items_[i]->checkState(0) == Qt::Checked)
            chosen.push_back(&bookmarks_.Folders[i]);
    return chosen;
}

std::vector<FolderShare> BookmarkFolders::Shares() const { return ShareRoom(Chosen()); }

std::vector<FolderShare> BookmarkFolders::SharesWithFullPortal() const {
    std::vector<FolderShare> shares = Shares();
    // Runs one extra ShareRoom for each unticked folder with links, with that folder added last.
    // When its share, read from back(), gets 0 links, the portal has no room for it and a share of
    // 0 is recorded.
    for (size_t i = 0; i < items_.size(); ++i) {
        const BookmarkFolder& folder = bookmarks_.Folders[i];
        if (folder.Links.empty() || items_[i]->checkState(0) == Qt::Checked) continue;
        std::vector<const BookmarkFolder*> withIt = Chosen();
        withIt.push_back(&folder);
        if (ShareRoom(withIt).back().Links == 0) shares.push_back({&folder, 0});
    }
    return shares;
}

QTreeWidgetItem* BookmarkFolders::ItemOfShare(const FolderShare& share) const {
    // Pointer difference gives the folder's index, so share.Folder must point into
    // bookmarks_.Folders.
    return items_[static_cast<size_t>(share.Folder - bookmarks_.Folders.data())];
}

bool BookmarkFolders::TakesLinks(const QTreeWidgetItem* item) const {
    // Computes all shares again on each call, with the current ticks.
    const std::vector<FolderShare> shares = Shares();
    return std::any_of(shares.begin(), shares.end(),
                       [&](const FolderShare& share) { return ItemOfShare(share) == item && share.Links > 0; });
}

QTreeWidgetItem* BookmarkFolders::ItemOf(const std::string& path) const {
    // A linear search by Path; nullptr when no folder matches.
    for (size_t i = 0; i < items_.size(); ++i)
        if (bookmarks_.Folders[i].Path() == path) return items_[i];
    return nullptr;
}

void BookmarkFolders::ShowRoom() {
    const QSignalBlocker quiet(treFolders);  // the counts are no user's choice
    // Each count is first reset to the full number, so a folder no longer taken in part loses its
    // "x of y" text.
    for (size_t i = 0; i < items_.size(); ++i)
        if (!bookmarks_.Folders[i].Links.empty())
            items_[i]->setText(1, QString::number(bookmarks_.Folders[i].Links.size()));
    const std::vector<FolderShare> shares = Shares();
    QString text = RoomText(RoomLeft(shares));
    for (const FolderShare& share : shares) {
        // Only folders taken in part get the "12 of 320" text and a line in the note.
        if (share.LeftOut() == 0) continue;
        ItemOfShare(share)->setText(1, QString("%1 of %2").arg(share.Links).arg(share.Folder->Links.size()));
        text += "\n" + ToQt(ShareText(share));
    }
    lblRoom->setText(text);
    // OK is enabled only when some share still brings links.
    cmdOK->setEnabled(!SharesWithLinks(shares).empty());
}

void BookmarkFolders::cmdOK_Click() {
    // The portal gets only the counted links of each share, but icon images are added for every
    // chosen folder.
    BuildBookmarkPortal(doc_, Shares(), bookmarks_.Title);
    if (kind_.FromStartPage) doc_.ModernPage = true;
    AddBookmarkIconImages(Chosen(), doc_.Icons, doc_.IconAddresses);
    accept();
}

bool ChooseBookmarkPortal(PortalDocument& doc, Notices& notices, Platform& platform, QWidget* parent) {
    std::string path = "bookmarks.html";
    if (!notices.ShowOpenDialog(path, BookmarkFilter, FromBookmarks.Caption)) return false;
    BookmarkFile bookmarks;
    if (!ReadBookmarkFile(path, bookmarks, notices)) return false;
    // A file without links is refused with a warning before the dialog is shown.
    if (bookmarks.LinkCount() == 0) {
        notices.ShowWarning("There are no links in this bookmark file:" + std::string(CRLF) + path);
        return false;
    }
    BookmarkFolders dialog(bookmarks, doc, platform, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ChooseStartPagePortal(PortalDocument& doc, Notices& notices, Platform& platform, QWidget* parent) {
    std::string path;
    if (!notices.ShowOpenDialog(path, StartPageFilter, FromStartPage.Caption)) return false;
    BookmarkFile bookmarks;
    if (!ReadLinksFile(path, bookmarks, notices)) return false;
    if (bookmarks.LinkCount() == 0) {  // only a bookmark file gets this far without links
        notices.ShowWarning("There are no links in this file:" + std::string(CRLF) + path);
        return false;
    }
    // The FromStartPage kind makes OK mark the portal for the modern page.
    BookmarkFolders dialog(bookmarks, doc, platform, parent, FromStartPage);
    if (dialog.exec() != QDialog::Accepted) return false;
    // What the user did not choose stays out without a word; what could not be chosen is told.
    if (const std::string leftOut = NewPortalLeftOut(bookmarks, dialog.SharesWithFullPortal(), true); !leftOut.empty())
        notices.ShowInfo(leftOut);
    return true;
}

}  // namespace kiv
