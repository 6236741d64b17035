// Any bytes as the preview's preview.ini: what is read is a window either placed with a size or
// never placed, and it is written as a file that reads back the same and is written again as the
// same bytes.

#include "base/TextFile.h"
#include "fuzz/FuzzInput.h"
#include "session/PreviewSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    static const fuzz::ScratchFolder scratch;
    const PreviewSettings read = ReadPreviewSettings(scratch.Holding("read.ini", fuzz::InputText(data, size)));
    fuzz::Require((read.Width > 0 && read.Height > 0) || (read.Width == 0 && read.Height == 0),
                  "the preview is either placed with a size or never placed");

    const auto writeAndRead = [&](const PreviewSettings& settings, std::string& bytes) {
        const std::filesystem::path file = scratch.File("written.ini");
        std::string error;
        fuzz::Require(WritePreviewSettings(settings, file, error) && ReadFileBytes(file, bytes, error),
                      "preview.ini is written");
        return ReadPreviewSettings(file);
    };
    std::string written, writtenAgain;
    const PreviewSettings again = writeAndRead(read, written);
    fuzz::Require(again == read, "preview.ini written reads back the same");
    writeAndRead(again, writtenAgain);
    fuzz::Require(writtenAgain == written, "the settings read back are written as the same bytes");
    return 0;
}
