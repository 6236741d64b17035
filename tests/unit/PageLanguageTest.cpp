/*
 * Checks that WordsFor picks the page's words by a language tag's primary subtag, in any letter
 * case, and falls back to English for an unsupported, empty or three-letter tag.
 */
#include <gtest/gtest.h>

#include "html/PageWords.h"

namespace kiv {
namespace {

TEST(PageLanguage, WordsFollowThePrimarySubtag) {
    const struct {
        const char* tag;
        const char* search;
    } cases[] = {
        {"en", "Search"},       {"de-CH", "Suche"},      {"FR-ca", "Rechercher"}, {"es-419", "Buscar"}, {"it", "Cerca"},
        {"pt-BR", "Pesquisar"}, {"nl-BE", "Zoeken"},     {"zh-Hans-CN", "搜索"},  {"ja-JP", "検索"},    {"ru", "Поиск"},
        {"fi", "Search"},       {"x-klingon", "Search"}, {"", "Search"},          {"deu", "Search"},
    };
    // The tag is streamed into a failure, so a failing case names the tag it came from.
    for (const auto& c : cases) EXPECT_STREQ(WordsFor(c.tag).Search, c.search) << c.tag;
}

}  // namespace
}  // namespace kiv
