/*
 * Checks that RecentCaptions fills the four captions from the last one up, newest first, with keys
 * "&1 " to "&4 ". RecentEntryPath removes only that leading key.
 */
#include <gtest/gtest.h>

#include "session/RecentMenu.h"

namespace kiv {
namespace {

using Captions = std::array<std::string, 4>;

TEST(RecentMenu, NewestFileComesFirstInTheLastEntries) {
    MRUlist recent;
    recent.Initialize();
    EXPECT_EQ(RecentCaptions(recent), (Captions{"", "", "", ""}));
    recent.Add("/p/a.kiv");
    EXPECT_EQ(RecentCaptions(recent), (Captions{"", "", "", "&1 /p/a.kiv"}));
    recent.Add("/p/b.kiv");
    recent.Add("/p/c.kiv");
    recent.Add("/p/d.kiv");
    EXPECT_EQ(RecentCaptions(recent), (Captions{"&1 /p/d.kiv", "&2 /p/c.kiv", "&3 /p/b.kiv", "&4 /p/a.kiv"}));
}

TEST(RecentMenu, EntryPathIsTheCaptionAfterItsKey) {
    // An ampersand inside the path stays, and a caption that is only a key gives an empty path.
    EXPECT_EQ(RecentEntryPath("&1 /p/Tom & Jerry.kiv"), "/p/Tom & Jerry.kiv");
    EXPECT_EQ(RecentEntryPath("&1 "), "");
    EXPECT_EQ(RecentEntryPath(""), "");
}

}  // namespace
}  // namespace kiv
