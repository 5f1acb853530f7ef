// SPDX-License-Identifier: LicenseRef-Corvantis
// "Számla megtekintése": one invoice of the invoice list, read-only: its header, the buyer's or
// supplier's address, its items and totals. The window shows the current row of the list's dataset
// and its previous and next buttons move that dataset, so the list stands on the last invoice shown
// when the window closes. Opening records event 13002 (outgoing) or 13004 (incoming). The invoice
// group, the department and the job may be changed; the change is kept on leaving the invoice when the
// user says so.
#pragma once

#include "invoicelists/view/InvoiceHeaderChange.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TCegesDM;
class TSzamlalekerdform;

class TSzamlakivetitForm : public QDialog {
    Q_OBJECT
public:
    explicit TSzamlakivetitForm(TCegesDM& dm, QWidget* parent = nullptr);
    ~TSzamlakivetitForm() override;

    TSzamlalekerdform* List = nullptr;

    QLabel* SorszamText;
    QLabel* KeltText;
    QLabel* TeljesitesText;
    QLabel* EsedekessegText;
    QLabel* KifizetesText;
    QLabel* FizmodText;
    QLabel* MegjegyzesText;
    QLabel* NettoText;
    QLabel* AfaText;
    QLabel* BruttoText;
    QTextEdit* VevoRich;
    QComboBox* szlacsopcombo;
    QComboBox* cbReszlegszam;
    QComboBox* cbMunkaszam;
    SqlDataSet* wwKonyvQuery;
    DataSource* TetelekSource;
    DataGrid* TetelekGrid;
    QWidget* HiperlinkPanel;
    QPushButton* ElozoBtn;
    QPushButton* KovetkezoBtn;
    QPushButton* BezarBtn;

    void SetIncomingMode(bool incoming);
    // Shows the list's current invoice modally.
    void Run();
    // Loads the current invoice of the list into the window.
    void LoadInvoice();
    void Previous();
    void Next();
    // Before a step and on closing: asks "Menti a változásokat?" when the group, the department or the
    // job was changed; Yes writes them in one transaction (the group only with its right), No puts the
    // stored values back.
    void SavePendingChanges();
    InvoiceHeaderValues Chosen() const;
    // The list's follow-up actions on the shown invoice as links, enabled as the list's pop-up menu.
    void BuildActionLinks();

private:
    TCegesDM& m_dm;
    bool m_incoming = false;
    QString m_key;
    InvoiceHeaderValues m_stored;
};

} // namespace cv
