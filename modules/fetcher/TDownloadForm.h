// SPDX-License-Identifier: LicenseRef-Corvantis
// "Letöltés": the progress window of the download manager. It shows the URL being downloaded, a bar
// of the part received and the kilobytes; "Mégse" closes it, which aborts the running request and
// ends the downloads with failure.
#pragma once

#include "modules/fetcher/InternetSettings.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace cv {
class ModuleLanguage;
}

namespace fetcher {

class TDownloadForm : public QDialog {
    Q_OBJECT
public:
    // Reads the proxy of the user's Internet settings; a malformed port raises.
    TDownloadForm(cv::ModuleLanguage& language, const QString& languageCode, QWidget* parent = nullptr);

    QStringList URLList;
    QString DLDir;
    bool Success = false;

    // Downloads the URLs in order while each one succeeds, then closes the window.
    void RunDownloads();
    // The target file of a URL in the folder: the part after the last "/", "\" or ":".
    static QString TargetFileName(const QString& url);
    static QString BuiltinText(const QString& key);

    QLabel *Label1, *lblUrl, *lblProgress;
    QProgressBar* ProgressBar1;
    QPushButton* btnMegse;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool downloadOne(const QString& url);
    bool showProgress(qint64 received, qint64 total);

    HttpProxy m_proxy;
    QString m_progressText;
    bool m_cancelled = false;
    bool m_barHidden = false;
};

} // namespace fetcher
