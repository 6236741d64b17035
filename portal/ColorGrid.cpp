/*
 * Moves a colour channel one step along the grid of multiples of 51 from 0 to 255, and writes
 * channels in hexadecimal. MoreOf and LessOf report whether a press moved the value, hit a bound,
 * or found it off the grid.
 */
#include "portal/ColorGrid.h"

namespace kiv {
namespace {

// 153 is on the grid (3 × 51); 150 and 300 are not.
bool OnGrid(int16_t channel) { return channel >= 0 && channel <= GridTop && channel % GridStep == 0; }

}  // namespace

int16_t LevelToColorValue(int16_t level) { return (level >= 0 && level <= 5) ? int16_t(level * GridStep) : int16_t(0); }

ChannelStep MoreOf(int16_t channel) {
    if (!OnGrid(channel)) return {GridMove::OffGrid, GridTop};
    if (channel == GridTop) return {GridMove::AtBound, channel};
    return {GridMove::Stepped, int16_t(channel + GridStep)};
}

ChannelStep LessOf(int16_t channel) {
    if (!OnGrid(channel)) return {GridMove::OffGrid, 0};
    if (channel == 0) return {GridMove::AtBound, channel};
    return {GridMove::Stepped, int16_t(channel - GridStep)};
}

std::string HexText(int16_t channel) {
    static const char digits[] = "0123456789ABCDEF";
    // Channels come from the file as any 16-bit number; show the 16-bit pattern as it stands.
    unsigned value = static_cast<uint16_t>(channel);
    std::string text;
    // The do-while puts out one digit even for 0. A negative channel shows its 16-bit pattern: -1
    // gives "FFFF".
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

}  // namespace kiv
