#pragma once

#include "base/TextFile.h"
#include "html/PageWords.h"
#include "portal/LinkHistory.h"
#include "portal/PortalDocument.h"

namespace kiv {

class IconSheetMemo;
class Notices;

// The page for today's screens: an HTML5 document with the classic page's content and order,
// laid out as cards. Each label heads a card; the layout's columns are columns of cards that
// stand side by side as far as the screen is wide and one under the other on a phone; each
// link is a row with its icon. Light mode takes the portal's colours, dark mode its dark scheme
// or colours derived from the light ones, every text colour readable on its background. Fonts
// the user chose are kept; the new portal's fonts give way to a modern type scale. Every
// search box is named by its button's caption or a word in the page's language. No script,
// and nothing is fetched. An unexpected layout code is shown as an error and ends the layout,
// as on the classic page.
// The links among `dead` are struck through with a note for screen readers. A writer that
// writes the page again and again keeps `sheets`, so the icons are drawn only when they change.
TextWriter ModernPage(const PortalDocument& doc, Notices& notices, const DeadLinks& dead = {},
                      IconSheetMemo* sheets = nullptr);

// The form with its submit buttons captioned "Search" captioned in the page's language instead;
// any other caption is the user's own and stays.
std::string SearchWordIn(const std::string& formHtml, const PageWords& words);

// A button's form with `nameAttribute` (such as ` aria-labelledby="search1"`) added to every
// field the user types into; fields the form names itself are left alone.
std::string LabelledForm(const std::string& formHtml, const std::string& nameAttribute);

}  // namespace kiv
