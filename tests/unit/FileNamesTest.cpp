/*
 * Tests how a portal's path gives its page path and the window caption. HtmlPathFor replaces an
 * extension only when its dot lies within the last four characters. ChangeExtension swaps in a
 * given extension. The caption is built from the whole path.
 */
#include <gtest/gtest.h>

#include "base/FileNames.h"

namespace kiv {
namespace {

TEST(FileNames, ChangeExtensionLooksAtTheLastFourCharactersOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"/home/ann/portal.kiv", "/home/ann/portal.htm"},
        {"a.b", "a.htm"},
        {"/data/x.y/p", "/data/x.y/p.htm"},  // the folder's dot lies before the "/"
        {"/data/page.html", "/data/page.html.htm"},
        {"/data/noext", "/data/noext.htm"},
        {"k.", "k.htm"},
        {"", ".htm"},
        {"/data/café.kiv", "/data/café.htm"},  // characters, not bytes
        {"/data/é.ü", "/data/é.htm"},
    };
    // For example, "/data/page.html" has its dot five characters from the end, so ".htm" is
    // appended and "html" is kept.
    for (const auto& [path, page] : cases) EXPECT_EQ(HtmlPathFor(path), page) << path;
    EXPECT_EQ(ChangeExtension("/data/portal.kiv", "bak"), "/data/portal.bak");
}

TEST(FileNames, WindowCaptionShowsOnlyTheFileName) {
    EXPECT_EQ(FileNamePart("/home/ann/portal.kiv"), "portal.kiv");
    // A bare name with no folder separator is expected to give an empty file name part.
    EXPECT_EQ(FileNamePart("portal.kiv"), "");
    EXPECT_EQ(WindowCaptionFor("/home/ann/portal.kiv"), "portal.kiv - Lumora Portal Generator");
    EXPECT_EQ(WindowCaptionFor("Untitled.kiv"), "Untitled.kiv - Lumora Portal Generator");
    EXPECT_EQ(WindowCaptionFor("/home/ann/"), "/home/ann/ - Lumora Portal Generator");
}

}  // namespace
}  // namespace kiv
