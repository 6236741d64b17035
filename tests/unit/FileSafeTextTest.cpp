#include <gtest/gtest.h>

#include "portal/FileSafeText.h"

namespace kiv {
namespace {

TEST(FileSafeText, SingleLineTurnsEveryLineBreakIntoOneBlank) {
    const std::pair<const char*, const char*> cases[] = {
        {"ZEL Data Systems", "ZEL Data Systems"},
        {"one\r\ntwo", "one two"},
        {"one\ntwo\rthree", "one two three"},
        {"trailing\r\n", "trailing "},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(SingleLine(text), expected) << text;
}

TEST(FileSafeText, MultiLineTextLosesItsEmptyLinesOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"one line", "one line"},
        {"first\nsecond", "first\r\nsecond"},
        {"first\r\n\r\nsecond", "first\r\nsecond"},
        {"\n\nfirst\n\n\nsecond\n", "first\r\nsecond"},
        {"first\n  \nsecond", "first\r\n  \r\nsecond"},  // a line of blanks is not empty
        {"\r\n\r\n", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(WithoutEmptyLines(text), expected) << text;
}

}  // namespace
}  // namespace kiv
