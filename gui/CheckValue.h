#pragma once

#include <cstdint>

class QCheckBox;

namespace kiv {

// Ticks the box when the flag is non-zero, else clears it.
void SetCheckValue(QCheckBox& box, int16_t flag);

// True exactly when the box is ticked; the grey (partly checked) state counts as false.
bool IsChecked(const QCheckBox& box);

}  // namespace kiv
