/*
 * Turns the recent list into menu captions and takes the path back out of a caption.
 */
#include "session/RecentMenu.h"

namespace kiv {

std::array<std::string, 4> RecentCaptions(const MRUlist& recentFiles) {
    std::array<std::string, 4> captions;
    int count = 0;
    for (int k = recentFiles.Count(); k >= 1; --k) {
        const std::string page = recentFiles.Page(k);
        if (page.empty()) continue;
        ++count;
        // Entry k fills slot 4-k. With a,b only, b becomes "&1 b" in slot 2 and a becomes "&2 a"
        // in slot 3.
        captions[static_cast<size_t>(4 - k)] = "&" + std::to_string(count) + " " + page;
    }
    return captions;
}

std::string RecentEntryPath(const std::string& caption) {
    // Three characters or fewer give "".
    return caption.size() > 3 ? caption.substr(3) : std::string();
}

}  // namespace kiv
