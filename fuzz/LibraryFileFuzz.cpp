// Any bytes as a library file, loaded as at start-up and then imported on top, which runs the
// tables into their capacities.

#include "fuzz/FuzzInput.h"
#include "library/LibraryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kiv::fuzz::InputFile input;
    kiv::fuzz::SilentNotices notices;
    kiv::LibraryTables library;
    std::string errorDetail;
    const std::string& path = input.Hold(data, size);
    kiv::LoadLibraryFile(library, path, true, errorDetail, notices);
    kiv::LoadLibraryFile(library, path, false, errorDetail, notices);
    return 0;
}
