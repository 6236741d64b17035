#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// A search as browsers define a custom search engine: an address with "%s" where the search
// words go, such as https://www.example.org/search?q=%s&lang=en. A button's form is made from
// it, and a form of that shape gives its address back.
struct SearchAddress {
    struct Field {
        std::string Name;   // decoded
        std::string Value;  // decoded; empty for the field of the search words
        bool operator==(const Field&) const = default;
    };
    std::string Action;         // the address without its query, as typed
    std::vector<Field> Fields;  // the query's parameters in their order
    size_t WordsField = 0;      // the parameter whose value was "%s"
    bool operator==(const SearchAddress&) const = default;
};

// Reads an address typed by the user. On failure gives nothing and a message for the user: an
// address that is not http(s), has no "%s", has it outside the query, or anywhere but as the
// whole value of one parameter.
std::optional<SearchAddress> ParseSearchAddress(std::string_view text, std::string& message);

// The address again, with the query's names and values encoded where they need it.
std::string SearchAddressText(const SearchAddress& address);

// The button's form: ACTION the address without its query, method GET, a text box named after
// the parameter of the search words and pre-filled with the default input ("%%"), the other
// parameters as hidden fields in their order, and a submit button.
std::string SearchFormHtml(const SearchAddress& address);

// The address of a form of that shape (the library's forms are too); nothing for any other
// form, which keeps its HTML as the user wrote it.
std::optional<SearchAddress> SearchAddressOfForm(std::string_view formHtml);

}  // namespace kiv
