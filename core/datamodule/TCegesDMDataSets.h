// SPDX-License-Identifier: LicenseRef-Corvantis
// The shared datasets of the central data module: what every window of the program binds its grids,
// look-up boxes and editors to (customers, products, warehouses and stock, code lists, document lists,
// cash-register lists, single-purpose look-ups), with their SQL, parameters, master links, calculated
// and display fields and the module's own event handlers. TCegesDM derives from this class, so the
// datasets are reached by their component names on the data module (TCegesDM::Instance().TallozAru).
//
// Every dataset is closed when the module is created and is opened by its users. The datasets run on
// the company-year connection, those marked "system" on the system connection. A list window may
// replace the SQL of a list dataset with a filtered one; it keeps the output columns named here. A
// list dataset holds the calculated and display fields declared below and every other column of its
// SQL as a default field (so a replaced SQL brings its own columns).
#pragma once

#include "common/DataSource.h"
#include "common/SqlDataSet.h"
#include "platform/DbQuery.h"

#include <QDate>
#include <QHash>
#include <QList>

namespace cv {

// What the list windows of other folders tell the calculated fields; each window sets its part before
// it opens or refreshes its dataset. A rule whose window does not exist leaves its fields empty.
struct SharedListWindows {
    // The stock-valuation list and its method ("FIFO", "Mérlegelt átlagár", "Elszámoló ár"; any other
    // text values nothing).
    bool stockValuationList = false;
    QString valuationMethod;
    // The product filter and the warehouses ticked in it (none ticked: all warehouses), its end date
    // (invalid: today).
    bool productFilter = false;
    QList<int> tickedWarehouses;
    QDate filterEndDate;
    // The warehouse-stock list, asking for period-end quantities.
    bool warehouseStockList = false;
    bool periodEndQuantities = false;
    // The order list and whether it lists supplier orders (else customer order confirmations).
    bool orderList = false;
    bool supplierOrders = false;
};

// The settings window as the handlers of the currency and delivery-profile lists reach it; the
// settings window installs itself while it exists.
class ISettingsWindowLink {
public:
    virtual ~ISettingsWindowLink() = default;
    virtual bool isShown() const = 0;
    // The name of document language 1..5 as the window's language page shows it now (NyelvEdit<n>).
    virtual QString languageNameText(int number) const = 0;
    // After a currency was saved: reload the default-currency choice when it is enabled, reopen the
    // product-currency list and stand again on the currency that was selected.
    virtual void currencySaved() = 0;
    // The default delivery profile shown in its combo box.
    virtual void setDefaultProfile(int sorszam) = 0;
};

class TCegesDMDataSets {
public:
    TCegesDMDataSets();
    virtual ~TCegesDMDataSets();
    TCegesDMDataSets(const TCegesDMDataSets&) = delete;
    TCegesDMDataSets& operator=(const TCegesDMDataSets&) = delete;

    // 1. Customers
    SqlDataSet Ugyfel1{QStringLiteral("Ugyfel1"), nullptr};
    SqlDataSet Ugyfel2{QStringLiteral("Ugyfel2"), nullptr};
    SqlDataSet Ugyfel3{QStringLiteral("Ugyfel3"), nullptr};
    MemDataSet Ugyfel3m{QStringLiteral("Ugyfel3m")};
    SqlDataSet UCimkod{QStringLiteral("UCimkod"), nullptr};
    SqlDataSet Irszam{QStringLiteral("Irszam"), nullptr};
    SqlDataSet TallozUgyfel{QStringLiteral("TallozUgyfel"), nullptr};
    SqlDataSet TallozTUgyfel{QStringLiteral("TallozTUgyfel"), nullptr};
    SqlDataSet UgyfelNet{QStringLiteral("UgyfelNet"), nullptr};
    SqlDataSet UgyfelCheckQuery{QStringLiteral("UgyfelCheckQuery"), nullptr};
    SqlDataSet KotegeltUgyfel2Query{QStringLiteral("KotegeltUgyfel2Query"), nullptr};
    SqlDataSet GetUgyfelcimQ{QStringLiteral("GetUgyfelcimQ"), nullptr};
    SqlDataSet GetUgyfeltelefonszam{QStringLiteral("GetUgyfeltelefonszam"), nullptr};
    SqlDataSet UCsop{QStringLiteral("UCsop"), nullptr};
    SqlDataSet UCsop1Q{QStringLiteral("UCsop1Q"), nullptr};
    SqlDataSet UCsop2Q{QStringLiteral("UCsop2Q"), nullptr};
    SqlDataSet UCsop3Q{QStringLiteral("UCsop3Q"), nullptr};

    // 2. Products
    SqlDataSet Aru1{QStringLiteral("Aru1"), nullptr};
    SqlDataSet Aru2{QStringLiteral("Aru2"), nullptr};
    SqlDataSet Aru3{QStringLiteral("Aru3"), nullptr};
    SqlDataSet Aru3p{QStringLiteral("Aru3p"), nullptr};
    SqlDataSet AruNet{QStringLiteral("AruNet"), nullptr};
    SqlDataSet AruLekQuery{QStringLiteral("AruLekQuery"), nullptr};
    SqlDataSet AruPLekQuery{QStringLiteral("AruPLekQuery"), nullptr};
    SqlDataSet TallozAru{QStringLiteral("TallozAru"), nullptr};
    SqlDataSet TallozAruCalc{QStringLiteral("TallozAruCalc"), nullptr};
    SqlDataSet TallozAruSzolg{QStringLiteral("TallozAruSzolg"), nullptr};
    SqlDataSet TallozAruCalcSzolg{QStringLiteral("TallozAruCalcSzolg"), nullptr};
    SqlDataSet TallozSzolg{QStringLiteral("TallozSzolg"), nullptr};
    SqlDataSet qryAru{QStringLiteral("qryAru"), nullptr};
    SqlDataSet Arucsop{QStringLiteral("Arucsop"), nullptr};
    SqlDataSet AruCsopQuery{QStringLiteral("AruCsopQuery"), nullptr};
    SqlDataSet AruCsop1Q{QStringLiteral("AruCsop1Q"), nullptr};
    SqlDataSet AruCsop2Q{QStringLiteral("AruCsop2Q"), nullptr};
    SqlDataSet AruCsop3Q{QStringLiteral("AruCsop3Q"), nullptr};
    SqlDataSet GyartasCsop{QStringLiteral("GyartasCsop"), nullptr};
    SqlDataSet Arszorzo{QStringLiteral("Arszorzo"), nullptr};
    SqlDataSet Arlista{QStringLiteral("Arlista"), nullptr};
    SqlDataSet AruarlistaKeresQuery{QStringLiteral("AruarlistaKeresQuery"), nullptr};
    SqlDataSet Alkatreszek{QStringLiteral("Alkatreszek"), nullptr};
    SqlDataSet GetAruKesztermekQuery{QStringLiteral("GetAruKesztermekQuery"), nullptr};
    SqlDataSet MinQuery{QStringLiteral("MinQuery"), nullptr};
    SqlDataSet UtolsoBeszarQuery{QStringLiteral("UtolsoBeszarQuery"), nullptr};
    SqlDataSet GyariszamLekQuery{QStringLiteral("GyariszamLekQuery"), nullptr};

    // 3. Warehouses and stock
    SqlDataSet Raktar{QStringLiteral("Raktar"), nullptr};
    SqlDataSet Raktar2{QStringLiteral("Raktar2"), nullptr};
    SqlDataSet RaktarT{QStringLiteral("RaktarT"), nullptr};
    SqlDataSet RaktarTable{QStringLiteral("RaktarTable"), nullptr};
    SqlDataSet RaktarNet{QStringLiteral("RaktarNet"), nullptr};
    SqlDataSet Rakkesz{QStringLiteral("Rakkesz"), nullptr};
    SqlDataSet GetAruRakkeszQuery{QStringLiteral("GetAruRakkeszQuery"), nullptr};
    SqlDataSet QGetFoglaltMennyiseg{QStringLiteral("QGetFoglaltMennyiseg"), nullptr};
    SqlDataSet QGetBeerkezomennyiseg{QStringLiteral("QGetBeerkezomennyiseg"), nullptr};
    SqlDataSet QGetMegrendeltMennyiseg{QStringLiteral("QGetMegrendeltMennyiseg"), nullptr};
    DbQuery SetMegrendelesRakkesz{QStringLiteral("SetMegrendelesRakkesz")};
    DbQuery SpKartonRakkesz{QStringLiteral("SpKartonRakkesz")};
    SqlDataSet KeszletLekQuery{QStringLiteral("KeszletLekQuery"), nullptr};
    SqlDataSet KeszletErtekQuery{QStringLiteral("KeszletErtekQuery"), nullptr};
    SqlDataSet RaktarkeszletLekQuery{QStringLiteral("RaktarkeszletLekQuery"), nullptr};
    SqlDataSet TermekenkentLekQuery{QStringLiteral("TermekenkentLekQuery"), nullptr};
    SqlDataSet TermekenkentRendelLekerd{QStringLiteral("TermekenkentRendelLekerd"), nullptr};

    // 4. Code lists and settings
    SqlDataSet Afakulcs{QStringLiteral("Afakulcs"), nullptr};
    SqlDataSet Fizmod{QStringLiteral("Fizmod"), nullptr};
    SqlDataSet Valuta{QStringLiteral("Valuta"), nullptr};
    SqlDataSet tbValuta{QStringLiteral("tbValuta"), nullptr};
    SqlDataSet ValutaA{QStringLiteral("ValutaA"), nullptr};
    SqlDataSet Arfolyam{QStringLiteral("Arfolyam"), nullptr};
    SqlDataSet ArfolyamKeresQuery{QStringLiteral("ArfolyamKeresQuery"), nullptr};
    SqlDataSet UtolsoArfolyamQuery{QStringLiteral("UtolsoArfolyamQuery"), nullptr};
    SqlDataSet Logo{QStringLiteral("Logo"), nullptr};
    SqlDataSet Szoalap{QStringLiteral("Szoalap"), nullptr};
    SqlDataSet AjanlatAlap{QStringLiteral("AjanlatAlap"), nullptr};
    SqlDataSet Szamlaszotar{QStringLiteral("Szamlaszotar"), nullptr};
    SqlDataSet SzallitoTorzs{QStringLiteral("SzallitoTorzs"), nullptr};
    SqlDataSet Tallozszallito{QStringLiteral("Tallozszallito"), nullptr};
    SqlDataSet Munkaszam{QStringLiteral("Munkaszam"), nullptr};
    SqlDataSet Reszlegszam{QStringLiteral("Reszlegszam"), nullptr};
    SqlDataSet ReszlegszamLekQ{QStringLiteral("ReszlegszamLekQ"), nullptr};
    SqlDataSet MunkaszamLekQ{QStringLiteral("MunkaszamLekQ"), nullptr};
    SqlDataSet aqTorzs{QStringLiteral("aqTorzs"), nullptr};
    SqlDataSet SzamlaTukorQuery{QStringLiteral("SzamlaTukorQuery"), nullptr};
    SqlDataSet addSZAMLATUKOR{QStringLiteral("addSZAMLATUKOR"), nullptr};
    SqlDataSet VudCsop{QStringLiteral("VudCsop"), nullptr};
    SqlDataSet BszCsop{QStringLiteral("BszCsop"), nullptr};
    SqlDataSet ElesVudCsopok{QStringLiteral("ElesVudCsopok"), nullptr};
    SqlDataSet ArajanlatCsop{QStringLiteral("ArajanlatCsop"), nullptr};
    SqlDataSet VMegrendCsop{QStringLiteral("VMegrendCsop"), nullptr};
    SqlDataSet SZMegrendCsop{QStringLiteral("SZMegrendCsop"), nullptr};
    SqlDataSet IS_SZALLFELT{QStringLiteral("IS_SZALLFELT"), nullptr};
    SqlDataSet IS_SZALLMOD{QStringLiteral("IS_SZALLMOD"), nullptr};
    SqlDataSet IS_UGYLETKOD{QStringLiteral("IS_UGYLETKOD"), nullptr};
    SqlDataSet IS_ORSZAG{QStringLiteral("IS_ORSZAG"), nullptr};
    SqlDataSet IS_NEUORSZAG{QStringLiteral("IS_NEUORSZAG"), nullptr};
    SqlDataSet IS_ORSZAG_OSSZES{QStringLiteral("IS_ORSZAG_OSSZES"), nullptr};
    SqlDataSet Nomenklatura{QStringLiteral("Nomenklatura"), nullptr};
    SqlDataSet ISTermekenkentlekquery{QStringLiteral("ISTermekenkentlekquery"), nullptr};
    SqlDataSet AktualisKedvezmenyek{QStringLiteral("AktualisKedvezmenyek"), nullptr};
    SqlDataSet addKedvezmenyek{QStringLiteral("addKedvezmenyek"), nullptr};

    // 5. Documents
    SqlDataSet Kimeno{QStringLiteral("Kimeno"), nullptr};
    SqlDataSet Kszallito{QStringLiteral("Kszallito"), nullptr};
    SqlDataSet Bizonylat{QStringLiteral("Bizonylat"), nullptr};
    SqlDataSet SzamlaCheckQuery{QStringLiteral("SzamlaCheckQuery"), nullptr};
    SqlDataSet BejovoSzamlaCheckQuery{QStringLiteral("BejovoSzamlaCheckQuery"), nullptr};
    SqlDataSet BejovoSzamlaszam{QStringLiteral("BejovoSzamlaszam"), nullptr};
    SqlDataSet SzallitoNet{QStringLiteral("SzallitoNet"), nullptr};
    SqlDataSet MaxSorszam{QStringLiteral("MaxSorszam"), nullptr};
    SqlDataSet CheckVarakozoMegrendeles{QStringLiteral("CheckVarakozoMegrendeles"), nullptr};
    SqlDataSet MegrendelesCheckBizonylat{QStringLiteral("MegrendelesCheckBizonylat"), nullptr};
    SqlDataSet MegrendelesCheckSzallito{QStringLiteral("MegrendelesCheckSzallito"), nullptr};
    SqlDataSet MegrendelesCheckSzamla{QStringLiteral("MegrendelesCheckSzamla"), nullptr};
    SqlDataSet MegrendelesCheckBejovoszamla{QStringLiteral("MegrendelesCheckBejovoszamla"), nullptr};
    SqlDataSet qrySupportElhat{QStringLiteral("qrySupportElhat"), nullptr};
    SqlDataSet konyv{QStringLiteral("konyv"), nullptr};
    SqlDataSet Konyv2{QStringLiteral("Konyv2"), nullptr};
    SqlDataSet Calckonyv{QStringLiteral("Calckonyv"), nullptr};
    SqlDataSet SablonTetelQuery{QStringLiteral("SablonTetelQuery"), nullptr};
    SqlDataSet SablonTetelQueryBejovo{QStringLiteral("SablonTetelQueryBejovo"), nullptr};
    SqlDataSet SzallitoKonyvQuery{QStringLiteral("SzallitoKonyvQuery"), nullptr};
    DbQuery SzallitoKonyv2Query{QStringLiteral("SzallitoKonyv2Query")};
    SqlDataSet SzamlaLekQuery{QStringLiteral("SzamlaLekQuery"), nullptr};
    SqlDataSet BejovoSzamlaLekQuery{QStringLiteral("BejovoSzamlaLekQuery"), nullptr};
    // The invoice lists' header row as the invoice print reads it: the calling list points it at
    // SzamlaLekQuery or BejovoSzamlaLekQuery and stands on the invoice.
    DataSource SzamlaLekQueryds{QStringLiteral("SzamlaLekQueryds")};
    SqlDataSet SzallitoLekQuery{QStringLiteral("SzallitoLekQuery"), nullptr};
    SqlDataSet AjanlatLekerd{QStringLiteral("AjanlatLekerd"), nullptr};
    SqlDataSet MEgrendelesLekerd{QStringLiteral("MEgrendelesLekerd"), nullptr};
    SqlDataSet VevoForgLekQuery{QStringLiteral("VevoForgLekQuery"), nullptr};
    SqlDataSet qryTetelesBizLekerd{QStringLiteral("qryTetelesBizLekerd"), nullptr};
    SqlDataSet qryKTKimutatas{QStringLiteral("qryKTKimutatas"), nullptr};

    // 6. Cash register
    SqlDataSet Penztargep_Kassza{QStringLiteral("Penztargep_Kassza"), nullptr};
    SqlDataSet Penztargep_Penztaros{QStringLiteral("Penztargep_Penztaros"), nullptr};
    SqlDataSet Penztargep_Tetelgyujto{QStringLiteral("Penztargep_Tetelgyujto"), nullptr};

    // 7. CRM
    SqlDataSet qrySzerzodesAlap{QStringLiteral("qrySzerzodesAlap"), nullptr};
    SqlDataSet TermekParQuery{QStringLiteral("TermekParQuery"), nullptr};

    // 8. Scratch
    DbQuery SegedQuery{QStringLiteral("SegedQuery")};
    DbCommand cmdUpgradeKonyv{QStringLiteral("cmdUpgradeKonyv")};
    DbQuery spKerekit{QStringLiteral("spKerekit")};

    // State of the shared datasets.
    bool CustomerDatasetsActive = false;
    // True when documents are posted to the general ledger ("Feladas pandornek" off).
    bool PostsToLedger = true;
    // The largest unit-price decimals of all currencies.
    int MaxCurrencyPriceDecimals = 0;
    // The list windows' state read by the calculated fields.
    SharedListWindows ListWindows;
    // The settings window while it exists.
    ISettingsWindowLink* SettingsWindow = nullptr;
    // Read when the invoice lists open: the daily late-payment interest in percent ("Napi kamatlab").
    double DailyInterestRate = 0;
    // Read when the product list opens: the unit of weight ("SulyMee").
    QString WeightUnit = QStringLiteral("kg");

    // The short currency name (at most three characters) and the unit-price decimals by currency code;
    // empty and 0 for a code no currency has.
    QString CurrencyNameByCode(int code) const { return m_currencyNames.value(code); }
    int CurrencyPriceDecimalsByCode(int code) const { return m_currencyDecimals.value(code, 0); }

    // Service methods.
    void SetCustomerDatasetsActive(bool active);
    void LoadCurrencyTables();
    void ApplyNegativeStockBrowseRule();
    void SetProductBrowseQueries(bool showAll);
    void SetProductBrowseSql(bool showAll);
    void SetWarehouseStockBrowseSql(bool showAll);
    void SetProductServiceBrowseSql(bool showAll);
    void SetWarehouseProductServiceBrowseSql(bool showAll);
    void ApplyPriceFieldLabels();
    // The largest unit-price decimals of the currencies, read again.
    void ReadMaxCurrencyPriceDecimals();

    // Handlers of the shared datasets.
    void TorzsPostError(DataSet& ds);
    void BszCsopPostError(DataSet& ds);
    void aqTorzsPostError(DataSet& ds);
    void aqTorzsAfterOpen();
    void ValutaCalcFields(DataSet& ds);
    void ValutaAfterPost();
    void SzoalapCalcFields(DataSet& ds);
    void AjanlatAlapCalcFields(DataSet& ds);
    void ArlistaCalcFields(DataSet& ds);
    void Ugyfel2CalcFields(DataSet& ds);
    void MunkaszamAfterOpen();
    void SzallitoTorzsAfterPost();
    void SzallitoTorzsBeforeDelete(DataSet& ds);
    void Penztargep_KasszaNewRecord(DataSet& ds);
    void Penztargep_PenztarosNewRecord(DataSet& ds);
    void Penztargep_TetelgyujtoNewRecord(DataSet& ds);
    void Penztargep_TetelgyujtoCalcFields(DataSet& ds);
    void BejovoSzamlaLekQueryBeforeOpen(DataSet& ds);
    void BejovoSzamlaLekQueryAfterClose();
    void SzamlaLekQueryBeforeOpen(DataSet& ds);
    void AruLekQueryBeforeOpen(DataSet& ds);
    void TallozAruBeforeOpen(DataSet& ds);
    void TallozAruCalcBeforeOpen(DataSet& ds);
    void TallozAruSzolgBeforeOpen(DataSet& ds);
    void TallozAruCalcSzolgBeforeOpen(DataSet& ds);
    QString TallozAruvnetto1GetText(const Field& field, const QVariant& value) const;

    // The calculated and display fields of the list datasets.
    void SzamlaLekQueryCalcFields(DataSet& ds);
    void BejovoSzamlaLekQueryCalcFields(DataSet& ds);
    void SzallitoLekQueryCalcFields(DataSet& ds);
    void AjanlatLekerdCalcFields(DataSet& ds);
    void MEgrendelesLekerdCalcFields(DataSet& ds);
    void MEgrendelesLekerdBeforePost(DataSet& ds);
    void KeszletLekQueryCalcFields(DataSet& ds);
    void KeszletErtekQueryCalcFields(DataSet& ds);
    void RaktarkeszletLekQueryCalcFields(DataSet& ds);
    void AruLekQueryCalcFields(DataSet& ds);
    void TermekenkentRendelLekerdCalcFields(DataSet& ds);
    void VevoForgLekQueryCalcFields(DataSet& ds);

    // The design-time SQL of a shared dataset (what a list window starts from).
    static QString DesignSql(const QString& dataSetName);

    // Every shared query dataset.
    QList<SqlDataSet*> AllSqlDataSets();

protected:
    // Gives the datasets their owner (for translation by name) and their connections; called once by
    // the data module's constructor.
    void InitDataSets(QObject* owner, DbConnection* company, DbConnection* system);

private:
    void defineCustomerDataSets();
    void defineProductDataSets();
    void defineStockDataSets();
    void defineCodeListDataSets();
    void defineDocumentDataSets();
    void defineOtherDataSets();
    void defineListFields();
    void addDepartmentLookups(SqlDataSet& list);
    void addVatLookups(SqlDataSet& list);
    void reopenDeliveryProfiles(const QVariant& sorszam);
    void attachDisplayRules();
    void followMaster(SqlDataSet& master, SqlDataSet& detail, const QString& param,
                      const QString& masterField);
    void setBrowseSql(SqlDataSet& query, const QString& sql);
    bool negativeStockAllowed(const QString& defaultValue) const;
    void readPostsToLedger();
    void setLedgerPostingLine(SqlDataSet& list, const QString& subtypes, const QString& numberColumn) const;

    QHash<int, QString> m_currencyNames;
    QHash<int, int> m_currencyDecimals;
    DbConnection* m_company = nullptr;
};

// The "Típus" text of an item row of the stock ledger: the kind of document of its movement code with
// the document's number, and for an incoming invoice the supplier's own number when given.
QString StockLedgerDocumentText(const QString& movementCode, const QString& number, const QString& ownNumber);

} // namespace cv
