// kivtool end to end: the real binary on real files, its output streams and exit status.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/Version.h"
#include "portal/AddressSafety.h"
#include "portal/PortalDocument.h"
#include "portal/PortalFile.h"
#include "support/Bookmarks.h"
#include "support/LocalHttpServer.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::BookmarkFileOf;
using testing::Fixture;
using testing::LocalHttpServer;
using testing::ReadBytes;
using testing::RedPngDataUri;
using testing::TempFolder;
using testing::WriteBytes;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class Kivtool : public ::testing::Test {
protected:
    TempFolder folder;

    // Standard output goes to a file of the folder unless another place is given.
    Outcome Run(const std::vector<std::string>& args, const std::string& standardOutput = "") {
        std::string command = ShellQuoted(KIV_KIVTOOL);
        for (const auto& arg : args) command += " " + ShellQuoted(arg);
        const auto outPath = folder / "stdout.txt";
        const auto errPath = folder / "stderr.txt";
        command += " >" + ShellQuoted(standardOutput.empty() ? outPath.string() : standardOutput) + " 2>" +
                   ShellQuoted(errPath);
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(outPath), ReadBytes(errPath)};
    }

    std::string Write(const std::string& name, const std::string& text) {
        const auto path = folder / name;
        WriteBytes(path, text);
        return path.string();
    }
};

TEST_F(Kivtool, AUsageErrorSaysWhatIsWrongWithOneLineOfUsageAndExitsWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
        std::string usage;
        std::string help;
    };
    const std::string general = "kivtool COMMAND [ARGUMENT]...";
    const std::vector<Case> cases = {
        {{}, "no command given", general, "kivtool --help"},
        {{"upload", "p.kiv"}, "unknown command: upload", general, "kivtool --help"},
        {{"--verbose"}, "unknown option: --verbose", general, "kivtool --help"},
        {{"page"}, "wrong number of arguments for page", "kivtool page PORTAL.kiv [PAGE.htm]", "kivtool page --help"},
        {{"export", "p.kiv"},
         "wrong number of arguments for export",
         "kivtool export PORTAL.kiv FILE.zel",
         "kivtool export --help"},
        {{"new", "a.kiv", "b.kiv"},
         "a bookmark file is read with --bookmarks, a start page's file with --from",
         "kivtool new [--force] [--bookmarks] [--from] [FILE] PORTAL.kiv",
         "kivtool new --help"},
        {{"new", "--bookmarks", "b.kiv"},
         "--bookmarks takes FILE and PORTAL.kiv",
         "kivtool new [--force] [--bookmarks] [--from] [FILE] PORTAL.kiv",
         "kivtool new --help"},
        {{"page", "--force", "p.kiv"},
         "unknown option for page: --force",
         "kivtool page PORTAL.kiv [PAGE.htm]",
         "kivtool page --help"},
        {{"check", "p.kiv", "notes.txt"},
         "notes.txt: not a portal (.kiv), library (.zel), settings (.ini), link history (.links), site icons "
         "(.icons), publish settings (.publish), preview.ini or start page (.yml, .yaml, .json) file",
         "kivtool check [--links] [--format=tsv] FILE...",
         "kivtool check --help"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.err, "kivtool: error: " + c.message + "\nusage: " + c.usage + "\nTry '" + c.help +
                                   "' for more information.\n");
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(Kivtool, HelpAndVersionGoToStandardOutput) {
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    // Each command's usage, its summary below it.
    EXPECT_NE(help.out.find("usage:\n  kivtool page PORTAL.kiv [PAGE.htm]\n      write the portal's page"),
              std::string::npos);
    EXPECT_NE(help.out.find("\n  kivtool check [--links] [--format=tsv] FILE...\n      read portal, library, "
                            "settings and other files, or check their links\n"),
              std::string::npos);
    EXPECT_NE(help.out.find("\n  kivtool --version\n      show the version\n"), std::string::npos);
    EXPECT_EQ(help.err, "");

    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("kivtool ") + ProgramVersion + "\n");

    // A command's --help wins over everything else on its line, but not after "--".
    const Outcome pageHelp = Run({"page", "missing.kiv", "--help"});
    EXPECT_EQ(pageHelp.status, 0);
    EXPECT_EQ(pageHelp.out.substr(0, pageHelp.out.find('\n')), "usage: kivtool page PORTAL.kiv [PAGE.htm]");
    EXPECT_NE(pageHelp.out.find("A PAGE.htm of \"-\" writes the page to"), std::string::npos);
    EXPECT_NE(Run({"new", "-h"}).out.find("options:\n  --force   replace PORTAL.kiv when it exists\n"),
              std::string::npos);
    EXPECT_EQ(Run({"check", "--", "--help"}).status, 2);  // a file of that name, of no known kind
}

// The commands "kivtool --help" lists, and for each the options its own --help lists.
std::vector<std::pair<std::string, std::vector<std::string>>> CommandsAndOptions(const std::string& fullHelp,
                                                                                 const auto& commandHelp) {
    std::vector<std::pair<std::string, std::vector<std::string>>> found;
    const std::regex commandLine(R"(\n  kivtool ([a-z]+) )");
    for (std::sregex_iterator m(fullHelp.begin(), fullHelp.end(), commandLine), end; m != end; ++m) {
        const std::string name = (*m)[1];
        const std::string help = commandHelp(name);
        std::vector<std::string> options;
        const size_t list = help.find("\noptions:\n");
        const std::regex optionLine(R"(\n  (--[^ \n]+) )");
        if (list != std::string::npos)
            for (std::sregex_iterator o(help.begin() + list, help.end(), optionLine); o != end; ++o)
                options.push_back((*o)[1]);
        found.emplace_back(name, options);
    }
    return found;
}

// The lines of one section of the manual page's source, with its escapes and font changes
// taken out: "\-" as "-", "\fI" and the like as nothing.
std::vector<std::string> ManualSection(const std::string& page, const std::string& heading) {
    std::vector<std::string> lines;
    bool inside = false;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(".SH ")) inside = line == ".SH " + heading;
        else if (inside)
            lines.push_back(std::regex_replace(std::regex_replace(line, std::regex(R"(\\f[BIRP])"), ""),
                                               std::regex(R"(\\-)"), "-"));
    }
    return lines;
}

// The tag lines of a section's entries: the line after each .TP or .TQ.
std::vector<std::string> Tags(const std::vector<std::string>& section) {
    std::vector<std::string> tags;
    for (size_t i = 0; i + 1 < section.size(); ++i)
        if (section[i] == ".TP" || section[i] == ".TQ") tags.push_back(section[i + 1]);
    return tags;
}

bool AnyHolds(const std::vector<std::string>& lines, const std::regex& pattern) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return std::regex_search(l, pattern); });
}

TEST_F(Kivtool, TheManualPageHasEveryCommandAndOptionTheHelpShows) {
    const std::string page = ReadBytes(std::filesystem::path(KIV_DATA_DIR) / "man/kivtool.1.in");
    const std::vector<std::string> synopsis = ManualSection(page, "SYNOPSIS");
    const std::vector<std::string> commands = Tags(ManualSection(page, "COMMANDS"));
    const std::vector<std::string> options = Tags(ManualSection(page, "OPTIONS"));
    ASSERT_FALSE(synopsis.empty());

    const auto found = CommandsAndOptions(Run({"--help"}).out, [&](const std::string& name) {
        return Run({name, "--help"}).out;
    });
    ASSERT_GE(found.size(), 11u);
    for (const auto& [name, commandOptions] : found) {
        EXPECT_TRUE(AnyHolds(synopsis, std::regex("^\\.B kivtool " + name + "( |$)"))) << name << " in SYNOPSIS";
        EXPECT_TRUE(AnyHolds(commands, std::regex("^\\.[BIR]+ \"?" + name + "( |\"|$)"))) << name << " in COMMANDS";
        for (const std::string& option : commandOptions) {
            // "--page=NAME" is documented as "--page=" and its value's name.
            const std::string named = option.substr(0, option.find('=') + (option.find('=') != std::string::npos));
            EXPECT_TRUE(std::any_of(options.begin(), options.end(),
                                    [&](const std::string& tag) { return tag.find(named) != std::string::npos; }))
                << name << " " << option << " in OPTIONS";
        }
    }
}

TEST_F(Kivtool, EveryLineOfHelpFitsEightyColumns) {
    std::vector<std::vector<std::string>> calls = {{"--help"}};
    for (const auto& [name, options] :
         CommandsAndOptions(Run({"--help"}).out, [](const std::string&) { return std::string(); }))
        calls.push_back({name, "--help"});
    for (const auto& call : calls) {
        std::istringstream help(Run(call).out);
        for (std::string line; std::getline(help, line);) EXPECT_LE(line.size(), 80u) << call[0] << ": " << line;
    }
}

// The commands on the network and the icon decoders load kivtool's module; without it they say
// why and fail, and every other command still works.
TEST_F(Kivtool, ACommandWhoseModuleIsMissingSaysWhyAndFails) {
    const auto alone = folder / "bin" / "kivtool";
    std::filesystem::create_directories(alone.parent_path());
    std::filesystem::copy_file(KIV_KIVTOOL, alone);
    const std::string portal = (folder / "portal.kiv").string();
    const std::string bookmarks = Write("bookmarks.html", BookmarkFileOf("<DT><A HREF=\"https://a.example/\">A</A>\n"));
    const std::string run = ShellQuoted(alone.string());
    ASSERT_EQ(std::system((run + " new " + ShellQuoted(portal)).c_str()), 0);
    EXPECT_EQ(std::system((run + " page " + ShellQuoted(portal) + " 2>/dev/null").c_str()), 0);

    const std::vector<std::vector<std::string>> needTheModule = {
        {"icons", portal},
        {"check", "--links", portal},
        {"publish", portal, (folder / "site").string()},
        {"import", bookmarks, (folder / "links.zel").string()},
        {"new", "--force", "--bookmarks", bookmarks, portal},
    };
    const std::string portalBytes = ReadBytes(portal);
    for (const auto& args : needTheModule) {
        std::string command = run;
        for (const auto& arg : args) command += " " + ShellQuoted(arg);
        const auto errPath = folder / "stderr.txt";
        const int raw = std::system((command + " >/dev/null 2>" + ShellQuoted(errPath)).c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << args[0];
        EXPECT_EQ(ReadBytes(errPath),
                  "kivtool: error: this command's libraries cannot be loaded: "
                  "liblumora-portal-kivtool.so is in neither " +
                      alone.parent_path().string() + " nor " + (folder / "lib/lumora-portal").string() + ".\n")
            << args[0];
    }
    EXPECT_EQ(ReadBytes(portal), portalBytes);
    EXPECT_FALSE(std::filesystem::exists(folder / "links.zel"));
}

TEST_F(Kivtool, NewThenPageAndExportWriteTheirFiles) {
    const std::string portal = (folder / "portal.kiv").string();
    ASSERT_EQ(Run({"new", portal}).status, 0);
    EXPECT_EQ(ReadBytes(portal).substr(0, 14), "725\r\n[TITLE]\r\n");

    const Outcome page = Run({"page", portal});
    EXPECT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(ReadBytes(folder / "portal.htm").substr(0, 14), "<!DOCTYPE HTML");
    EXPECT_EQ(Run({"page", portal, (folder / "start.htm").string()}).status, 0);
    EXPECT_EQ(ReadBytes(folder / "start.htm"), ReadBytes(folder / "portal.htm"));

    const std::string exported = (folder / "Links.zel").string();
    const Outcome exportRun = Run({"export", portal, exported});
    EXPECT_EQ(exportRun.status, 0);
    EXPECT_EQ(exportRun.err, "kivtool: info: Exported 0 buttons and 0 links to " + exported + "\n");
    EXPECT_EQ(ReadBytes(exported), "753\r\n[LINKS]\r\n\r\n");
}

TEST_F(Kivtool, ADashWritesThePageOrTheExportToStandardOutput) {
    const std::string portal = Write("portal.kiv", "725\r\n[LINKS]\r\nCaf\xe9\r\nhttps://cafe.example/\r\n\r\n");
    ASSERT_EQ(Run({"page", portal}).status, 0);
    const Outcome page = Run({"page", portal, "-"});
    EXPECT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(page.out, ReadBytes(folder / "portal.htm"));
    EXPECT_EQ(page.err, "");

    const std::string exported = (folder / "Links.zel").string();
    ASSERT_EQ(Run({"export", portal, exported}).status, 0);
    const Outcome exportRun = Run({"export", portal, "-"});
    EXPECT_EQ(exportRun.status, 0);
    EXPECT_EQ(exportRun.out, ReadBytes(exported));
    EXPECT_EQ(exportRun.out, "753\r\n[LINKS]\r\nCaf\xe9\r\nhttps://cafe.example/\r\n\r\n");
    EXPECT_EQ(exportRun.err, "kivtool: info: Exported 0 buttons and 1 link to standard output\n");

    // A full disk is a failed write, not a success.
    const Outcome full = Run({"page", portal, "-"}, "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "kivtool: warning: Error writing HTML | standard output | No space left on device\n");
}

TEST_F(Kivtool, NewLeavesAnExistingFileAloneUnlessForced) {
    const std::string portal = Write("portal.kiv", "725\r\n[TITLE]\r\nMine\r\n\r\n");
    const Outcome refused = Run({"new", portal});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "kivtool: error: " + portal + " already exists (--force replaces it)\n");
    EXPECT_EQ(ReadBytes(portal), "725\r\n[TITLE]\r\nMine\r\n\r\n");

    const Outcome forced = Run({"new", "--force", portal});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(ReadBytes(portal).substr(0, 14), "725\r\n[TITLE]\r\n");
    EXPECT_NE(ReadBytes(portal), "725\r\n[TITLE]\r\nMine\r\n\r\n");
}

TEST_F(Kivtool, CheckCountsEntriesAsTheTablesDoIncludingDeletedOnes) {
    const std::string portal = Write("portal.kiv",
                                     "725\r\n[BUTTON]\r\n{deleted}\r\n\r\n<FORM></FORM>\r\n\r\n"
                                     "[LINKS]\r\nOne\r\nhttps://one.example/\r\n{deleted}\r\n\r\n\r\n"
                                     "[LAYOUT]\r\n\r\n 301 \r\n 500 \r\nWeather\r\n\r\n");
    const std::string library =
        Write("kivlib1.ZEL",
              "753\r\n[CATEGORIES]\r\n[NEWS]News\r\n[SPORT]Sport\r\n\r\n"
              "[BUTTON]\r\n[NEWS]Search news\r\ntoday\r\n<FORM></FORM>\r\n\r\n"
              "[LINKS]\r\n[NEWS]Paper\r\nhttps://paper.example/\r\n{deleted}\r\nhttps://gone.example/\r\n\r\n");
    const std::string settings =
        Write("kiv.ini",
              "724\r\n[RECENT]\r\n/home/ann/one.kiv\r\n/home/ann/two.kiv\r\n\r\n\r\n\r\n"
              "[SETTINGS]\r\nSOUND=OFF\r\n\r\n[WINDOW]\r\n 6615 \r\n 3930 \r\n 2 \r\n 0 \r\n 0 \r\n\r\n");

    const Outcome outcome = Run({"check", portal, library, settings});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, portal + ": portal file, 1 button, 2 links, 1 label, 2 layout entries\n" + library +
                               ": library file, 1 button, 2 links, 2 categories\n" + settings +
                               ": settings file, 2 recent files, sound off\n");
    EXPECT_EQ(outcome.err, "");

    const std::string full = Fixture("portal/full-portal.kiv").string();
    EXPECT_EQ(Run({"check", full}).out,
              full + ": portal file, 50 buttons, 400 links, 100 labels, 400 layout entries\n");
}

// The files the editor keeps beside a portal and beside kiv.ini: a line for each read whole, a
// warning and status 1 for one that is not.
TEST_F(Kivtool, CheckReadsTheIconsPublishAndPreviewFiles) {
    const std::string png = RedPngDataUri.substr(RedPngDataUri.find(',') + 1);
    const std::string icons = Write(
        "portal.icons", "KIVICONS 2\r\na.example\t" + png + "\r\nb.example\taddress\thttps://b.example/i.png\r\n");
    const std::string publish = Write("portal.publish",
                                      "address=sftp://me@host.example/www/\npage=start.html\n"
                                      "after-save=yes\n");
    const std::string preview = Write("preview.ini",
                                      "[PREVIEW]\r\nOPEN=1\r\nPHONE=1\r\nDARK=0\r\nLEFT=10\r\n"
                                      "TOP=20\r\nWIDTH=400\r\nHEIGHT=700\r\n");
    const Outcome read = Run({"check", icons, publish, preview});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, icons + ": site icons, 1 icon, 1 icon address\n" + publish +
                            ": publish settings, sftp://me@host.example/www/start.html, after every save\n" + preview +
                            ": preview settings, open, phone width, 400x700 at 10,20\n");
    EXPECT_EQ(read.err, "");

    const std::string damaged = Write("damaged.icons", "KIVICONS 1\r\na.example\tnot a picture\r\n");
    const std::string password = Write("secret.publish", "address=ftp://me:secret@host.example/www/\n");
    const Outcome refused = Run({"check", damaged, password});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(damaged), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(password + ": "), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find("secret@"), std::string::npos) << refused.err;
}

TEST_F(Kivtool, AFailedReadOrWriteExitsWithOneAndSaysWhyOnOneLine) {
    const std::string good = Write("good.kiv", "725\r\n");
    const std::string missing = (folder / "missing.ini").string();
    const std::string wrongType = Write("wrong.zel", "725\r\n");

    const Outcome check = Run({"check", good, missing, wrongType});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, good + ": portal file, 0 buttons, 0 links, 0 labels, 0 layout entries\n");
    EXPECT_EQ(check.err, "kivtool: warning: Error reading INI file: | " + missing +
                             " | No such file or directory\n"
                             "kivtool: warning: Error importing file: | " +
                             wrongType + " | Wrong file type\n");

    const std::string nowhere = (folder / "no-such-folder" / "portal.htm").string();
    const Outcome page = Run({"page", good, nowhere});
    EXPECT_EQ(page.status, 1);
    EXPECT_EQ(page.err, "kivtool: warning: Error writing HTML | " + nowhere + " | No such file or directory\n");
}

TEST_F(Kivtool, APortalWhosePageIsItselfIsRefusedAndNothingIsWritten) {
    const std::string portal = Write("p.htm", "725\r\n");
    const std::string report = "kivtool: warning: Cannot keep a portal in this file: | " + portal + " | Its page (" +
                               portal + ") would be written over it. Choose a name ending in \".kiv\".\n";
    const std::string pageOverPortal =
        "kivtool: warning: Error writing HTML | " + portal + " | The page would be written over its portal file\n";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"page", portal}, pageOverPortal},
        {{"page", Write("q.kiv", "725\r\n"), (folder / "q.kiv").string()},
         "kivtool: warning: Error writing HTML | " + (folder / "q.kiv").string() +
             " | The page would be written over its portal file\n"},
        {{"new", portal}, report},
        {{"convert", Fixture("settings/version-101-portal.ini").string(), portal}, report},
    };
    for (const auto& [args, err] : cases) {
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 1) << args[0];
        EXPECT_EQ(outcome.err, err);
    }
    EXPECT_EQ(ReadBytes(portal), "725\r\n");
    EXPECT_EQ(ReadBytes(folder / "q.kiv"), "725\r\n");
}

TEST_F(Kivtool, AFifoIsNoFileToReadAndDoesNotHang) {
    const std::string fifo = (folder / "fifo.kiv").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const Outcome check = Run({"check", fifo});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.err, "kivtool: warning: Error reading portal file: | " + fifo + " | Not a regular file\n");
}

TEST_F(Kivtool, ConvertWritesThePortalOfAVersion101File) {
    const std::string old = Fixture("settings/version-101-portal.ini").string();
    const std::string portal = (folder / "portal.kiv").string();

    const Outcome convert = Run({"convert", old, portal});
    EXPECT_EQ(convert.status, 0) << convert.err;
    EXPECT_EQ(ReadBytes(portal).substr(0, 32), "725\r\n[TITLE]\r\nOld portal, kept\r\n");
    const std::string counts = "0 buttons, 2 links, 1 label, 4 layout entries";
    EXPECT_EQ(Run({"check", portal}).out, portal + ": portal file, " + counts + "\n");
    EXPECT_EQ(Run({"check", old}).out, old + ": version 1.01 settings file, " + counts + ", sound off\n");

    const std::string current = Write("current.ini", "724\r\n");
    const Outcome notOld = Run({"convert", current, portal});
    EXPECT_EQ(notOld.status, 1);
    EXPECT_EQ(notOld.err,
              "kivtool: warning: Error reading INI file: | " + current + " | Not a version 1.01 settings file\n");
}

TEST_F(Kivtool, AddAppendsEntriesThatThePageShowsAndSetSwitchesTheModernPage) {
    const std::string portal = (folder / "portal.kiv").string();
    const std::vector<std::vector<std::string>> steps = {
        {"new", portal},
        {"add", portal, "search", "Example search", "https://www.example.org/search?q=%s&lang=en"},
        {"add", portal, "link", "News", "https://news.example/"},
        {"add", portal, "label", "Weather <b>now</b>"},
        {"set", portal, "modern", "on"},
        {"set", portal, "language", "de-CH"},
        {"page", portal},
    };
    for (const auto& step : steps) {
        const Outcome outcome = Run(step);
        EXPECT_EQ(outcome.status, 0) << step[0] << ": " << outcome.err;
    }
    const std::string file = ReadBytes(portal);
    EXPECT_NE(
        file.find(
            "[BUTTON]\r\nExample search\r\n\r\n<form action=\"https://www.example.org/search\" method=\"get\">\r\n"),
        std::string::npos);
    EXPECT_NE(file.find("[LINKS]\r\nNews\r\nhttps://news.example/\r\n\r\n[LAYOUT]\r\n\r\n 101 \r\n 301 \r\n 500 "
                        "\r\nWeather <b>now</b>\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(file.find("EQUALCOLUMNS=FALSE\r\nPAGESTYLE=MODERN\r\nLANGUAGE=de-CH\r\n\r\n"), std::string::npos);
    const std::string page = ReadBytes(folder / "portal.htm");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n<html lang=\"de-CH\">", 0), 0u);
    EXPECT_NE(page.find("aria-labelledby=\"search1\""), std::string::npos);

    EXPECT_EQ(Run({"set", portal, "modern", "off"}).status, 0);
    EXPECT_EQ(ReadBytes(portal).find("PAGESTYLE"), std::string::npos);
}

TEST_F(Kivtool, AddKeepsAScriptAddressWithAWarning) {
    const std::string portal = Write("portal.kiv", ReadBytes(Fixture("portal/new-portal.kiv")));
    const Outcome outcome = Run({"add", portal, "link", "Run", "javascript:alert(1)"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, std::string("kivtool: warning: ") + ScriptAddressTyped + "\n");
    EXPECT_NE(ReadBytes(portal).find("javascript:alert(1)"), std::string::npos);
}

TEST_F(Kivtool, AddRefusesWhatTheEditorRefusesAndLeavesThePortalAsItWas) {
    const std::string portal = Write("portal.kiv", ReadBytes(Fixture("portal/new-portal.kiv")));
    const std::string full = Write("full.kiv", ReadBytes(Fixture("portal/full-portal.kiv")));
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"add", portal, "search", "X", "https://x.example/%s"},
         1,
         "kivtool: warning: The %s must stand in the query of the address, after the \"?\", as in "
         "https://www.example.org/search?q=%s.\n"},
        {{"add", portal, "link", " ", "https://x.example/"},
         1,
         "kivtool: warning: Please type a description for this link.  A link without a description cannot be saved.\n"},
        {{"add", full, "label", "One more"},
         1,
         "kivtool: warning: Too many items in the layout.  You have 401 and the maximum is 400.\n"},
        {{"add", portal, "photo", "X", "Y"}, 2, "kivtool: error: unknown kind of entry: photo\n"},
        {{"add", portal, "link", "News"}, 2, "kivtool: error: wrong number of arguments for add link\n"},
        {{"add", portal, "label", "A", "B"}, 2, "kivtool: error: wrong number of arguments for add label\n"},
        {{"set", portal, "modern", "yes"}, 2, "kivtool: error: set modern takes on or off\n"},
        {{"set", portal, "language", "en_US"},
         2,
         "kivtool: error: not a language tag such as en, de or pt-BR: en_US\n"},
        {{"set", portal, "colour", "blue"}, 2, "kivtool: error: unknown setting: colour\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, c.status) << c.err;
        EXPECT_EQ(outcome.err.substr(0, c.err.size()), c.err);
    }
    EXPECT_EQ(ReadBytes(portal), ReadBytes(Fixture("portal/new-portal.kiv")));
    EXPECT_EQ(ReadBytes(full), ReadBytes(Fixture("portal/full-portal.kiv")));
}

TEST_F(Kivtool, BookmarksGoIntoALibraryAPortalAndBackOut) {
    const std::string bookmarks = Fixture("bookmarks/chrome.html").string();
    const std::string library = (folder / "links.zel").string();
    const Outcome imported = Run({"import", bookmarks, library});
    EXPECT_EQ(imported.status, 0);
    EXPECT_EQ(imported.err,
              "kivtool: info: Added 4 links and 3 categories to the library. | "
              "Skipped 2 links: 2 not web or file addresses. | The library has 0 buttons and 4 links.\n");
    EXPECT_EQ(Run({"check", library}).out, library + ": library file, 0 buttons, 4 links, 3 categories\n");

    // A library that cannot be read is not written over.
    const std::string damaged = Write("damaged.zel", "753\r\n[NOTES]\r\n");
    EXPECT_EQ(Run({"import", bookmarks, damaged}).status, 1);
    EXPECT_EQ(ReadBytes(damaged), "753\r\n[NOTES]\r\n");

    const std::string portal = (folder / "portal.kiv").string();
    const Outcome made = Run({"new", "--bookmarks", bookmarks, portal});
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.err, "kivtool: info: New portal with 4 links in 3 folders.\n");
    EXPECT_EQ(Run({"check", portal}).out, portal + ": portal file, 0 buttons, 4 links, 3 labels, 9 layout entries\n");

    const std::string back = (folder / "back.html").string();
    const Outcome exported = Run({"bookmarks", portal, back});
    EXPECT_EQ(exported.err, "kivtool: info: Exported 4 links in 3 folders to " + back + "\n");
    EXPECT_EQ(Run({"new", "--bookmarks", back, (folder / "again.kiv").string()}).status, 0);
    EXPECT_EQ(ReadBytes(folder / "again.kiv"), ReadBytes(portal));

    // A folder too big for the room left brings its first links, and the report says so.
    std::string big = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><H3>Bookmarks</H3><DL>";
    for (const std::string name : {"Big", "Small", "More"}) {
        big += "<DT><H3>" + name + "</H3><DL>";
        for (int i = 0; i < (name == "Small" ? 5 : 320); ++i)
            big += "<DT><A HREF=\"https://" + name + ".example/" + std::to_string(i) + "\">x</A>";
        big += "</DL>";
    }
    const Outcome inPart = Run({"new", "--bookmarks", Write("big.html", big + "</DL></DL>"), portal, "--force"});
    EXPECT_EQ(inPart.status, 0);
    EXPECT_EQ(inPart.err,
              "kivtool: info: New portal with 199 links in 2 folders. | "
              "\"Bookmarks / Big\": 194 of 320 links fit; 126 stay out. | "
              "The portal is full: left out 1 folder with 320 links.\n");

    const Outcome notBookmarks = Run({"new", "--bookmarks", library, (folder / "other.kiv").string()});
    EXPECT_EQ(notBookmarks.status, 1);
    EXPECT_EQ(notBookmarks.err, "kivtool: warning: Error importing file: | " + library + " | Not a bookmark file\n");
}

// Another start page's file makes a modern portal or library categories; a broken, foreign or
// empty one makes nothing and says why.
TEST_F(Kivtool, StartPageFilesGoIntoAPortalOrALibrary) {
    const std::string portal = (folder / "portal.kiv").string();
    const Outcome made = Run({"new", "--from", Fixture("startpages/homer.yml").string(), portal});
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.err,
              "kivtool: info: New portal with 4 links in 2 folders. | "
              "Left out 1 link that is not a web or file address.\n");
    EXPECT_EQ(Run({"check", portal}).out, portal + ": portal file, 0 buttons, 4 links, 2 labels, 7 layout entries\n");
    EXPECT_EQ(ReadBytes(portal).find("HOMER-SECRET"), std::string::npos);
    PortalDocument doc;
    testing::RecordingNotices notices;
    ASSERT_TRUE(ReadPortalFile(doc, portal, notices));
    EXPECT_TRUE(doc.ModernPage);
    EXPECT_EQ(doc.Title, "Home lab");

    // Homepage's links are read from both its files, whichever is named; unfilled placeholders are named.
    const Outcome homepage =
        Run({"new", "--from", Fixture("startpages/homepage/bookmarks.yaml").string(), (folder / "h.kiv").string()});
    EXPECT_EQ(homepage.status, 0);
    EXPECT_NE(homepage.err.find("New portal with 5 links in 5 folders."), std::string::npos) << homepage.err;
    EXPECT_NE(homepage.err.find("Left out 2 links whose address needs variables the environment does not define: "
                                "HOMEPAGE_VAR_FILMS_URL, HOMEPAGE_VAR_NOT_SET."),
              std::string::npos)
        << homepage.err;

    const std::string library = (folder / "links.zel").string();
    const Outcome imported = Run({"import", Fixture("startpages/staticmarks.yml").string(), library});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(Run({"check", library}).out, library + ": library file, 0 buttons, 4 links, 3 categories\n");

    const std::pair<const char*, std::string> refused[] = {
        {"broken.yml", "did not find expected node content (line 4, column 7)"},
        {"not-a-startpage.yml", "A YAML file that is not a start page's configuration"},
        {"no-links.yml", "The file holds no links"},
    };
    for (const auto& [file, reason] : refused) {
        const std::string path = Fixture(std::string("startpages/") + file).string();
        const std::string target = (folder / "refused.kiv").string();
        const Outcome outcome = Run({"new", "--from", path, target});
        EXPECT_EQ(outcome.status, 1) << file;
        EXPECT_EQ(outcome.err, "kivtool: warning: Error importing file: | " + path + " | " + reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(Run({"import", path, (folder / "refused.zel").string()}).status, 1);
        EXPECT_FALSE(std::filesystem::exists(folder / "refused.zel"));
    }
}

// Start pages are told by their content whatever the name; one that would not import is not read whole.
TEST_F(Kivtool, CheckTellsEachStartPageFileItsKindAndCounts) {
    const std::pair<const char*, const char*> read[] = {
        {"dashy.yml", "Dashy configuration, 1 group, 3 links"},
        {"glance.yml", "Glance configuration, 3 groups, 3 links, 1 link left out for variables"},
        {"heimdall.json", "Heimdall export, 1 group, 2 links"},
        {"homepage/services.yaml", "Homepage configuration, 5 groups, 5 links, 2 links left out for variables"},
        {"homer.yml", "Homer configuration, 2 groups, 4 links"},
        {"linkwarden.json", "Linkwarden backup, 2 groups, 3 links"},
        {"staticmarks.yml", "Static Marks collection, 3 groups, 4 links"},
    };
    for (const auto& [file, summary] : read) {
        const std::string path = Fixture(std::string("startpages/") + file).string();
        const Outcome outcome = Run({"check", path});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, path + ": " + summary + "\n");
    }
    const std::string renamed = Write("settings.json", ReadBytes(Fixture("startpages/dashy.yml")));
    EXPECT_EQ(Run({"check", renamed}).out, renamed + ": Dashy configuration, 1 group, 3 links\n");

    const std::string broken = Fixture("startpages/broken.json").string();
    const std::string foreign = Fixture("startpages/not-a-startpage.yml").string();
    const Outcome refused = Run({"check", broken, foreign});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(broken + " | "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(foreign + " | A YAML file that is not a start page's configuration\n"),
              std::string::npos)
        << refused.err;
}

// A bookmark's icon goes into the portal's icon store, which every command that writes the
// portal keeps beside it, and on to the modern page and back out to the browser.
TEST_F(Kivtool, SiteIconsTravelWithThePortal) {
    const std::string bookmarks = Write("icons.html", BookmarkFileOf("<DT><A HREF=\"https://news.example/\" ICON=\"" +
                                                                     RedPngDataUri + "\">News</A>\n"));
    const std::string portal = (folder / "portal.kiv").string();
    ASSERT_EQ(Run({"new", "--bookmarks", bookmarks, portal}).status, 0);
    const std::string store = ReadBytes(folder / "portal.icons");
    const std::string start = "KIVICONS 1\r\nnews.example\t";
    ASSERT_EQ(store.substr(0, start.size()), start);

    ASSERT_EQ(Run({"set", portal, "modern", "on"}).status, 0);
    ASSERT_EQ(Run({"add", portal, "link", "More news", "https://www.news.example/more"}).status, 0);
    EXPECT_EQ(ReadBytes(folder / "portal.icons"), store);
    ASSERT_EQ(Run({"page", portal}).status, 0);
    const std::string page = ReadBytes(folder / "portal.htm");
    EXPECT_NE(page.find("picon i0"), std::string::npos);
    const std::string base64 = store.substr(start.size(), store.size() - start.size() - 2);
    EXPECT_EQ(page.find(base64), page.rfind(base64));  // once, for both links

    const std::string back = (folder / "back.html").string();
    ASSERT_EQ(Run({"bookmarks", portal, back}).status, 0);
    EXPECT_NE(ReadBytes(back).find(" ICON=\"data:image/png;base64," + base64 + "\""), std::string::npos);
}

TEST_F(Kivtool, IconsSaysHowEachSiteEndedAndFailsOnlyWhenThePortalCannotBeRead) {
    setenv("no_proxy", "*", 1);  // a proxy named in the environment would carry the requests off the machine
    LocalHttpServer withIcon("127.0.0.2");
    LocalHttpServer without("127.0.0.3");
    withIcon.Handle("/favicon.ico", LocalHttpServer::Reply::Page(ReadBytes(Fixture("icons/three-sizes.ico"))));
    const std::string portal = (folder / "portal.kiv").string();
    ASSERT_EQ(Run({"new", portal}).status, 0);
    ASSERT_EQ(Run({"add", portal, "link", "With", withIcon.Url("/page")}).status, 0);
    ASSERT_EQ(Run({"add", portal, "link", "Without", without.Url("/")}).status, 0);

    const Outcome icons = Run({"icons", portal});
    EXPECT_EQ(icons.status, 0) << icons.err;
    EXPECT_NE(icons.err.find("kivtool: info: 127.0.0.2: done\n"), std::string::npos) << icons.err;
    EXPECT_NE(icons.err.find("kivtool: info: 127.0.0.3: none found\n"), std::string::npos) << icons.err;
    EXPECT_NE(
        icons.err.find("kivtool: info: " + portal + ": 2 sites without an icon: 1 done, 1 none found, 0 failed\n"),
        std::string::npos)
        << icons.err;
    EXPECT_EQ(Run({"check", portal}).out, portal + ": portal file, 0 buttons, 2 links, 0 labels, 2 layout entries\n");

    const std::string missing = (folder / "missing.kiv").string();
    EXPECT_EQ(Run({"icons", missing}).status, 1);
}

// The bookmarks' icons go into a library's store as into a portal's, and so does the address of
// an icon (ICON_URI) that came without its picture: "icons" asks it before the site itself.
TEST_F(Kivtool, BookmarkIconsAndTheirAddressesReachLibrariesAndTheFetch) {
    setenv("no_proxy", "*", 1);
    LocalHttpServer named("127.0.0.2");   // where the browser found the icons
    LocalHttpServer found("127.0.0.3");   // its named icon is there: the site is never asked
    LocalHttpServer missed("127.0.0.4");  // its named icon is gone: the site's own is fetched
    named.Handle("/found.ico", LocalHttpServer::Reply::Page(ReadBytes(Fixture("icons/three-sizes.ico"))));
    missed.Handle("/favicon.ico", LocalHttpServer::Reply::Page(ReadBytes(Fixture("icons/three-sizes.ico"))));
    const std::string bookmarks = Write(
        "icons.html", BookmarkFileOf("<DT><A HREF=\"https://news.example/\" ICON=\"" + RedPngDataUri + "\">News</A>\n" +
                                     "<DT><A HREF=\"" + found.Url("/") + "\" ICON_URI=\"" + named.Url("/found.ico") +
                                     "\">Found</A>\n" + "<DT><A HREF=\"" + missed.Url("/") + "\" ICON_URI=\"" +
                                     named.Url("/gone.ico") + "\">Missed</A>\n"));

    const std::string library = (folder / "links.zel").string();
    ASSERT_EQ(Run({"import", bookmarks, library}).status, 0);
    const std::string libraryStore = ReadBytes(folder / "links.icons");
    const std::string start = "KIVICONS 2\r\nnews.example\t";
    EXPECT_EQ(libraryStore.substr(0, start.size()), start);
    EXPECT_NE(libraryStore.find("\r\n127.0.0.3\taddress\t" + named.Url("/found.ico") + "\r\n"), std::string::npos);

    // A damaged store costs its icons and says so; the library is read and written all the same.
    WriteBytes(folder / "links.icons", "damaged");
    const Outcome again = Run({"import", bookmarks, library});
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.err.find("kivtool: warning: The site icons in " + (folder / "links.icons").string() +
                             " could not be read (this is not an icon store)"),
              std::string::npos)
        << again.err;
    EXPECT_EQ(ReadBytes(folder / "links.icons"), libraryStore);

    const std::string portal = (folder / "portal.kiv").string();
    ASSERT_EQ(Run({"new", "--bookmarks", bookmarks, portal}).status, 0);
    const Outcome icons = Run({"icons", portal});
    EXPECT_EQ(icons.status, 0) << icons.err;
    EXPECT_NE(icons.err.find(": 2 sites without an icon: 2 done, 0 none found, 0 failed\n"), std::string::npos)
        << icons.err;
    EXPECT_EQ(found.Connections(), 0);
    EXPECT_GT(missed.Connections(), 0);
    const std::string store = ReadBytes(folder / "portal.icons");
    EXPECT_EQ(store.substr(0, 12), "KIVICONS 1\r\n");  // no address is needed any more
    EXPECT_NE(store.find("\r\n127.0.0.3\t"), std::string::npos);

    // An export of the portal's links takes their icons along for the library that imports it.
    const std::string exported = (folder / "export.zel").string();
    ASSERT_EQ(Run({"export", portal, exported}).status, 0);
    EXPECT_EQ(ReadBytes(folder / "export.icons"), store);
}

TEST_F(Kivtool, CheckLinksListsWhatIsNotOkAndFailsOnceALinkIsDead) {
    setenv("no_proxy", "*", 1);  // a proxy named in the environment would carry the requests off the machine
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);  // the history goes here, not into the user's
    LocalHttpServer site;
    site.Handle("/ok", LocalHttpServer::Reply::Page("here"));
    site.Handle("/old", LocalHttpServer::Reply::Redirect(301, "/new"));
    site.Handle("/new", LocalHttpServer::Reply::Page("here now"));
    const std::string portal = (folder / "portal.kiv").string();
    ASSERT_EQ(Run({"new", portal}).status, 0);
    for (const char* path : {"/ok", "/old", "/missing"})
        ASSERT_EQ(Run({"add", portal, "link", path, site.Url(path)}).status, 0);
    ASSERT_EQ(Run({"add", portal, "link", "Mail", "mailto:someone@example.org"}).status, 0);

    const Outcome first = Run({"check", "--links", portal});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, portal + ": moved for good (301): " + site.Url("/old") + " -> " + site.Url("/new") + "\n" +
                             portal + ": gone (404), failed once: " + site.Url("/missing") + "\n" + portal +
                             ": not checked: mailto:someone@example.org (only http and https links are checked)\n"
                             "4 links: 1 answered, 1 moved, 1 failed (0 dead), 1 not checked\n");

    // The same failure a day later makes the link dead.
    const auto history = folder / "data" / "ZEL" / "KIV" / "kiv.links";
    const std::string recorded = ReadBytes(history);
    ASSERT_NE(recorded.find(site.Url("/missing")), std::string::npos) << recorded;
    WriteBytes(history, "KIVLINKS 1\r\n1000\t1000\t" + site.Url("/missing") + "\r\n");
    const Outcome tsv = Run({"check", "--format=tsv", "--links", portal});
    EXPECT_EQ(tsv.status, 1);
    EXPECT_NE(tsv.out.find(portal + "\tgone\tdead\t404\t" + site.Url("/missing") + "\t\n"), std::string::npos)
        << tsv.out;
    EXPECT_NE(tsv.out.find(portal + "\tmoved\t-\t301\t" + site.Url("/old") + "\t" + site.Url("/new") + "\n"),
              std::string::npos)
        << tsv.out;
    EXPECT_NE(tsv.err.find("1 failed (1 dead)"), std::string::npos) << tsv.err;
    EXPECT_EQ(Run({"check", history.string()}).out,
              history.string() + ": history of link checks, 1 failing link, 1 dead\n");

    // The page strikes the dead link through once the history says to mark them.
    EXPECT_EQ(Run({"page", portal, "-"}).out.find("pdead"), std::string::npos);
    WriteBytes(history, "KIVLINKS 1\r\nMARKDEAD 1\r\n" + ReadBytes(history).substr(12));
    EXPECT_NE(Run({"page", portal, "-"}).out.find("<s>/missing</s><span class=\"pdead\"> (link may be dead)</span>"),
              std::string::npos);

    EXPECT_EQ(Run({"check", "--format=tsv", portal}).status, 2);
    EXPECT_EQ(Run({"check", "--links", history.string()}).status, 2);
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace kiv
