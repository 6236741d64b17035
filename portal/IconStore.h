#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/AtomicFile.h"
#include "portal/SiteIcons.h"

namespace kiv {

class Notices;

// The portal's site icons live in a store beside it, named after it (portal.kiv, portal.icons),
// so the portal file stays as every reader of it knows it. The store is text: the line
// "KIVICONS 1", then one line a site, "site<TAB>base64 of the PNG", each ending in CR LF.
std::filesystem::path IconStorePathFor(const std::filesystem::path& portal);

std::string IconStoreText(const IconMap& icons);
// Fills icons from the text of a store. A damaged line (no tab, no base64, not a PNG) is passed
// over; a text that is no store at all gives nothing. When anything was passed over, one warning
// names the file. Returns whether everything was read.
bool ReadIconStoreText(IconMap& icons, std::string_view text, Notices& notices, std::string_view fileName);
// The store of the portal at portalPath, into icons (emptied first). A portal without a store
// simply has no icons; a store that cannot be read costs its icons and a warning, never the portal.
void ReadIconStoreFile(IconMap& icons, const std::filesystem::path& portalPath, Notices& notices);

// The store written beside a portal along with it: staged first, committed after the portal.
// A portal without icons has no store: Commit removes one left from before, so its old icons
// cannot come back with the next read.
class StagedIconStore {
public:
    bool Stage(const IconMap& icons, const std::filesystem::path& portalPath, Notices& notices);
    bool Commit(Notices& notices);

private:
    std::filesystem::path store_;
    StagedFile file_;
    bool remove_ = false;
};

}  // namespace kiv
