#pragma once

#include <string>
#include <vector>

#include "portal/NewPortal.h"
#include "portal/PortalDocument.h"

namespace kiv::testing {

// A new portal, as File > New makes it.
inline PortalDocument NewPortal() {
    PortalDocument doc;
    ResetToDefaults(doc);
    return doc;
}

// The largest portal the tables hold: 50 buttons, 400 links, 100 labels and 400 layout codes.
// The layout names every button, the 199 links a layout code can name and every label, in five
// columns filled up with spaces. The links' order by name is not the order they were added in.
inline PortalDocument FullPortal() {
    constexpr int columns = 5;
    const auto numbered = [](const std::string& text, int n) { return text + std::to_string(n); };
    PortalDocument doc = NewPortal();
    doc.Title = "Everything on one page";
    doc.FooterText = "Kept by the family\r\nUpdated every Sunday";
    doc.LayoutHeader = "Start here";
    for (int i = 1; i <= MaxButtons; ++i)
        doc.Buttons.Append({numbered("Search engine ", i), "weather",
                            "<FORM ACTION=\"https://search" + std::to_string(i) +
                                ".example/find\" METHOD=GET>\r\n<INPUT TYPE=TEXT NAME=q SIZE=20 "
                                "VALUE=\"%%\">\r\n<INPUT TYPE=SUBMIT VALUE=\"Go\">\r\n</FORM>"});
    for (int i = 1; i <= MaxLinks; ++i)
        doc.Links.Append({numbered("A useful site number ", (i * 37) % MaxLinks + 1),
                          "https://www.site" + std::to_string(i) + ".example/some/path/index.html"});
    for (int i = 1; i <= MaxTextLines; ++i) doc.AddTextLine(numbered("<B>Section</B> ", i));

    std::vector<int32_t> entries;
    for (int i = 1; i <= MaxButtons; ++i) entries.push_back(100 + i);
    for (int i = 1; i <= MaxCodeIndex; ++i) entries.push_back(300 + i);
    for (int i = 1; i <= MaxTextLines; ++i) entries.push_back(500 + i);
    while (entries.size() < MaxLayoutCodes - (columns - 1)) entries.push_back(SpaceCode);
    const size_t perColumn = entries.size() / columns;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && i % perColumn == 0 && i / perColumn < columns) doc.Layout.Append(NewColumnCode);
        doc.Layout.Append(entries[i]);
    }
    return doc;
}

}  // namespace kiv::testing
