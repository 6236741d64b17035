/*
 * Lays out a steps dialog as three columns in one horizontal layout installed on the dialog: the
 * miniature over its instructions, step 1 over step 2, then the buttons.
 */
#include "appearance/StepsLayout.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kiv {

void LayOutSteps(QDialog& dialog, QWidget* miniature, QLabel* instructions, QGroupBox* step1, QWidget* step2,
                 QLayout* buttons) {
    instructions->setWordWrap(true);
    // This reads the miniature's current width, so the miniature must already have its final size
    // when this is called.
    instructions->setFixedWidth(miniature->width());
    auto* left = new QVBoxLayout;
    left->addWidget(miniature);
    left->addWidget(instructions);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(step1);
    middle->addWidget(step2);
    middle->addStretch();
    auto* layout = new QHBoxLayout(&dialog);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(buttons);
}

}  // namespace kiv
