#pragma once

#include "import_export/LibraryFileDialog.h"

namespace kiv {

struct AppState;

// Adds the links and buttons of a library file to the library in memory, for this run only.
class Import : public LibraryFileDialog {
    Q_OBJECT
public:
    Import(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);

    QPushButton* cmdImport;
};

}  // namespace kiv
