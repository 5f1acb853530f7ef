// SPDX-License-Identifier: LicenseRef-Corvantis
// "Szállítólevelek lekérdezése": the delivery-note list, a tab of the main window over the data
// module's SzallitoLekQuery, paged and sorted on the server, its totals from one aggregate and its
// filter TSzallitolevelszuresform. From it the user views a note, voids it, invoices it or every
// listed note, prints it, prints the listed products' labels and starts a new note.
#pragma once

#include "common/VoidedRowColors.h"
#include "deliverynotes/list/DeliveryNoteListQuery.h"
#include "invoicing/sources/DeliveryNoteSource.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TSzallitolevelkivetitform;
class TSzallitolevelszuresform;

class TSzallitolevellekerdform : public QWidget {
    Q_OBJECT
public:
    explicit TSzallitolevellekerdform(QWidget* parent = nullptr);
    ~TSzallitolevellekerdform() override;

    SqlDataSet* SzallitoLekQuery; // the data module's
    DataSource* wwDataSource1;
    DataGrid* wwDBGrid1;
    QComboBox* RendezettsegCombo;
    QLabel* NettoOsszesen;
    QLabel* BruttoOsszesen;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QMenu* PopupMenu1;
    TSzallitolevelszuresform* Szures;
    TSzallitolevelkivetitform* Kivetit;

    QAction* TeljesLista;
    QAction* ActSzures;
    QAction* ActKeres;
    QAction* ActFrissit;
    QList<QAction*> Rendezettseg; // one per sort, in the order of the combo
    QAction* ActMegtekintes;
    QAction* ActUj;
    QAction* Rontott;
    QAction* SzallitobolSzamla;
    QAction* SzallitobolSzamlaLista;
    QAction* ActNyomt;
    QAction* ActNyomt2;
    QAction* ActTermekEtikett;
    QAction* Ablakbezarasa;

    QString FRendezes = QStringLiteral("SORSZAM");
    bool FSzurt = false;
    DeliveryNoteListQuery::Totals Totals;
    QStringList FilterLines;
    // The notes chosen for the invoice, as the invoice window names them.
    QString ChosenSerials;
    QString ChosenIdentifiers;

    void InitList();
    void InitForm();
    void RunQuery();
    void SetOrderBy(const QString& caption);
    void SetFiltered(bool filtered);
    // Disables the list while an invoice made from it is prepared.
    void SetBusy(bool busy);
    void ResetFilter();
    void SaveListState();
    void RestoreListState();
    void ActFrissitExecute();
    void ActSzuresExecute();
    void TeljesListaExecute();
    void ActMegtekintesExecute();
    void RontottExecute();
    // The invoice from the current note, or from every listed note.
    void SzallitobolSzamlaExecute(bool fromList);
    void ActNyomt2Execute();
    void ActTermekEtikettExecute();
    int CurrentSerial() const;
    // The difference note of a note the invoice took only partly; see MakeDifferenceDeliveryNote.
    static DifferenceDeliveryNoteQueue CreateDifferenceDeliveryNote(int noteSerial,
                                                                    const InvoicedQuantities& invoiced);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void updateActions();
    QString formText(const char* key, const QString& hungarian) const;

    struct SavedState {
        bool valid = false;
        DeliveryNoteCriteria criteria;
        bool filtered = false;
        QString order;
        int serial = 0;
    } m_saved;
    int m_remembered = 0;
    bool m_busy = false;
    VoidedRowColors m_voided;
};

} // namespace cv
