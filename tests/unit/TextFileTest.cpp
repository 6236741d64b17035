#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/TextEncoding.h"
#include "base/TextFile.h"

namespace kiv {
namespace {

TEST(TextEncoding, ReadsWindows1252AndUtf8AndWritesWhatFits) {
    // Windows-1252: e acute and the euro sign; the undefined byte 0x81 survives too.
    EXPECT_EQ(DecodeTextFile("caf\xE9 \x80 \x81"), "caf\xC3\xA9 \xE2\x82\xAC \xC2\x81");
    EXPECT_EQ(EncodeTextFile("caf\xC3\xA9 \xE2\x82\xAC \xC2\x81"), "caf\xE9 \x80 \x81");
    // Valid UTF-8 is taken as it stands, a byte order mark is dropped.
    EXPECT_EQ(DecodeTextFile("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF"
                             "725"),
              "725");
    // A character outside Windows-1252 keeps the whole text in UTF-8: nothing is lost.
    EXPECT_EQ(EncodeTextFile("\xC3\xA9 \xCE\xB1"), "\xC3\xA9 \xCE\xB1");
    // Plain ASCII is checked eight bytes at a time; a lone accent after those words still counts.
    EXPECT_EQ(DecodeTextFile("Weather in Z\xFCrich"), "Weather in Z\xC3\xBCrich");
    EXPECT_EQ(EncodeTextFile("Weather in Z\xC3\xBCrich, Gen\xC3\xA8ve"), "Weather in Z\xFCrich, Gen\xE8ve");
    EXPECT_EQ(DecodeTextFile("Weather, sun and r\xE4in"), "Weather, sun and r\xC3\xA4in");
}

// Every sequence is tried at each place in and across an eight-byte word of ASCII, where the
// check takes ASCII a word at a time.
TEST(TextEncoding, TellsUtf8FromOtherBytesWhereverTheyStand) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"\xC3\xA9", true},           // é
        {"\xE4\xB8\xAD", true},       // 中
        {"\xF0\x9F\x94\x96", true},   // 🔖
        {"\xE9", false},              // é in Windows-1252
        {"\xC3", false},              // cut off at the end
        {"\xC0\xAF", false},          // a "/" written too long
        {"\xED\xA0\x80", false},      // half of a UTF-16 pair
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xA9", false},              // a continuation byte alone
    };
    for (const auto& sequence : cases) {
        for (size_t before = 0; before <= 9; ++before) {
            const std::string text = std::string(before, 'a') + sequence.bytes + std::string(9, 'z');
            EXPECT_EQ(IsValidUtf8(text), sequence.valid) << before << " bytes before " << sequence.bytes;
            EXPECT_EQ(IsValidUtf8(text.substr(0, before + std::strlen(sequence.bytes))), sequence.valid);
        }
    }
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8(std::string(1000, 'x')));
}

TEST(TextReader, EndsLinesAtCrLfCrAndLf) {
    TextReader reader("a\r\nb\rc\nd");
    EXPECT_EQ(reader.ReadLine(), "a");
    EXPECT_EQ(reader.ReadLine(), "b");
    EXPECT_EQ(reader.ReadLine(), "c");
    EXPECT_EQ(reader.ReadLine(), "d");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_THROW(reader.ReadLine(), ReadFailure);
}

TEST(TextReader, ReadsFieldsAcrossLines) {
    TextReader reader("\"ARIAL\",20,#TRUE#,#FALSE#\r\n  \"a, b\" rest,7 x\r\n\r\nplain text, more\r\n");
    EXPECT_EQ(reader.ReadFieldText(), "ARIAL");
    EXPECT_EQ(reader.ReadFieldInt16(), 20);
    EXPECT_TRUE(reader.ReadFieldBool());
    EXPECT_FALSE(reader.ReadFieldBool());
    EXPECT_EQ(reader.ReadFieldText(), "a, b");  // quoted: the rest up to the comma is dropped
    EXPECT_EQ(reader.ReadFieldInt16(), 7);      // a number ends at a blank
    EXPECT_EQ(reader.ReadFieldText(), "");      // an empty line is one empty value
    EXPECT_EQ(reader.ReadFieldText(), "plain text");
    EXPECT_EQ(reader.ReadFieldText(), "more");  // blanks before a value are skipped
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_THROW(reader.ReadFieldText(), ReadFailure);
}

TEST(TextReader, RefusesTextsThatAreNotNumbers) {
    for (const char* text : {"abc", "", "12x", "40000", "-40000", "#TRUE#"}) {
        TextReader reader(text);
        EXPECT_THROW(reader.ReadFieldInt16(), ReadFailure) << text;
    }
    EXPECT_EQ(ParseInt16(" 301 "), 301);
    EXPECT_EQ(ParseInt32("-6615"), -6615);

    // A long text is shortened in the message, never in the middle of a character.
    const std::string letters(39, 'x');
    try {
        ParseInt16(letters + "\xC3\xA9t\xC3\xA9");
        ADD_FAILURE() << "a text of letters was taken as a number";
    } catch (const ReadFailure& failure) {
        EXPECT_EQ(failure.pendingError, "Not a number: \"" + letters + "...\"");
    }
}

}  // namespace
}  // namespace kiv
