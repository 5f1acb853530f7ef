// SPDX-License-Identifier: LicenseRef-Corvantis
// The posting wizard ("Feladás modul"): the user picks the kinds of invoices, optionally narrows them
// with a filter, chooses the package's folder and a remark, and starts the posting; the wizard then
// collects, packs and records (PostingRun), writes one event (21001) and reports the outcome. Six
// pages, moved by the three buttons; after a run only "Bezár" is left.
#pragma once

#include "modules/ledgerpost/PostingRun.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace ledgerpost {

class TWizardFrm : public QDialog {
    Q_OBJECT
public:
    // `logEvent` writes the event-log entry (type 0 successful, 1 failed) when there is an event log.
    TWizardFrm(TdmCegadat& dm, PostingSender sender,
               std::function<void(int type, const QString& remark)> logEvent, QWidget* parent = nullptr);

    // The time the package takes and where its loose files go (tests).
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    QString scratchParent;
    // The host's help folder (ProgramHelp); F1 opens the wizard's topic from it.
    QString helpFolder;

    QStackedWidget* Pages;
    QPushButton* PriorBtn;
    QPushButton* NextBtn;
    QPushButton* CancelBtn;
    QCheckBox* cbGepi;
    QCheckBox* cbKezi;
    QCheckBox* cbBejovo;
    QLabel* BizLabel;
    QCheckBox* cbSzuro;
    QTabWidget* SzuroPanel;
    QWidget* tsBejovo;
    QDateEdit* dtKeltNyito;
    QDateEdit* dtKeltZaro;
    QDateEdit* dtTeljNyito;
    QDateEdit* dtTeljZaro;
    QCheckBox* cbCsakUj;
    QCheckBox* cbGepiSkip;
    QListWidget* clbFizmod;
    QLineEdit* edNyitoIktato;
    QLineEdit* edZaroIktato;
    QLineEdit* UtvonalEdit;
    QPushButton* UtvonalButton;
    QLineEdit* edMegjegyzes;
    QPlainTextEdit* FinishMemo;
    QLabel* lbStatus;
    QProgressBar* ProgressBar1;
    QLabel* resultLabel;

    QString CurrentPage() const;
    void InitPages();
    void NextBtnClick();
    void PriorBtnClick();
    // Whether the window may close now (asks while "Mégse" is offered).
    bool FormCloseQuery();
    const PostingOutcome& Outcome() const { return m_selected; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void goTo(const QString& page);
    bool CheckKinds();
    bool RunSelection();
    bool SelectInvoices();
    void ShowSummary();
    void growToPage();
    void StartPosting();
    PostingChoice choice() const;
    QString filterReport() const;
    QString leaveOutText(int count, bool success) const;
    void chooseFolder();

    TdmCegadat& m_dm;
    PostingSender m_sender;
    std::function<void(int, const QString&)> m_logEvent;
    QList<PaymentMode> m_modes;
    PostingOutcome m_selected;
    std::optional<int> m_iktatoFrom, m_iktatoTo;
    bool m_shown = false;
};

} // namespace ledgerpost
