#include "import_export/Import.h"

#include "gui/BookmarkIconImages.h"
#include "gui/HelpContext.h"
#include "library/BookmarkFile.h"
#include "library/LibraryImport.h"
#include "session/AppState.h"

namespace kiv {

Import::Import(AppState& state, Notices& notices, Platform& platform, QWidget* parent)
    : LibraryFileDialog({"Import Links And Buttons", "Import from this file:",
                         "Imported links and buttons are added to the library.  "
                         "They are not saved when you exit the program.",
                         "&Import", help::Import, false,
                         "Links, buttons and bookmarks (*.zel *.html *.htm)|*.zel;*.html;*.htm|"
                         "ZEL files (*.zel)|*.zel|All Files (*.*)|*.*"},
                        state.DataFolder, notices, platform, parent,
                        // The library's size is told and the dialog closes, whether the file was
                        // read whole or not. A bookmark file is told from a library file by its
                        // first line.
                        [this, &state, &notices] {
                            if (IsBookmarkFile(FileName()))
                                ImportBookmarkFile(state.Library, FileName(), notices, AddBookmarkIconImages);
                            else ImportLibraryFile(state.Library, state.Document.ErrorDetail, FileName(), notices);
                            accept();
                        }),
      cmdImport(Command()) {}

}  // namespace kiv
