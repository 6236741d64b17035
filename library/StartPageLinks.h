#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/BookmarkFile.h"

namespace kiv {

struct ConfigNode;

// A variable's value from the environment, or nothing when it is not defined.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

// The process's own environment.
EnvironmentLookup ProcessEnvironment();

// Gathers the links a dashboard's configuration holds into a BookmarkFile, a folder for each
// group, as the readers of the formats find them. Only a link's title, address and icon are
// taken: whatever else the file holds (keys, passwords, widget settings) never reaches it.
class StartPageLinks {
public:
    StartPageLinks(BookmarkFile& bookmarks, std::filesystem::path folder, EnvironmentLookup environment);

    void SetTitle(std::string_view title);

    // Adds a link to the group of that path. Placeholders in the title and address are filled
    // from the environment; a link whose address still holds one, or that runs a script or
    // carries its own content (javascript:, data:), or is no web or file address, is counted
    // and left out. The icon is a data URI, an http(s) address, a picture file beside the
    // configuration, or an icon set's name, which is dropped.
    void Add(const std::vector<std::string>& group, std::string_view title, std::string_view url,
             std::string_view icon);

    // Makes the group in its place even before it has links (so that a later order holds).
    void OpenGroup(const std::vector<std::string>& group);

private:
    size_t FolderOf(const std::vector<std::string>& group);
    std::string Filled(std::string_view text);
    void TakeIcon(std::string_view icon, Bookmark& link) const;
    std::optional<std::string> PictureFile(std::string_view path) const;

    BookmarkFile& bookmarks_;
    std::filesystem::path folder_;
    EnvironmentLookup environment_;
    std::map<std::vector<std::string>, size_t> folderIndex_;
    std::vector<std::string> missing_;  // filled by Filled for the text in hand
};

// Each reader takes the tree when it has that format's shape and adds its links; it returns
// false, adding nothing, for a tree of another shape.
bool ReadHomerConfig(const ConfigNode& root, StartPageLinks& links);
bool ReadDashyConfig(const ConfigNode& root, StartPageLinks& links);
bool ReadHomepageConfig(const ConfigNode& root, StartPageLinks& links);
bool ReadGlanceConfig(const ConfigNode& root, StartPageLinks& links);
bool ReadStaticMarks(const ConfigNode& root, StartPageLinks& links);
bool ReadHeimdallExport(const ConfigNode& root, StartPageLinks& links);
bool ReadLinkwardenBackup(const ConfigNode& root, StartPageLinks& links);

}  // namespace kiv
