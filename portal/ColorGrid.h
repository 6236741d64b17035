#pragma once

#include <cstdint>
#include <string>

namespace kiv {

// The colour dialogs move every channel along six levels, 0, 51, 102, 153, 204 and 255, so
// the page only ever gets one of 216 colours from them.
inline constexpr int16_t GridStep = 51;
inline constexpr int16_t GridTop = 255;

// Level 0..5 to its channel value; any other level gives 0.
int16_t LevelToColorValue(int16_t level);

// What a More or Less press does to one channel.
enum class GridMove {
    Stepped,  // moved one level
    AtBound,  // already at 255 (More) or 0 (Less): the value stays and the button is disabled
    OffGrid,  // the value was not on the grid: it jumps to 255 (More) or 0 (Less) with a warning
};

struct ChannelStep {
    GridMove Move;
    int16_t Value;  // the channel after the press
};

ChannelStep MoreOf(int16_t channel);
ChannelStep LessOf(int16_t channel);

// A channel in upper-case hexadecimal without leading zeros: 0 gives "0", 204 gives "CC".
std::string HexText(int16_t channel);

}  // namespace kiv
