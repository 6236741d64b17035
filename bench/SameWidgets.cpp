// The yardstick for what the editor adds over Qt itself: the widgets of its main window built
// with plain Qt and nothing of the program's (the four menus and their entries and keys, the
// yellow area with its two lines, the panel and its shadow, the title box, twelve buttons and
// the logo drawn into a label), maximized as the editor is, run to its first paint.
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "bench/FirstPaint.h"

namespace {

// Converts twips to pixels at 96 dots per inch, truncating: Px(1440) is 96, Px(50) is 3 (not 3.33)
// and Px(6135) is 409.
int Px(int twips) { return twips * 96 / 1440; }

// Without setAutoFillBackground the palette's Window colour is never painted behind the widget, so
// the colour set here would not show.
void Fill(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void AddMenus(QMenuBar* bar) {
    QMenu* file = bar->addMenu("&File");
    file->addAction("&New")->setShortcuts(QKeySequence::New);
    file->addAction("New &From Bookmarks...");
    file->addAction("&Open...")->setShortcuts(QKeySequence::Open);
    file->addAction("&Save")->setShortcuts(QKeySequence::Save);
    file->addAction("Save &As...")->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    file->addSeparator();
    for (const char* text : {"&Export...", "&Import...", "Export Boo&kmarks...", "Start &Browser",
                             "&Copy Portal To Desktop", "&Get Site Icons..."})
        file->addAction(text);
    file->addSeparator();
    for (int i = 0; i < 4; ++i) file->addAction(QString())->setVisible(false);
    file->addSeparator()->setVisible(false);
    file->addAction("E&xit")->setShortcut(Qt::CTRL | Qt::Key_Q);
    bar->addMenu("Se&ttings")->addAction("&Sound")->setCheckable(true);
    QAction* preview = bar->addMenu("&View")->addAction("&Preview");
    preview->setCheckable(true);
    preview->setShortcut(Qt::Key_F5);
    QMenu* help = bar->addMenu("&Help");
    help->addAction("&Contents...")->setShortcuts(QKeySequence::HelpContents);
    QMenu* web = help->addMenu("On The &Web");
    web->addAction("Home Page");
    web->addAction("Frequently Asked Questions");
    help->addAction("&About...");
}

// A disc with a white stroke and three letters in lines beside it, as the editor's logo is.
QPixmap Logo(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(QColor(255, 255, 224));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Every coordinate is a fraction of the height, so the strokes reach 2.4 heights to the right.
    // At the label's 160 by 51 pixels, the disc spans about 5 to 46 and the strokes end near x
    // 122, inside the width.
    const qreal h = size.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 102, 153));
    painter.drawEllipse(QRectF(h * 0.1, h * 0.1, h * 0.8, h * 0.8));
    QPainterPath letters;
    letters.moveTo(h * 1.2, h * 0.3);
    letters.lineTo(h * 1.6, h * 0.3);
    letters.lineTo(h * 1.2, h * 0.7);
    letters.lineTo(h * 1.6, h * 0.7);
    letters.moveTo(h * 2.0, h * 0.3);
    letters.lineTo(h * 2.0, h * 0.7);
    letters.lineTo(h * 2.4, h * 0.7);
    painter.setPen(QPen(QColor(0, 51, 102), h * 0.08));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(letters);
    return pixmap;
}

// Keeps the panel, its shadow and the logo in the middle, as the editor's window does.
class LinedArea : public QWidget {
public:
    // These pointers are read on every resize, so AddPanel must set all three before the area is
    // first resized.
    QWidget* panel = nullptr;
    QWidget* shadow = nullptr;
    QWidget* logo = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override {
        // Centres the panel in the upper four fifths of the area. On a 1000-pixel area with the
        // 193-pixel panel, top is (800 - 193) / 2 = 303, and the logo sits 51 + 6 pixels above
        // that, at 246. When the panel is taller than four fifths of the height, it is centred in
        // the whole height instead.
        int top = (height() * 8 / 10 - panel->height()) / 2;
        if (top <= 0) top = (height() - panel->height()) / 2;
        const int left = (width() - panel->width()) / 2;
        panel->move(left, top);
        shadow->move(left + Px(50), top + Px(50));
        logo->move(left, top - logo->height() - Px(100));
    }

    // The yellow background is already filled before this runs. Two one-pixel lines are drawn over
    // it: grey on row 0 and dark grey on row Px(20), which is row 1.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QColor(128, 128, 128));
        painter.drawLine(0, 0, width(), 0);
        painter.setPen(QColor(64, 64, 64));
        painter.drawLine(0, Px(20), width(), Px(20));
    }
};

void AddPanel(LinedArea* area) {
    // The shadow is made before the panel so that, as the earlier sibling, it stays beneath the
    // panel. Showing 3 pixels at the right and bottom.
    auto* shadow = new QWidget(area);
    shadow->setFixedSize(Px(6135), Px(2895));
    Fill(shadow, QColor(64, 64, 64));
    auto* panel = new QFrame(area);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedSize(Px(6135), Px(2895));
    // Children inherit the area's yellow palette, so without the application palette the raised
    // panel would fill yellow.
    panel->setPalette(QApplication::palette());
    panel->setAutoFillBackground(true);
    auto* logo = new QLabel(area);
    logo->setFixedSize(Px(2400), Px(765));
    logo->setPixmap(Logo(logo->size()));
    area->panel = panel;
    area->shadow = shadow;
    area->logo = logo;

    auto* editors = new QGridLayout;
    editors->setHorizontalSpacing(Px(90));
    editors->setVerticalSpacing(Px(120));
    int i = 0;
    // The comma operator advances i after each button, so i / 3 and i % 3 lay the six buttons out
    // in two rows of three.
    for (const char* text : {"&Edit Layout", "Color Sche&mes", "Fo&nts", "E&dit Footer", "C&ustom Colors", "&Options"})
        editors->addWidget(new QPushButton(text, panel), i / 3, i % 3), ++i;
    auto* left = new QVBoxLayout;
    left->setSpacing(Px(45));
    left->addWidget(new QLabel("Title", panel));
    left->addWidget(new QLineEdit("Portal title", panel));
    // The stretch pushes the six editor buttons to the bottom of the left column, under the title
    // box.
    left->addStretch();
    left->addLayout(editors);
    auto* right = new QVBoxLayout;
    right->addWidget(new QPushButton("&Save", panel));
    // A stretch before each of the last three buttons spreads them evenly down the column, with
    // Save kept at the top.
    for (const char* text : {"&Close", "Hel&p", "Start &Browser"}) {
        right->addStretch();
        right->addWidget(new QPushButton(text, panel));
    }
    // Given the panel as parent, this layout becomes the panel's own. The stretch factor 1 gives
    // the left column all the extra width.
    auto* columns = new QHBoxLayout(panel);
    columns->setContentsMargins(Px(180), Px(150), Px(180), Px(180));
    columns->setSpacing(Px(240));
    columns->addLayout(left, 1);
    columns->addLayout(right);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    kiv::bench::ExitAfterFirstPaint exitAfterFirstPaint;
    QMainWindow window;
    AddMenus(window.menuBar());
    // The area has no parent until setCentralWidget takes it. It is filled first so that its
    // pointers are set before showMaximized sends the first resize.
    auto* area = new LinedArea;
    Fill(area, QColor(255, 255, 204));
    AddPanel(area);
    window.setCentralWidget(area);
    window.setWindowTitle("Same widgets");
    window.showMaximized();
    return QApplication::exec();
}
