#include "html/ModernPage.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "base/Notices.h"
#include "html/LayoutWalk.h"
#include "html/LinkIcon.h"
#include "html/ModernStyle.h"
#include "html/PageWords.h"
#include "html/PageWriter.h"
#include "portal/AddressSafety.h"
#include "portal/FormTags.h"
#include "portal/NewPortal.h"
#include "portal/WebAddresses.h"

namespace kiv {
namespace {

// The monogram hues of the links on the page that show no stored icon, so the style sheet
// colours each one once.
std::set<int> HuesOnPage(const PortalDocument& doc, const IconSites& iconSites) {
    std::set<int> hues;
    for (const int32_t code : doc.Layout)
        if (KindOfCode(code) == CodeKind::Link)
            if (const Link* link = doc.Links.Find(IndexOfCode(code)); link && iconSites.count(SiteOf(link->Url)) == 0)
                hues.insert(MonogramOf(*link).Hue);
    return hues;
}

void WriteHead(TextWriter& out, const PortalDocument& doc, const IconSites& iconSites, const IconSheet& sheet,
               bool marksDead) {
    out.Line("<!DOCTYPE html>");
    out.Line("<html lang=\"", AttributeText(doc.Language), "\">");
    out.Line("<head>");
    out.Line("<meta charset=\"utf-8\">");
    out.Line("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    // Lets the browser draw its own parts (form fields, scroll bars) dark as well.
    out.Line("<meta name=\"color-scheme\" content=\"light dark\">");
    out.Line("<title>", doc.Title, "</title>");
    WriteModernStyle(out, doc, HuesOnPage(doc, iconSites), iconSites, sheet, marksDead);
    out.Line("</head>");
}

// The layout's entries as cards in column blocks. A label begins a card headed by it; entries
// before a column's first label stand in a card without a heading. Links in a row form a list;
// a space between entries of one card becomes a divider (a card's edge already parts it from
// the next). Each search is numbered, so its caption can name it.
class ModernLayout : public LayoutVisitor {
public:
    ModernLayout(TextWriter& out, const PageWords& words, const IconSites& iconSites, const DeadLinks& dead)
        : out_(out), words_(words), iconSites_(iconSites), dead_(dead) {}

    void OnButton(const Button& button) override {
        if (!out_.Room(ButtonFormSize(button.FormHtml, button.DefaultInput))) return;
        EnterCard();
        EndList();
        const std::string id = "search" + std::to_string(++buttons_);
        const std::string name = TrimBlanks(button.Description).empty()
                                     ? " aria-label=\"" + std::string(words_.Search) + "\""
                                     : " aria-labelledby=\"" + id + "\"";
        out_.Line("<div class=\"pbutton\">");
        out_.Line("<div class=\"pcaption\" id=\"", id, "\">", button.Description, "</div>");
        out_.Line(LabelledForm(SearchWordIn(ButtonFormText(button.FormHtml, button.DefaultInput), words_), name));
        out_.Line("</div>");
    }
    void OnLink(const Link& link) override {
        EnterCard();
        if (!inList_) out_.Line("<ul class=\"plinks\">");
        inList_ = true;
        const std::string text =
            dead_.contains(link.Url) ? DeadLinkText(link.Description, words_.MaybeDead) : link.Description;
        out_.Line("<li><a class=\"plink\" href=\"", AddressInAttribute(link.Url), "\">", LinkIcon(link, iconSites_),
                  text, "</a></li>");
    }
    void OnLabel(const std::string& text) override {
        EndCard();
        out_.Line("<section class=\"pcard\">");
        // A blank label still parts the cards, but an empty heading would mislead.
        if (!TrimBlanks(text).empty()) out_.Line("<h2 class=\"ptext\">", text, "</h2>");
        inCard_ = true;
    }
    void OnNewColumn() override {
        EndCard();
        out_.Line("</div>");
        out_.Line("<div class=\"pcolumn\">");
    }
    void OnSpace() override { spaceWaiting_ = inCard_; }

    void EndCard() {
        EndList();
        if (inCard_) out_.Line("</section>");
        inCard_ = spaceWaiting_ = false;
    }

private:
    void EnterCard() {
        if (!inCard_) out_.Line("<section class=\"pcard\">");
        inCard_ = true;
        if (!spaceWaiting_) return;
        EndList();
        out_.Line("<hr class=\"pspace\">");
        spaceWaiting_ = false;
    }
    void EndList() {
        if (inList_) out_.Line("</ul>");
        inList_ = false;
    }

    TextWriter& out_;
    const PageWords& words_;
    const IconSites& iconSites_;
    const DeadLinks& dead_;
    int buttons_ = 0;
    bool inCard_ = false;
    bool inList_ = false;
    bool spaceWaiting_ = false;
};

void WriteFooter(TextWriter& out, const PortalDocument& doc) {
    out.Line("<footer class=\"pfooter\">");
    out.Line(doc.FooterText);
    out.Line("<a href=\"", AddressInAttribute(doc.FooterLinkUrl), "\">", doc.FooterLinkText, "</a>",
             "<a class=\"noline\" href=\"", web::ProductSite, "\" aria-label=\"Lumora Portal Generator\">.</a>");
    out.Line("</footer>");
}

bool TakesTypedInput(const HtmlTag& tag) {
    if (tag.Name == "select" || tag.Name == "textarea") return true;
    if (tag.Name != "input") return false;
    const std::string* type = tag.Attribute("type");
    static constexpr std::string_view buttons[] = {"HIDDEN", "SUBMIT", "BUTTON", "IMAGE", "RESET"};
    return !type || std::find(std::begin(buttons), std::end(buttons), ToUpperAscii(*type)) == std::end(buttons);
}

bool IsNamedAlready(const HtmlTag& tag) {
    return tag.Attribute("aria-label") || tag.Attribute("aria-labelledby") || tag.Attribute("id") ||
           tag.Attribute("title");
}

}  // namespace

std::string SearchWordIn(const std::string& formHtml, const PageWords& words) {
    const std::string_view generic = WordsFor("en").Search;
    if (words.Search == generic) return formHtml;
    const auto tags = ScanTags(formHtml);
    if (!tags) return formHtml;
    std::string form = formHtml;
    for (auto tag = tags->rbegin(); tag != tags->rend(); ++tag) {
        const std::string* type = tag->Attribute("type");
        const std::string* value = tag->Attribute("value");
        if (tag->Name != "input" || !type || ToLowerAscii(*type) != "submit" || !value ||
            ToLowerAscii(std::string(TrimBlanks(*value))) != ToLowerAscii(std::string(generic)))
            continue;
        // The value as written in the tag: the first "Search" after "value", in any letter case.
        const std::string raw = ToLowerAscii(form.substr(tag->Begin, tag->End - tag->Begin));
        const size_t valueAt = raw.find("value");
        const size_t wordAt = raw.find(ToLowerAscii(std::string(generic)), valueAt);
        if (valueAt == std::string::npos || wordAt == std::string::npos) continue;
        form.replace(tag->Begin + wordAt, generic.size(), AttributeText(words.Search));
    }
    return form;
}

std::string LabelledForm(const std::string& formHtml, const std::string& nameAttribute) {
    const auto tags = ScanTags(formHtml);
    if (!tags) return formHtml;
    std::string form = formHtml;
    // From the last tag back, so the places of the earlier ones stay where they were.
    for (auto tag = tags->rbegin(); tag != tags->rend(); ++tag) {
        if (!TakesTypedInput(*tag) || IsNamedAlready(*tag)) continue;
        size_t close = tag->End - 1;  // the ">"
        if (close > tag->Begin && form[close - 1] == '/') --close;
        form.insert(close, nameAttribute);
    }
    return form;
}

TextWriter ModernPage(const PortalDocument& doc, Notices& notices, const DeadLinks& dead, IconSheetMemo* sheets) {
    TextWriter out(MaxPageBytes);
    const IconSites iconSites = IconSitesOnPage(doc);
    IconSheet made;
    const IconSheet& sheet =
        sheets ? sheets->SheetOf(doc.Icons, iconSites) : (made = MakeIconSheet(doc.Icons, iconSites));
    WriteHead(out, doc, iconSites, sheet, AnyDeadLinkOnPage(doc, dead));
    out.Line("<body>");
    out.Line("<header class=\"ptop\">");
    out.Line("<h1 class=\"ptitle\">", doc.Title, "</h1>");
    out.Line("</header>");
    out.Line("<main class=\"pgrid\">");
    out.Line("<div class=\"pcolumn\">");
    ModernLayout layout(out, WordsFor(doc.Language), iconSites, dead);
    WalkLayout(doc, layout, notices);
    layout.EndCard();
    out.Line("</div>");
    out.Line("</main>");
    WriteFooter(out, doc);
    out.Line("</body>");
    out.Line("</html>");
    return out;
}

}  // namespace kiv
