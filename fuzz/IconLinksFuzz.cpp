// Any bytes as a site's home page: its head is cut out and read for icon and manifest links.
// Every address found can be fetched, and ranking the icons keeps each address once.

#include "fuzz/FuzzIcons.h"
#include "icons/IconLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const PageIcons page = IconLinksOfPage(fuzz::InputText(data, size), "https://site.example/dir/index.html");
    for (const IconCandidate& icon : page.icons) fuzz::RequireFetchable(icon);
    if (page.manifestUrl) fuzz::RequireWebAddress(*page.manifestUrl);
    fuzz::RequireRankedOnce(page.icons);
    return 0;
}
