// SPDX-License-Identifier: LicenseRef-Corvantis
// "Intrastat lekérdezés": the dispatches and, in its other mode, the arrivals of a period, one row per
// commodity code, member state, transaction code, transport mode, delivery terms and non-EU country
// (IntrastatQuery), a tab of the main window on the data module's ISTermekenkentlekquery; narrowed by
// TIStermekenkentszuresform (the fulfilment dates); a row drills down to its invoices.
#pragma once

#include "reports/common/ReportListWindow.h"
#include "reports/intrastat/IntrastatQuery.h"

#include <QDialog>
#include <memory>

class QAction;
class QDateEdit;
class QLabel;
class QPushButton;
class QToolButton;

namespace cv {

class ReportPeriodList;
class TTermekenkentSzamlakForm;
class IntrastatStatementReport;

class TIStermekenkentszuresform : public QDialog {
    Q_OBJECT
public:
    explicit TIStermekenkentszuresform(QWidget* parent = nullptr);

    IntrastatFilter Szuro;
    QDateEdit* TeljesitestolPicker;
    QDateEdit* TeljesitesigPicker;
    QToolButton* IdoszakGomb2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesListaBtn;
    ReportPeriodList* Periods;

    void SetIncomingMode(bool incoming);
    bool IsIncomingMode() const { return m_incoming; }
    void WriteControls();
    bool ReadControls();
    int Run();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_incoming = false;
};

class TIStermekenkentlekerdform : public ReportListWindow {
    Q_OBJECT
public:
    explicit TIStermekenkentlekerdform(TCegesDM& dm, QWidget* parent = nullptr);
    ~TIStermekenkentlekerdform() override;

    QLabel* NettoOsszesen;
    QLabel* SulyOsszesen;
    TIStermekenkentszuresform* Szures;
    TTermekenkentSzamlakForm* Szamlak = nullptr;
    QAction* ISAction;
    QAction* SzamlakMegtekint;

    IntrastatStatement Statement;
    QString Rendezes = QStringLiteral("KNKOD");
    bool Csokkeno = false;

    void InitList();
    void SetIncomingMode(bool incoming);
    void ResetFilter() override;
    void RunQuery() override;
    void SaveListState();
    void RestoreListState();
    void SzamlakMegtekintExecute();
    void ActNyomtExecute();
    // The simplified statement of the rows in the preview.
    void ISActionExecute();
    // The row is incomplete for the statement (shown in the warning colours).
    static bool IncompleteRow(bool arrivals, const QString& code, const QString& memberState,
                              const QString& nonEu, const QString& terms, int transport, int transaction);

protected:
    int runFilter() override;
    QString layoutKey() const override;
    void firstShow() override { RunQuery(); }
    void retranslate() override { SetIncomingMode(m_incoming); }

private:
    void setColumns();

    std::unique_ptr<IntrastatStatementReport> m_statement;
    struct SavedState {
        bool saved = false;
        IntrastatFilter filter;
        bool filtered = false;
    };
    SavedState m_saved[2];
};

} // namespace cv
