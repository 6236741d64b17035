#pragma once

namespace kiv {

// Draws the printable ASCII characters once in the application's font, off the screen, so that
// their glyphs are ready before a message box needs them. Meant for the moment after the main
// window's first paint: the first box of a run, whose text (a path, say) brings characters no
// window has shown yet, would otherwise wait for each of them to be rasterized.
void WarmUpGlyphs();

}  // namespace kiv
