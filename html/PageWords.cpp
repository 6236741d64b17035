#include "html/PageWords.h"

#include <array>

#include "base/Ascii.h"

namespace kiv {
namespace {

constexpr std::array<PageWords, 10> Table{{
    {"en", "Search"},
    {"de", "Suche"},
    {"fr", "Rechercher"},
    {"es", "Buscar"},
    {"it", "Cerca"},
    {"pt", "Pesquisar"},
    {"nl", "Zoeken"},
    {"zh", "搜索"},
    {"ja", "検索"},
    {"ru", "Поиск"},
}};

}  // namespace

const PageWords& WordsFor(std::string_view languageTag) {
    const std::string primary = ToLowerAscii(std::string(languageTag.substr(0, languageTag.find('-'))));
    for (const PageWords& words : Table)
        if (primary == words.Language) return words;
    return Table[0];
}

}  // namespace kiv
