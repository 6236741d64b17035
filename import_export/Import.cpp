/*
 * Sets up the import dialog as a LibraryFileDialog whose filter offers ZEL files, bookmark pages
 * and start-page configurations. Its command passes the application's library, the document's
 * ErrorDetail, the chosen file name, notices and AddBookmarkIconImages to ImportFile, and then
 * closes the dialog whatever the outcome. cmdImport is the command button the base dialog
 * supplies.
 */
#include "import_export/Import.h"

#include "gui/BookmarkIconImages.h"
#include "gui/HelpContext.h"
#include "library/LibraryImport.h"
#include "session/AppState.h"

namespace kiv {

Import::Import(AppState& state, Notices& notices, Platform& platform, QWidget* parent)
    : LibraryFileDialog({"Import Links And Buttons", "Import from this file:",
                         "Imported links and buttons are added to the library.  "
                         "They are not saved when you exit the program.",
                         "&Import", help::Import, false,
                         "Links, buttons and bookmarks (*.zel *.html *.htm)|*.zel;*.html;*.htm|"
                         "Start pages (*.yml *.yaml *.json *.html *.htm)|*.yml;*.yaml;*.json;*.html;*.htm|"
                         "ZEL files (*.zel)|*.zel|All Files (*.*)|*.*"},
                        state.DataFolder, notices, platform, parent,
                        // The dialog closes whether the file was read whole or not; the kind of
                        // file is told by its content.
                        [this, &state, &notices] {
                            ImportFile(state.Library, state.Document.ErrorDetail, FileName(), notices,
                                       AddBookmarkIconImages);
                            accept();
                        }),
      cmdImport(Command()) {}

}  // namespace kiv
