/*
 * Checks the six-step channel grid. LevelToColorValue turns levels 0 to 5 into multiples of 51.
 * MoreOf and LessOf move a channel one grid point and report whether it stepped, hit an end or was
 * off the grid. HexText writes a channel in upper-case hex.
 */
#include <gtest/gtest.h>

#include "portal/ColorGrid.h"

namespace kiv {
namespace {

TEST(ColorGrid, LevelsGiveTheSixChannelValues) {
    // Levels outside 0..5, such as 6 and -1, give 0 rather than being clamped to 255.
    const std::pair<int16_t, int16_t> cases[] = {{0, 0},   {1, 51},  {2, 102}, {3, 153},
                                                 {4, 204}, {5, 255}, {6, 0},   {-1, 0}};
    for (const auto& [level, value] : cases) EXPECT_EQ(LevelToColorValue(level), value) << level;
}

TEST(ColorGrid, MoreAndLessWalkTheGridAndStopAtItsEnds) {
    struct Case {
        int16_t channel;
        ChannelStep more;
        ChannelStep less;
    };
    // An off-grid value such as 37 is not rounded to a neighbour: MoreOf answers 255 and LessOf 0,
    // both OffGrid, and so do 300 and -51.
    const Case cases[] = {
        {0, {GridMove::Stepped, 51}, {GridMove::AtBound, 0}},
        {51, {GridMove::Stepped, 102}, {GridMove::Stepped, 0}},
        {204, {GridMove::Stepped, 255}, {GridMove::Stepped, 153}},
        {255, {GridMove::AtBound, 255}, {GridMove::Stepped, 204}},
        {37, {GridMove::OffGrid, 255}, {GridMove::OffGrid, 0}},
        {300, {GridMove::OffGrid, 255}, {GridMove::OffGrid, 0}},
        {-51, {GridMove::OffGrid, 255}, {GridMove::OffGrid, 0}},
    };
    for (const Case& c : cases) {
        const ChannelStep more = MoreOf(c.channel);
        const ChannelStep less = LessOf(c.channel);
        EXPECT_EQ(more.Move, c.more.Move) << c.channel;
        EXPECT_EQ(more.Value, c.more.Value) << c.channel;
        EXPECT_EQ(less.Move, c.less.Move) << c.channel;
        EXPECT_EQ(less.Value, c.less.Value) << c.channel;
    }
}

TEST(ColorGrid, HexTextIsUpperCaseWithoutLeadingZeros) {
    // -1 comes out as FFFF, its 16-bit pattern, and 300 as 12C, so the text is neither clamped nor
    // padded to two digits.
    const std::pair<int16_t, const char*> cases[] = {
        {0, "0"}, {51, "33"}, {102, "66"}, {153, "99"}, {204, "CC"}, {255, "FF"}, {10, "A"}, {300, "12C"}, {-1, "FFFF"},
    };
    for (const auto& [channel, text] : cases) EXPECT_EQ(HexText(channel), text) << channel;
}

}  // namespace
}  // namespace kiv
