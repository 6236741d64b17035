/*
 * Converts between a search address with %s where the words go, its parsed SearchAddress (an
 * action plus ordered name/value fields, one of them the words field), and the HTML of a GET
 * search form. ParseSearchAddress checks typed text and decodes the query. SearchAddressText
 * encodes it again, and SearchFormHtml writes the form with "%%" as the value of the words input.
 * SearchAddressOfForm takes back only form HTML of exactly that shape, and only when its rebuilt
 * address parses to the same SearchAddress. That is what lets a button's form be edited as an
 * address without losing anything.
 */
#include "portal/SearchAddress.h"

#include <algorithm>

#include "base/AddressParts.h"
#include "base/Ascii.h"
#include "base/TextFile.h"
#include "portal/FormTags.h"
#include "portal/NewPortal.h"
#include "portal/PercentEncoding.h"

namespace kiv {
namespace {

constexpr std::string_view WordsMarker = "%s";
constexpr std::string_view Example = "https://www.example.org/search?q=%s";

// "http://" or "https://" in any case, followed by a host.
bool HasHttpScheme(std::string_view text) {
    const std::optional<AddressParts> parts = SplitAddress(text);
    return parts && (parts->scheme == "http" || parts->scheme == "https") && !parts->host.empty();
}

// Every "%" followed by two hexadecimal digits.
bool HasValidEscapes(std::string_view text) {
    // "%41" passes, while "%4" at the end or "%zz" fails; the i + 2 >= size test catches an escape
    // cut off by the end of the text.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '%' && (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2])))
            return false;
    return true;
}

// A query part as a form sends it: "+" is a blank, %XX a byte.
std::string DecodeQueryPart(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // HasValidEscapes has already checked the two hex digits, so "%41" becomes 'A' and i
            // skips past them.
            out += char(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The characters a query part cannot carry as they are; everything else stays readable.
std::string EncodeQueryPart(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A blank goes out as '+'. Control bytes and the characters that would split or decode the
        // query differently are escaped: "a&b" gives "a%26b". Bytes from 0x80 up stay as they are.
        if (c == ' ') {
            out += '+';
        } else if (byte < 0x20 || byte == 0x7F || std::string_view("%&=+#\"<>").find(c) != std::string_view::npos) {
            AppendPercentEncoded(out, c);
        } else {
            out += c;
        }
    }
    return out;
}

// Sets the message and gives the empty result, so each check is a one-line return.
std::optional<SearchAddress> Refuse(std::string& message, std::string text) {
    message = std::move(text);
    return std::nullopt;
}

bool IsInputOf(const HtmlTag& tag, std::initializer_list<std::string_view> allowed) {
    // Every attribute name must be in the allowed list; a tag with no attributes passes.
    return std::all_of(tag.Attributes.begin(), tag.Attributes.end(), [&](const auto& attribute) {
        return std::find(allowed.begin(), allowed.end(), attribute.first) != allowed.end();
    });
}

std::string LowerType(const HtmlTag& tag) {
    const std::string* type = tag.Attribute("type");
    // An input without a type counts as text.
    return ToLowerAscii(type ? *type : "text");
}

}  // namespace

std::optional<SearchAddress> ParseSearchAddress(std::string_view typed, std::string& message) {
    const std::string_view text = TrimBlanks(typed);
    if (!HasHttpScheme(text))
        return Refuse(message, "A search address begins with http:// or https:// and a site, for example " +
                                   std::string(Example) + ".");
    // Blanks inside are refused; those at either end were trimmed off already.
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; }))
        return Refuse(message, "A search address cannot hold blanks.  Write a blank in the query as + or %20.");
    if (text.find(WordsMarker) == std::string_view::npos)
        return Refuse(message,
                      "Put %s in the address where the search words go, for example " + std::string(Example) + ".");
    const size_t hash = text.find('#');
    const size_t question = text.find('?');
    const std::string_view beforeFragment = text.substr(0, hash);
    if (question == std::string_view::npos || question > hash || beforeFragment.find(WordsMarker) < question ||
        text.substr(std::min(hash, text.size())).find(WordsMarker) != std::string_view::npos)
        return Refuse(message, "The %s must stand in the query of the address, after the \"?\", as in " +
                                   std::string(Example) + ".");
    // Any fragment is refused here, after the more specific %s message above.
    if (hash != std::string_view::npos)
        return Refuse(message, "A search form cannot send the part of the address after \"#\".  Leave it out.");
    // Only the action is checked here. Query pairs are checked one by one, skipping the words
    // value, because "%s" itself would fail the check.
    if (!HasValidEscapes(text.substr(0, question)))
        return Refuse(message, "Every % in the address must be followed by two hexadecimal digits, except in %s.");

    SearchAddress address;
    address.Action = std::string(text.substr(0, question));
    bool haveWords = false;
    const std::string_view query = text.substr(question + 1);
    // Splits the query at each '&' and skips empty pairs from "&&" or a trailing '&'. The last
    // pair sets start to size + 1, which ends the loop. "q=%s&lang=en" gives q as the words field
    // and lang=en.
    for (size_t start = 0; start <= query.size();) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        // A pair without '=' is a name with an empty value.
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        const bool isWords = value == WordsMarker;
        // Refuses %s inside a name or inside a longer value such as "x%s", and refuses a second
        // words parameter. The marker sits in the query and every other place for it is refused,
        // so each accepted address has one words field.
        if (name.find(WordsMarker) != std::string_view::npos ||
            (!isWords && value.find(WordsMarker) != std::string_view::npos) || (isWords && haveWords))
            return Refuse(message,
                          "The %s must be the whole value of one parameter, as in " + std::string(Example) + ".");
        if (name.empty())
            return Refuse(message, "Every parameter of the query needs a name, as in " + std::string(Example) + ".");
        if (!HasValidEscapes(name) || (!isWords && !HasValidEscapes(value)))
            return Refuse(message, "Every % in the address must be followed by two hexadecimal digits, except in %s.");
        if (isWords) {
            haveWords = true;
            address.WordsField = address.Fields.size();
        }
        // Names and values are kept decoded; the words field keeps an empty value.
        address.Fields.push_back({DecodeQueryPart(name), isWords ? std::string() : DecodeQueryPart(value)});
    }
    return address;
}

std::string SearchAddressText(const SearchAddress& address) {
    std::string text = address.Action;
    for (size_t i = 0; i < address.Fields.size(); ++i) {
        const SearchAddress::Field& field = address.Fields[i];
        // Every field is written with '=', so a bare "flag" in the query comes back as "flag=".
        text += i == 0 ? '?' : '&';
        text += EncodeQueryPart(field.Name) + "=";
        text += i == address.WordsField ? std::string(WordsMarker) : EncodeQueryPart(field.Value);
    }
    return text;
}

std::string SearchFormHtml(const SearchAddress& address) {
    std::string inputs;
    for (size_t i = 0; i < address.Fields.size(); ++i) {
        const std::string name = AttributeText(address.Fields[i].Name);
        // "%%" is the value SearchAddressOfForm requires of the words input when it reads the form
        // back.
        if (i == address.WordsField) inputs += "<input type=\"text\" name=\"" + name + "\" value=\"%%\" size=\"20\">";
        else
            inputs += "<input type=\"hidden\" name=\"" + name + "\" value=\"" + AttributeText(address.Fields[i].Value) +
                      "\">";
    }
    return "<form action=\"" + AttributeText(address.Action) + "\" method=\"get\">\r\n" + inputs +
           "\r\n<input type=\"submit\" value=\"Search\">\r\n</form>";
}

std::optional<SearchAddress> SearchAddressOfForm(std::string_view formHtml) {
    const auto tags = ScanTags(formHtml);
    // A form needs at least three tags: the form tag, an input and the closing tag.
    if (!tags || tags->size() < 3 || tags->front().Name != "form" || tags->back().Name != "/form") return std::nullopt;
    // Nothing but white space between the tags: any text would be lost when the form is made again.
    const auto isWhiteSpace = [](std::string_view text) {
        return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    };
    size_t previousEnd = 0;
    for (const HtmlTag& tag : *tags) {
        // Only blanks, tabs, CR and LF may stand between tags: a "Search:" text before the input
        // makes the form not count.
        if (!isWhiteSpace(formHtml.substr(previousEnd, tag.Begin - previousEnd))) return std::nullopt;
        previousEnd = tag.End;
    }
    if (!isWhiteSpace(formHtml.substr(previousEnd))) return std::nullopt;

    const HtmlTag& form = tags->front();
    const std::string* action = form.Attribute("action");
    const std::string* method = form.Attribute("method");
    // The form tag may carry only action and method. Action is required; method may be left out,
    // or must be GET in any case.
    if (!IsInputOf(form, {"action", "method"}) || !action || (method && ToUpperAscii(*method) != "GET"))
        return std::nullopt;

    SearchAddress address;
    address.Action = *action;
    bool haveWords = false;
    for (auto tag = tags->begin() + 1; tag != tags->end() - 1; ++tag) {
        if (tag->Name != "input") return std::nullopt;
        const std::string type = LowerType(*tag);
        const std::string* name = tag->Attribute("name");
        const std::string* value = tag->Attribute("value");
        // A submit input may carry no name and is not stored, because SearchFormHtml always writes
        // its own Search button.
        if (type == "submit") {
            if (name || !IsInputOf(*tag, {"type", "value"})) return std::nullopt;
        } else if (type == "hidden") {
            if (!name || name->empty() || !IsInputOf(*tag, {"type", "name", "value"})) return std::nullopt;
            address.Fields.push_back({*name, value ? *value : std::string()});
        } else if ((type == "text" || type == "search") && !haveWords) {
            if (!name || name->empty() || !value || *value != "%%" ||
                !IsInputOf(*tag, {"type", "name", "value", "size"}))
                return std::nullopt;
            haveWords = true;
            address.WordsField = address.Fields.size();
            address.Fields.push_back({*name, {}});
        } else {
            return std::nullopt;
        }
    }
    // Only what reads back as the same form counts: an action with its own query or escapes
    // the address cannot carry does not.
    std::string message;
    if (!haveWords || ParseSearchAddress(SearchAddressText(address), message) != address) return std::nullopt;
    return address;
}

}  // namespace kiv
