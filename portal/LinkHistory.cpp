/*
 * Keeps the failure history of link checks and stores it as text. RecordCheck updates a link's
 * First and Last failure times, IsDead and FailedBefore judge that span against DeadAfterSeconds,
 * and DeadLinksToMark gathers the dead links only when the history asks for marking. HistoryWriter
 * and ReadLinkHistoryText turn the history into lines and back, with NextTime taking each time
 * field off the front of a line. The file functions wrap these with reading and saving.
 */
#include "portal/LinkHistory.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "base/TextFile.h"
#include "base/TextLines.h"

namespace kiv {
namespace {

constexpr std::string_view FirstLine = "KIVLINKS 1";
constexpr std::string_view MarkLine = "MARKDEAD 1";
constexpr const char* WritingHistory = "Error writing the history of link checks";

bool StorableUrl(std::string_view url) { return !url.empty() && url.find_first_of("\t\r\n") == std::string::npos; }

// The field up to the next tab, taken off the line.
std::optional<int64_t> NextTime(std::string_view& line) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + tab, value);
    // The whole field must be digits. An empty field, trailing text or a negative number is
    // refused, and the line is then left as it was.
    if (error != std::errc() || end != line.data() + tab || value < 0) return std::nullopt;
    line.remove_prefix(tab + 1);
    return value;
}

void WarnDamaged(std::string_view fileName, std::string_view what, Notices& notices) {
    notices.ShowWarning("The history of link checks in " + std::string(fileName) + " " + std::string(what) +
                        "; the links concerned count as never failed.");
}

TextWriter HistoryWriter(const LinkHistory& history) {
    TextWriter writer;
    writer.Line(FirstLine);
    // Written only when set, so a missing mark line means no marking.
    if (history.MarkOnPage) writer.Line(MarkLine);
    for (const auto& [url, failures] : history.Failures)
        if (StorableUrl(url))
            writer.Line(std::to_string(failures.First), "\t", std::to_string(failures.Last), "\t", url);
    return writer;
}

}  // namespace

void RecordCheck(LinkHistory& history, const std::string& url, bool failed, int64_t now) {
    if (!failed) {
        history.Failures.erase(url);
        return;
    }
    // A first failure starts both times at now; a later one only moves Last forward, so an earlier
    // now is ignored. Failing at 1000 and then at 90000 gives {1000, 90000}.
    const auto [record, first] = history.Failures.try_emplace(url, LinkFailures{now, now});
    if (!first && now > record->second.Last) record->second.Last = now;
}

bool IsDead(const LinkHistory& history, const std::string& url) {
    const auto record = history.Failures.find(url);
    // The span decides, not the number of failures: {1000, 90000} spans 89000 seconds, at least
    // 86400, so the link is dead, while a single failure spans 0.
    return record != history.Failures.end() && record->second.Last - record->second.First >= DeadAfterSeconds;
}

DeadLinks DeadLinksToMark(const LinkHistory& history) {
    DeadLinks dead;
    // Without marking, no link is struck through, even a dead one.
    if (!history.MarkOnPage) return dead;
    for (const auto& [url, failures] : history.Failures)
        if (IsDead(history, url)) dead.insert(url);
    return dead;
}

bool FailedBefore(const LinkHistory& history, const std::string& url) {
    // Recorded, but with a span still under DeadAfterSeconds.
    return history.Failures.contains(url) && !IsDead(history, url);
}

std::string LinkHistoryText(const LinkHistory& history) { return HistoryWriter(history).Text(); }

bool ReadLinkHistoryText(LinkHistory& history, std::string_view text, Notices& notices, std::string_view fileName) {
    if (TakeLine(text) != FirstLine) {
        WarnDamaged(fileName, "could not be read (this is no history of link checks)", notices);
        return false;
    }
    int damaged = 0;
    while (!text.empty()) {
        std::string_view line = TakeLine(text);
        if (line.empty()) continue;
        // The mark line is accepted anywhere after the first line.
        if (line == MarkLine) {
            history.MarkOnPage = true;
            continue;
        }
        const std::optional<int64_t> first = NextTime(line);
        // Last is read only when First was, and the address is whatever follows the second tab.
        const std::optional<int64_t> last = first ? NextTime(line) : std::nullopt;
        // A Last earlier than First, or an address that is empty or holds another tab, counts as
        // damaged. A later line for the same address replaces the earlier one.
        if (!last || *last < *first || !StorableUrl(line)) {
            ++damaged;
            continue;
        }
        history.Failures[std::string(line)] = {*first, *last};
    }
    if (damaged > 0)
        WarnDamaged(fileName, "is partly damaged (" + std::to_string(damaged) + " lines left out)", notices);
    return damaged == 0;
}

bool ReadLinkHistoryFile(LinkHistory& history, const std::filesystem::path& path, Notices& notices) {
    // Reset first, so a missing or unreadable file leaves an empty history; ReadLinkHistoryText
    // itself only adds records.
    history = {};
    std::error_code missing;
    // A missing file, or one whose existence cannot be checked, is an empty history and counts as
    // success.
    if (!std::filesystem::exists(path, missing)) return true;
    std::string bytes, error;
    if (!ReadFileBytes(path, bytes, error)) {
        WarnDamaged(path.string(), "could not be read (" + error + ")", notices);
        return false;
    }
    return ReadLinkHistoryText(history, bytes, notices, path.string());
}

bool WriteLinkHistoryFile(const LinkHistory& history, const std::filesystem::path& path, Notices& notices) {
    return SaveWithReport(HistoryWriter(history), path, TextWriter::Encoding::Utf8, WritingHistory, notices);
}

}  // namespace kiv
