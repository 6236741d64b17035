#pragma once

#include <QDialog>
#include <array>

#include "appearance/PageMiniature.h"
#include "base/Notices.h"
#include "gui/PageDraft.h"
#include "session/AppState.h"
#include "session/Platform.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kiv {

// Fonts: face, size, bold and italic for each of the four texts of the page. The text is chosen
// by an option button or by clicking it in the miniature; the fonts reach the document on OK.
// The custom face is picked in the Custom Font dialog, which writes it at once.
class QuickFonts : public QDialog, public PageDraft {
    Q_OBJECT
public:
    QuickFonts(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);

    void ApplyDraft(PortalDocument& copy) const override { copy.Fonts = WorkingFonts; }

    std::array<Font, FontSlotCount> WorkingFonts{};

    PageMiniature* picPage;
    QLabel* Label4;
    QGroupBox* Frame2;
    std::array<QRadioButton*, FontSlotCount> optWhat{};
    QGroupBox* Frame1;
    QListWidget* lstFace;
    QListWidget* lstSize;
    QCheckBox* chkBold;
    QCheckBox* chkItalic;
    QLabel* lblSample;
    QPushButton* cmdCustom;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

private:
    QWidget* MakeFrame1();
    void FillFaceList();
    void ChooseText(int slot);
    void MiniatureClicked(MiniaturePart part);
    void ShowFontSlot(int slot);
    void FaceSelected(int position);
    void SizeSelected(int position);
    void ShowSample(const QString& name);
    void ShowMiniatureFace(int slot);
    void OpenCustomFont();
    void Commit();

    AppState& state_;
    Notices& notices_;
    Platform& platform_;
};

}  // namespace kiv
