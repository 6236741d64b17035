// Any bytes as a portal's .publish file. A destination read is written as a file that reads back
// to the same destination and is written again as the same bytes; a file refused says why.

#include "base/TextFile.h"
#include "fuzz/FuzzInput.h"
#include "portal/PublishDestination.h"

namespace {

bool SameDestination(const kiv::PublishDestination& a, const kiv::PublishDestination& b) {
    return a.kind == b.kind && a.address == b.address && a.pageName == b.pageName && a.bucket == b.bucket &&
           a.region == b.region && a.publishAfterSave == b.publishAfterSave && a.noticeGivenFor == b.noticeGivenFor;
}

// The destination as the editor keeps it: a bucket and a region only for S3.
kiv::PublishDestination AsKept(kiv::PublishDestination dest) {
    if (dest.kind != kiv::PublishKind::S3) dest.bucket.clear(), dest.region.clear();
    return dest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    static const fuzz::ScratchFolder scratch;
    scratch.Holding("read.publish", fuzz::InputText(data, size));
    PublishDestination read;
    std::string error;
    if (!ReadPublishSettings(scratch.File("read.kiv").string(), read, error)) {
        fuzz::Require(!error.empty(), "a .publish file refused says why");
        return 0;
    }
    read = AsKept(read);

    const auto writeAndRead = [&](const PublishDestination& dest, std::string& bytes) {
        const std::string portal = scratch.File("written.kiv").string();
        PublishDestination again;
        fuzz::Require(
            WritePublishSettings(portal, dest, error) && ReadFileBytes(PublishSettingsPath(portal), bytes, error),
            "the .publish file is written");
        fuzz::Require(ReadPublishSettings(portal, again, error), "the .publish file written reads back");
        return again;
    };
    std::string written, writtenAgain;
    const PublishDestination again = writeAndRead(read, written);
    fuzz::Require(SameDestination(again, read), "the .publish file written reads back to the same destination");
    writeAndRead(again, writtenAgain);
    fuzz::Require(writtenAgain == written, "the destination read back is written as the same bytes");
    return 0;
}
