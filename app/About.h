#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kiv {

struct AppState;
class Notices;
class Platform;

// The About box: the product's name and version, and the maker with its web site.
class About : public QDialog {
    Q_OBJECT
public:
    About(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);

    QLabel* lblAbout;
    QLabel* lblURL;
    QPushButton* cmdOK;
};

}  // namespace kiv
