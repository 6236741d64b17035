#pragma once

#include <QDialog>

#include <string>

#include "portal/PublishDestination.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kiv {

struct AppState;
class Notices;
class PublishRunner;
class Platform;

// File > Publish: where the portal's page is published (a folder, SFTP, WebDAV, FTP or S3),
// under which name, with which login, and whether after every save; Publish keeps the
// destination beside the portal and publishes. The password goes to the keyring only.
class PublishDialog : public QDialog {
    Q_OBJECT
public:
    PublishDialog(AppState& state, Notices& notices, Platform& platform, PublishRunner& publishing,
                  std::string portalPath, QWidget* parent = nullptr);

    QComboBox* cboKind;
    QLineEdit* txtAddress;
    QPushButton* cmdBrowse;
    QLineEdit* txtUser;
    QLineEdit* txtPassword;
    QLineEdit* txtBucket;
    QLineEdit* txtRegion;
    QLineEdit* txtPageName;
    QCheckBox* chkAfterSave;
    QLabel* lblStatus;
    QPushButton* cmdPublish;

    // The destination as the fields give it; false with the reason in `error`.
    bool ReadFields(PublishDestination& dest, std::string& error) const;

private:
    void BuildControls(Platform& platform);
    void ConnectControls();
    void ShowKeptDestination();
    void ShowDestination(const PublishDestination& dest);
    void ShowWhenNoKeyring();
    void KindChanged();
    void ChooseFolder();
    void PublishNow();
    void PublishEnded(bool done, const QString& message);

    Notices& notices_;
    PublishRunner& publishing_;
    std::string portalPath_;
    QFormLayout* form_;
    PublishDestination kept_;  // as read, for what the fields do not show
    bool publishingNow_ = false;
};

}  // namespace kiv
