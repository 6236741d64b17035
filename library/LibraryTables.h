#pragma once

#include <string>

#include "portal/SiteIcons.h"
#include "portal/Table.h"

namespace kiv {

inline constexpr int MaxLibraryLinks = 200;
inline constexpr int MaxLibraryButtons = 100;
inline constexpr int MaxCategories = 50;

struct LibraryLink {
    std::string Description;  // without its category prefix
    std::string Url;
    std::string Category;  // upper-case key, "OTHER" when the file gave none
    bool operator==(const LibraryLink&) const = default;
};

struct LibraryButton {
    std::string Description;
    std::string DefaultInput;
    std::string FormHtml;
    std::string Category;
    bool operator==(const LibraryButton&) const = default;
};

struct CategoryEntry {
    std::string Category;  // upper-case key
    std::string DisplayName;
    bool operator==(const CategoryEntry&) const = default;
};

// The library of ready-made links and buttons. Loaded at start, added to by Import; the editor
// never saves it (kivtool writes library files).
struct LibraryTables {
    Table<LibraryLink, MaxLibraryLinks> LibraryLinks;
    Table<LibraryButton, MaxLibraryButtons> LibraryButtons;
    Table<CategoryEntry, MaxCategories> Categories;  // entries 1..count
    CategoryEntry AllCategories;                     // entry 0: key "" and "All" once a categories section was read
    IconMap Icons;                                   // kept beside the library file, in its icon store
    IconAddressMap IconAddresses;                    // there too
};

}  // namespace kiv
