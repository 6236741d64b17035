#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kiv {

class StagedFile;

inline constexpr const char* CRLF = "\r\n";

// Raised inside a reader when a read cannot go on. `pendingError` is the system's description
// (file missing, end of file, not a number); it is empty for a fault of content, whose
// description the reader has put into ErrorDetail. Readers catch it and report; it never
// leaves a reader.
struct ReadFailure {
    std::string pendingError;
};

// Largest text file the readers accept; anything bigger is refused with a message.
inline constexpr std::uintmax_t MaxTextFileBytes = 64u * 1024 * 1024;

// The bytes of a whole file, which must be a regular file (a FIFO, a device or a folder is
// refused at once) of at most MaxTextFileBytes. On failure false with the system's description.
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::string& error);

// A copy of such a file, replacing the target whole (as ReplaceFile does) or not at all.
bool CopyFileBytes(const std::filesystem::path& source, const std::filesystem::path& target, std::string& error);

// The version number of a first line: its first three characters as a number, else 0.
int VersionOfLine(std::string_view line);

// Sequential reader over a whole 8-bit text file, decoded to UTF-8. Lines end at CR LF, at a
// lone CR and at a lone LF. Whole lines and comma-separated fields may be read in any mix,
// from one position.
class TextReader {
public:
    TextReader() = default;
    explicit TextReader(std::string_view bytes);

    // Reads and decodes the file; on failure returns false with the system's description.
    // Anything but a regular file (a FIFO, a device, a folder) is refused at once.
    bool Open(const std::filesystem::path& path, std::string& error);

    bool AtEnd() const { return pos_ >= text_.size(); }

    // A whole line without its line end. Throws ReadFailure at the end of the file.
    std::string ReadLine();

    // Lines up to an empty line (consumed) or the end of the file, joined with CR LF.
    std::string ReadTextBlock();

    // The next comma-separated value: blanks before it are skipped; a quoted value runs to the
    // closing quote (or the line end) and the rest up to the comma or line end is dropped; an
    // empty line gives one empty value. Throws ReadFailure at the end of the file.
    std::string ReadFieldText();
    int16_t ReadFieldInt16();  // throws ReadFailure for a text that is not a 16-bit number
    int32_t ReadFieldInt32();
    bool ReadFieldBool();  // #TRUE#, #FALSE#, or a number (0 is false)

private:
    std::string ReadRawField(bool isNumber);
    void SkipLineEnd();

    std::string text_;
    size_t pos_ = 0;
};

// The text without the blanks (spaces and tabs) at both ends.
std::string_view TrimBlanks(std::string_view text);

// Converts a decimal text with optional blanks around it; throws ReadFailure otherwise.
int16_t ParseInt16(std::string_view text);
int32_t ParseInt32(std::string_view text);

// Collects lines, then writes them in one go, each ending in CR LF.
class TextWriter {
public:
    enum class Encoding { CodePage, Utf8 };  // CodePage: Windows-1252 when it fits, else UTF-8

    // A writer with a limit takes no line past it: the text stops growing and Overflowed() tells.
    explicit TextWriter(size_t limit = std::string::npos) : limit_(limit) { text_.reserve(64 * 1024); }

    // One line made of the pieces, joined without anything between them.
    template <typename... Pieces>
    void Line(const Pieces&... pieces) {
        if (!Room((std::string_view(pieces).size() + ... + 2))) return;
        (text_.append(std::string_view(pieces)), ...);
        text_ += CRLF;
    }
    void NumberLine(int32_t number);  // " 101 "

    // Whether that many more bytes fit within the limit; when not, the writer has overflowed.
    bool Room(size_t bytes) {
        if (!overflowed_ && bytes <= limit_ - text_.size()) return true;
        overflowed_ = true;
        return false;
    }
    bool Overflowed() const { return overflowed_; }

    const std::string& Text() const { return text_; }

    // Writes the new file beside the target for a later Commit (see StagedFile); on failure
    // false with the system's description. SaveWithReport (ErrorReports.h) does both.
    bool Stage(StagedFile& file, const std::filesystem::path& path, Encoding encoding, std::string& error) const;
    // Stage and Commit in one: the file is replaced as a whole or not at all.
    bool Save(const std::filesystem::path& path, Encoding encoding, std::string& error) const;

private:
    std::string text_;
    size_t limit_;
    bool overflowed_ = false;
};

// Pieces of a field line written by WriteFields: "text",16,#TRUE#
std::string QuotedField(std::string_view text);
std::string BoolField(bool value);

}  // namespace kiv
