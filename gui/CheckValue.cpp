/*
 * Maps int16_t flags to check boxes: any non-zero value ticks the box.
 */
#include "gui/CheckValue.h"

#include <QCheckBox>

namespace kiv {

void SetCheckValue(QCheckBox& box, int16_t flag) { box.setCheckState(flag != 0 ? Qt::Checked : Qt::Unchecked); }

bool IsChecked(const QCheckBox& box) { return box.checkState() == Qt::Checked; }

}  // namespace kiv
