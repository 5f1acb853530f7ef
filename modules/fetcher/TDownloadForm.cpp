// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/fetcher/TDownloadForm.h"

#include "common/ModuleLanguage.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "modules/fetcher/HttpTransfer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace fetcher {

namespace {

const QString kWindow = QStringLiteral("TDownloadForm");

#define FETCHER_FORM_TEXT(key, hu) {key, hu},
#define FETCHER_CAPTION(component, hu) {component, hu},
const cv::BuiltinTextEntry kTexts[] = {
#include "modules/fetcher/FetcherTexts.inc"
};
#undef FETCHER_FORM_TEXT
#undef FETCHER_CAPTION

} // namespace

QString TDownloadForm::BuiltinText(const QString& key) {
    static const QHash<QString, QString> texts = cv::BuiltinTextTable(kTexts, int(std::size(kTexts)));
    return texts.value(key, key);
}

TDownloadForm::TDownloadForm(cv::ModuleLanguage& language, const QString& languageCode, QWidget* parent)
    : QDialog(parent)
    , m_proxy(ReadHttpProxy()) {
    setObjectName(kWindow);
    setWindowTitle(BuiltinText(kWindow));
    cv::DeclareTextKind(this, cv::TextKind::Caption);
    Label1 = new QLabel(BuiltinText(QStringLiteral("Label1")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cv::DeclareTextKind(Label1, cv::TextKind::Caption);
    lblUrl = new QLabel(this);
    lblUrl->setObjectName(QStringLiteral("lblUrl"));
    lblUrl->setMinimumWidth(360);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    btnMegse = new QPushButton(BuiltinText(QStringLiteral("btnMegse")), this);
    btnMegse->setObjectName(QStringLiteral("btnMegse"));
    cv::DeclareTextKind(btnMegse, cv::TextKind::Caption);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnMegse);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lblUrl);
    layout->addWidget(ProgressBar1);
    layout->addWidget(lblProgress);
    layout->addLayout(buttons);
    connect(btnMegse, &QPushButton::clicked, this, &TDownloadForm::reject);

    language.TranslateForm(this, languageCode);
    const QString text = language.FormText(QStringLiteral("msgLetoltesAllapot"), kWindow, languageCode);
    m_progressText = text.isEmpty() ? BuiltinText(QStringLiteral("msgLetoltesAllapot")) : text;
    cv::CenterOnScreen(this);
}

QString TDownloadForm::TargetFileName(const QString& url) {
    QString name = url;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const qsizetype cut = qMax(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char(':')));
    return name.mid(cut + 1);
}

void TDownloadForm::RunDownloads() {
    Success = true;
    for (const QString& url : URLList) {
        if (!Success || m_cancelled)
            break;
        Success = downloadOne(url);
    }
    if (m_cancelled)
        Success = false;
    hide();
}

bool TDownloadForm::downloadOne(const QString& url) {
    const QString name = TargetFileName(url);
    // A URL ending in "/" or naming a folder gives no file to write.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    const QString target = QDir(DLDir).filePath(name);
    const QString headerFile = QDir(DLDir).filePath(QStringLiteral("header.txt"));
    lblUrl->setText(url);
    lblProgress->clear();
    ProgressBar1->setValue(0);
    QCoreApplication::processEvents();
    HttpTransfer http(m_proxy);
    const qint64 total = http.Head(url, headerFile);
    if (!showProgress(0, total))
        return false;
    // Before the response's header arrives the transfer knows no size: the HEAD request's stands.
    return http.Get(url, target, headerFile, [this, total](qint64 received, qint64 expected) {
        return showProgress(received, expected > 0 ? expected : total);
    });
}

bool TDownloadForm::showProgress(qint64 received, qint64 total) {
    if (total < 1 || received < 0 || m_barHidden) {
        // A server that names no size hides the bar for the rest of the run.
        m_barHidden = true;
        ProgressBar1->hide();
        lblProgress->clear();
    } else {
        const int percent = int(received * 100 / total);
        ProgressBar1->setValue(percent);
        lblProgress->setText(m_progressText.arg(percent).arg(received / 1024).arg(total / 1024));
    }
    QCoreApplication::processEvents();
    return !m_cancelled;
}

void TDownloadForm::reject() {
    m_cancelled = true;
    QDialog::reject();
}

void TDownloadForm::closeEvent(QCloseEvent* event) {
    m_cancelled = true;
    QDialog::closeEvent(event);
}

} // namespace fetcher
