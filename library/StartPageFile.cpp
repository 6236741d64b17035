/*
 * Reads a file of links that is not a library file into a BookmarkFile: either a browser's
 * bookmark file or the configuration of one of seven start pages. A configuration is parsed once
 * into a ConfigNode tree and offered to each reader in Formats order until one accepts it, while
 * StartPageLinks collects the links. For Homepage, the other link files beside the named one are
 * read too, and its settings file reorders the groups. Finish hands over the result only when it
 * holds a link, and the file-based entry points show any failure as an import warning.
 */
#include "library/StartPageFile.h"

#include <algorithm>
#include <array>

#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "base/TextFile.h"
#include "library/ConfigTree.h"
#include "library/CountText.h"

namespace kiv {
namespace {

using Reader = bool (*)(const ConfigNode&, StartPageLinks&);

// One row of the format table: Name is used for matching, Kind labels the file in a summary, and a
// true answer from Read claims the tree for that format.
struct Format {
    const char* Name;
    const char* Kind;  // what the file is called in a summary
    Reader Read;
};

// The formats whose shape asks for a key of their own come first; the lists and the mapping
// of mappings, which other files could have by chance, last.
constexpr std::array<Format, 7> Formats{{
    {"Homer", "Homer configuration", ReadHomerConfig},
    {"Dashy", "Dashy configuration", ReadDashyConfig},
    {"Glance", "Glance configuration", ReadGlanceConfig},
    {"Linkwarden", "Linkwarden backup", ReadLinkwardenBackup},
    {"Homepage", "Homepage configuration", ReadHomepageConfig},
    {"Heimdall", "Heimdall export", ReadHeimdallExport},
    {"Static Marks", "Static Marks collection", ReadStaticMarks},
}};

// This is compared with Format::Name as text, through the conversion to string_view, not as
// pointers.
constexpr std::string_view HomepageFormat = "Homepage";
// These names are searched in this order, so services files are read before bookmarks files, and
// each .yaml before its .yml twin.
constexpr std::array<const char*, 4> HomepageLinkFiles{"services.yaml", "services.yml", "bookmarks.yaml",
                                                       "bookmarks.yml"};
constexpr std::array<const char*, 2> HomepageSettingsFiles{"settings.yaml", "settings.yml"};

bool StartsWithMarkup(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const size_t start = text.find_first_not_of(" \t\r\n");
    // Empty or all-blank text does not count as markup.
    return start != std::string_view::npos && text[start] == '<';
}

std::string NotAStartPage(std::string_view text) {
    return LooksLikeJson(text) ? "A JSON file that is not a start page's configuration"
                               : "A YAML file that is not a start page's configuration";
}

// Parses a configuration and adds its links; gives its format, or nothing (with errorDetail)
// when it is broken or of another kind.
const Format* ReadConfigText(std::string_view text, StartPageLinks& links, std::string& errorDetail) {
    // Markup is neither YAML nor JSON: an HTML file that is no bookmark file is told so, rather
    // than read as a YAML text of one value.
    if (StartsWithMarkup(text)) {
        errorDetail = "Not a bookmark file";
        return nullptr;
    }
    ConfigNode root;
    if (!ParseConfigTree(text, root, errorDetail)) return nullptr;
    for (const Format& format : Formats)
        if (format.Read(root, links)) return &format;
    // The tree parsed but no reader accepted it. ReadHomepageFolder compares against this exact
    // wording to tell this case apart from a real fault.
    errorDetail = NotAStartPage(text);
    return nullptr;
}

bool ReadBounded(const std::filesystem::path& path, std::string& bytes, std::string& errorDetail) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // When the size cannot be read, the limit check is skipped and ReadFileBytes reports any
    // failure. The MB figure uses integer division, so a limit of 5,767,168 bytes would read as 5
    // MB.
    if (!error && size > ConfigLimits{}.MaxBytes) {
        errorDetail = "The file is larger than " + std::to_string(ConfigLimits{}.MaxBytes / (1024 * 1024)) + " MB";
        return false;
    }
    return ReadFileBytes(path, bytes, errorDetail);
}

// Homepage's settings.yaml beside its links: the page's title, and in "layout" the order of the
// groups (a mapping of group names, or a list of mappings of one name each). Groups it does not
// name follow in their own order.
void ApplyHomepageSettings(const std::filesystem::path& folder, BookmarkFile& bookmarks) {
    // Only the first settings file that exists, reads, parses and is a mapping is applied. A
    // broken one is skipped silently, and the next name is tried.
    for (const char* name : HomepageSettingsFiles) {
        std::string bytes;
        std::string ignored;
        ConfigNode settings;
        const std::filesystem::path path = folder / name;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error) || !ReadBounded(path, bytes, ignored) ||
            !ParseConfigTree(bytes, settings, ignored) || !settings.IsMapping())
            continue;
        if (const std::string_view title = settings.TextOf("title"); !title.empty()) bookmarks.Title = title;
        std::vector<std::string> order;
        if (const ConfigNode* layout = settings.Find("layout")) {
            // A mapping layout gives its keys in order, and a list layout gives the single key of
            // each one-key mapping item.
            if (layout->IsMapping()) order = layout->Keys;
            for (const ConfigNode& entry : layout->Items)
                if (entry.IsMapping() && entry.Keys.size() == 1) order.push_back(entry.Keys.front());
        }
        // A folder named in the layout ranks by its position, taken from its first name. Any other
        // folder ranks as order.size(), so the stable sort puts it after the named ones in its
        // original order. For example, with order {Media, Tools}, folders Tools, Misc, Media
        // become Media, Tools, Misc.
        const auto rank = [&](const BookmarkFolder& folder) {
            return std::find(order.begin(), order.end(), folder.Names.front()) - order.begin();
        };
        std::stable_sort(bookmarks.Folders.begin(), bookmarks.Folders.end(),
                         [&](const BookmarkFolder& a, const BookmarkFolder& b) { return rank(a) < rank(b); });
        return;
    }
}

bool HasLinks(const BookmarkFile& bookmarks, std::string& errorDetail) {
    if (bookmarks.LinkCount() > 0) return true;
    errorDetail = "The file holds no links";
    // The longer wording is used only when links were dropped as placeholders or as non-web
    // addresses. It then reads, for example, "The file holds no links a portal can take. Left out
    // 2 links …".
    if (bookmarks.SkippedPlaceholder > 0 || bookmarks.SkippedNotWeb > 0) {
        errorDetail += " a portal can take";
        if (const std::string placeholders = PlaceholderReport(bookmarks); !placeholders.empty())
            errorDetail += ". " + placeholders;
    }
    return false;
}

bool Finish(BookmarkFile& read, BookmarkFile& bookmarks, std::string& errorDetail) {
    if (!HasLinks(read, errorDetail)) return false;
    // bookmarks is replaced only on success, so on failure the caller's BookmarkFile is left as it
    // was.
    bookmarks = std::move(read);
    return true;
}

// Homepage keeps services and bookmarks in files of their own: whichever was named, both are
// read, services first, as the dashboard shows them.
bool ReadHomepageFolder(const std::filesystem::path& path, std::string_view text, StartPageLinks& links,
                        std::string& errorDetail) {
    const std::filesystem::path folder = path.parent_path();
    std::vector<std::filesystem::path> files;
    bool named = false;
    for (const char* name : HomepageLinkFiles) {
        std::error_code error;
        const std::filesystem::path file = folder / name;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        // This records whether the file the user named is one of the four; equivalent compares the
        // files themselves, not the spelling of their paths.
        named = named || std::filesystem::equivalent(file, path, error);
        files.push_back(file);
    }
    // A file with any other name is read on its own.
    if (!named) return ReadConfigText(text, links, errorDetail) != nullptr;
    for (const std::filesystem::path& file : files) {
        std::string bytes;
        std::string detail;
        if (!ReadBounded(file, bytes, detail)) {
            errorDetail = file.filename().string() + ": " + detail;
            return false;
        }
        // A file that parses but is not a start page's configuration is skipped instead of failing
        // the whole read. A read fault or parse fault fails the read and names the file it came
        // from.
        if (!ReadConfigText(bytes, links, detail) && detail != NotAStartPage(bytes)) {
            errorDetail = file.filename().string() + ": " + detail;
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadStartPageText(std::string_view text, const std::filesystem::path& folder, BookmarkFile& bookmarks,
                       std::string& errorDetail, const EnvironmentLookup& environment) {
    BookmarkFile read;
    if (LooksLikeBookmarkFile(text)) {
        if (!ParseBookmarks(text, read, errorDetail)) return false;
        return Finish(read, bookmarks, errorDetail);
    }
    StartPageLinks links(read, folder, environment);
    const Format* format = ReadConfigText(text, links, errorDetail);
    if (!format) return false;
    // An empty folder means no settings are looked for, and this text-based entry point never
    // reads Homepage's other link files.
    if (format->Name == HomepageFormat && !folder.empty()) ApplyHomepageSettings(folder, read);
    return Finish(read, bookmarks, errorDetail);
}

bool ReadStartPageFile(const std::filesystem::path& path, BookmarkFile& bookmarks, Notices& notices,
                       const EnvironmentLookup& environment) {
    std::string kind;
    return ReadStartPageFile(path, bookmarks, kind, notices, environment);
}

bool ReadStartPageFile(const std::filesystem::path& path, BookmarkFile& bookmarks, std::string& kind, Notices& notices,
                       const EnvironmentLookup& environment) {
    std::string bytes;
    std::string errorDetail;
    const auto fail = [&] {
        notices.ShowWarning(ReaderReport(heading::Importing, path.string(), "", errorDetail));
        return false;
    };
    if (!ReadBounded(path, bytes, errorDetail)) return fail();
    // A bare file name gets "." as its folder, so Homepage's files beside it are looked for in the
    // current directory.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    BookmarkFile read;
    if (LooksLikeBookmarkFile(bytes)) {
        if (!ParseBookmarks(bytes, read, errorDetail) || !Finish(read, bookmarks, errorDetail)) return fail();
        kind = "bookmark file";
        return true;
    }
    StartPageLinks links(read, folder, environment);
    const Format* format = ReadConfigText(bytes, links, errorDetail);
    if (!format) return fail();
    if (format->Name == HomepageFormat) {
        // The first pass only identified the format. Its links are discarded, and the folder's
        // files are read again through a new StartPageLinks, so the named file's links are not
        // added twice.
        read = {};
        StartPageLinks again(read, folder, environment);
        // folder / filename rebuilds the path with "." in place of an empty parent, so equivalent
        // can match it against the files found in the folder.
        if (!ReadHomepageFolder(folder / path.filename(), bytes, again, errorDetail)) return fail();
        ApplyHomepageSettings(folder, read);
    }
    if (!Finish(read, bookmarks, errorDetail)) return fail();
    // kind is set only on success, for example to "Homepage configuration" for the summary.
    kind = format->Kind;
    return true;
}

bool ReadLinksFile(const std::filesystem::path& path, BookmarkFile& bookmarks, Notices& notices) {
    // Files that IsBookmarkFile recognises go to the browser bookmark reader, and every other file
    // is tried as a start page's configuration.
    if (IsBookmarkFile(path)) return ReadBookmarkFile(path, bookmarks, notices);
    return ReadStartPageFile(path, bookmarks, notices);
}

std::string PlaceholderReport(const BookmarkFile& bookmarks) {
    if (bookmarks.SkippedPlaceholder == 0) return {};
    std::string names;
    // The variable names are joined with ", ". For example, with SkippedPlaceholder 2 and the
    // variables HOST and PORT, the line ends "…does not define: HOST, PORT.".
    for (const std::string& name : bookmarks.MissingVariables) names += (names.empty() ? "" : ", ") + name;
    return "Left out " + CountText(bookmarks.SkippedPlaceholder, "link", "links") +
           " whose address needs variables the environment does not define: " + names + ".";
}

}  // namespace kiv
