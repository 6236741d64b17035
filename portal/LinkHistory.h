#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace kiv {

class Notices;

// When a link's checks began to fail and when they last failed, in seconds since 1970 (UTC).
struct LinkFailures {
    int64_t First = 0;
    int64_t Last = 0;
    bool operator==(const LinkFailures&) const = default;
};

// The links that failed their last checks, by address. One bad evening must not flag a link, so a
// link is dead only once it failed twice at least a day apart; any answer clears its record.
struct LinkHistory {
    std::map<std::string, LinkFailures> Failures;
    bool MarkOnPage = false;  // strike dead links through on the page, with a note for screen readers
    bool operator==(const LinkHistory&) const = default;
};

inline constexpr int64_t DeadAfterSeconds = 24 * 60 * 60;

// Kept beside kiv.ini in the data folder, for the editor and kivtool alike.
inline constexpr const char* LinkHistoryName = "kiv.links";

// The addresses a page strikes through: the dead ones, when the history says to mark them.
using DeadLinks = std::set<std::string>;
DeadLinks DeadLinksToMark(const LinkHistory& history);

// The outcome of one check of `url` at `now`.
void RecordCheck(LinkHistory& history, const std::string& url, bool failed, int64_t now);
bool IsDead(const LinkHistory& history, const std::string& url);
// Failed at least once without being dead yet.
bool FailedBefore(const LinkHistory& history, const std::string& url);

// The text: the line "KIVLINKS 1", the line "MARKDEAD 1" when dead links are marked on the
// page, then one line a link, "FIRST<TAB>LAST<TAB>address", each ending in CR LF.
std::string LinkHistoryText(const LinkHistory& history);
// A damaged line is passed over with one warning naming the file; a text that is no history at
// all gives nothing. Returns whether everything was read.
bool ReadLinkHistoryText(LinkHistory& history, std::string_view text, Notices& notices, std::string_view fileName = {});
// A missing file is an empty history. The history only ever costs its own records, never more.
bool ReadLinkHistoryFile(LinkHistory& history, const std::filesystem::path& path, Notices& notices);
bool WriteLinkHistoryFile(const LinkHistory& history, const std::filesystem::path& path, Notices& notices);

}  // namespace kiv
