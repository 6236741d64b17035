#include <gtest/gtest.h>

#include <string>

#include "session/PreviewSettings.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(PreviewSettings, WritesWhatItReadsBack) {
    const PreviewSettings settings{true, true, true, -8, 40, 700, 900};
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(WritePreviewSettings(settings, folder / "preview.ini", error)) << error;
    EXPECT_EQ(ReadBytes(folder / "preview.ini"),
              "[PREVIEW]\r\nOPEN=1\r\nPHONE=1\r\nDARK=1\r\nLEFT=-8\r\nTOP=40\r\nWIDTH=700\r\nHEIGHT=900\r\n");
    EXPECT_EQ(ReadPreviewSettings(folder / "preview.ini"), settings);
}

// The file is the program's own but a user may have edited it: what cannot be read keeps the
// default, and nothing in it stops the program.
TEST(PreviewSettings, WhatCannotBeReadKeepsTheDefault) {
    struct Case {
        const char* name;
        std::string bytes;
        PreviewSettings expected;
    };
    const Case cases[] = {
        {"empty file", "", {}},
        {"unknown keys and lines", "[OTHER]\nCOLOUR=red\njunk\nOPEN=1\n", {true, false, false, 0, 0, 0, 0}},
        {"not numbers",
         "OPEN=yes\nDARK=on\nLEFT=12px\nTOP= 30 \nWIDTH=500\nHEIGHT=400\n",
         {false, false, false, 0, 30, 500, 400}},
        {"a size of nothing is no place",
         "LEFT=10\nTOP=10\nWIDTH=0\nHEIGHT=400\n",
         {false, false, false, 10, 10, 0, 0}},
        {"out of range", "WIDTH=99999999999\nHEIGHT=-5\nPHONE=1\n", {false, true, false, 0, 0, 0, 0}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        WriteBytes(folder / "preview.ini", c.bytes);
        EXPECT_EQ(ReadPreviewSettings(folder / "preview.ini"), c.expected) << c.name;
    }
    EXPECT_EQ(ReadPreviewSettings(folder / "missing.ini"), PreviewSettings{});
}

TEST(PreviewSettings, AFailedWriteSaysWhy) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(WritePreviewSettings({}, folder / "no-such-folder" / "preview.ini", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace kiv
