#pragma once

#include <QWidget>

class QTextBrowser;

namespace kiv {

// The program's own help window: shows the topic of a help context id from the help folder
// ("1043.html"), follows the topics' links, and goes back and forward through them.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QString helpFolder, QWidget* parent = nullptr);

    void ShowTopic(int contextId);
    QTextBrowser* Browser() const { return browser_; }

private:
    QString helpFolder_;
    QTextBrowser* browser_;
};

}  // namespace kiv
