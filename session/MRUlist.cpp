/*
 * Keeps up to four recent file paths in a fixed array, oldest first, with the empty slots always
 * after the filled ones. Add, Delete and Back keep that order by shifting entries down through
 * RemoveAt.
 */
#include "session/MRUlist.h"

#include <algorithm>

#include "base/TextFile.h"

namespace kiv {
void MRUlist::Initialize() { entries_.fill(""); }

// With one entry left it is kept and "" returned. Otherwise the newest is cleared and the one
// before it returned: for a,b,c it clears c and returns b.
std::string MRUlist::Back() {
    const int16_t newest = FindLast();
    if (newest == 0) throw MruEmptyError();
    if (newest == 1) return "";
    entries_[newest - 1].clear();
    return Page(FindLast());
}

int16_t MRUlist::FindLast() const {
    for (int16_t k = Count(); k >= 1; --k)
        if (!entries_[k - 1].empty()) return k;
    return 0;
}

void MRUlist::Delete(const std::string& thisPage) {
    for (int k = 1; k <= Count(); ++k) {
        if (entries_[k - 1] == thisPage) {
            RemoveAt(k);
            return;
        }
    }
}

std::string MRUlist::List() const {
    std::string list;
    for (int k = 1; k <= Count() && !entries_[k - 1].empty(); ++k)
        list += std::to_string(k) + ". " + entries_[k - 1] + CRLF;
    return list;
}

std::string MRUlist::Page(int k) const { return k >= 1 && k <= Count() ? entries_[k - 1] : ""; }

void MRUlist::Add(const std::string& thisPage) {
    if (thisPage.empty()) return;
    // Exactly: "c.kiv" and "C.kiv" are two files here. An entry that moves into place k by the
    // removal is not compared again.
    for (int k = 1; k <= Count(); ++k)
        if (entries_[k - 1] == thisPage) RemoveAt(k);
    // Duplicate removal may already have freed the last slot. If not, with a,b,c,d, adding e drops
    // a and leaves b,c,d,"".
    if (!entries_[Count() - 1].empty()) RemoveAt(1);  // full: the oldest goes
    const auto firstEmpty = std::find(entries_.begin(), entries_.end(), "");
    *firstEmpty = thisPage;
}

// Later entries move down one place and the last slot is cleared. An index outside 1..4 changes
// nothing.
void MRUlist::RemoveAt(int k) {
    if (k < 1 || k > Count()) return;
    for (int i = k; i < Count(); ++i) entries_[i - 1] = entries_[i];
    entries_[Count() - 1].clear();
}

}  // namespace kiv
