/*
 * Implements two portal-editing commands: adding a label, link or search entry, and turning the
 * modern page on or off or setting the language. Each checks its arguments first and throws
 * UsageProblem before the portal is read. It then reads the portal into a PortalDocument, changes
 * it in memory and writes it back to the same path. Adding goes through MakeEntry, which fills the
 * right table and returns a layout code that AddEntry appends to the layout.
 */
#include "tools/kivtool/EditCommands.h"

#include "base/Notices.h"
#include "base/TextFile.h"
#include "portal/AddressSafety.h"
#include "portal/FileSafeText.h"
#include "portal/ModernSettings.h"
#include "portal/PortalFile.h"
#include "portal/SearchAddress.h"
#include "session/LayoutEntries.h"

namespace kiv {
namespace {

// The new entry's layout code, or -1 after the editor's message for a full table or a text
// it refuses.
int32_t MakeEntry(PortalDocument& doc, const std::string& kind, const std::vector<std::string>& texts,
                  Notices& notices) {
    // Only the first text is made single-line here. A link's address is made single-line
    // separately, while a search address goes to the parser as typed.
    const std::string first = SingleLine(texts[0]);
    if (kind == "label") {
        const int16_t index = doc.AddTextLine(first);
        if (index < 0) notices.ShowWarning(doc.ErrorDetail);
        // A negative index from AddTextLine means the editor refused the text. Otherwise LabelCode
        // turns the text-line index into a layout code.
        return index < 0 ? -1 : LabelCode(index);
    }
    if (kind == "link") {
        if (IsBlankText(first)) {
            notices.ShowWarning(BlankLinkDescriptionWarning);
            return -1;
        }
        // A script or data address only draws a warning; the link is still added.
        if (IsScriptOrDataAddress(texts[1])) notices.ShowWarning(ScriptAddressTyped);
        const int32_t code = MakeNewLink(doc, notices);
        // The returned code locates the new slot in Links, which then receives the description and
        // the single-line address.
        if (code != -1) doc.Links[IndexOfCode(code)] = {first, SingleLine(texts[1])};
        return code;
    }
    // Every kind other than label or link reaches here, and AddEntry has already narrowed that to
    // search.
    std::string message;
    const auto address = ParseSearchAddress(texts[1], message);
    if (!address) {
        notices.ShowWarning(message);
        return -1;
    }
    const int32_t code = MakeNewButton(doc, notices);
    // The button keeps the caption, an empty second field and the form HTML built from the parsed
    // search address.
    if (code != -1) doc.Buttons[IndexOfCode(code)] = {first, "", SearchFormHtml(*address)};
    return code;
}

}  // namespace

int AddEntry(const Invocation& call, Notices& notices) {
    const std::vector<std::string>& args = call.operands;
    const std::string& kind = args[1];
    // A label takes one text and a link or search takes two, so the portal, the kind and the texts
    // make 3 or 4 operands. For example, P.kiv link "News" URL gives four.
    const size_t texts = kind == "label" ? 1 : 2;
    if (kind != "label" && kind != "link" && kind != "search") throw UsageProblem{"unknown kind of entry: " + kind};
    if (args.size() != 2 + texts) throw UsageProblem{"wrong number of arguments for add " + kind};

    PortalDocument doc;
    if (!ReadPortalFile(doc, args[0], notices)) return Failed;
    // The count includes the entry about to be added, so a layout already at its limit fails here
    // before any table changes.
    if (const std::string tooMany = TooManyLayoutEntriesWarning(doc.Layout.Count() + 1); !tooMany.empty()) {
        notices.ShowWarning(tooMany);
        return Failed;
    }
    const int32_t code = MakeEntry(doc, kind, {args.begin() + 2, args.end()}, notices);
    // MakeEntry has already shown its message, and the file is left as it was read.
    if (code == -1) return Failed;
    doc.Layout.Append(code);
    return Status(WritePortalFile(doc, args[0], notices));
}

int SetOption(const Invocation& call, Notices& notices) {
    const std::vector<std::string>& args = call.operands;
    const std::string& option = args[1];
    const std::string& value = args[2];
    // All three checks run before the portal is read, so a bad setting or value never opens the
    // file.
    if (option == "modern" && value != "on" && value != "off") throw UsageProblem{"set modern takes on or off"};
    if (option == "language" && !IsLanguageTag(value))
        throw UsageProblem{"not a language tag such as en, de or pt-BR: " + value};
    if (option != "modern" && option != "language") throw UsageProblem{"unknown setting: " + option};

    PortalDocument doc;
    if (!ReadPortalFile(doc, args[0], notices)) return Failed;
    // Any other option was rejected above, so the else branch always sets the language.
    if (option == "modern") doc.ModernPage = value == "on";
    else doc.Language = value;
    return Status(WritePortalFile(doc, args[0], notices));
}

}  // namespace kiv
