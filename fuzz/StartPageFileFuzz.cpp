// Any bytes as another start page's file (YAML, JSON or a bookmark file): read with no folder
// to look for pictures in and no variables defined, then made into a new portal and added to a
// library. What comes out must hold only web and file addresses with titles, no address that
// still waits for a variable, and the portal must stay within its tables.

#include "fuzz/FuzzInput.h"
#include "library/StartPageFile.h"
#include "portal/AddressSafety.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kiv::BookmarkFile bookmarks;
    std::string detail;
    const kiv::EnvironmentLookup nothingDefined = [](const std::string&) { return std::optional<std::string>(); };
    using kiv::fuzz::Require;
    if (!kiv::ReadStartPageText(kiv::fuzz::InputText(data, size), {}, bookmarks, detail, nothingDefined)) {
        Require(!detail.empty() && bookmarks.Folders.empty(), "a refused file says why and gives nothing");
        return 0;
    }
    Require(bookmarks.LinkCount() > 0, "a file that is read has links");
    for (const kiv::BookmarkFolder& folder : bookmarks.Folders)
        for (const kiv::Bookmark& link : folder.Links)
            Require(kiv::IsWebOrFileAddress(link.Url) && !kiv::IsScriptOrDataAddress(link.Url) && !link.Title.empty(),
                    "every link has a title and a web or file address");
    kiv::fuzz::RequirePortalAndLibraryOf(bookmarks);
    return 0;
}
