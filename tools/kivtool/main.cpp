// kivtool: the command-line companion of the editor, for scripted publishing and for trying the
// core's readers and writers on real files. A new command is a row of this table and a function;
// one that needs the network or the icon decoders runs from kivtool's module (ToolModule.h).

#include <limits>
#include <string>
#include <vector>

#include "tools/kivtool/CommandLine.h"
#include "tools/kivtool/Commands.h"
#include "tools/kivtool/EditCommands.h"
#include "tools/kivtool/ToolModule.h"

namespace kiv {
namespace {

// Options of "new", shown in its help, each a spelling and its description; the row takes them
// through its .options field. With one operand it is PORTAL.kiv; with two, FILE comes first and
// the portal last, as the "[FILE] PORTAL.kiv" operands read. The same order holds for the module's
// new-from entries, which take the front operand as the file and the back one as the portal.
constexpr Option NewOptions[] = {
    {"--force", "replace PORTAL.kiv when it exists"},
    {"--bookmarks", "make the portal of the folders of the bookmark file FILE"},
    {"--from", "make a modern portal of the groups of another start page's FILE"},
};

// "--format=tsv" is listed as one whole spelling, value included, not as a "--format=FORMAT"
// placeholder. Its description ties it to --links, which the check help text repeats: the
// tab-separated lines go to standard output and the summary to standard error.
constexpr Option CheckOptions[] = {
    {"--links", "check whether the links of each portal or library still answer"},
    {"--format=tsv", "with --links: one line of tab-separated fields for each link that is not OK"},
};

constexpr Option PublishOptions[] = {
    {"--page=NAME", "the page's file name at the destination (default index.html)"},
    {"--bucket=BUCKET", "the bucket of an S3 destination"},
    {"--region=REGION", "the region of an S3 destination (us-east-1 for most stores of one's own)"},
    {"--accept-new-host-key", "trust an SFTP host seen for the first time and add its key to known_hosts"},
    {"--allow-cleartext-password", "send the password unencrypted over http:// or ftp:// to another machine"},
    {"--after-save=yes|no", "whether the editor publishes the page after every save (kept with the destination)"},
};

// Each row fills its fields by designated initializers, which C++ requires in the order the fields
// are declared, so a new row must keep name, operands, summary, help, minOperands, maxOperands,
// options, then run or moduleEntry in that order. Each row here sets exactly one of .run (a
// function built into kivtool) and .moduleEntry (an exported name from ToolModule.h, found in the
// module). Fields a row leaves out are value-initialized, so a row without .options has none.
// minOperands and maxOperands bound the operand count, both inclusive: "add" takes 3 or 4 (portal,
// kind, text, then a URL for link and search), and "set" takes exactly 3, as in "PORTAL.kiv modern
// on" or "PORTAL.kiv language de". "check" sets its maximum to the largest size_t, so any count
// from 1 up is accepted. Every help string ends in "\n".
constexpr Command CommandTable[] = {
    {.name = "page",
     .operands = "PORTAL.kiv [PAGE.htm]",
     .summary = "write the portal's page (default: beside it, extension htm)",
     .help = "Writes the page of PORTAL.kiv as the editor's Save does: to PAGE.htm, by default\n"
             "beside the portal with the extension htm. A PAGE.htm of \"-\" writes the page to\n"
             "standard output.\n",
     .minOperands = 1,
     .maxOperands = 2,
     .run = Page},
    {.name = "new",
     .operands = "[FILE] PORTAL.kiv",
     .summary = "write a new portal with the defaults, of bookmarks or of another start page",
     .help = "Writes a new portal with the defaults of the editor's New to PORTAL.kiv.\n"
             "With --bookmarks, the layout holds each folder of the browser's bookmark file\n"
             "FILE as a label and its links, every folder until the portal is full.\n"
             "With --from, the same of the groups of another start page's FILE, on the modern\n"
             "page: a dashboard's configuration (Homer, Dashy, Homepage, Glance, Static\n"
             "Marks), an export of Heimdall or Linkwarden, or a bookmark file; the kind is\n"
             "told by the content. Only titles, addresses and icons are taken; ${VAR} and\n"
             "{{HOMEPAGE_VAR_X}} are filled from the environment, and a link whose address\n"
             "still holds one is left out.\n"
             "An existing file is left alone unless --force is given.\n",
     .minOperands = 1,
     .maxOperands = 2,
     .options = NewOptions,
     .run = New},
    {.name = "export",
     .operands = "PORTAL.kiv FILE.zel",
     .summary = "export its links and buttons",
     .help = "Writes the links and buttons of PORTAL.kiv as a library file FILE.zel, which the\n"
             "editor's Import reads. A FILE.zel of \"-\" writes the export to standard output.\n",
     .minOperands = 2,
     .maxOperands = 2,
     .run = Export},
    {.name = "convert",
     .operands = "OLD.ini PORTAL.kiv",
     .summary = "convert a version 1.01 settings file into a portal file",
     .help = "Reads the portal held by a settings file of version 1.01 and writes it as\n"
             "PORTAL.kiv.\n",
     .minOperands = 2,
     .maxOperands = 2,
     .run = Convert},
    {.name = "import",
     .operands = "FILE LIBRARY.zel",
     .summary = "add a browser's bookmarks or another start page's links to a library",
     .help = "Adds the bookmarks of a browser's bookmark file FILE to LIBRARY.zel, creating it\n"
             "when missing: each folder becomes a category, each link a library link of it, up\n"
             "to the library's capacity. Another start page's FILE (see new --from) gives a\n"
             "category for each group.\n",
     .minOperands = 2,
     .maxOperands = 2,
     .moduleEntry = module_entry::ImportBookmarks},
    {.name = "bookmarks",
     .operands = "PORTAL.kiv BOOKMARKS.html",
     .summary = "write the portal's links as a bookmark file for browsers",
     .help = "Writes the links of PORTAL.kiv in layout order as a bookmark file that browsers\n"
             "import: each label starts a folder; links before the first label go into a\n"
             "folder named after the portal's title.\n",
     .minOperands = 2,
     .maxOperands = 2,
     .run = ExportPortalBookmarks},
    {.name = "check",
     .operands = "FILE...",
     .summary = "read portal, library, settings and other files, or check their links",
     .help = "Reads each portal (.kiv), library (.zel), settings (.ini), link history\n"
             "(.links), site icons (.icons), publish settings (.publish), preview settings\n"
             "(preview.ini) or other start page's (.yml, .yaml, .json) file and prints one\n"
             "line for each that was read whole, with the counts of its tables (deleted\n"
             "entries included) or what it holds.\n"
             "With --links, asks every http and https link of the portals and libraries\n"
             "whether it still answers (16 at once, 2 per site, 10 s each) and prints one line\n"
             "for each link that is not OK: its state, its address and, for a permanent move,\n"
             "the new address; then a summary. A link is dead once it failed twice at least a\n"
             "day apart; the history of failures is kept in kiv.links beside the editor's\n"
             "kiv.ini. Exit status 1 when a link is dead. --format=tsv prints the fields FILE,\n"
             "STATE, VERDICT (dead, failed-once or -), STATUS, ADDRESS and NEW ADDRESS,\n"
             "separated by tabs, and the summary to standard error.\n",
     .minOperands = 1,
     .maxOperands = std::numeric_limits<size_t>::max(),
     .options = CheckOptions,
     .run = Check},
    {.name = "add",
     .operands = "PORTAL.kiv link|search|label TEXT [URL]",
     .summary = "append a link, a search box or a label to the portal and its layout",
     .help = "Appends an entry to the tables of PORTAL.kiv and to the end of its layout, with\n"
             "the editor's capacity rules and messages:\n"
             "  kivtool add PORTAL.kiv link \"Description\" URL\n"
             "  kivtool add PORTAL.kiv search \"Caption\" \"https://www.example.org/search?q=%s\"\n"
             "  kivtool add PORTAL.kiv label \"Text\"\n"
             "A search address holds %s where the search words go, in its query. Only the\n"
             "portal file is written; \"kivtool page\" writes its page.\n",
     .minOperands = 3,
     .maxOperands = 4,
     .run = AddEntry},
    {.name = "set",
     .operands = "PORTAL.kiv modern on|off | language TAG",
     .summary = "switch the modern page, or set the language of its page",
     .help = "Switches the modern page (HTML5 for phones, dark mode and screen readers) on or\n"
             "off, or sets the language of the page as a language tag such as en, de or pt-BR.\n",
     .minOperands = 3,
     .maxOperands = 3,
     .run = SetOption},
    {.name = "icons",
     .operands = "PORTAL.kiv",
     .summary = "fetch the icons of the portal's sites that have none yet",
     .help = "Fetches an icon for every site of the portal's links and search boxes that has\n"
             "none yet, from the site itself: the icons its home page and web manifest name,\n"
             "else /favicon.ico. Prints how each site ended (done, none found, or failed and\n"
             "why) and a summary, and writes the portal back when icons came. A site without\n"
             "an icon is no failure; a portal that cannot be read or written is.\n",
     .minOperands = 1,
     .maxOperands = 1,
     .moduleEntry = module_entry::FetchIcons},
    {.name = "publish",
     .operands = "PORTAL.kiv [DESTINATION]",
     .summary = "publish the portal's page to a folder, SFTP, WebDAV, FTP or S3",
     .help = "Writes the portal's page and publishes it to DESTINATION, which the portal then\n"
             "keeps (in PORTAL.publish beside it), or to the destination it keeps. DESTINATION\n"
             "is a folder, sftp://USER@HOST[:PORT]/FOLDER/, http(s)://HOST/FOLDER/ (WebDAV),\n"
             "ftp(s)://USER@HOST/FOLDER/ or s3://KEYID@HOST[:PORT]/ with --bucket and --region\n"
             "(s3+http:// without TLS). The page goes to a temporary name and is renamed over\n"
             "the old one, so a failed publish leaves the old page. The password or S3 secret\n"
             "key comes from the environment variable KIV_PUBLISH_PASSWORD or from ~/.netrc,\n"
             "never from the command line; SFTP tries the agent and ~/.ssh/id_ed25519,\n"
             "id_ecdsa or id_rsa first. An SFTP host must be in ~/.ssh/known_hosts unless\n"
             "--accept-new-host-key trusts it. Exit status 1 when the page was not published.\n",
     .minOperands = 1,
     .maxOperands = 2,
     .options = PublishOptions,
     .moduleEntry = module_entry::Publish},
};

}  // namespace
}  // namespace kiv

// The return value of RunCommandLine becomes the process's exit status; the help texts of "check"
// and "publish" document status 1.
int main(int argc, char** argv) {
    // argv[0], the program's own name, is left out: the range runs from argv + 1 to the
    // past-the-end argv + argc. Each char* becomes its own std::string, so a bare "kivtool" with
    // argc of 1 passes an empty vector.
    return kiv::RunCommandLine(kiv::CommandTable, std::vector<std::string>(argv + 1, argv + argc));
}
