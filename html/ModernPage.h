#pragma once

#include "base/TextFile.h"
#include "portal/PortalDocument.h"

namespace kiv {

class Notices;

// The page for today's screens: an HTML5 document with the classic page's content, order,
// colours, fonts and link styles. Its columns stand side by side on a wide screen and one under
// the other on a narrow one; every search box is named by its button's caption; a dark colour
// scheme, when the portal has one, applies in a browser set to dark mode. No script, and
// nothing is fetched. An unexpected layout code is shown as an error and ends the layout, as
// on the classic page.
TextWriter ModernPage(const PortalDocument& doc, Notices& notices);

// A button's form with every field the user types into named by the element `captionId`
// (or by "Search" when the caption is blank); fields the form labels itself are left alone.
std::string LabelledForm(const std::string& formHtml, const std::string& captionId, bool blankCaption);

}  // namespace kiv
