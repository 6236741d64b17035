// Reading a browser's bookmark file of 5,000 bookmarks (about 2 MB with their icons) and
// building the new portal of it, beside the HTML parser's own parse of the same file. The
// reader should stay within twice its baseline.

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <string>

#include "base/TextFile.h"
#include "library/BookmarkFile.h"
#include "library/BookmarkPortal.h"
#include "portal/PortalDocument.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

// The total the reading benchmark checks the link count against, so a reader that drops links
// fails instead of timing faster.
constexpr int Bookmarks = 5000;
// 5000 / 50 gives 100 folders.
constexpr int PerFolder = 50;

// Folders of 50 bookmarks, two levels deep, each link with a small icon as browsers write it.
std::string BookmarkFileOf5000() {
    // Every link carries this same icon attribute: 22 characters of prefix plus 280 gives 302 per
    // link, about 1.5 MB over 5,000 links, most of the file.
    const std::string icon = "data:image/png;base64," + std::string(280, 'A');
    std::string text =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<!-- This is an automatically generated file. -->\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
        "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
        "    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000000\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks "
        "bar</H3>\n"
        "    <DL><p>\n";
    // Each of the 100 folders is a nested list inside the bookmarks bar, which gives the two
    // levels.
    for (int folder = 0; folder < Bookmarks / PerFolder; ++folder) {
        text += "        <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000000\">Folder " +
                std::to_string(folder) + "</H3>\n        <DL><p>\n";
        for (int i = 0; i < PerFolder; ++i) {
            // Runs from 0 to 4999, so every link has its own host and id; folder 3, bookmark 7
            // gives 157.
            const std::string n = std::to_string(folder * PerFolder + i);
            text += "            <DT><A HREF=\"https://www.site" + n + ".example/path/page.html?id=" + n +
                    "&amp;ref=bookmarks\" ADD_DATE=\"1700000000\" ICON=\"" + icon + "\">Site number " + n +
                    " &amp; its news</A>\n";
        }
        text += "        </DL><p>\n";
    }
    // Closes the bookmarks bar's list and then the outer one.
    return text + "    </DL><p>\n</DL><p>\n";
}

class BookmarkFileFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        // The path is static, so the file is generated and written once per process, not before
        // every run.
        if (!path.empty()) return;
        // Static, so the folder and its file last until the program ends and serve both
        // benchmarks.
        static testing::TempFolder folder;
        path = (folder / "bookmarks.html").string();
        const std::string text = BookmarkFileOf5000();
        TextWriter out;
        out.Line(text);
        std::string error;
        // Without the file neither benchmark can run, so a failed save stops the program.
        if (!out.Save(path, TextWriter::Encoding::Utf8, error)) throw std::runtime_error(error);
        // Taken from the generated text, this is the length both benchmarks report their
        // throughput against.
        bytes = static_cast<int64_t>(text.size());
    }
    static inline std::string path;
    static inline int64_t bytes = 0;
};

BENCHMARK_DEFINE_F(BookmarkFileFixture, GumboParseOnly)(benchmark::State& state) {
    // The file is read inside the loop, so this baseline pays for the same disk read as the
    // bookmark reader.
    for (auto _ : state) {
        std::string text, error;
        ReadFileBytes(path, text, error);
        GumboOptions options = kGumboDefaultOptions;
        // Gumbo records no parse errors with a limit of 0, so the baseline spends no time
        // collecting them.
        options.max_errors = 0;
        GumboOutput* output = gumbo_parse_with_options(&options, text.data(), text.size());
        benchmark::DoNotOptimize(output->root);
        gumbo_destroy_output(&options, output);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

BENCHMARK_DEFINE_F(BookmarkFileFixture, ReadBookmarksAndBuildPortal)(benchmark::State& state) {
    testing::RecordingNotices notices;
    for (auto _ : state) {
        BookmarkFile bookmarks;
        if (!ReadBookmarkFile(path, bookmarks, notices)) state.SkipWithError("not read");
        PortalDocument doc;
        BuildBookmarkPortal(doc, ShareRoom(FoldersWithLinks(bookmarks.Folders)), bookmarks.Title);
        benchmark::DoNotOptimize(doc.Layout.Count());
        // A reader that returns fewer links would otherwise time faster without anyone noticing.
        if (bookmarks.LinkCount() != Bookmarks) state.SkipWithError("wrong count");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Both benchmarks report in milliseconds so that their times can be set side by side.
BENCHMARK_REGISTER_F(BookmarkFileFixture, GumboParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(BookmarkFileFixture, ReadBookmarksAndBuildPortal)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kiv

BENCHMARK_MAIN();
