// Any bytes as a web app manifest: every icon it gives is an address that can be fetched, and
// ranking them keeps each address once.

#include "fuzz/FuzzIcons.h"
#include "icons/IconLinks.h"
#include "icons/ManifestIcons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::vector<IconCandidate> icons =
        ManifestIcons(fuzz::InputText(data, size), "https://site.example/app/manifest.webmanifest");
    for (const IconCandidate& icon : icons) fuzz::RequireFetchable(icon);
    fuzz::RequireRankedOnce(icons);
    return 0;
}
