// SPDX-License-Identifier: LicenseRef-Corvantis
// "Intrastat lekérdezés": the dispatches and, in its other mode, the arrivals of a period, one row per
// commodity code, member state, transaction code, transport mode, delivery terms and non-EU country
// (IntrastatQuery), a tab of the main window on the data module's ISTermekenkentlekquery; narrowed by
// TIStermekenkentszuresform (the fulfilment dates); a row drills down to its invoices.
#pragma once

#include "reports/intrastat/IntrastatQuery.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QDateEdit;
class QLabel;
class QMenuBar;
class QPushButton;
class QToolBar;
class QToolButton;

namespace cv {

class DataGrid;
class DataSource;
class ReportPeriodList;
class SqlDataSet;
class TCegesDM;
class TTermekenkentSzamlakForm;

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

class TIStermekenkentlekerdform : public QWidget {
    Q_OBJECT
public:
    explicit TIStermekenkentlekerdform(TCegesDM& dm, QWidget* parent = nullptr);

    QMenuBar* MainMenu1;
    QToolBar* ToolBar1;
    DataGrid* wwDBGrid1;
    DataSource* DataSource1;
    QLabel* NettoOsszesen;
    QLabel* SulyOsszesen;
    TIStermekenkentszuresform* Szures;
    TTermekenkentSzamlakForm* Szamlak = nullptr;
    QAction* ActSzures;
    QAction* TeljesLista;
    QAction* ActFrissit;
    QAction* ActKeres;
    QAction* ActNyomt;
    QAction* SzamlakMegtekint;
    QAction* Ablakbezarasa;

    IntrastatStatement Statement;
    bool Szurt = false;
    QString Rendezes = QStringLiteral("KNKOD");
    bool Csokkeno = false;

    SqlDataSet& List() const;
    bool HasRows() const;
    void InitList();
    void SetIncomingMode(bool incoming);
    bool IsIncomingMode() const { return m_incoming; }
    void ResetFilter();
    void SetFiltered(bool filtered);
    void RunQuery();
    void SaveListState();
    void RestoreListState();
    void ActSzuresExecute();
    void SzamlakMegtekintExecute();
    void ActNyomtExecute();
    // The row is incomplete for the statement (shown in the warning colours).
    static bool IncompleteRow(bool arrivals, const QString& code, const QString& memberState,
                              const QString& nonEu, const QString& terms, int transport, int transaction);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setColumns();
    QString layoutKey() const;

    TCegesDM& m_dm;
    bool m_incoming = false;
    bool m_shown = false;
    struct SavedState {
        bool saved = false;
        IntrastatFilter filter;
        bool filtered = false;
    };
    SavedState m_saved[2];
};

} // namespace cv
