/*
 * Tests turning icon bytes into RGBA pixel buffers and back. DecodeIcon reads PNG, GIF, JPEG, ICO,
 * BMP and SVG, and on failure returns an empty result with a reason in `why`; reasons are matched
 * as substrings. Small byte builders (Be32, Le16, Chunk, IcoHolding) forge headers that declare
 * huge sizes, so the size checks can be driven without large files. Other tests cover
 * IconPngKeepingFit's choice between keeping a PNG and writing it again, EncodePng's choice of
 * colour type, ScaleTo's area averaging and centring, and the data URI readers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "base/Base64.h"
#include "html/PngWriter.h"
#include "icons/IconDataUri.h"
#include "icons/IconImage.h"
#include "icons/IconScale.h"
#include "portal/SiteIcons.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::Fixture;
using testing::ReadBytes;

// One pixel's red, green, blue and alpha, each 0 to 255, held as plain ints for comparisons.
struct Colour {
    int r, g, b, a;
};

Colour PixelAt(const Rgba& image, int x, int y) {
    // Pixels are stored row by row, four bytes each in RGBA order; on a 16-wide image, (3,2)
    // starts at byte (2*16+3)*4 = 140. There is no bounds check, so x and y must lie inside the
    // image.
    const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A tolerance of 0 demands exact channels; the JPEG case passes 8 because that format loses
// detail.
void ExpectColour(const Rgba& image, int x, int y, Colour expected, int tolerance = 0) {
    const Colour actual = PixelAt(image, x, y);
    EXPECT_NEAR(actual.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << "at " << x << "," << y;
}

// Each pixel appends its four bytes, so the buffer ends at width*height*4 bytes.
Rgba Filled(int width, int height, Colour colour) {
    Rgba image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(),
                            {uint8_t(colour.r), uint8_t(colour.g), uint8_t(colour.b), uint8_t(colour.a)});
    return image;
}

constexpr Colour Orange{255, 128, 0, 255};
constexpr Colour Red{255, 0, 0, 255};
constexpr Colour Green{0, 255, 0, 255};
constexpr Colour Blue{0, 0, 255, 255};

TEST(IconImage, DecodesEveryFormatAndTakesTheIcoEntryNearestTheWantedSize) {
    const struct {
        const char* file;
        int wanted, side;
        Colour centre;
        int tolerance;
    } cases[] = {
        {"icon.png", 16, 12, Orange, 0},       {"icon.gif", 16, 12, Orange, 0},
        {"icon.jpg", 16, 12, Orange, 8},       {"three-sizes.ico", 1, 16, Red, 0},  // 16: an 8-bit bitmap with its mask
        {"three-sizes.ico", 16, 16, Red, 0},   {"three-sizes.ico", 17, 32, Green, 0},  // 32: a PNG inside
        {"three-sizes.ico", 32, 32, Green, 0}, {"three-sizes.ico", 33, 48, Blue, 0},   // 48: a 24-bit bitmap
        {"three-sizes.ico", 256, 48, Blue, 0},                                         // none big enough: the largest
    };
    // For the ICO, the entry chosen is the smallest one at least as large as the wanted size: 17
    // gives 32 and 33 gives 48.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " for " + std::to_string(c.wanted));
        std::string why;
        const auto image = DecodeIcon(ReadBytes(Fixture(std::string("icons/") + c.file)), c.wanted, why);
        ASSERT_TRUE(image) << why;
        EXPECT_EQ(image->width, c.side);
        // Only the width is compared with the expected side; this line ties the buffer length to
        // width and height, e.g. 12×12 gives 576 bytes.
        EXPECT_EQ(image->pixels.size(), size_t(image->width) * image->height * 4);
        ExpectColour(*image, image->width / 2, image->height / 2, c.centre, c.tolerance);
    }
}

TEST(IconImage, IcoBitmapsKeepTheirTransparency) {
    std::string why;
    const auto masked = DecodeIcon(ReadBytes(Fixture("icons/three-sizes.ico")), 16, why);
    ASSERT_TRUE(masked) << why;
    // The mask zeroes only the alpha, so the colour bytes stay red.
    ExpectColour(*masked, 0, 0, {255, 0, 0, 0});  // cleared by the mask
    ExpectColour(*masked, 1, 0, Red);

    // 32 bits: the alpha of each pixel holds, whatever the mask says.
    const auto alpha = DecodeIcon(ReadBytes(Fixture("icons/alpha-32bit.ico")), 16, why);
    ASSERT_TRUE(alpha) << why;
    ASSERT_EQ(alpha->width, 16);
    EXPECT_EQ(PixelAt(*alpha, 0, 0).a, 0);
    ExpectColour(*alpha, 1, 0, Red);
    // A 32-bit pixel's own alpha of 128 survives whatever the mask holds.
    ExpectColour(*alpha, 8, 15, {0, 0, 255, 128});
}

TEST(IconImage, SvgIsDrawnAtTheWantedSizeAndNothingOfItsTextReachesThePng) {
    const std::string svg = ReadBytes(Fixture("icons/script.svg"));
    // The fixture is checked to contain a script element, so its absence from the output below
    // means something.
    ASSERT_NE(svg.find("<script>"), std::string::npos);
    std::string why;
    const auto png = IconPng(svg, 32, why);
    ASSERT_TRUE(png) << why;
    // The PNG holds only drawn pixels, so no text from the SVG's markup can be found in it.
    EXPECT_EQ(png->find("script"), std::string::npos);
    EXPECT_EQ(png->find("alert"), std::string::npos);
    const auto image = DecodeIcon(*png, 32, why);
    ASSERT_TRUE(image) << why;
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    // Both corners being red at 32×32 shows the SVG was drawn to fill the wanted size.
    ExpectColour(*image, 0, 0, Red);
    ExpectColour(*image, 31, 31, Red);
}

TEST(IconImage, RefusesDamagedHostileAndForeignInputWithAReason) {
    const std::string png = ReadBytes(Fixture("icons/icon.png"));
    std::string ico = ReadBytes(Fixture("icons/alpha-32bit.ico"));
    // An ICO has a 6-byte header followed by 16-byte entries; byte 12 of an entry starts its
    // little-endian data offset, so this overwrites the offset's lowest byte.
    ico[6 + 12] = '\x7F';  // the only entry's offset points far beyond the file
    const std::pair<std::string, std::string> cases[] = {
        {ReadBytes(Fixture("icons/truncated.png")), "PNG image is damaged or cut short"},
        {ReadBytes(Fixture("icons/not-an-image.html")), "Not an image"},
        {ReadBytes(Fixture("icons/huge-dimensions.png")), "declares 100000×100000 pixels"},
        {ReadBytes(Fixture("pictures/idat-length-beyond-file.png")), "a chunk runs past its end"},
        {png + std::string(MaxIconBytes, '\0'), "larger than 1 MB"},
        {"", "empty"},
        {ico, "ICO file is damaged"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"><rect", "The SVG image cannot be read"},
        {"GIF89a", "GIF image is damaged"},
    };
    for (const auto& [bytes, reason] : cases) {
        std::string why;
        EXPECT_FALSE(DecodeIcon(bytes, 16, why)) << reason;
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
    std::string why;
    // Even a sound PNG is refused when the wanted size is 0 or above MaxIconSide.
    EXPECT_FALSE(DecodeIcon(png, 0, why));
    EXPECT_FALSE(DecodeIcon(png, MaxIconSide + 1, why));
}

// PNG stores lengths and dimensions big-endian; 16384 becomes the bytes 00 00 40 00.
std::string Be32(uint32_t value) {
    return {char(value >> 24), char(value >> 16 & 255), char(value >> 8 & 255), char(value & 255)};
}
// Little-endian, as ICO, GIF and BMP headers store their numbers.
std::string Le16(uint32_t value) { return {char(value & 255), char(value >> 8 & 255)}; }
// The low 16 bits come first.
std::string Le32(uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }

// A PNG chunk; stb_image does not check the CRC, nor does the size check.
std::string Chunk(std::string_view type, std::string_view data) {
    // The length counts only the data, not the four type bytes or the four CRC bytes.
    return Be32(uint32_t(data.size())) + std::string(type) + std::string(data) + "CRC!";
}
std::string Ihdr(uint32_t width, uint32_t height) {
    return Chunk("IHDR", Be32(width) + Be32(height) + std::string("\x08\x06\0\0\0", 5));
}
// The eight bytes that open every PNG; the offsets computed below start after them.
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1A\n";

// An ICO whose one entry, declared 16×16 in the directory, holds `entry`.
std::string IcoHolding(const std::string& entry) {
    // A header of reserved, type and count, then one 16-byte entry (width and height bytes,
    // planes, bits, size, offset). The offset 22 is 6 + 16, so the entry's data follows the
    // directory at once.
    return Le16(0) + Le16(1) + Le16(1) + std::string("\x10\x10\0\0", 4) + Le16(1) + Le16(32) +
           Le32(uint32_t(entry.size())) + Le32(22) + entry;
}

// Each would have had its pixels allocated before anything noticed its size.
TEST(IconImage, EveryFormatIsRefusedBeyondTheLargestIconBeforeItIsDecoded) {
    // The first chunk is Apple's CgBI, whose bytes stand where IHDR's size would: 1×1.
    const std::string cgbi = std::string(PngSignature) + Chunk("CgBI", Be32(1) + Be32(1) + "\x50\x00\x20\x06") +
                             Ihdr(16384, 16384) + Chunk("IDAT", std::string(64, '\0')) + Chunk("IEND", "");
    // A GIF header with a 16×16 logical screen; the case below adds a frame whose own size is far
    // larger.
    const std::string gifScreen = "GIF89a" + Le16(16) + Le16(16) + std::string("\0\0\0", 3);
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" )";
    // Each reason quotes the declared size, which is read from the header before any pixels are
    // made.
    const std::pair<std::string, std::string> cases[] = {
        {cgbi, "PNG image declares 16384×16384"},
        {IcoHolding(cgbi), "PNG image declares 16384×16384"},
        {"GIF89a" + Le16(16384) + Le16(16384) + std::string("\0\0\0", 3) + "\x2C" + std::string(9, '\0'),
         "GIF image declares 16384×16384"},
        // A small screen with a frame far beyond it, after an extension.
        {gifScreen + "\x21\xF9\x04" + std::string(4, '\0') + '\0' + "\x2C" + Le16(0) + Le16(0) + Le16(16000) +
             Le16(16000) + '\0',
         "GIF image declares 16000×16000"},
        {"\xFF\xD8\xFF\xE0" + std::string("\0\x04\0\0", 4) + std::string("\xFF\xC2\0\x11\x08\x40\0\x40\0", 9) +
             std::string(16, '\0'),
         "JPEG image declares 16384×16384"},
        {"BM" + std::string(12, '\0') + Le32(40) + Le32(16) + Le32(uint32_t(-16384)) + std::string(40, '\0'),
         "BMP image declares 16×16384"},
        {IcoHolding(Le32(40) + Le32(16384) + Le32(2 * 16384) + std::string(40, '\0')), "entry declares 16384×16384"},
        {svg + R"(width="16384" height="16"><rect width="1" height="1"/></svg>)", "SVG image declares 16384×16"},
        {svg + R"(width="2000px" height="20mm"/>)", "SVG image declares 2000×"},
    };
    for (const auto& [bytes, reason] : cases) {
        std::string why;
        EXPECT_FALSE(DecodeIcon(bytes, 16, why)) << reason;
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
    // And as a bookmark's icon.
    std::string why;
    // The same limit holds when the PNG arrives through a data URI at IconSide.
    EXPECT_FALSE(PngFromDataUri("data:image/png;base64," + EncodeBase64(cgbi), IconSide, why));
    EXPECT_NE(why.find("16384×16384"), std::string::npos) << why;
}

// librsvg cannot be stopped once it draws: what it would draw is bounded before it starts.
TEST(IconImage, AnSvgBeyondWhatAnIconCostsIsRefusedBeforeItIsDrawn) {
    // The opening shared by the cases: a 100×100 view box and an open defs section where each case
    // adds its filter.
    const std::string open = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><defs>)";
    std::string shapes = open + R"(<filter id="f"><feGaussianBlur stdDeviation="50"/>)"
                                R"(<feMorphology operator="dilate" radius="40"/></filter></defs>)";
    // 10000 rectangles each drawn through the heavy filter, well past the 32-shape limit in the
    // reason.
    for (int i = 0; i < 10000; ++i) shapes += R"~(<rect filter="url(#f)" width="100" height="100"/>)~";
    std::string steps = open + R"(<filter id="f">)";
    // 100 blur steps in one filter against a limit of 16.
    for (int i = 0; i < 100; ++i) steps += R"(<feGaussianBlur stdDeviation="2"/>)";
    std::string reuses = open + R"(<rect id="a0" width="1" height="1"/>)";
    for (int i = 1; i < 300; ++i)
        reuses += "<g id=\"a" + std::to_string(i) + "\"><use href=\"#a" + std::to_string(i - 1) + "\"/></g>";
    // librsvg aborts the program on a convolution this large.
    std::string kernel;
    // 2500 ones, one for each cell of the order-50 matrix.
    for (int i = 0; i < 50 * 50; ++i) kernel += "1 ";
    const std::pair<std::string, std::string> cases[] = {
        {shapes + "</svg>", "draws more than 32 shapes through filters"},
        {open + R"(<filter id="f"><feConvolveMatrix order="50" kernelMatrix=")" + kernel +
             R"("/></filter></defs></svg>)",
         "feConvolveMatrix for a order"},
        {steps + "</filter></defs></svg>", "more than 16 filter steps"},
        {reuses + "</defs></svg>", "repeats its parts more than 256 times"},
        {open + R"(<filter id="f"><feTurbulence baseFrequency="0.1" numOctaves="1000"/></filter></defs>)"
                R"~(<rect filter="url(#f)" width="100" height="100"/></svg>)~",
         "feTurbulence for a numOctaves"},
        {open + R"(<filter id="f"><feConvolveMatrix order = '3, 300' kernelMatrix="1"/></filter></defs></svg>)",
         "feConvolveMatrix for a order"},
        {open + R"(<filter id="f"><feMorphology radius="1e9"/></filter></defs></svg>)", "feMorphology for a radius"},
    };
    for (const auto& [bytes, reason] : cases) {
        const auto started = std::chrono::steady_clock::now();
        std::string why;
        EXPECT_FALSE(DecodeIcon(bytes, IconSide, why)) << reason;
        EXPECT_NE(why.find(reason), std::string::npos) << why;
        // Each refusal must come within a second, which shows the limits are checked before
        // anything is drawn.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << reason;
    }
    // A shadow and a blur, as icons have them, are drawn.
    std::string why;
    // An ordinary drop shadow with a blur stays within the limits and must decode.
    EXPECT_TRUE(DecodeIcon(open + R"(<filter id="s"><feDropShadow dx="2" dy="2" stdDeviation="3"/></filter></defs>)"
                                  R"~(<circle filter="url(#s)" cx="50" cy="50" r="40" fill="red"/></svg>)~",
                           IconSide, why))
        << why;
}

TEST(IconImage, AnIconThatDrawsNothingCountsAsNone) {
    std::string why;
    // A 16×16 image whose every pixel has alpha 0 is refused; alpha 1 everywhere is enough to be
    // accepted.
    EXPECT_FALSE(IconPng(EncodePng(Filled(16, 16, {255, 0, 0, 0})), IconSide, why));
    EXPECT_NE(why.find("draws nothing"), std::string::npos) << why;
    EXPECT_TRUE(IconPng(EncodePng(Filled(16, 16, {255, 0, 0, 1})), IconSide, why)) << why;
}

// A PNG chunk with its CRC right, as a browser checks it.
std::string CheckedChunk(std::string_view type, std::string_view data) {
    // The CRC-32 that PNG uses: it starts from all ones, works one byte at a time with the
    // reflected polynomial, and its result is inverted when stored.
    uint32_t crc = 0xFFFFFFFF;
    for (const char c : std::string(type) + std::string(data)) {
        crc ^= uint8_t(c);
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return Be32(uint32_t(data.size())) + std::string(type) + std::string(data) + Be32(~crc);
}

// The chunks of a PNG after its signature, each whole.
std::vector<std::string> ChunksOf(const std::string& png) {
    std::vector<std::string> chunks;
    // Each chunk takes 12 + length bytes (length, type, data and CRC); the walk stops when fewer
    // than 12 bytes remain.
    for (size_t at = PngSignature.size(); at + 12 <= png.size();) {
        const size_t length =
            uint8_t(png[at]) << 24 | uint8_t(png[at + 1]) << 16 | uint8_t(png[at + 2]) << 8 | uint8_t(png[at + 3]);
        chunks.push_back(png.substr(at, 12 + length));
        at += 12 + length;
    }
    return chunks;
}

// Rings of colours, clear at the corners; with few colours EncodePng writes it with a palette.
Rgba Badge(int side, int colours) {
    Rgba image{side, side, {}};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The ring is the distance from the centre along x plus along y, divided by 4; for
            // side 16, corner (0,0) gives (16+16)/4 = 8, above 16/3 = 5, so it is transparent.
            const int ring = (std::abs(2 * x - side) + std::abs(2 * y - side)) / 4;
            // The red channel takes at most `colours` values, and green and blue vary only above
            // 16 colours, so Badge(side, 5) has at most five opaque colours.
            image.pixels.insert(image.pixels.end(),
                                {uint8_t(ring * 37 % colours * 255 / colours), uint8_t(colours > 16 ? x * 6 : 0),
                                 uint8_t(colours > 16 ? y * 6 : 0), uint8_t(ring > side / 3 ? 0 : 255)});
        }
    return image;
}

TEST(IconImage, AFileIconAlreadyAStoredSizePngIsKeptByteForByte) {
    // One image in full colour and one small enough for a palette, so both encodings are tried.
    for (const Rgba& image : {Badge(IconSide, 256), Badge(IconSide, 5)}) {
        const std::string png = EncodePng(image);
        std::string why;
        const auto kept = IconPngKeepingFit(png, IconSide, why);
        ASSERT_TRUE(kept) << why;
        // A PNG already at the stored size with nothing extra must come back byte for byte.
        EXPECT_EQ(*kept, png);
        const auto fromUri = PngFromDataUri("data:image/png;base64," + EncodeBase64(png), IconSide, why);
        ASSERT_TRUE(fromUri) << why;
        EXPECT_EQ(*fromUri, png);
    }
}

TEST(IconImage, AFileIconNotFitToKeepIsWrittenAgainOrRefused) {
    const std::string png = EncodePng(Badge(IconSide, 256));
    const std::vector<std::string> chunks = ChunksOf(png);
    ASSERT_GE(chunks.size(), 3u);
    const std::string& ihdr = chunks.front();
    const std::string& iend = chunks.back();
    // Every byte but IEND, so that new chunks can be put in before it.
    const std::string body = png.substr(0, png.size() - iend.size());  // all but IEND
    std::string badCrc = png;
    // The signature plus IHDR plus the whole second chunk, less one, is the last byte of that
    // chunk's CRC.
    badCrc[PngSignature.size() + ihdr.size() + chunks[1].size() - 1] ^= 1;  // the second chunk's CRC
    std::string idat;
    for (const std::string& chunk : chunks)
        if (chunk.substr(4, 4) == "IDAT") idat += chunk.substr(8, chunk.size() - 12);
    const std::string afterHeader = std::string(PngSignature) + ihdr;
    std::string badAdler = idat;  // which stb_image does not check, nor the CRCs, but libpng and browsers do
    // The last byte of the zlib stream belongs to its Adler-32 checksum.
    badAdler.back() ^= 1;

    // Each decodes, but is not kept as it came: written again as a fresh IconSide PNG.
    const std::pair<std::string, std::string> rewritten[] = {
        {EncodePng(Badge(32, 256)), "a smaller side"},
        {EncodePng(Badge(64, 256)), "a larger side"},
        {body + CheckedChunk("tEXt", std::string("Comment\0tracked", 15)) + iend, "a text chunk"},
        {body + CheckedChunk("eXIf", "MM\0*") + iend, "an unknown ancillary chunk"},
        {badCrc, "a chunk whose CRC is wrong"},
        {afterHeader + CheckedChunk("IDAT", badAdler) + iend, "pixels whose zlib checksum is wrong"},
    };
    for (const auto& [bytes, what] : rewritten) {
        std::string why;
        const auto result = IconPngKeepingFit(bytes, IconSide, why);
        ASSERT_TRUE(result) << what << ": " << why;
        EXPECT_NE(*result, bytes) << what;
        // Width and height sit right after the signature, IHDR's length and its type, at offset
        // 16, and must both be IconSide.
        EXPECT_EQ(result->substr(PngSignature.size() + 8, 8), Be32(IconSide) + Be32(IconSide)) << what;
        EXPECT_EQ(result->find("tEXt"), std::string::npos) << what;
    }

    // Right in its header, wrong in its pixels or its claims: refused, never kept.
    const std::pair<std::string, std::string> refused[] = {
        {afterHeader + CheckedChunk("IDAT", idat.substr(0, idat.size() / 2)) + iend, "damaged"},
        {afterHeader + CheckedChunk("IDAT", "") + iend, "damaged"},
        {png + "trailing", "damaged or cut short"},  // bytes after IEND
        {std::string(PngSignature) + CheckedChunk("IHDR", Be32(1 << 20) + Be32(1 << 20) + ihdr.substr(16, 5)) +
             CheckedChunk("IDAT", idat) + iend,
         "declares 1048576×1048576"},
        {EncodePng(Filled(IconSide, IconSide, {255, 0, 0, 0})), "draws nothing"},
    };
    // Each must fail, and its reason must appear in `why`.
    for (const auto& [bytes, reason] : refused) {
        std::string why;
        EXPECT_FALSE(IconPngKeepingFit(bytes, IconSide, why)) << reason;
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
}

TEST(IconScale, ShrinksByAreaWithoutLendingColourFromTransparentPixels) {
    // Black and white squares average to grey: every pixel counts, not one in four.
    Rgba checkerboard = Filled(4, 4, {0, 0, 0, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = (y + 1) % 2; x < 4; x += 2)
            for (int c = 0; c < 3; ++c) checkerboard.pixels[(y * 4 + x) * 4 + c] = 255;
    const Rgba grey = ScaleTo(checkerboard, 2);
    // Each output pixel averages a 2×2 block holding two black and two white pixels: 127.5, so 128
    // within 1.
    for (int i = 0; i < 4; ++i) ExpectColour(grey, i % 2, i / 2, {128, 128, 128, 255}, 1);

    // Red beside transparent green: the edge stays red and half covered, never brownish.
    Rgba halfRed = Filled(2, 2, {0, 255, 0, 0});
    for (int y = 0; y < 2; ++y)
        halfRed.pixels[y * 8 + 0] = 255, halfRed.pixels[y * 8 + 1] = 0, halfRed.pixels[y * 8 + 3] = 255;
    // Colour is weighted by alpha, so only red counts, while the alpha averages 255, 0, 255 and 0
    // to about 128.
    ExpectColour(ScaleTo(halfRed, 1), 0, 0, {255, 0, 0, 128}, 1);
}

TEST(IconScale, KeepsTheAspectCentredOnTransparencyAndGrowsSmoothly) {
    // 8×4 into 4 halves both sides to 4×2 and centres it, leaving rows 0 and 3 transparent.
    const Rgba wide = ScaleTo(Filled(8, 4, Blue), 4);
    ASSERT_EQ(wide.width, 4);
    ASSERT_EQ(wide.height, 4);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(PixelAt(wide, x, 0).a, 0);
        ExpectColour(wide, x, 1, Blue);
        ExpectColour(wide, x, 2, Blue);
        EXPECT_EQ(PixelAt(wide, x, 3).a, 0);
    }
    // 1×3 into 6 doubles to 2×6, centred in columns 2 and 3, so columns 0 and 5 are transparent.
    const Rgba tall = ScaleTo(Filled(1, 3, Green), 6);
    EXPECT_EQ(PixelAt(tall, 0, 3).a, 0);
    ExpectColour(tall, 2, 3, Green);
    EXPECT_EQ(PixelAt(tall, 5, 3).a, 0);

    // Growing black|white interpolates: grey in between, the ends as they were.
    Rgba blackWhite = Filled(2, 1, {0, 0, 0, 255});
    for (int c = 0; c < 3; ++c) blackWhite.pixels[4 + c] = 255;
    // 2×1 grows to 8×4, placed in rows 2 to 5, so row 4 lies inside the image.
    const Rgba grown = ScaleTo(blackWhite, 8);
    EXPECT_EQ(PixelAt(grown, 0, 4).r, 0);
    EXPECT_EQ(PixelAt(grown, 7, 4).r, 255);
    EXPECT_GT(PixelAt(grown, 3, 4).r, 40);
    EXPECT_LT(PixelAt(grown, 3, 4).r, 215);
}

TEST(IconImage, PngAndDataUriCarryEveryPixelBack) {
    Rgba image = Filled(5, 3, Orange);
    // Values i*37 vary every channel; with 60 bytes no alpha byte is 0, so no colour is dropped by
    // the encoder.
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = uint8_t(i * 37);
    const std::string png = EncodePng(image);
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
    std::string why;
    const auto decoded = DecodeIcon(png, 16, why);
    ASSERT_TRUE(decoded) << why;
    EXPECT_EQ(decoded->pixels, image.pixels);

    const std::string uri = PngDataUri(png);
    // An rfind at position 0 that returns 0 tests for the prefix.
    EXPECT_EQ(uri.rfind("data:image/png;base64,", 0), 0u);
    EXPECT_EQ(ImageFromDataUri(uri, why), png);
}

// Each image is written in its most compact colour type and reads back as it was seen: every
// colour and alpha kept, only the colour of fully transparent pixels dropped.
TEST(IconImage, PngTakesTheFewestBytesAPixelWithoutChangingWhatIsSeen) {
    const auto pattern = [](int width, int height, auto colourAt) {
        Rgba image{width, height, {}};
        for (int i = 0; i < width * height; ++i) {
            const Colour c = colourAt(i);
            image.pixels.insert(image.pixels.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
        }
        return image;
    };
    // The colour type codes of the PNG specification.
    enum PngType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, RgbaType = 6 };
    const struct {
        const char* name;
        Rgba image;
        PngType type;
    } cases[] = {
        {"many colours, opaque",
         pattern(40, 40,
                 [](int i) {
                     return Colour{i % 256, i / 7 % 256, i * 13 % 256, 255};
                 }),
         Rgb},
        {"many colours, soft edges",
         pattern(40, 40,
                 [](int i) {
                     return Colour{i % 256, i / 7 % 256, i * 13 % 256, i % 40 * 6};
                 }),
         RgbaType},
        {"grey, opaque",
         pattern(40, 40,
                 [](int i) {
                     return Colour{i % 256, i % 256, i % 256, 255};
                 }),
         Grey},
        {"grey, soft edges",
         pattern(40, 40,
                 [](int i) {
                     return Colour{i % 256, i % 256, i % 256, i / 7 % 256};
                 }),
         GreyAlpha},
        {"a few colours, some half and some fully transparent",
         pattern(40, 40,
                 [](int i) {
                     // The fourth colour is fully transparent with a varying red, which the
                     // encoder may drop, keeping the palette small.
                     const Colour few[] = {Orange, Blue, {0, 255, 0, 128}, {i % 256, 9, 9, 0}};
                     return few[(i * 2654435761u >> 20) % 4];  // scattered, as no plain pattern is
                 }),
         Palette},
    };
    for (const auto& c : cases) {
        const std::string png = EncodePng(c.image);
        ASSERT_GT(png.size(), 26u) << c.name;
        // Byte 25 is IHDR's colour type: 8 signature, 4 length, 4 type, 4 width, 4 height and 1
        // bit depth.
        EXPECT_EQ(png[25], char(c.type)) << c.name;
        std::string why;
        const auto decoded = DecodeIcon(png, 40, why);
        ASSERT_TRUE(decoded) << c.name << ": " << why;
        Rgba seen = c.image;
        for (size_t i = 0; i < seen.pixels.size(); i += 4) {
            // The expected image blanks the colour of fully transparent pixels, as the encoder may
            // do.
            if (seen.pixels[i + 3] == 0) std::fill_n(&seen.pixels[i], 3, 0);
        }
        EXPECT_EQ(decoded->pixels, seen.pixels) << c.name;
    }
}

TEST(IconDataUri, TakesAnyImageTypeAndGivesAPngOfTheWantedSize) {
    const std::string gif = EncodeBase64(ReadBytes(Fixture("icons/icon.gif")));
    std::string why;
    const auto fromGif =
        PngFromDataUri(" DATA:Image/GIF;BASE64," + gif.substr(0, 20) + "\n " + gif.substr(20), 16, why);
    ASSERT_TRUE(fromGif) << why;
    const auto image = DecodeIcon(*fromGif, 16, why);
    ASSERT_TRUE(image) << why;
    EXPECT_EQ(image->width, 16);
    ExpectColour(*image, 8, 8, Orange);
    EXPECT_EQ(PixelAt(*image, 8, 1).a, 0);  // 12×8 fitted into 16×16: a band above

    const std::pair<const char*, const char*> refused[] = {
        {"https://site.example/icon.png", "Not a data URI"}, {"data:text/html;base64,PGI+", "holds no image"},
        {"data:image/png,%89PNG", "not in base64"},          {"data:image/png;base64,@@@@", "base64 is damaged"},
        {"data:image/png;base64,PGI+", "Not an image"},
    };
    for (const auto& [uri, reason] : refused) {
        EXPECT_FALSE(PngFromDataUri(uri, 16, why)) << uri;
        // The reason is a substring, so the message may add more words around it.
        EXPECT_NE(why.find(reason), std::string::npos) << uri << ": " << why;
    }
}

}  // namespace
}  // namespace kiv
