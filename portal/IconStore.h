#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "base/AtomicFile.h"
#include "portal/SiteIcons.h"

namespace kiv {

class Notices;

// The site icons of a portal or a library live in a store beside its file, named after it
// (portal.kiv, portal.icons; links.zel, links.icons), so the file stays as every reader of it
// knows it. The store is text, each line ending in CR LF: the line "KIVICONS 1", then one line a
// site, "site<TAB>base64 of the PNG". A store that also keeps icon addresses (IconAddressMap)
// starts "KIVICONS 2" and has lines "site<TAB>address<TAB>URL" as well; from version 2 on, a
// line of three fields whose kind (the second) a reader does not know is passed over in silence,
// so later kinds cost an older reader nothing.
// A backup (portal.bak) keeps its whole name (portal.bak.icons): portal.icons is the store of the
// portal it backs up.
std::filesystem::path IconStorePathFor(const std::filesystem::path& file);

// An address is written only for a site that has no icon: once the icon is there, it is not needed.
std::string IconStoreText(const IconMap& icons, const IconAddressMap& addresses = {});
// Fills icons and addresses from the text of a store. A damaged line (no tab, no base64, not a
// PNG, an address that is not http or https) is passed over; a text that is no store at all gives
// nothing. When anything was passed over, one warning names the file. Returns whether everything
// was read.
bool ReadIconStoreText(IconMap& icons, IconAddressMap& addresses, std::string_view text, Notices& notices,
                       std::string_view fileName);
// The store of the file at path, into icons and addresses (emptied first). A file without a store
// simply has no icons; a store that cannot be read costs its icons and a warning, never the file.
void ReadIconStoreFile(IconMap& icons, IconAddressMap& addresses, const std::filesystem::path& path, Notices& notices);

// The store written beside a file along with it: staged first, committed after the file. It keeps
// the icons and addresses of `sites` only (those the file's entries lead to), so the icons of
// entries since removed do not stay for ever. A file without icons has no store: Commit removes
// one left from before, so its old icons cannot come back with the next read.
class StagedIconStore {
public:
    bool Stage(IconMap icons, IconAddressMap addresses, const std::set<std::string>& sites,
               const std::filesystem::path& path, Notices& notices);
    bool Commit(Notices& notices);

private:
    std::filesystem::path store_;
    StagedFile file_;
    bool remove_ = false;
};

// After a file was copied to its backup: the store of `file` copied to the store of `backup`, or
// the backup's store removed when the file had none, so a backup put back comes with its own
// icons. A store that cannot be copied gives false and leaves the backup's store as it was.
bool CopyIconStore(const std::filesystem::path& file, const std::filesystem::path& backup, std::string& error);

}  // namespace kiv
