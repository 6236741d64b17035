/*
 * Looks up the words the modern page writes itself by language tag, in a fixed table whose first
 * row, English, also serves any language the table lacks.
 */
#include "html/PageWords.h"

#include <array>

#include "base/Ascii.h"

namespace kiv {
namespace {

constexpr std::array<PageWords, 10> Table{{
    {"en", "Search", "link may be dead"},
    {"de", "Suche", "Link vielleicht nicht mehr erreichbar"},
    {"fr", "Rechercher", "lien peut-être mort"},
    {"es", "Buscar", "puede que el enlace ya no funcione"},
    {"it", "Cerca", "il link potrebbe non funzionare più"},
    {"pt", "Pesquisar", "o link pode já não funcionar"},
    {"nl", "Zoeken", "link werkt mogelijk niet meer"},
    {"zh", "搜索", "链接可能已失效"},
    {"ja", "検索", "リンク切れの可能性があります"},
    {"ru", "Поиск", "ссылка, возможно, не работает"},
}};

}  // namespace

const PageWords& WordsFor(std::string_view languageTag) {
    // Keeps the text before the first hyphen, lowered, so "zh-Hans-CN" gives "zh". With no hyphen,
    // find returns npos and the whole tag is kept.
    const std::string primary = ToLowerAscii(std::string(languageTag.substr(0, languageTag.find('-'))));
    for (const PageWords& words : Table)
        if (primary == words.Language) return words;
    return Table[0];
}

}  // namespace kiv
