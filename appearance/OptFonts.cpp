/*
 * Lets the user pick the custom face from a list of installed faces, with a sample label redrawn
 * in each face the list stands on. The face list is built while a wait pointer shows, passed to
 * the second constructor and held in a string model. Save writes the selected face into the
 * document, marks it changed and accepts; Cancel leaves the document as it was.
 */
#include "appearance/OptFonts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include "appearance/FontFaces.h"
#include "gui/DialogParts.h"
#include "gui/HelpContext.h"
#include "gui/QtText.h"

namespace kiv {
namespace {

// The busy pointer while the installed fonts are listed and shown.
struct BusyPointer {
    // Setting in the constructor and restoring in the destructor keeps the override pointer
    // balanced on every exit from the scope.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

QStringList InstalledFacesWhileBusy() {
    const BusyPointer busy;
    return InstalledFaces();
}

}  // namespace

// The faces are listed before delegating, so the busy pointer covers the font query; the delegated
// constructor shows its own while it builds the list.
OptFonts::OptFonts(AppState& state, Notices& notices, Platform& platform, QWidget* parent)
    : OptFonts(state, notices, platform, InstalledFacesWhileBusy(), parent) {}

OptFonts::OptFonts(AppState& state, Notices& notices, Platform& platform, const QStringList& faces, QWidget* parent)
    : QDialog(parent), state_(state), notices_(notices) {
    const BusyPointer busy;
    Label4 = new QLabel(this);
    Label2 = new QLabel("Available Fonts", this);
    lstNew = new QListView(this);
    Label1 = new QLabel("Custom Font", this);
    lblSample = new QLabel(this);
    const StandardButtons standard = MakeStandardButtons(*this, platform, help::OptFonts, [this] { Save(); });
    cmdSave = standard.Save;
    cmdCancel = standard.Cancel;
    cmdHelp = standard.Help;

    lstNew->setFixedSize(220, 240);
    // A machine may have thousands of fonts: the list holds their names as they are, without an
    // item for each, and measures one row for all.
    lstNew->setModel(new QStringListModel(faces, lstNew));
    lstNew->setUniformItemSizes(true);
    lstNew->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblSample->setFrameShape(QFrame::Box);
    lblSample->setAlignment(Qt::AlignCenter);
    lblSample->setWordWrap(true);
    lblSample->setFixedSize(240, 90);
    lblSample->setAutoFillBackground(true);

    connect(lstNew->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid()) ShowSample(current.data().toString());
    });

    auto* lists = new QGridLayout;
    lists->addWidget(Label2, 0, 0);
    lists->addWidget(lstNew, 1, 0);
    lists->addWidget(Label1, 0, 1);
    lists->addWidget(lblSample, 1, 1, Qt::AlignTop);
    auto* left = new QVBoxLayout;
    left->addWidget(Label4);
    left->addLayout(lists);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(ButtonColumn({cmdSave, cmdCancel, cmdHelp}));
    SetUpFixedDialog(*this, "Custom Font");

    // Moving to row 0 fires currentChanged and draws that face; an empty list gives an invalid
    // index, which the handler ignores.
    lstNew->setCurrentIndex(lstNew->model()->index(0, 0));
    lstNew->setFocus();  // Enter there confirms: OK is the default
    QPalette palette = lblSample->palette();
    palette.setColor(QPalette::Window, QColor(0, 255, 255));
    lblSample->setPalette(palette);
    // The sample shows the custom font in use while the list stands on its first font.
    ShowSample(ToQt(state_.Document.CustomFont));
    Label4->setText("Choose one font to be used as the custom font.");
}

void OptFonts::ShowSample(const QString& name) {
    QFont font = lblSample->font();
    // A name that is neither built in nor installed is warned about and drawn in Arial, while the
    // name itself stays as the text.
    if (CanSetFace(name)) {
        font.setFamily(name);
    } else {
        notices_.ShowWarning("Invalid font: " + FromQt(name));
        font.setFamily("Arial");
    }
    font.setBold(false);
    font.setItalic(false);
    font.setPointSize(16);
    lblSample->setFont(font);
    lblSample->setText(name);
}

void OptFonts::Save() {
    // Reads the selection, not the current index; with nothing selected the dialog warns and stays
    // open.
    const QModelIndexList selected = lstNew->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        notices_.ShowWarning("Select a new font first.");
        return;
    }
    state_.Document.CustomFont = FromQt(selected.first().data().toString());
    state_.Document.PortalChanged = true;
    accept();
}

}  // namespace kiv
