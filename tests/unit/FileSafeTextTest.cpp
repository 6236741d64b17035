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

// The writers skip the mending when the checks say the text is fit: every text of up to six
// characters made of a letter, CR and LF must agree with the mending itself.
TEST(FileSafeText, ChecksAgreeWithTheMending) {
    const std::string letters = "a\r\n";
    for (int length = 0; length <= 6; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i) combinations *= 3;
        for (int n = 0; n < combinations; ++n) {
            std::string text;
            for (int i = 0, rest = n; i < length; ++i, rest /= 3) text += letters[size_t(rest % 3)];
            EXPECT_EQ(IsSingleLine(text), SingleLine(text) == text) << text;
            EXPECT_EQ(IsBlockWithoutEmptyLines(text), WithoutEmptyLines(text) == text) << text;
        }
    }
}

}  // namespace
}  // namespace kiv
