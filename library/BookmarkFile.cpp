#include "library/BookmarkFile.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "base/Ascii.h"
#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "base/TextEncoding.h"
#include "base/TextFile.h"
#include "library/HtmlParser.h"
#include "portal/PercentEncoding.h"

namespace kiv {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view BookmarkDoctype = "<!DOCTYPE NETSCAPE-Bookmark-file-1";
constexpr const char* NotABookmarkFile = "Not a bookmark file";
constexpr const char* UntitledFolder = "Untitled";
constexpr const char* TooDeep = "Folders nested too deeply";
constexpr size_t MaxNesting = 100;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    return true;
}

// Appends the text with every run of blanks and line breaks made one blank; the caller trims.
void AppendCollapsed(std::string& out, std::string_view text) {
    for (char c : text) {
        if (!IsHtmlSpace(c)) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
}

// AppendCollapsed never starts a text with a blank; this drops the one it may end with.
std::string Trimmed(std::string text) {
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// An address as a browser takes it from the file: without blanks and controls around it, tabs
// and line breaks inside it dropped, and the characters that may not stand in an address
// (blanks, controls, double quote, angle brackets) percent-encoded, so that it cannot leave the
// attribute it is later written into.
std::string CleanAddress(std::string_view raw) {
    while (!raw.empty() && static_cast<unsigned char>(raw.front()) <= ' ') raw.remove_prefix(1);
    while (!raw.empty() && static_cast<unsigned char>(raw.back()) <= ' ') raw.remove_suffix(1);
    std::string url;
    url.reserve(raw.size());
    for (char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t' || c == '\n' || c == '\r') continue;
        if (byte <= ' ' || byte == 0x7F || c == '"' || c == '<' || c == '>') AppendPercentEncoded(url, c);
        else url += c;
    }
    return url;
}

const GumboVector* ChildrenOf(const GumboNode* node) {
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) return &node->v.element.children;
    if (node->type == GUMBO_NODE_DOCUMENT) return &node->v.document.children;
    return nullptr;
}

bool IsText(const GumboNode* node) {
    return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA;
}

GumboTag TagOf(const GumboNode* node) {
    return node->type == GUMBO_NODE_ELEMENT ? node->v.element.tag : GUMBO_TAG_UNKNOWN;
}

// Visits the tree in document order without recursion, so that no nesting depth of a file can
// exhaust the stack: enter(node) before a node's children, leave(node) after them.
template <typename Enter, typename Leave>
void Walk(const GumboNode* root, Enter enter, Leave leave) {
    struct Frame {
        const GumboNode* node;
        unsigned next;
    };
    std::vector<Frame> stack{{root, 0}};
    enter(root);
    while (!stack.empty()) {
        const GumboNode* node = stack.back().node;
        const GumboVector* children = ChildrenOf(node);
        if (children && stack.back().next < children->length) {
            const auto* child = static_cast<const GumboNode*>(children->data[stack.back().next++]);
            enter(child);
            stack.push_back({child, 0});
        } else {
            leave(node);
            stack.pop_back();
        }
    }
}

// Builds the folders while the tree is walked. A list (DL) opened after a heading (H3) is that
// heading's folder, inside the folder of the list around it. This holds whether the parser
// puts the list inside the heading's DT, as browsers do, or after it.
class FolderBuilder {
public:
    explicit FolderBuilder(BookmarkFile& bookmarks) : bookmarks_(bookmarks) {}

    void Enter(const GumboNode* node) {
        if (IsText(node)) {
            if (capturing_) AppendCollapsed(captured_, node->v.text.text);
            return;
        }
        switch (TagOf(node)) {
        case GUMBO_TAG_DL: OpenList(); break;
        case GUMBO_TAG_A:
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_TITLE:
            if (!capturing_) {
                capturing_ = node;
                captured_.clear();
            }
            break;
        default: break;
        }
    }

    void Leave(const GumboNode* node) {
        if (node == capturing_) {
            capturing_ = nullptr;
            if (TagOf(node) == GUMBO_TAG_A) AddLink(node);
            else if (TagOf(node) == GUMBO_TAG_H3) pendingFolder_ = Trimmed(std::move(captured_));
            else TakeTitle(TagOf(node), Trimmed(std::move(captured_)));
        } else if (TagOf(node) == GUMBO_TAG_DL) {
            CloseList();
        }
    }

private:
    void OpenList() {
        const bool opensFolder = pendingFolder_.has_value();
        if (opensFolder) {
            std::vector<std::string> names =
                open_.empty() ? std::vector<std::string>{} : bookmarks_.Folders[open_.back()].Names;
            names.push_back(pendingFolder_->empty() ? UntitledFolder : std::move(*pendingFolder_));
            open_.push_back(FolderIndex(std::move(names)));
        }
        listOpensFolder_.push_back(opensFolder);
        pendingFolder_.reset();
    }

    void CloseList() {
        if (listOpensFolder_.empty()) return;
        if (listOpensFolder_.back()) open_.pop_back();
        listOpensFolder_.pop_back();
        pendingFolder_.reset();  // a heading without a list of its own holds nothing
    }

    // Browsers write the same name into both; the heading is the one a reader sees.
    void TakeTitle(GumboTag tag, std::string title) {
        if (title.empty() || titleFromHeading_) return;
        bookmarks_.Title = std::move(title);
        titleFromHeading_ = tag == GUMBO_TAG_H1;
    }

    size_t FolderIndex(std::vector<std::string> names) {
        const auto [found, added] = indexByPath_.try_emplace(names, bookmarks_.Folders.size());
        if (added) bookmarks_.Folders.push_back(BookmarkFolder{std::move(names), {}});
        return found->second;
    }

    static std::string Attribute(const GumboNode* anchor, const char* name) {
        const GumboAttribute* attribute = gumbo_get_attribute(&anchor->v.element.attributes, name);
        return attribute ? attribute->value : "";
    }
    static std::string IconData(const GumboNode* anchor) {
        std::string uri = Attribute(anchor, "icon");
        return StartsWithNoCase(uri, "data:") ? uri : std::string();
    }
    static std::string IconAddress(const GumboNode* anchor) {
        std::string url = CleanAddress(Attribute(anchor, "icon_uri"));
        return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") ? url : std::string();
    }

    void AddLink(const GumboNode* anchor) {
        const std::string url = CleanAddress(Attribute(anchor, "href"));
        if (!IsWebOrFileAddress(url)) {
            ++bookmarks_.SkippedNotWeb;
            return;
        }
        const size_t folder = open_.empty() ? FolderIndex({LooseBookmarksFolder}) : open_.back();
        if (!seen_[folder].insert(url).second) {
            ++bookmarks_.SkippedRepeated;
            return;
        }
        std::string title = Trimmed(std::move(captured_));
        bookmarks_.Folders[folder].Links.push_back(
            Bookmark{title.empty() ? url : std::move(title), url, IconData(anchor), IconAddress(anchor)});
    }

    BookmarkFile& bookmarks_;
    std::vector<size_t> open_;           // the folders of the lists open around the walk
    std::vector<bool> listOpensFolder_;  // one for each open list
    std::optional<std::string> pendingFolder_;
    const GumboNode* capturing_ = nullptr;  // the link, heading or title whose text is being gathered
    std::string captured_;
    bool titleFromHeading_ = false;
    std::map<std::vector<std::string>, size_t> indexByPath_;
    std::map<size_t, std::set<std::string>> seen_;
};

}  // namespace

std::string BookmarkFolder::Path() const {
    std::string path;
    for (const std::string& name : Names) {
        if (!path.empty()) path += " / ";
        path += name;
    }
    return path;
}

int BookmarkFile::LinkCount() const {
    int count = 0;
    for (const BookmarkFolder& folder : Folders) count += static_cast<int>(folder.Links.size());
    return count;
}

bool LooksLikeBookmarkFile(std::string_view text) {
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom) text.remove_prefix(Utf8Bom.size());
    for (;;) {
        while (!text.empty() && IsHtmlSpace(text.front())) text.remove_prefix(1);
        if (text.substr(0, 4) != "<!--") break;
        const size_t end = text.find("-->", 4);
        if (end == std::string_view::npos) return false;
        text.remove_prefix(end + 3);
    }
    if (!StartsWithNoCase(text, BookmarkDoctype)) return false;
    const std::string_view rest = text.substr(BookmarkDoctype.size());
    return !rest.empty() && (rest.front() == '>' || IsHtmlSpace(rest.front()));
}

bool IsBookmarkFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string start(64 * 1024, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<size_t>(file.gcount()));
    return LooksLikeBookmarkFile(start);
}

bool IsWebOrFileAddress(std::string_view url) {
    for (std::string_view scheme : {"http:", "https:", "ftp:", "file:"})
        if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
    return false;
}

bool ParseBookmarks(std::string_view text, BookmarkFile& bookmarks, std::string& errorDetail) {
    if (!LooksLikeBookmarkFile(text)) {
        errorDetail = NotABookmarkFile;
        return false;
    }
    if (!NestingWithinBounds(text, MaxNesting)) {
        errorDetail = TooDeep;
        return false;
    }
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom) text.remove_prefix(Utf8Bom.size());
    // Browsers write UTF-8; a file in the older 8-bit code page is taken as that.
    std::string decoded;
    if (!IsValidUtf8(text)) {
        decoded = DecodeTextFile(text);
        text = decoded;
    }
    const ParsedHtml parsed = ParseHtml(text);
    FolderBuilder builder(bookmarks);
    Walk(
        parsed->document, [&](const GumboNode* node) { builder.Enter(node); },
        [&](const GumboNode* node) { builder.Leave(node); });
    return true;
}

bool ReadBookmarkText(std::string_view text, BookmarkFile& bookmarks, Notices& notices, std::string_view fileName) {
    std::string errorDetail;
    if (ParseBookmarks(text, bookmarks, errorDetail)) return true;
    notices.ShowWarning(ReaderReport(heading::Importing, fileName, "", errorDetail));
    return false;
}

bool ReadBookmarkFile(const std::filesystem::path& path, BookmarkFile& bookmarks, Notices& notices) {
    std::string bytes;
    return ReadWithReport(path, bytes, heading::Importing, notices) &&
           ReadBookmarkText(bytes, bookmarks, notices, path.string());
}

std::string PlainTextOfHtml(std::string_view html) {
    const ParsedHtml parsed = ParseHtml(html);
    std::string text;
    Walk(
        parsed->document,
        [&](const GumboNode* node) {
            if (IsText(node)) AppendCollapsed(text, node->v.text.text);
        },
        [](const GumboNode*) {});
    return Trimmed(std::move(text));
}

}  // namespace kiv
