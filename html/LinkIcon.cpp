#include "html/LinkIcon.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Ascii.h"
#include "portal/SearchAddress.h"

namespace kiv {
namespace {

constexpr int HueStep = 10;

bool IsAsciiAlphanumeric(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The first letter of a word: an ASCII letter or digit in upper case, or a whole character
// beyond ASCII (a letter of any script); nothing for a word of punctuation.
std::string FirstLetter(const std::string& word) {
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (IsAsciiAlphanumeric(c)) return ToUpperAscii(std::string(1, word[i]));
        if (c >= 0xC0) {
            size_t end = i + 1;
            while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) ++end;
            return word.substr(i, end - i);
        }
    }
    return {};
}

// The words a reader sees: a description may hold markup and character references, which are
// passed over.
std::vector<std::string> VisibleWords(const std::string& html) {
    std::vector<std::string> words;
    std::string word;
    bool inTag = false, inReference = false;
    const auto endWord = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (const char c : html) {
        if (inTag) inTag = c != '>';
        else if (inReference) inReference = c != ';' && c != ' ';
        else if (c == '<') inTag = true, endWord();
        else if (c == '&') inReference = true;
        else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') endWord();
        else word += c;
    }
    endWord();
    return words;
}

uint32_t Fnv1a(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

}  // namespace

Monogram MonogramOf(const Link& link) {
    Monogram monogram;
    for (const std::string& word : VisibleWords(link.Description)) {
        monogram.Letters += FirstLetter(word);
        if (monogram.Letters.size() >= 2) break;
    }
    // A letter beyond ASCII stands alone: two of them (say two Chinese characters) are too wide
    // for the chip.
    if (monogram.Letters.size() > 2) monogram.Letters = FirstLetter(monogram.Letters);
    if (monogram.Letters.empty()) monogram.Letters = FirstLetter(SiteOf(link.Url));
    if (monogram.Letters.empty()) monogram.Letters = "#";
    monogram.Hue = static_cast<int>(Fnv1a(SiteOf(link.Url)) % (360 / HueStep)) * HueStep;
    return monogram;
}

Link IconLinkOf(const Button& button) {
    const std::optional<SearchAddress> search = SearchAddressOfForm(button.FormHtml);
    return {button.Description, search ? search->Action : std::string()};
}

int OtherItemsOfSite(const PortalDocument& doc, const std::string& site, int32_t except) {
    int count = 0;
    for (int n = 1; n <= doc.Links.Count(); ++n)
        if (LinkCode(n) != except && !IsDeleted(doc.Links[n]) && SiteOf(doc.Links[n].Url) == site) ++count;
    for (int n = 1; n <= doc.Buttons.Count(); ++n)
        if (ButtonCode(n) != except && !IsDeleted(doc.Buttons[n]) && SiteOf(IconLinkOf(doc.Buttons[n]).Url) == site)
            ++count;
    return count;
}

std::string HueClass(int hue) { return "c" + std::to_string(hue); }

IconSites IconSitesOnPage(const PortalDocument& doc) {
    IconSites sites;
    size_t bytes = 0;
    for (const int32_t code : doc.Layout) {
        if (KindOfCode(code) != CodeKind::Link) continue;
        const Link* link = doc.Links.Find(IndexOfCode(code));
        if (link == nullptr) continue;
        const std::string site = SiteOf(link->Url);
        const auto icon = doc.Icons.find(site);
        if (icon == doc.Icons.end() || sites.contains(site)) continue;
        // Its rule in the style sheet: the picture in base64 and the words around it.
        const size_t rule = (icon->second.size() + 2) / 3 * 4 + 64;
        if (bytes + rule > MaxIconBytesOnPage) continue;  // this site shows its monogram
        bytes += rule;
        sites.emplace(site, static_cast<int>(sites.size()));
    }
    return sites;
}

std::string IconClass(int number) { return "i" + std::to_string(number); }

std::string LinkIcon(const Link& link, const IconSites& iconSites) {
    const auto icon = iconSites.find(SiteOf(link.Url));
    if (icon != iconSites.end())
        return "<span class=\"picon " + IconClass(icon->second) + "\" aria-hidden=\"true\"></span>";
    const Monogram monogram = MonogramOf(link);
    return "<span class=\"picon " + HueClass(monogram.Hue) + "\" aria-hidden=\"true\">" + monogram.Letters + "</span>";
}

}  // namespace kiv
