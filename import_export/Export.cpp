/*
 * Sets up the export dialog as a LibraryFileDialog with its own texts, help topic, LibraryFilter
 * and a flag set to true. Its command writes the current document's links and buttons to the
 * chosen file through WriteExportFile, which reports success or failure through notices, and then
 * closes the dialog. cmdExport is the command button the base dialog supplies.
 */
#include "import_export/Export.h"

#include "gui/HelpContext.h"
#include "library/ExportFile.h"
#include "session/AppState.h"

namespace kiv {

Export::Export(AppState& state, Notices& notices, Platform& platform, QWidget* parent)
    : LibraryFileDialog({"Export Links And Buttons", "Export to this file:",
                         "The links and buttons used in this portal are exported to a file.  "
                         "You can import them into the library of another portal.",
                         "&Export", help::Export, true, LibraryFilter},
                        state.DataFolder, notices, platform, parent,
                        // The dialog closes whether the export succeeded or not; the writer has
                        // told which.
                        [this, &state, &notices] {
                            WriteExportFile(state.Document, FileName(), notices);
                            accept();
                        }),
      cmdExport(Command()) {}

}  // namespace kiv
