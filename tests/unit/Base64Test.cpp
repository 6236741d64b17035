/*
 * Checks the Base64 codec against fixed test vectors and a round trip of all 256 byte values. It
 * then checks that decoding skips blanks and line breaks, accepts missing padding, and returns
 * nullopt for text that is not Base64.
 */
#include <gtest/gtest.h>

#include "base/Base64.h"

namespace kiv {
namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF", "+/8="},
    };
    // Each vector is checked both ways; the last one exercises the two alphabet characters that
    // are neither letters nor digits.
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(EncodeBase64(bytes), text);
        EXPECT_EQ(DecodeBase64(text), bytes) << text;
    }
    std::string everyByte;
    // The 256 bytes are 85 groups of three plus one byte left over, so the encoding ends in two
    // padding characters.
    for (int b = 0; b < 256; ++b) everyByte += char(b);
    EXPECT_EQ(DecodeBase64(EncodeBase64(everyByte)), everyByte);
}

TEST(Base64, SkipsBlanksAndLineBreaksAndAcceptsMissingPadding) {
    EXPECT_EQ(DecodeBase64(" Zm9v\r\n YmFy\t"), "foobar");
    EXPECT_EQ(DecodeBase64("Zm9vYg"), "foob");
    EXPECT_EQ(DecodeBase64("Zm9vYg=\n="), "foob");
}

TEST(Base64, RefusesWhatIsNotBase64) {
    for (const char* text : {"Zm9v!", "Zm9v%20", "Zm9vY", "Zg==Zg==", "Zg=", "Z===", "===="})
        EXPECT_EQ(DecodeBase64(text), std::nullopt) << text;
}

}  // namespace
}  // namespace kiv
