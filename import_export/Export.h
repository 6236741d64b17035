#pragma once

#include "import_export/LibraryFileDialog.h"

namespace kiv {

struct AppState;

// Writes the portal's links and buttons to a file another portal can import.
class Export : public LibraryFileDialog {
    Q_OBJECT
public:
    Export(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);

    QPushButton* cmdExport;
};

}  // namespace kiv
