// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Adatátadó rendszer": the default ledger accounts of customers, suppliers, goods and services
// that the posting to the ledger program uses, the conditional defaults of products (rules by product
// group, commodity code and classification) and the bulk fill of the accounts. With the posting to the
// single-entry bookkeeping product ("Feladas pandornek") the defaults are not edited here.
#pragma once

#include "settings/frame/TSettingsPage.h"

#include <QPointer>

namespace cv {

class DataGrid;
class DataSet;
class DataSource;
class SqlDataSet;
class TBeallitINTMFokszamFeltoltForm;
class TBeallitINTMTermekAlapertelmezesForm;

class tsINTM : public TSettingsPage {
    Q_OBJECT
public:
    explicit tsINTM(QWidget* parent = nullptr);
    ~tsINTM() override;

    void LoadPage(SettingsContext& c) override;
    void SavePage(SettingsContext& c) override;
    void ClosePage(SettingsContext& c) override;

    // Stores the flag and the ten defaults: into OK's model, or at once when none is given (the bulk
    // fill stores them before it starts, whatever becomes of the window).
    void SaveLedgerAccountSettings(SettingsModel* model);
    void EnableLedgerAccountGroups();
    void btnINTMUjFeltClick(bool newRule);
    void btnINTMDelFeltClick();
    void btnINTMFeltoltClick();
    // The product-group names as the titles of the rules' group columns.
    void SetGroupTitles(const QStringList& names);

    QGroupBox* GroupBox8;
    QGroupBox* GroupBox9;
    QComboBox* cbINTMVevoBelfold;
    QComboBox* cbINTMVevoKulfold;
    QComboBox* cbINTMSzallitoBelfold;
    QComboBox* cbINTMSzallitoKulfold;
    QComboBox* cbINTMAruBelfold;
    QComboBox* cbINTMAruKulfold;
    QComboBox* cbINTMAruBeszerzes;
    QComboBox* cbINTMSzolgBelfold;
    QComboBox* cbINTMSzolgKulfold;
    QComboBox* cbINTMSzolgBeszerzes;
    QCheckBox* cbINTMFeladasPandornek;
    DataGrid* dbgINTMFelt;
    QPushButton* btnINTMUjFelt;
    QPushButton* btnINTMModFelt;
    QPushButton* btnINTMDelFelt;
    QPushButton* btnINTMFeltolt;
    SqlDataSet* addARUFOKSZAM;
    DataSource* dsARUFOKSZAM;
    TBeallitINTMTermekAlapertelmezesForm* TermekAlapertelmezes;
    QPointer<TBeallitINTMFokszamFeltoltForm> FokszamFeltolt;

    // The ten keys in the order of their combos.
    static const QStringList& AccountKeys();
    QList<QComboBox*> AccountCombos() const;

private:
    void calcGroupNames(DataSet& ds);
    SettingsContext* m_context = nullptr;
    QHash<QString, QString> m_groupNames; // "level:code" -> name
};

} // namespace cv
