#pragma once

class QDialog;
class QGroupBox;
class QLabel;
class QLayout;
class QWidget;

namespace kiv {

// The arrangement of Custom Colors and Fonts: the miniature with the instructions under it,
// step 1 with step 2 below it, and the buttons at the right edge.
void LayOutSteps(QDialog& dialog, QWidget* miniature, QLabel* instructions, QGroupBox* step1, QWidget* step2,
                 QLayout* buttons);

}  // namespace kiv
