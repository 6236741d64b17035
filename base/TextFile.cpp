/*
 * Reads whole regular files into memory and decodes them to UTF-8 for TextReader, which walks one
 * position through the text handing out lines and comma-separated fields. TextWriter's collected
 * text is encoded before it is staged. Every field reader goes through ReadRawField, and the
 * numeric ones go through ParseInteger, which throws ReadFailure quoting a short excerpt of the
 * bad text.
 */
#include "base/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "base/AtomicFile.h"
#include "base/TextEncoding.h"

namespace kiv {
namespace {

constexpr const char* PastEnd = "Input past end of file";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Keeps messages short when a file holds a huge line where a number belongs.
std::string Excerpt(std::string_view text) {
    constexpr size_t MaxShownLength = 40;
    if (text.size() <= MaxShownLength) return std::string(text);
    // Never cut a character of several bytes in two: the message must stay valid UTF-8.
    size_t cut = MaxShownLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // With a three-byte character at bytes 39 to 41, text[40] is a continuation byte, so cut falls
    // back to 39 and the whole character is left out.
    return std::string(text.substr(0, cut)) + "...";
}

template <typename Int>
Int ParseInteger(std::string_view text) {
    const std::string_view digits = TrimBlanks(text);
    std::string_view number = digits;
    // std::from_chars accepts a minus but no plus; a lone "+" leaves nothing and is refused below.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    long long value = 0;
    // Parsing into long long lets the range check refuse values too big for Int: "40000" for
    // int16_t exceeds 32767.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A partial parse is refused too: "12a" and "1 2" are not numbers.
    if (number.empty() || ec == std::errc::invalid_argument || end != number.data() + number.size())
        throw ReadFailure{"Not a number: \"" + Excerpt(text) + "\""};
    if (ec == std::errc::result_out_of_range || value < std::numeric_limits<Int>::min() ||
        value > std::numeric_limits<Int>::max())
        throw ReadFailure{"Number out of range: " + Excerpt(digits)};
    return static_cast<Int>(value);
}

bool ReadRegularFile(int fd, std::string& bytes, std::string& error) {
    struct stat info;
    if (fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = NotRegularFile;
        return false;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(got));
        // Checked after each append, so an endless file costs at most one buffer beyond the limit.
        if (bytes.size() > MaxTextFileBytes) {
            error = "The file is too large (more than 64 MB)";
            return false;
        }
    }
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

int VersionOfLine(std::string_view line) {
    if (line.size() < 3) return 0;
    int version = 0;
    // "101 x" gives 101; "1a1" and "10" give 0.
    for (char c : line.substr(0, 3)) {
        if (c < '0' || c > '9') return 0;
        version = version * 10 + (c - '0');
    }
    return version;
}

int16_t ParseInt16(std::string_view text) { return ParseInteger<int16_t>(text); }
int32_t ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }

TextReader::TextReader(std::string_view bytes) : text_(DecodeTextFile(bytes)) {}

bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    // Without O_NONBLOCK a FIFO would wait for a writer in open; only regular files go on.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Cleared only after a successful open: a failed open leaves the caller's bytes untouched.
    bytes.clear();
    const bool read = ReadRegularFile(fd, bytes, error);
    close(fd);
    return read;
}

bool CopyFileBytes(const std::filesystem::path& source, const std::filesystem::path& target, std::string& error) {
    std::string bytes;
    return ReadFileBytes(source, bytes, error) && ReplaceFile(target, bytes, error);
}

bool TextReader::Open(const std::filesystem::path& path, std::string& error) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error)) return false;
    text_ = DecodeTextFile(bytes);
    pos_ = 0;
    return true;
}

void TextReader::SkipLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    // CR LF, a lone CR and a lone LF each count as one line end; LF CR counts as two.
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

std::string TextReader::ReadLine() {
    // A final line without a line end is still returned; "a\r\n" gives one line and then this
    // throw.
    if (AtEnd()) throw ReadFailure{PastEnd};
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsLineEnd(text_[pos_])) ++pos_;
    std::string line = text_.substr(start, pos_ - start);
    SkipLineEnd();
    return line;
}

std::string TextReader::ReadTextBlock() {
    std::string block;
    bool first = true;
    while (!AtEnd()) {
        std::string line = ReadLine();
        // "a\r\nb\r\n\r\nc" gives "a\r\nb", consuming the empty line and leaving the position on
        // "c".
        if (line.empty()) break;
        if (!first) block += CRLF;
        block += line;
        first = false;
    }
    return block;
}

std::string TextReader::ReadRawField(bool isNumber) {
    if (AtEnd()) throw ReadFailure{PastEnd};
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;

    std::string value;
    const auto atValueEnd = [&] {
        const char c = text_[pos_];
        // For a number a blank also ends the value, so " 12 x," gives "12"; unquoted text keeps
        // inner and trailing blanks.
        return c == ',' || IsLineEnd(c) || (isNumber && IsBlank(c));
    };
    // A quote inside cannot be escaped: "a,b"x,5 gives a,b, drops x and leaves 5 for the next
    // read; an unclosed quote runs to the line end.
    if (pos_ < text_.size() && text_[pos_] == '"') {
        ++pos_;
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '"' && !IsLineEnd(text_[pos_])) ++pos_;
        value = text_.substr(start, pos_ - start);
        if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
    } else {
        const size_t start = pos_;
        while (pos_ < text_.size() && !atValueEnd()) ++pos_;
        value = text_.substr(start, pos_ - start);
    }
    // Whatever stands between the value and its comma or line end is dropped.
    while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    // A comma leaves the position on the same line; a line end moves it to the next line, so an
    // empty line yields one empty value.
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else SkipLineEnd();
    return value;
}

std::string TextReader::ReadFieldText() { return ReadRawField(false); }
int16_t TextReader::ReadFieldInt16() { return ParseInt16(ReadRawField(true)); }
int32_t TextReader::ReadFieldInt32() { return ParseInt32(ReadRawField(true)); }

bool TextReader::ReadFieldBool() {
    const std::string value = ReadRawField(true);
    if (value == "#TRUE#") return true;
    if (value == "#FALSE#") return false;
    try {
        // Any number counts, "-1" as true; a failed parse, an empty value included, is reported as
        // not true or false.
        return ParseInt32(value) != 0;
    } catch (const ReadFailure&) {
        throw ReadFailure{"Not a true or false value: \"" + Excerpt(value) + "\""};
    }
}

void TextWriter::NumberLine(int32_t number) { Line(" ", std::to_string(number), " "); }

bool TextWriter::Stage(StagedFile& file, const std::filesystem::path& path, Encoding encoding,
                       std::string& error) const {
    // Plain ASCII is the same in every encoding: write it without a converted copy.
    const bool convert = encoding == Encoding::CodePage && !IsAscii(text_);
    // converted stays empty unless needed, and choosing a reference below avoids copying text_.
    const std::string converted = convert ? EncodeTextFile(text_) : std::string();
    return file.Stage(path, convert ? converted : text_, error);
}

bool TextWriter::Save(const std::filesystem::path& path, Encoding encoding, std::string& error) const {
    StagedFile file;
    return Stage(file, path, encoding, error) && file.Commit(error);
}

std::string QuotedField(std::string_view text) {
    std::string field = "\"";
    field += text;
    field += '"';
    return field;
}

std::string BoolField(bool value) { return value ? "#TRUE#" : "#FALSE#"; }

}  // namespace kiv
