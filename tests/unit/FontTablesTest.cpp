/*
 * Tests the font tables. Stored font sizes are mapped to one of eight size steps, and face codes
 * are mapped to list positions. The custom face position pairs a fixed code with whatever font
 * name it is given.
 */
#include <gtest/gtest.h>

#include "portal/FontTables.h"

namespace kiv {
namespace {

TEST(FontTables, StoredSizesFallIntoTheirSteps) {
    const std::pair<int16_t, int> cases[] = {
        {-5, 0}, {0, 0},  {1, 0},  {10, 0}, {11, 1}, {12, 1}, {13, 2}, {14, 2}, {15, 3},  {16, 3},
        {17, 4}, {20, 4}, {21, 5}, {24, 5}, {25, 6}, {36, 6}, {37, 7}, {48, 7}, {999, 7}, {1000, 0},
    };
    // Values up to 10, negatives included, land on step 0, and 49 to 999 land on the last step, 7.
    // 1000 falls back to step 0.
    for (const auto& [size, position] : cases) EXPECT_EQ(SizePositionOf(size), position) << size;
}

TEST(FontTables, EachStepStoresTheTopOfItsRange) {
    for (const SizeEntry& entry : SizeEntries()) {
        // Each entry's own Size must map back to its own index; for example, entry 1 stores 12,
        // the top of 11 to 12.
        EXPECT_EQ(SizePositionOf(entry.Size), &entry - SizeEntries().data()) << entry.Text;
    }
    EXPECT_EQ(SizeEntries()[1].Size, 12);
    EXPECT_STREQ(SizeEntries()[1].Text, "2 - Smaller");
    EXPECT_EQ(SizeEntries()[7].Size, 48);
}

TEST(FontTables, FaceCodesAreComparedExactly) {
    const std::pair<const char*, int> cases[] = {
        {"TIMES", 0},   {"ARIAL", 1}, {"COURIER", 2},       {"TAHOMA", 3}, {"VERDANA", 4},
        {"CUSTOM1", 5}, {"arial", 0}, {"Comic Sans MS", 0}, {"", 0},
    };
    // Matching is case-sensitive: "arial", an unknown name and the empty string all fall to
    // position 0.
    for (const auto& [code, position] : cases) EXPECT_EQ(FacePositionOf(code), position) << code;
}

TEST(FontTables, CustomEntryNamesTheCustomFont) {
    EXPECT_EQ(FaceEntryText(CustomFacePosition, "Arial"), "Arial (custom)");
    EXPECT_EQ(FaceNameAt(CustomFacePosition, "Arial"), "Arial");
    EXPECT_EQ(FaceCodeAt(CustomFacePosition), "CUSTOM1");
    EXPECT_EQ(FaceEntryText(2, "Arial"), "Courier New");
    EXPECT_EQ(FaceCodeAt(2), "COURIER");
}

}  // namespace
}  // namespace kiv
