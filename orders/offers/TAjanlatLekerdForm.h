// SPDX-License-Identifier: LicenseRef-Corvantis
// "Árajánlatok lekérdezése": the list of the company's price offers, a tab of the main window. It
// shows the data module's shared query AjanlatLekerd, paged and sorted on the server, filtered by the
// criteria of TAjanlatSzuresForm, with totals from one aggregate. From it the user views, voids and
// prints offers, prints the list and the customer labels, and modifies and copies offers and makes
// confirmations from them in the offer editor.
#pragma once

#include "orders/offers/OfferEditorStart.h"
#include "orders/offers/OfferListQuery.h"
#include "orders/offers/OfferVoiding.h"

#include <QColor>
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
class TAjanlatKivetitForm;
class TAjanlatSzuresForm;

class TAjanlatLekerdForm : public QWidget {
    Q_OBJECT
public:
    explicit TAjanlatLekerdForm(QWidget* parent = nullptr);
    ~TAjanlatLekerdForm() override;

    SqlDataSet* List;
    DataSource* DataSource1;
    DataGrid* wwDBGrid1;
    QComboBox* RendezettsegCombo;
    QLabel* NettoOsszesen;
    QLabel* AfaOsszesen;
    QLabel* BruttoOsszesen;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QMenu* PopupMenu1;
    QMenu* Sorrend;
    TAjanlatSzuresForm* Szures;
    TAjanlatKivetitForm* Kivetit;

    QAction* ActFrissit;
    QAction* ActKeres;
    QAction* ActSzures;
    QAction* TeljesLista;
    QAction* Ablakbezarasa;
    QAction* ActKivetit;
    QAction* ActRont;
    QAction* ActMasolas;
    QAction* Actmodositas;
    QAction* ActArajanlatBolVevoiM;
    QAction* ActListabolVisszaig;
    QAction* ActSzamlazas;
    QAction* ActujArajanlat;
    QAction* ActListNyomt;
    QAction* ActAjanlatnyomt;
    QAction* EtikettAction;
    QAction* ActTermekEtikett;

    // State.
    OfferSort Sort = OfferSort::Number;
    bool Filtered = false;
    bool ListConfirmationAllowed = false;
    OfferListQuery::Totals Totals;
    QStringList FilterLines;

    void InitList();
    void ResetFilter();
    void SetFiltered(bool filtered);
    void PrepareSortChoices();
    void SetOrderBy(const QString& sortName);
    void RunQuery(bool open = true);
    // Windows that reuse the list's query while the list is showing keep its criteria, description,
    // sort and current offer first and give them back afterwards; the next refresh (ActFrissit)
    // shows the list as it was.
    void SaveListState();
    void RestoreListState();
    void ComputeFooterSums();
    bool ListAllowsListConfirmation();
    void ActFrissitExecute();
    void ActSzuresExecute();
    void TeljesListaExecute();
    void ActKivetitExecute();
    void ActRontExecute();
    void ActAjanlatnyomtExecute();
    // The product labels of the listed offers' items.
    void ActTermekEtikettExecute();
    // One print action per official form the forms module offers for orders ("actNyomtatvany" and
    // its position), and the filling of the module's table with the listed offers for one of them.
    void BuildOfficialFormsMenu();
    void NyomtatvanyExecute(int index);
    QStringList NyomtatvanyAzonositok;
    const QList<QAction*>& OfficialFormActions() const { return m_formActions; }
    int CurrentKod() const;
    // The current row as the checks before voiding and editing read it.
    OfferRow CurrentRow() const;
    // Modifying or copying the current offer, or a confirmation from it or from the whole list: the
    // checks, then the editor modally with the list as its source; the list is re-run afterwards.
    void OpenEditor(OfferEditorUse use);
    // The texts of the description and the caption (the window's 'D' rows).
    OfferListTexts Texts() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void wwDBGrid1RowChanged();
    bool gridKeyPress(QKeyEvent* event);
    QString formText(const char* key, const QString& hungarian) const;
    bool hasRight(const char* right) const;

    struct SavedState {
        bool saved = false;
        TAjanlatSzuroadatok criteria;
        bool filtered = false;
        QStringList filterLines;
        OfferSort sort = OfferSort::Number;
        int current = 0;
    };
    SavedState m_saved;
    int m_remembered = 0;
    QColor m_voidedBack, m_voidedText, m_openBack, m_openText;
    QList<QAction*> m_formActions;
};

} // namespace cv
