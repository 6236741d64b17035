/*
 * Shows help topics in a top-level window that deletes itself when closed. It holds a QTextBrowser
 * below Contents, Back and Forward buttons. Topics are files in the help folder named by context
 * id, and ShowTopic loads one, or a short page naming the missing id, then brings the window
 * forward. Back and Forward start disabled and follow the browser's history signals.
 */
#include "app/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "base/Notices.h"
#include "gui/HelpContext.h"

namespace kiv {

HelpWindow::HelpWindow(QString helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), helpFolder_(std::move(helpFolder)), browser_(new QTextBrowser(this)) {
    setWindowTitle(QString::fromUtf8(NoticeTitle) + " Help");
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape closes, and WA_DeleteOnClose then deletes the window, so any pointer kept to it goes
    // stale.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
    browser_->setOpenExternalLinks(true);  // web addresses go to the browser

    auto* contents = new QPushButton("&Contents", this);
    auto* back = new QPushButton("&Back", this);
    auto* forward = new QPushButton("&Forward", this);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] {
        const QString index = helpFolder_ + "index.html";
        // Without an index.html, Contents falls back to the Portal1 topic.
        if (QFileInfo(index).isFile()) browser_->setSource(QUrl::fromLocalFile(index));
        else ShowTopic(help::Portal1);
    });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(640, 560);
}

void HelpWindow::ShowTopic(int contextId) {
    const QString topic = helpFolder_ + QString::number(contextId) + ".html";
    if (QFileInfo(topic).isFile()) {
        browser_->setSource(QUrl::fromLocalFile(topic));
    } else {
        browser_->setHtml(
            "<html><body><h2>This help topic is missing</h2>"
            "<p>The help for this window (topic " +
            QString::number(contextId) + ") was not found in " + helpFolder_.toHtmlEscaped() + ".</p></body></html>");
    }
    // All three are needed so a hidden or buried window comes to the front with the new topic.
    show();
    raise();
    activateWindow();
}

}  // namespace kiv
