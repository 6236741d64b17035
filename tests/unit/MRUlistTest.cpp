/*
 * Tests the list of recently opened portal files, which keeps four paths from oldest to newest.
 * Adding a fifth path drops the oldest, and adding a path already listed moves it to the newest
 * end. Back removes the newest entry and returns the one before it. The helpers build a list with
 * Initialize and then Add in order, and read the four slots through their page numbers.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "session/MRUlist.h"

namespace kiv {
namespace {

MRUlist ListOf(std::initializer_list<const char*> paths) {
    MRUlist list;
    // Initialize also empties a list that is already filled, as the last check of the empty-path
    // test relies on.
    list.Initialize();
    for (const char* path : paths) list.Add(path);
    return list;
}

std::vector<std::string> Entries(const MRUlist& list) {
    // Pages are numbered 1 to 4 from the oldest, and an empty slot reads as an empty string.
    return {list.Page(1), list.Page(2), list.Page(3), list.Page(4)};
}

TEST(MRUlist, FifthFileDropsTheOldest) {
    const MRUlist list = ListOf({"/p/a.kiv", "/p/b.kiv", "/p/c.kiv", "/p/d.kiv", "/p/e.kiv"});
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/p/b.kiv", "/p/c.kiv", "/p/d.kiv", "/p/e.kiv"}));
    EXPECT_EQ(list.List(), "1. /p/b.kiv\r\n2. /p/c.kiv\r\n3. /p/d.kiv\r\n4. /p/e.kiv\r\n");
    EXPECT_EQ(list.FindLast(), 4);
}

TEST(MRUlist, ListedFileMovesToNewestAndOtherLetterCaseIsAnotherFile) {
    MRUlist list = ListOf({"/p/a.kiv", "/p/b.kiv", "/p/c.kiv"});
    list.Add("/p/a.kiv");
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/p/b.kiv", "/p/c.kiv", "/p/a.kiv", ""}));
    // Paths compare case sensitively, so /p/C.kiv is a fourth entry and does not move /p/c.kiv.
    list.Add("/p/C.kiv");
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/p/b.kiv", "/p/c.kiv", "/p/a.kiv", "/p/C.kiv"}));
}

TEST(MRUlist, EmptyPathsAndIndexesOutsideTheListGiveNothing) {
    MRUlist list = ListOf({"/p/a.kiv", ""});
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/p/a.kiv", "", "", ""}));
    EXPECT_EQ(list.Page(0), "");
    EXPECT_EQ(list.Page(5), "");
    EXPECT_EQ(list.Page(-32768), "");
    // Count gives the list's capacity of four, not the one path stored.
    EXPECT_EQ(list.Count(), 4);
    list.Initialize();
    EXPECT_EQ(list.FindLast(), 0);
    EXPECT_EQ(list.List(), "");
}

TEST(MRUlist, DeleteComparesExactly) {
    MRUlist list = ListOf({"/p/a.kiv", "/p/b.kiv", "/p/c.kiv"});
    list.Delete("/P/B.KIV");
    EXPECT_EQ(list.FindLast(), 3);
    list.Delete("/p/b.kiv");
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/p/a.kiv", "/p/c.kiv", "", ""}));
    list.Delete("/p/none.kiv");
    EXPECT_EQ(list.FindLast(), 2);
}

TEST(MRUlist, BackDropsTheNewestAndGivesTheOneBefore) {
    MRUlist list = ListOf({"/p/a.kiv", "/p/b.kiv", "/p/c.kiv"});
    EXPECT_EQ(list.Back(), "/p/b.kiv");
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/p/a.kiv", "/p/b.kiv", "", ""}));

    MRUlist single = ListOf({"/p/a.kiv"});
    // With a single entry, Back returns nothing and keeps that entry, rather than throwing.
    EXPECT_EQ(single.Back(), "");
    EXPECT_EQ(single.Page(1), "/p/a.kiv");

    MRUlist empty = ListOf({});
    // Only a list holding no entry throws, and the error carries a fixed number besides its
    // message.
    try {
        empty.Back();
        FAIL() << "Back on an empty list must fail";
    } catch (const MruEmptyError& error) {
        EXPECT_EQ(MruEmptyError::Number, static_cast<int32_t>(0x800403E8u));
        EXPECT_STREQ(error.what(), "MRU list was empty");
    }
}

}  // namespace
}  // namespace kiv
