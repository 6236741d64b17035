/*
 * Tests reading library files into LibraryTables. LoadLibraryFile reads from disk and
 * LoadLibraryText from a string, and both fill the library buttons, links and categories section
 * by section. A flag chooses between replacing the tables and appending to them. In these tests
 * each failed load raises one warning built as ImportReport builds it, and the entries read before
 * the fault stay. SplitCategoryPrefix takes a "[KEY]" prefix off a description, and
 * LoadStartupLibrary loads kivlib1.zel from the program folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "library/LibraryFile.h"
#include "session/AppState.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::Fixture;
using testing::RecordingNotices;
using testing::TempFolder;
using testing::WriteBytes;
using Kind = RecordingNotices::Kind;

// The sample button's form as stored: its lines keep their "\r\n" ends and the last line has none.
const char* const FormOfSample =
    "<form action=\"https://search.example/find\">\r\n"
    "<input name=q value=\"%%\"> <input type=submit value=Find>\r\n"
    "</form>";

// The expected warning: a fixed heading, the path and the fault, with "\r\n" between them.
std::string ImportReport(const std::filesystem::path& path, const std::string& detail) {
    return "Error importing file:\r\n" + path.string() + "\r\n" + detail;
}

TEST(SplitCategoryPrefix, SplitsOnlyABracketedKeyAtTheStart) {
    const struct {
        std::string text, description, category;
    } cases[] = {
        {"[News] Daily paper", " Daily paper", "NEWS"},  // the blank after "]" stays
        {"[nEwS]Daily", "Daily", "NEWS"},
        {"[x]", "", "X"},
        {"[a]]b", "]b", "A"},
        {"[]Daily", "[]Daily", "OTHER"},
        {"[News Daily", "[News Daily", "OTHER"},
        {"Daily [News]", "Daily [News]", "OTHER"},
        {" [News]Daily", " [News]Daily", "OTHER"},
        {"", "", "OTHER"},
    };
    // A split needs "[" as the very first character and a non-empty key before the first "]". The
    // key is upper-cased and the rest kept as it is, including a leading blank or a second "]".
    // Any other text stays whole under "OTHER".
    for (const auto& c : cases) {
        const SplitText split = SplitCategoryPrefix(c.text);
        EXPECT_EQ(split.Text, c.description) << c.text;
        EXPECT_EQ(split.Category, c.category) << c.text;
    }
}

TEST(LoadLibraryFile, ReadsButtonsLinksAndCategories) {
    LibraryTables library;
    std::string errorDetail;
    RecordingNotices notices;
    // The third argument true clears the tables before reading.
    ASSERT_TRUE(LoadLibraryFile(library, Fixture("library/sample-library.zel"), true, errorDetail, notices));
    EXPECT_TRUE(notices.messages.empty());

    ASSERT_EQ(library.LibraryButtons.Count(), 1);
    // The tables are indexed from 1.
    EXPECT_EQ(library.LibraryButtons[1], (LibraryButton{"Web search", "", FormOfSample, "SEARCH"}));

    ASSERT_EQ(library.LibraryLinks.Count(), 3);
    EXPECT_EQ(library.LibraryLinks[1], (LibraryLink{"Daily paper", "https://paper.example/", "NEWS"}));
    EXPECT_EQ(library.LibraryLinks[2], (LibraryLink{"Rain, sun and wind", "https://weather.example/", "NEWS"}));
    // The file is Windows-1252; the tables hold UTF-8.
    EXPECT_EQ(library.LibraryLinks[3], (LibraryLink{"Caf\xC3\xA9 links", "https://other.example/", "OTHER"}));

    ASSERT_EQ(library.Categories.Count(), 3);
    // AllCategories is held apart from Categories, with an empty key and the name "All".
    EXPECT_EQ(library.AllCategories, (CategoryEntry{"", "All"}));
    EXPECT_EQ(library.Categories[1], (CategoryEntry{"NEWS", "News and weather"}));
    // The leading blank of this name is kept as read.
    EXPECT_EQ(library.Categories[2], (CategoryEntry{"SEARCH", " Search engines"}));
    // A category line without a key gets "OTHER", as SplitCategoryPrefix gives.
    EXPECT_EQ(library.Categories[3], (CategoryEntry{"OTHER", "Plain name without key"}));
}

TEST(LoadLibraryFile, ClearFirstReplacesTheTablesAndImportAddsToThem) {
    LibraryTables library;
    std::string errorDetail;
    RecordingNotices notices;
    const auto sample = Fixture("library/sample-library.zel");
    ASSERT_TRUE(LoadLibraryFile(library, sample, true, errorDetail, notices));
    // A second load that clears first gives the same counts, not double.
    ASSERT_TRUE(LoadLibraryFile(library, sample, true, errorDetail, notices));
    EXPECT_EQ(library.LibraryButtons.Count(), 1);
    EXPECT_EQ(library.LibraryLinks.Count(), 3);
    EXPECT_EQ(library.Categories.Count(), 3);

    // Without clearing, the load appends: every count doubles, duplicate categories included, and
    // link 4 repeats link 1.
    ASSERT_TRUE(LoadLibraryFile(library, sample, false, errorDetail, notices));
    EXPECT_EQ(library.LibraryButtons.Count(), 2);
    EXPECT_EQ(library.LibraryLinks.Count(), 6);
    EXPECT_EQ(library.Categories.Count(), 6);
    EXPECT_EQ(library.LibraryLinks[4], library.LibraryLinks[1]);
}

TEST(LoadLibraryFile, KeepsTheCategoriesOfEverySection) {
    LibraryTables library;
    std::string errorDetail;
    RecordingNotices notices;
    // The categories of both sections go into the one table, three in all.
    ASSERT_TRUE(LoadLibraryFile(library, Fixture("library/two-category-sections.zel"), true, errorDetail, notices));
    ASSERT_EQ(library.Categories.Count(), 3);
    EXPECT_EQ(library.Categories[1].Category, "NEWS");
    EXPECT_EQ(library.Categories[3], (CategoryEntry{"TRAVEL", "Travel"}));
    EXPECT_EQ(library.AllCategories, (CategoryEntry{"", "All"}));
    EXPECT_EQ(library.LibraryLinks.Count(), 1);
}

// Links read as comma-separated fields, whatever the line ends.
TEST(LoadLibraryFile, ReadsLinksAsFields) {
    const struct {
        const char* name;
        std::string text;
        std::vector<LibraryLink> links;
    } cases[] = {
        {"pairs on separate lines",
         "753\r\n[LINKS]\r\nA\r\nhttps://a.example/\r\nB\r\nhttps://b.example/\r\n\r\n",
         {{"A", "https://a.example/", "OTHER"}, {"B", "https://b.example/", "OTHER"}}},
        {"pairs on one line",
         "753\r\n[LINKS]\r\nA,https://a.example/\r\nB,https://b.example/\r\n\r\n",
         {{"A", "https://a.example/", "OTHER"}, {"B", "https://b.example/", "OTHER"}}},
        {"Linux line ends", "753\n[LINKS]\nA\nhttps://a.example/\n", {{"A", "https://a.example/", "OTHER"}}},
        {"quoted description with a comma",
         "753\r\n[LINKS]\r\n\"Rain, sun\"\r\nhttps://a.example/\r\n",
         {{"Rain, sun", "https://a.example/", "OTHER"}}},
        // Without quotes the comma splits the description: the rest becomes the URL and the
        // real URL is taken as the next description.
        {"unquoted description with a comma",
         "753\r\n[LINKS]\r\nRain, sun\r\nhttps://a.example/\r\nhttps://b.example/\r\n",
         {{"Rain", "sun", "OTHER"}, {"https://a.example/", "https://b.example/", "OTHER"}}},
        {"empty lines between sections",
         "753\r\n\r\n\r\n[LINKS]\r\n\r\n\r\n[LINKS]\r\nA\r\nu\r\n",
         {{"A", "u", "OTHER"}}},
    };
    // Each case clears first and must load without any notice. No description has a key prefix, so
    // each link gets "OTHER".
    for (const auto& c : cases) {
        LibraryTables library;
        std::string errorDetail;
        RecordingNotices notices;
        EXPECT_TRUE(LoadLibraryText(library, c.text, true, errorDetail, notices)) << c.name;
        EXPECT_TRUE(notices.messages.empty()) << c.name << ": " << notices.Last();
        EXPECT_EQ(std::vector<LibraryLink>(library.LibraryLinks.begin(), library.LibraryLinks.end()), c.links)
            << c.name;
    }
}

TEST(LoadLibraryFile, ReportsFaultsAndKeepsWhatWasReadBefore) {
    const struct {
        const char* name;
        std::string text;
        std::string detail;
        int16_t buttons, links;  // counts after the read, starting from the sample library
    } cases[] = {
        {"a portal file", "725\r\n[TITLE]\r\nPortal\r\n", "Wrong file type", 1, 3},
        {"a first line of letters", "abc\r\n[LINKS]\r\n", "Wrong file type", 1, 3},
        {"a first line too short", "75\r\n", "Wrong file type", 1, 3},
        {"an empty file", "", "Input past end of file", 1, 3},
        {"a section name in lower case", "753\r\n[LINKS]\r\nA\r\nu\r\n\r\n[links]\r\n", "Unknown section: [links]", 1,
         4},
        {"a link without its URL", "753\r\n[LINKS]\r\nA\r\n", "Input past end of file", 1, 4},
        {"a button without its default input", "753\r\n[BUTTON]\r\nB\r\n", "Input past end of file", 2, 3},
        // An empty description ends the links; the URL after it is then taken as a section.
        {"an empty link description", "753\r\n[LINKS]\r\n\r\nhttps://a.example/\r\n",
         "Unknown section: https://a.example/", 1, 3},
    };
    // Each case starts from the sample, with 1 button and 3 links, so the counts show what a
    // failed read keeps. The lower-case section case keeps link A, which makes 4 links.
    for (const auto& c : cases) {
        TempFolder folder;
        const auto path = folder / "bad.zel";
        WriteBytes(path, c.text);
        LibraryTables library;
        std::string errorDetail;
        RecordingNotices notices;
        ASSERT_TRUE(LoadLibraryFile(library, Fixture("library/sample-library.zel"), true, errorDetail, notices));

        // The import is asked to clear first: a file of the wrong type must not empty the tables.
        EXPECT_FALSE(LoadLibraryFile(library, path, c.text.rfind("753", 0) != 0, errorDetail, notices)) << c.name;
        // Texts that start with "753" are read without clearing, so their counts add to the
        // sample's. Either way exactly one warning, with the path and the fault, is raised.
        EXPECT_EQ(notices.Texts(Kind::Warning), std::vector<std::string>{ImportReport(path, c.detail)}) << c.name;
        EXPECT_EQ(library.LibraryButtons.Count(), c.buttons) << c.name;
        EXPECT_EQ(library.LibraryLinks.Count(), c.links) << c.name;
    }
}

TEST(LoadLibraryFile, ReportsAMissingFileWithTheSystemText) {
    TempFolder folder;
    LibraryTables library;
    std::string errorDetail = "Wrong file type";  // left from an earlier read
    RecordingNotices notices;
    // The stale detail is replaced by the system's text for the missing file.
    EXPECT_FALSE(LoadLibraryFile(library, folder / "missing.zel", true, errorDetail, notices));
    EXPECT_EQ(notices.Texts(Kind::Warning),
              std::vector<std::string>{ImportReport(folder / "missing.zel", "No such file or directory")});
}

TEST(LoadLibraryFile, StopsAtEachCapacityWithItsMessage) {
    const struct {
        const char* message;
        int capacity;
        std::function<std::string(int)> entry;  // the file text of entry i
        std::function<int16_t(const LibraryTables&)> count;
    } cases[] = {
        {"Too many buttons", MaxLibraryButtons,
         [](int i) { return "[BUTTON]\r\nB" + std::to_string(i) + "\r\n\r\n<form></form>\r\n\r\n"; },
         [](const LibraryTables& l) { return l.LibraryButtons.Count(); }},
        {"Too many links", MaxLibraryLinks,
         [](int i) { return "[LINKS]\r\nL" + std::to_string(i) + "\r\nhttps://l.example/\r\n\r\n"; },
         [](const LibraryTables& l) { return l.LibraryLinks.Count(); }},
        {"Too many categories", MaxCategories,
         [](int i) { return "[CATEGORIES]\r\n[K" + std::to_string(i) + "]Name\r\n\r\n"; },
         [](const LibraryTables& l) { return l.Categories.Count(); }},
    };
    for (const auto& c : cases) {
        // Three fifths of the capacity: the second import overfills the table.
        std::string text = "753\r\n";
        // Integer division: for a capacity of 100, 60 entries load first; the import then adds 40
        // and stops.
        const int entries = c.capacity * 3 / 5;
        for (int i = 1; i <= entries; ++i) text += c.entry(i);
        TempFolder folder;
        const auto path = folder / "big.zel";
        WriteBytes(path, text);

        LibraryTables library;
        std::string errorDetail;
        RecordingNotices notices;
        ASSERT_TRUE(LoadLibraryFile(library, path, true, errorDetail, notices)) << notices.Last();
        EXPECT_EQ(c.count(library), entries);
        // The import fails, keeps the entries up to capacity and raises one warning.
        EXPECT_FALSE(LoadLibraryFile(library, path, false, errorDetail, notices));
        EXPECT_EQ(notices.Texts(Kind::Warning), std::vector<std::string>{ImportReport(path, c.message)});
        EXPECT_EQ(c.count(library), c.capacity);
    }
}

// Whatever the bytes, a load ends in a whole read or in one report, and never overfills a table.
TEST(LoadLibraryFile, AnyBytesEndInAWholeReadOrAReport) {
    // Fragments of the format's markers, line ends, separators, quotes, a NUL byte and non-ASCII
    // bytes.
    const std::vector<std::string> pieces{
        "753",     "\r\n",         "\n",      "\r", ",", "\"", " ", "\t", "[BUTTON]",
        "[LINKS]", "[CATEGORIES]", "[K]",     "[]", "[", "]",  "x", "%%", std::string(1, '\0'),
        "\xE9",    "\xC3\xA9",     "\xFF\xFE"};
    // A fixed seed, so every run tries the same strings.
    std::mt19937 random(20240611);
    TempFolder folder;
    const auto path = folder / "random.zel";
    for (int round = 0; round < 3000; ++round) {
        // Every fourth round lacks the "753" first line, and every other round clears first.
        std::string bytes = round % 4 == 0 ? "" : "753\r\n";
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) bytes += pieces[random() % pieces.size()];
        std::filesystem::remove(path);  // a fresh file each round: rewriting in place waits on the disk
        WriteBytes(path, bytes);

        LibraryTables library;
        std::string errorDetail;
        RecordingNotices notices;
        const bool whole = LoadLibraryFile(library, path, round % 2 == 0, errorDetail, notices);
        // The bytes are printed on a failure so that the case can be rerun.
        ASSERT_EQ(notices.messages.size(), whole ? 0u : 1u) << ::testing::PrintToString(bytes);
        if (!whole) {
            EXPECT_EQ(notices.messages[0].text.rfind("Error importing file:\r\n", 0), 0u);
        }
    }
}

TEST(LoadStartupLibrary, ReadsKivlib1FromTheProgramFolder) {
    TempFolder folder;
    // The fixture is copied in as kivlib1.zel in the folder set as AppFolder.
    std::filesystem::copy_file(Fixture("library/sample-library.zel"), folder / "kivlib1.zel");
    AppState state;
    state.AppFolder = folder.Folder();
    // This leftover link is gone after the load, so the startup load replaces the tables.
    state.Library.LibraryLinks.Append({"left from before", "u", "OTHER"});
    RecordingNotices notices;
    EXPECT_TRUE(LoadStartupLibrary(state.Library, state.AppFolder, state.Document.ErrorDetail, notices));
    EXPECT_TRUE(notices.messages.empty());
    EXPECT_EQ(state.Library.LibraryLinks.Count(), 3);
    EXPECT_EQ(state.Library.LibraryLinks[1].Description, "Daily paper");
}

TEST(LoadStartupLibrary, ReportsThroughTheDocumentsErrorDetail) {
    TempFolder folder;
    AppState state;
    state.AppFolder = folder.Folder();
    RecordingNotices notices;
    EXPECT_FALSE(LoadStartupLibrary(state.Library, state.AppFolder, state.Document.ErrorDetail, notices));
    // A missing startup file gives the same report as any import, naming kivlib1.zel in the
    // program folder.
    EXPECT_EQ(notices.Last(), ImportReport(folder.Folder() + "kivlib1.zel", "No such file or directory"));

    WriteBytes(folder / "kivlib1.zel", "724\r\n");
    EXPECT_FALSE(LoadStartupLibrary(state.Library, state.AppFolder, state.Document.ErrorDetail, notices));
    // The detail is written to the document's ErrorDetail, which is passed in.
    EXPECT_EQ(state.Document.ErrorDetail, "Wrong file type");
    EXPECT_EQ(notices.Last(), ImportReport(folder.Folder() + "kivlib1.zel", "Wrong file type"));
}

}  // namespace
}  // namespace kiv
