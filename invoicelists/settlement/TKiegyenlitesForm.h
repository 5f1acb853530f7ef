// SPDX-License-Identifier: LicenseRef-Corvantis
// "Kiegyenlítés": the settlement of the invoice the list stands on. In the full-settlement layout it
// pays the remainder in one amount on a date; in the part-payment layout it lists the payments and
// adds or deletes one at a time (TReszKiegyenlitesForm asks the part). A currency invoice managed in
// parts is asked about on closing, as only then it counts as settled. The outgoing window works on
// KIMENO and KKIEGY, TBejovoKiegyenlitesForm on BEJOVO and BKIEGY; the writes are InvoicePayments'.
#pragma once

#include "invoicelists/settlement/InvoicePayments.h"

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace cv {

class DataGrid;
class DataSource;
class DbConnection;
class SqlDataSet;
class TReszKiegyenlitesForm;

class TKiegyenlitesForm : public QDialog {
    Q_OBJECT
public:
    explicit TKiegyenlitesForm(DbConnection& db, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* OsszesenLabel;
    QLabel* Label2;
    QLabel* FennmaradoLabel;
    QLabel* Label3;
    QLabel* KeltLabel;
    QLabel* Label4;
    QLabel* EsedekessegLabel;
    QGroupBox* GroupBox2;
    QDateEdit* KiegyenlitDate;
    DataGrid* wwDBGrid1;
    SqlDataSet* KKiegyQ;
    DataSource* KKiegyDS;
    QPushButton* KiegyenlitEgyosszegben;
    QPushButton* PluszPenz;
    QPushButton* ReszletTorles;
    QPushButton* Megsem;
    TReszKiegyenlitesForm* Reszlet;

    // Shows the window for the invoice (as the list found it) in one of its layouts; Changed tells
    // afterwards whether anything was written.
    int Run(const SettlementInvoice& invoice, bool partialMode, const QString& caption);

    bool PartialMode = false;
    bool IsCurrencyInvoice = false;
    double InvoiceRate = 1;
    bool Changed = false;
    SettlementInvoice Invoice;

    void FormShow();
    void KiegyenlitEgyosszegbenClick();
    void PluszPenzClick();
    void ReszletTorlesClick();
    void FormClose();
    // The settlement total and the remainder shown on the labels.
    double Total() const;
    double Remaining() const;

protected:
    TKiegyenlitesForm(DbConnection& db, bool incoming, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void refreshPayments();
    void refreshLabels();
    void updatePartButtons();
    QString amountText(double value) const;
    QString layoutKey() const;
    QString text(const char* key, const char* hungarian) const;
    bool ConfirmPettyCashRowDelete();

    DbConnection& m_db;
    bool m_incoming;
    bool m_shown = false;
    double m_paid = 0;
    QString m_caption;
};

// "Kiegyenlítés" of an incoming invoice.
class TBejovoKiegyenlitesForm : public TKiegyenlitesForm {
    Q_OBJECT
public:
    explicit TBejovoKiegyenlitesForm(DbConnection& db, QWidget* parent = nullptr)
        : TKiegyenlitesForm(db, true, parent) {}
};

} // namespace cv
