/*
 * Checks the monogram a link gets: letters taken from the words a reader sees in its description,
 * and a hue that links to one site share, which LinkIcon writes as a hidden span.
 */
#include <gtest/gtest.h>

#include "html/LinkIcon.h"

namespace kiv {
namespace {

TEST(LinkIcon, MonogramTakesTheInitialsOfWhatTheReaderSees) {
    const std::pair<const char*, const char*> cases[] = {
        {"Google News", "GN"},     {"yahoo", "Y"},       {"<b>BBC</b> world service", "BW"},
        {"Tom &amp; Jerry", "TJ"}, {"百度 搜索", "百"},  {"Ärzte Zeitung", "Ä"},
        {"  -- 3sat --", "3"},     {"<img src=x>", "A"},
    };
    // The address is the same in every case, so only the description decides the letters; markup,
    // entities and leading dashes are skipped, and text with no visible words gives A.
    for (const auto& [description, letters] : cases)
        EXPECT_EQ(MonogramOf({description, "https://a.example/"}).Letters, letters) << description;
}

TEST(LinkIcon, LinksToOneSiteShareTheirColours) {
    const Monogram news = MonogramOf({"News", "https://www.bbc.example/news"});
    EXPECT_EQ(MonogramOf({"Sport", "http://bbc.example/sport"}).Hue, news.Hue);
    EXPECT_EQ(news.Hue % 10, 0);
    EXPECT_LT(news.Hue, 360);
    EXPECT_EQ(LinkIcon({"News", "https://bbc.example/"}),
              "<span class=\"picon " + HueClass(news.Hue) + "\" aria-hidden=\"true\">N</span>");
}

}  // namespace
}  // namespace kiv
