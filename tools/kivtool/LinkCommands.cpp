/*
 * Checks the links of portal and library files over the network and reports those that are not OK.
 * CheckLinks checks every extension first, then gathers the links of all files into one list with
 * each link tagged by its file. It checks all the addresses in one run, merges the results with
 * the stored failure history and writes the history back before printing. Results are matched to
 * links by index, so the urls must keep the order of links.
 */
#include "tools/kivtool/LinkCommands.h"

#include <chrono>
#include <filesystem>
#include <iostream>

#include "base/Ascii.h"
#include "base/Notices.h"
#include "library/LibraryFile.h"
#include "linkcheck/LinkCheck.h"
#include "linkcheck/LinkVerdict.h"
#include "net/UserAgent.h"
#include "portal/LinkHistory.h"
#include "portal/PortalFile.h"
#include "portal/WebAddresses.h"
#include "session/LinksToCheck.h"
#include "session/Startup.h"

namespace kiv {
namespace {

// A link together with its source file, so that each output line can name the file.
struct CheckedLink {
    std::string file;
    LinkToCheck link;
};

// Where the editor keeps its history: beside kiv.ini.
std::filesystem::path HistoryPath() { return DataFolderFromEnvironment() + LinkHistoryName; }

// The case-folded extension picks the reader: .KIV is read as a portal and anything else as a
// library, which CheckLinks has already limited to .ZEL. Found links are appended, so several
// files add up to one list.
bool ReadLinks(const std::string& path, std::vector<CheckedLink>& links, Notices& notices) {
    const std::string extension = ToUpperAscii(std::filesystem::path(path).extension().string());
    std::vector<LinkToCheck> found;
    if (extension == ".KIV") {
        PortalDocument doc;
        if (!ReadPortalFile(doc, path, notices)) return false;
        found = LinksOfPortal(doc);
    } else {
        LibraryTables library;
        std::string errorDetail;
        if (!LoadLibraryFile(library, path, true, errorDetail, notices)) return false;
        found = LinksOfLibrary(library);
    }
    for (LinkToCheck& link : found) links.push_back({path, std::move(link)});
    return true;
}

// A word for scripts: ok, moved, gone, login, server-error, tls-error, no-host, timeout, failed,
// not-checked.
const char* StateWord(LinkState state) {
    switch (state) {
    case LinkState::Ok: return "ok";
    case LinkState::Moved: return "moved";
    case LinkState::Gone: return "gone";
    case LinkState::NeedsLogin: return "login";
    case LinkState::ServerError: return "server-error";
    case LinkState::TlsError: return "tls-error";
    case LinkState::NoSuchHost: return "no-host";
    case LinkState::Timeout: return "timeout";
    case LinkState::Failed: return "failed";
    case LinkState::NotChecked: return "not-checked";
    }
    // Reached only for a value outside the listed states, which prints as an empty word.
    return "";
}

void PrintLine(const CheckedLink& checked, const LinkResult& result, bool tsv) {
    if (tsv) {
        // Dead takes precedence over failed-once, and neither gives a dash, so every TSV line has
        // six columns.
        const char* verdict = result.dead ? "dead" : result.failedOnce ? "failed-once" : "-";
        std::cout << checked.file << '\t' << StateWord(result.state) << '\t' << verdict << '\t' << result.status << '\t'
                  << result.url << '\t' << result.newUrl << '\n';
        return;
    }
    std::string state = StateText(result);
    if (!VerdictText(result).empty()) state += ", " + VerdictText(result);
    std::cout << checked.file << ": " << state << ": " << result.url;
    if (!result.newUrl.empty()) std::cout << " -> " << result.newUrl;
    else if (!result.why.empty() && result.state != LinkState::Gone && result.state != LinkState::ServerError)
        std::cout << " (" << result.why << ")";
    std::cout << '\n';
}

}  // namespace

int CheckLinks(const Invocation& call, Notices& notices) {
    // Every operand is checked before any is read, so one wrong extension fails the command with
    // nothing checked.
    for (const std::string& path : call.operands) {
        const std::string extension = ToUpperAscii(std::filesystem::path(path).extension().string());
        if (extension != ".KIV" && extension != ".ZEL")
            throw UsageProblem{path + ": the links of a portal (.kiv) or library (.zel) file are checked"};
    }
    bool allRead = true;
    std::vector<CheckedLink> links;
    // ReadLinks comes first in the && so every file is still read after one fails; a failure only
    // clears allRead.
    for (const std::string& path : call.operands) allRead = ReadLinks(path, links, notices) && allRead;

    std::vector<std::string> urls;
    for (const CheckedLink& checked : links) urls.push_back(checked.link.Url);
    LinkCheck check(net::UserAgent(web::ProductSite));
    std::vector<LinkResult> results = check.Run(urls);

    const std::filesystem::path historyPath = HistoryPath();
    LinkHistory history;
    ReadLinkHistoryFile(history, historyPath, notices);
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The history is updated against the current time in whole seconds since the epoch, then
    // written back.
    ApplyHistory(results, history, now);
    std::error_code ignored;
    // A failure to create the folder is ignored, and the write that follows is tried anyway.
    std::filesystem::create_directories(historyPath.parent_path(), ignored);
    WriteLinkHistoryFile(history, historyPath, notices);

    const bool tsv = call.Has("--format=tsv");
    int ok = 0, moved = 0, failed = 0, dead = 0, notChecked = 0;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const LinkResult& result = results[i];
        // The counters are not exclusive: one result can add to both failed and dead. NeedsLogin
        // counts as answered, yet its line is still printed.
        ok += result.state == LinkState::Ok || result.state == LinkState::NeedsLogin;
        moved += result.state == LinkState::Moved;
        failed += IsFailure(result.state);
        dead += result.dead;
        notChecked += result.state == LinkState::NotChecked;
        if (result.state != LinkState::Ok) PrintLine(links[i], result, tsv);
    }
    const std::string summary = std::to_string(links.size()) + " links: " + std::to_string(ok) + " answered, " +
                                std::to_string(moved) + " moved, " + std::to_string(failed) + " failed (" +
                                std::to_string(dead) + " dead), " + std::to_string(notChecked) + " not checked";
    // In TSV mode the summary goes to the notices, so standard output holds only data rows.
    if (tsv) notices.ShowInfo(summary);
    else std::cout << summary << '\n';
    // Unreadable files or any dead link make the command fail. Links that merely failed or moved
    // do not.
    return allRead && dead == 0 ? Done : Failed;
}

}  // namespace kiv
