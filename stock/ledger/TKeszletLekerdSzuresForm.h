// SPDX-License-Identifier: LicenseRef-Corvantis
// "Készletkönyvelés lekérdezése - szűrés": the filter of the stock-ledger query. It keeps its criteria
// in the record Criteria, which the query reads after OK to compose its statement and description;
// "&Teljes lista" (result 5) asks the query to reset the record and list everything. The dialog's own
// database work is the serial numbers in use, the product name of a typed code and its browses.
#pragma once

#include "common/ListFilters.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace cv {

// The criteria record of the stock-ledger query.
struct StockLedgerCriteria {
    QDate DatumTol;
    QDate DatumIg;
    QString SorszamTol;
    QString SorszamIg;
    QChar Mozgasnem = QLatin1Char('O'); // O all, B receipts, K issues, A transfers
    int MozgasIndex = 0;
    QString Forras;
    QString Cel;
    bool UgyfelValasztva = false;
    bool RaktarValasztva = false;
    QString Arukod;
    QString Megnevezes;
    int TermekKod = 0;
    bool TermekValasztva = false;
    QString Gyariszam;
    QString Megjegyzes;
    QString Reszlegszam;
    QString ReszlegszamNev;
    QString Munkaszam;
    QString MunkaszamNev;
    bool Normal = true;
    bool Rontott = true;
    TSzuresCsoportArray Csoportok;
    // The document kinds, in the order of the boxes: Szamla, SzallitoLezart, SzallitoNyitott,
    // Konyveles, Blokk, BlokkVisszavet, SzallitoVisszavet, KeziSzamla, Bejovo, Arajanlat, Visszaig,
    // Megrendeles, SzamlaMelleSzallito.
    std::array<bool, 13> Kinds{true, true, true, true, true, true, true, true, true, true, true, true, true};
};

class TKeszletLekerdSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TKeszletLekerdSzuresForm(QWidget* parent = nullptr);

    static constexpr int kFullListResult = 5;
    StockLedgerCriteria Criteria;

    // The full-list values (ResetCriteria of the query), and the values of a query opened anew from
    // the main window: the valid items of the default document date.
    void ResetCriteria();
    void SetOpeningValues();
    // The product groups of the three levels into their check lists.
    void LoadProductGroups();

    QDateEdit* DatumTolPicker;
    QListWidget* HonapokCOmbo;
    QDateEdit* DatumigPicker;
    QToolButton* IdoszakGomb;
    QLineEdit* SorszamTolEdit;
    QLineEdit* SorszamIgEdit;
    QComboBox* MozgasCombo;
    QLabel* Label3;
    QLineEdit* ForrasCombo;
    QLabel* Label4;
    QLineEdit* CelCombo;
    QLineEdit* ArukodCombo;
    QLineEdit* MegnevezesCombo;
    QLabel* LabelGyariszam;
    QComboBox* GyariszamEdit;
    QLineEdit* MegjegyzesEdit;
    QComboBox* ReszlegszamCombo;
    QComboBox* MunkaszamCombo;
    QCheckBox* CNormal;
    QCheckBox* CRontott;
    std::array<QCheckBox*, 13> KindBoxes{};
    std::array<QListWidget*, 3> GroupLists{};
    std::array<QGroupBox*, 3> GroupBoxes{};
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* Button1;

    int Run();
    void LoadCriteria();
    // Stores the controls into the record; false (and a warning) when a row number is not a whole
    // number: the field is emptied, the record keeps its values and the dialog stays.
    bool StoreCriteria();
    void MozgasNemValtozas(int index, bool clear);
    void RefreshSerialList(bool forProduct);
    void ArukodComboButtonClick(bool byName);
    void ArukodComboExit();
    // The period list beside the dates: shown with the month of the first date (today when empty),
    // a choice fills both dates.
    void ShowPeriodList();
    void ChoosePeriod(int kind);
    void HidePeriodList();
    void LoadMessages();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString formText(const char* key, const QString& hungarian) const;
    void chooseParty(bool source);
    void setKind(int box, bool enabled, bool checked);
    void partyTyped(bool source);
    void productTyped(QLineEdit* other);
    QHash<QString, QString> m_texts;
    // What a pick or typing set since the last opening; the record takes them at OK only.
    int m_pickedProduct = 0;
    bool m_termekValasztva = false;
    bool m_ugyfelValasztva = false;
    bool m_raktarValasztva = false;
};

} // namespace cv
