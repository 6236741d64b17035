/*
 * Checks pasting into every editable multi-line box of each window. The Windows table builds each
 * window on the fixture's state, notices and platform. EditableBoxes finds the writable plain and
 * rich text boxes, and PasteEveryWay tries two shortcuts and a middle click. The clipboard is
 * given data with no formats, emptied, and given only an image in turn, and the box text must stay
 * as it was each time. A last test shows that clipboard text does paste, so the unchanged text is
 * not a paste that never works.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DialogFixture.h"
#include "app/About.h"
#include "app/Portal1.h"
#include "appearance/CustClr.h"
#include "appearance/EditFoot.h"
#include "appearance/OptFonts.h"
#include "appearance/Options.h"
#include "appearance/QuickFonts.h"
#include "appearance/SetColor.h"
#include "import_export/Export.h"
#include "import_export/Import.h"
#include "layout_editor/EditItem.h"
#include "layout_editor/EditLay.h"
#include "support/ModalDriver.h"

using namespace kiv;

namespace {

using Opener = std::function<std::unique_ptr<QWidget>(testing::DialogFixture&)>;

template <typename Window>
Opener Open() {
    // Each factory reads the fixture when called, so a window built after Renew uses the new
    // state.
    return [](testing::DialogFixture& f) { return std::make_unique<Window>(f.state, f.notices, f.platform); };
}

// Every window of the program, each on a new portal.
const std::vector<std::pair<std::string, Opener>> Windows{
    {"Portal1", Open<Portal1>()},       {"EditLay", Open<EditLay>()},   {"EditItem", Open<EditItem>()},
    {"EditFoot", Open<EditFoot>()},     {"SetColor", Open<SetColor>()}, {"CustClr", Open<CustClr>()},
    {"QuickFonts", Open<QuickFonts>()}, {"OptFonts", Open<OptFonts>()}, {"Options", Open<Options>()},
    {"Import", Open<Import>()},         {"Export", Open<Export>()},     {"About", Open<About>()},
};

// The multi-line boxes of a window that take a paste.
std::vector<QWidget*> EditableBoxes(QWidget& window) {
    std::vector<QWidget*> boxes;
    // Read-only boxes are skipped, since text there would stay the same whatever the clipboard
    // held.
    for (auto* box : window.findChildren<QPlainTextEdit*>())
        if (!box->isReadOnly()) boxes.push_back(box);
    for (auto* box : window.findChildren<QTextEdit*>())
        if (!box->isReadOnly()) boxes.push_back(box);
    return boxes;
}

QString TextOf(QWidget* box) {
    // EditableBoxes yields only these two kinds, so a box that is no QPlainTextEdit is taken as a
    // QTextEdit.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
    return qobject_cast<QTextEdit*>(box)->toPlainText();
}

void SetText(QWidget* box, const QString& text) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->setPlainText(text);
    else qobject_cast<QTextEdit*>(box)->setPlainText(text);
}

// Ctrl+V, Shift+Insert and a middle click, each once.
void PasteEveryWay(QWidget* box) {
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    // The static_cast holds because both box kinds derive from QAbstractScrollArea. The click goes
    // to the centre of the viewport, which takes the box's mouse input.
    auto* viewport = static_cast<QAbstractScrollArea*>(box)->viewport();
    QTest::mouseClick(viewport, Qt::MiddleButton, {}, viewport->rect().center());
}

// What an X11 desktop gives when nobody owns the clipboard: data that lists no format at all.
class NoFormats : public QMimeData {
    QStringList formats() const override { return {}; }
};

// QClipboard takes ownership of the data it is given, so the new object is not deleted here.
void EmptyTheClipboard() { QGuiApplication::clipboard()->setMimeData(new NoFormats); }

}  // namespace

class PasteTest : public QObject, testing::DialogFixture {
    Q_OBJECT

private slots:
    void initTestCase() { testing::StartModalWatchdog(this); }
    void init() { Renew(); }

    // An empty clipboard, and one that holds no text, paste nothing and crash nothing.
    void anEmptyOrForeignClipboardPastesNothingIntoAnyBox() {
        std::set<std::string> windowsWithBoxes;
        for (const auto& [name, open] : Windows) {
            // Renew before each window gives it a new portal, as the Windows table promises.
            Renew();
            const std::unique_ptr<QWidget> window = open(*this);
            window->show();
            for (QWidget* box : EditableBoxes(*window)) {
                windowsWithBoxes.insert(name);
                box->setFocus();
                SetText(box, "kept");
                EmptyTheClipboard();
                PasteEveryWay(box);
                QCOMPARE(TextOf(box), QString("kept"));
                // Clearing is the second empty case, besides data that lists no format.
                QGuiApplication::clipboard()->clear();
                PasteEveryWay(box);
                QCOMPARE(TextOf(box), QString("kept"));

                auto* picture = new QMimeData;
                // The clipboard then holds data of an image type only, with no text format.
                picture->setData("image/png", QByteArray("\x89PNG", 4));
                QGuiApplication::clipboard()->setMimeData(picture);
                PasteEveryWay(box);
                QCOMPARE(TextOf(box), QString("kept"));
            }
        }
        // Without this check the loop would pass if no boxes were found; these four windows must
        // have held at least one.
        for (const char* name : {"EditItem", "EditFoot", "Import", "Export"})
            QVERIFY2(windowsWithBoxes.count(name), name);
    }

    void textOnTheClipboardIsPasted() {
        EditFoot dialog(state, notices, platform);
        dialog.show();
        dialog.Text1->setPlainText("Made by ");
        // The cursor moves to the end so the paste appends, giving Made by me.
        dialog.Text1->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText("me");
        QTest::keyClick(dialog.Text1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dialog.Text1->toPlainText(), QString("Made by me"));
    }
};

QTEST_MAIN(PasteTest)
#include "PasteTest.moc"
