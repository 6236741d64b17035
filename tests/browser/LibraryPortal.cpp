// Writes the modern page of a portal that holds the whole shipped library, for the browser
// check: each category as a label over its search buttons and links, the categories spread over
// four columns, with no dark scheme of its own (dark mode derives one). "styled" gives the
// columns equal widths, the links the hover colour and "Blue" for dark mode.
//
// usage: library-portal LIBRARY.zel PAGE.htm [styled]

#include <filesystem>
#include <iostream>
#include <string>

#include "html/PageWriter.h"
#include "library/LibraryFile.h"
#include "portal/ColorSchemes.h"
#include "portal/NewPortal.h"
#include "session/LayoutEntries.h"
#include "support/RecordingNotices.h"

namespace kiv {
namespace {

constexpr int Columns = 4;
void AddCategory(PortalDocument& doc, const LibraryTables& library, const CategoryEntry& category, Notices& notices) {
    doc.Layout.Append(500 + doc.AddTextLine(category.DisplayName));
    for (int n = 1; n <= library.LibraryButtons.Count(); ++n)
        if (library.LibraryButtons[n].Category == category.Category)
            doc.Layout.Append(CopyLibraryButton(doc, library, LibraryButtonBase + n, notices));
    for (int n = 1; n <= library.LibraryLinks.Count(); ++n)
        if (library.LibraryLinks[n].Category == category.Category)
            doc.Layout.Append(CopyLibraryLink(doc, library, LibraryLinkBase + n, notices));
    doc.Layout.Append(SpaceCode);
}

int Run(const std::string& libraryPath, const std::string& pagePath, bool styled) {
    testing::RecordingNotices notices;
    LibraryTables library;
    std::string errorDetail;
    if (!LoadLibraryFile(library, libraryPath, true, errorDetail, notices)) {
        std::cerr << libraryPath << ": " << notices.messages.back().text << '\n';
        return 1;
    }
    PortalDocument doc;
    ResetToDefaults(doc);
    doc.ModernPage = true;
    if (styled) {
        doc.DarkColors = SchemeColors(ColorSchemes()[6 - 1]);
        doc.EqualColumns = true;
        doc.LinkStyle = 2;
    }
    const int categories = library.Categories.Count();
    const int perColumn = (categories + Columns - 1) / Columns;
    for (int k = 1; k <= categories; ++k) {
        if (k > 1 && (k - 1) % perColumn == 0) doc.Layout.Append(NewColumnCode);
        AddCategory(doc, library, library.Categories[k], notices);
    }
    std::filesystem::create_directories(std::filesystem::path(pagePath).parent_path());
    if (!WriteHTML(doc, pagePath, notices) || !notices.messages.empty()) {
        for (const auto& message : notices.messages) std::cerr << message.text << '\n';
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace kiv

int main(int argc, char** argv) {
    const bool styled = argc == 4 && std::string(argv[3]) == "styled";
    if (argc != 3 && !styled) {
        std::cerr << "usage: library-portal LIBRARY.zel PAGE.htm [styled]\n";
        return 2;
    }
    return kiv::Run(argv[1], argv[2], styled);
}
