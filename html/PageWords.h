#pragma once

#include <string_view>

namespace kiv {

// The words the modern page adds of its own, in the page's language.
struct PageWords {
    const char* Language;   // primary language subtag
    const char* Search;     // names a search field whose button has no caption
    const char* MaybeDead;  // follows a link struck through as dead, for those who cannot see it
};

// The words for a language tag ("de-CH", "zh-Hans-CN"), matched on its primary subtag in any
// letter case; English for a language the table does not hold.
const PageWords& WordsFor(std::string_view languageTag);

}  // namespace kiv
