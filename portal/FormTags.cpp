/*
 * Finds the tags of an HTML fragment and escapes text for one. ScanTags walks the fragment from
 * one '<' to the next, skips comments, takes each tag name and hands the rest to ReadAttributes,
 * which reads name and value pairs up to the '>' and decodes each value with DecodeReferences. A
 * tag or comment that never closes makes the whole scan give nothing, so a caller sees either
 * every tag or none. EscapeHtml and AttributeText share one escaper and differ only in whether '%'
 * becomes a reference.
 */
#include "portal/FormTags.h"

#include <cstdlib>

#include "base/Ascii.h"
#include "base/TextEncoding.h"

namespace kiv {
namespace {

// The named references a form's attributes use, and numeric ones; any other "&" stays.
std::string DecodeReferences(std::string_view text) {
    // Each name carries its ';', so a match covers the whole reference and i can jump straight to
    // that semicolon.
    static constexpr std::pair<std::string_view, char> named[] = {
        {"amp;", '&'}, {"quot;", '"'}, {"lt;", '<'}, {"gt;", '>'}, {"apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::string_view rest = text.substr(i + 1);
        bool decoded = false;
        for (const auto& [name, c] : named) {
            if (rest.substr(0, name.size()) == name) {
                out += c;
                i += name.size();
                decoded = true;
                break;
            }
        }
        const size_t semicolon = rest.find(';');
        // Numeric references are '#', an optional 'x' or 'X', digits and a ';' at most nine places
        // into rest. For example "&#x41;" gives rest "#x41;", semicolon 4, digits "41" and code
        // point 65, written as "A".
        if (!decoded && rest.size() > 1 && rest[0] == '#' && semicolon != std::string_view::npos && semicolon <= 9) {
            const bool hex = rest[1] == 'x' || rest[1] == 'X';
            const std::string digits(rest.substr(hex ? 2 : 1, semicolon - (hex ? 2 : 1)));
            char* end = nullptr;
            const unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
            // The digits must be used up entirely, nonzero and at most 0x10FFFF; otherwise the '&'
            // is kept as text and what follows is copied as it stands.
            if (!digits.empty() && *end == '\0' && cp > 0 && cp <= 0x10FFFF) {
                AppendUtf8(out, char32_t(cp));
                // i now points at the ';', and the loop's ++i steps past it.
                i += semicolon + 1;
                decoded = true;
            }
        }
        if (!decoded) out += '&';
    }
    return out;
}

std::string Escaped(std::string_view text, bool percentToo) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // With percentToo false, '%' falls through and is copied unchanged.
        case '%':
            if (percentToo) {
                out += "&#37;";
                break;
            }
            [[fallthrough]];
        default: out += c;
        }
    }
    return out;
}

// Reads the attributes of a tag from `pos` up to its ">"; false when the tag never closes.
bool ReadAttributes(std::string_view html, size_t& pos, HtmlTag& tag) {
    while (pos < html.size()) {
        while (pos < html.size() && (IsHtmlSpace(html[pos]) || html[pos] == '/')) ++pos;
        if (pos >= html.size()) return false;
        if (html[pos] == '>') {
            ++pos;
            return true;
        }
        const size_t nameStart = pos;
        while (pos < html.size() && !IsHtmlSpace(html[pos]) && html[pos] != '=' && html[pos] != '>' && html[pos] != '/')
            ++pos;
        // A name with no '=' after it gets an empty value; an '=' where a name should start gives
        // an empty name.
        std::string name = ToLowerAscii(std::string(html.substr(nameStart, pos - nameStart)));
        while (pos < html.size() && IsHtmlSpace(html[pos])) ++pos;
        std::string value;
        if (pos < html.size() && html[pos] == '=') {
            ++pos;
            while (pos < html.size() && IsHtmlSpace(html[pos])) ++pos;
            if (pos < html.size() && (html[pos] == '"' || html[pos] == '\'')) {
                // A quoted value runs to the same quote character, so a '>' inside it does not end
                // the tag; an unmatched quote fails the whole tag.
                const size_t close = html.find(html[pos], pos + 1);
                if (close == std::string_view::npos) return false;
                value = DecodeReferences(html.substr(pos + 1, close - pos - 1));
                pos = close + 1;
            } else {
                const size_t valueStart = pos;
                while (pos < html.size() && !IsHtmlSpace(html[pos]) && html[pos] != '>') ++pos;
                value = DecodeReferences(html.substr(valueStart, pos - valueStart));
            }
        }
        // Repeated names are all kept in order, and Attribute returns the first of them.
        tag.Attributes.emplace_back(std::move(name), std::move(value));
    }
    return false;
}

}  // namespace

// Exact comparison against the stored lower-case names, so the caller must ask in lower case.
const std::string* HtmlTag::Attribute(std::string_view name) const {
    for (const auto& [key, value] : Attributes)
        if (key == name) return &value;
    return nullptr;
}

std::optional<std::vector<HtmlTag>> ScanTags(std::string_view html) {
    std::vector<HtmlTag> tags;
    size_t pos = 0;
    while ((pos = html.find('<', pos)) != std::string_view::npos) {
        // A comment is skipped whole, so tags inside it are not reported; one without "-->" fails
        // the scan.
        if (html.substr(pos, 4) == "<!--") {
            const size_t close = html.find("-->", pos + 4);
            if (close == std::string_view::npos) return std::nullopt;
            pos = close + 3;
            continue;
        }
        HtmlTag tag;
        tag.Begin = pos++;
        const size_t nameStart = pos;
        // The '/' of an end tag stays in the name, so "</FORM>" gives "/form".
        if (pos < html.size() && html[pos] == '/') ++pos;
        while (pos < html.size() && !IsHtmlSpace(html[pos]) && html[pos] != '>' && html[pos] != '/') ++pos;
        tag.Name = ToLowerAscii(std::string(html.substr(nameStart, pos - nameStart)));
        // ReadAttributes leaves pos one past the '>', which becomes End and is where the search
        // for the next '<' starts.
        if (!ReadAttributes(html, pos, tag)) return std::nullopt;
        tag.End = pos;
        tags.push_back(std::move(tag));
    }
    return tags;
}

std::string EscapeHtml(std::string_view text) { return Escaped(text, false); }
std::string AttributeText(std::string_view text) { return Escaped(text, true); }

}  // namespace kiv
