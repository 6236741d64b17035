#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "html/LinkIcon.h"
#include "portal/SiteIcons.h"

namespace kiv {

// The page's stored icons drawn side by side into one picture. A browser decodes one image
// instead of one for every site, and that decoding, not the bytes, is most of what icons add
// to the first paint.
struct IconSheet {
    std::string Png;  // empty when fewer than two icons could be drawn in
    int Columns = 0;
    int Rows = 0;
    // An icon's class number (IconSitesOnPage) to its cell, counted left to right and top to
    // bottom. An icon that is not a PNG of IconSide pixels square has no cell and keeps a
    // picture of its own.
    std::map<int, int> Cells;
};

inline constexpr int IconSheetColumns = 16;
// A cell holds its icon and a transparent gutter of two pixels to its right and below: at a zoom
// between 1x and 2x, where the browser blends neighbouring pixels, an icon's edge then blends
// with nothing rather than with the next icon. On the page a cell is half as wide (21 px).
inline constexpr int IconSheetCell = IconSide + 2;
inline constexpr int IconSheetCellOnPage = IconSheetCell / 2;

IconSheet MakeIconSheet(const IconMap& icons, const IconSites& sites);

// The last sheet made, kept by whoever writes the page again and again (the preview, at every
// change), so that a change which leaves the page's icons alone does not draw them again.
class IconSheetMemo {
public:
    const IconSheet& SheetOf(const IconMap& icons, const IconSites& sites);

private:
    std::vector<std::pair<int, std::string>> icons_;  // class number and picture, as last drawn
    IconSheet sheet_;
};

}  // namespace kiv
