// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM data module: the CRM's code tables, the queries that read one customer, inquiry, contract,
// clerk or project by key, the code lists filtered by the user's CRM rights, the documents query of
// the customer data sheet and the in-memory tables in which the CRM windows keep the rows they edit.
// One instance, made by the program entry after the main window and kept until the end; every
// dataset runs on the company connection (FELHASZNALOK on the system connection) and is closed until
// a window opens it. The module keeps no state of its own besides the rules of its calculated and
// shown fields.
#pragma once

#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/SqlDataSet.h"
#include "crm/shared/CrmFormTexts.h"

#include <QObject>

namespace cv {

class TCegesDM;

class TCRM_CEGESDM : public QObject {
    Q_OBJECT
public:
    explicit TCRM_CEGESDM(TCegesDM& dm, QObject* parent = nullptr);
    ~TCRM_CEGESDM() override;

    static TCRM_CEGESDM& Instance();
    static bool Exists();

    // Translates the module and its fields and reloads its texts; the main window's language change
    // (note::LanguageApplied) runs it again.
    void Prepare();
    const CrmFormTexts& Texts() const { return m_texts; }

    // Code tables, each read whole.
    SqlDataSet CRM_IRANY{QStringLiteral("CRM_IRANY"), nullptr};
    SqlDataSet CRM_KOZEG{QStringLiteral("CRM_KOZEG"), nullptr};
    SqlDataSet CRM_STATUSZ{QStringLiteral("CRM_STATUSZ"), nullptr};
    SqlDataSet CRM_PROJEKT{QStringLiteral("CRM_PROJEKT"), nullptr};
    SqlDataSet CRM_MEGKERESESTIPUS{QStringLiteral("CRM_MEGKERESESTIPUS"), nullptr};
    SqlDataSet CRM_MEGKERESES_EREDMENY{QStringLiteral("CRM_MEGKERESES_EREDMENY"), nullptr};
    SqlDataSet CRM_UGYINTEZO{QStringLiteral("CRM_UGYINTEZO"), nullptr};
    SqlDataSet CRM_BEOSZTAS{QStringLiteral("CRM_BEOSZTAS"), nullptr};
    SqlDataSet CRM_PROJECTCSOPORT{QStringLiteral("CRM_PROJECTCSOPORT"), nullptr};
    SqlDataSet CRM_FORRAS{QStringLiteral("CRM_FORRAS"), nullptr};
    SqlDataSet CRM_CEGFORMA{QStringLiteral("CRM_CEGFORMA"), nullptr};
    SqlDataSet CRM_ELEGEDETTSEG{QStringLiteral("CRM_ELEGEDETTSEG"), nullptr};
    SqlDataSet CRM_TEVEKENYSEGIKOROK{QStringLiteral("CRM_TEVEKENYSEGIKOROK"), nullptr};
    SqlDataSet CRM_SZERZODESTIPUS{QStringLiteral("CRM_SZERZODESTIPUS"), nullptr};
    SqlDataSet CRM_BIZONYLATTIPUS{QStringLiteral("CRM_BIZONYLATTIPUS"), nullptr};
    SqlDataSet CRM_DOKUMENTUMTIPUS{QStringLiteral("CRM_DOKUMENTUMTIPUS"), nullptr};
    SqlDataSet CRM_UGYFELSTRUKTURA_STATUSZ{QStringLiteral("CRM_UGYFELSTRUKTURA_STATUSZ"), nullptr};
    SqlDataSet tblKapcsTipus{QStringLiteral("tblKapcsTipus"), nullptr};
    SqlDataSet RESZLEG{QStringLiteral("RESZLEG"), nullptr};
    SqlDataSet MUNKASZAM{QStringLiteral("MUNKASZAM"), nullptr};
    SqlDataSet UCSOP{QStringLiteral("UCSOP"), nullptr};
    // The system users, on the system connection; the password digests are not read.
    SqlDataSet FELHASZNALOK{QStringLiteral("FELHASZNALOK"), nullptr};
    // Queries by key.
    SqlDataSet Ugyfel1{QStringLiteral("Ugyfel1"), nullptr};
    SqlDataSet Ugyfel2{QStringLiteral("Ugyfel2"), nullptr};
    SqlDataSet CRM_ugyfelq{QStringLiteral("CRM_ugyfelq"), nullptr};
    SqlDataSet CRM_Ugyfel{QStringLiteral("CRM_Ugyfel"), nullptr};
    SqlDataSet Ugyfel3Q{QStringLiteral("Ugyfel3Q"), nullptr};
    SqlDataSet CimQuery{QStringLiteral("CimQuery"), nullptr};
    SqlDataSet CRM_KapcsolattartoQ{QStringLiteral("CRM_KapcsolattartoQ"), nullptr};
    SqlDataSet MegkeresesQuery{QStringLiteral("MegkeresesQuery"), nullptr};
    SqlDataSet MegkeresesQ{QStringLiteral("MegkeresesQ"), nullptr};
    SqlDataSet SzerzodesQ{QStringLiteral("SzerzodesQ"), nullptr};
    SqlDataSet SzerzodesTetelekQ{QStringLiteral("SzerzodesTetelekQ"), nullptr};
    SqlDataSet EgyediEngedmenyekQ{QStringLiteral("EgyediEngedmenyekQ"), nullptr};
    SqlDataSet qryUgyfelKapcsolatok{QStringLiteral("qryUgyfelKapcsolatok"), nullptr};
    SqlDataSet qryUgyfelSzurt{QStringLiteral("qryUgyfelSzurt"), nullptr};
    SqlDataSet UgyintezoAlapQuery_ID{QStringLiteral("UgyintezoAlapQuery_ID"), nullptr};
    SqlDataSet UgyintezoDefaultQuery{QStringLiteral("UgyintezoDefaultQuery"), nullptr};
    SqlDataSet GetUgyintezo{QStringLiteral("GetUgyintezo"), nullptr};
    SqlDataSet ProjektAlapQuery{QStringLiteral("ProjektAlapQuery"), nullptr};
    // Plain look-up lists.
    SqlDataSet Aru3Query{QStringLiteral("Aru3Query"), nullptr};
    SqlDataSet ArucsopQuery{QStringLiteral("ArucsopQuery"), nullptr};
    SqlDataSet MozgaskodQuery{QStringLiteral("MozgaskodQuery"), nullptr};
    SqlDataSet qryTargy{QStringLiteral("qryTargy"), nullptr};
    SqlDataSet qrySzerzodesTetelStatusz{QStringLiteral("qrySzerzodesTetelStatusz"), nullptr};
    SqlDataSet Megkereses_EredmenyTipusQ{QStringLiteral("Megkereses_EredmenyTipusQ"), nullptr};
    SqlDataSet qryNyomtSablonAjanlat{QStringLiteral("qryNyomtSablonAjanlat"), nullptr};
    SqlDataSet qryNyomtSablonVisszaig{QStringLiteral("qryNyomtSablonVisszaig"), nullptr};
    SqlDataSet qryNyomtSablon{QStringLiteral("qryNyomtSablon"), nullptr};
    // Code lists without the values the user's or the position's CRM right row excludes (parameters
    // Felhasznalo = the user's code, Csoport = the position), and the statuses of a position.
    SqlDataSet CRM_KozegJogok{QStringLiteral("CRM_KozegJogok"), nullptr};
    SqlDataSet CRM_IranyJogok{QStringLiteral("CRM_IranyJogok"), nullptr};
    SqlDataSet CRM_MegkertipusJogok{QStringLiteral("CRM_MegkertipusJogok"), nullptr};
    SqlDataSet CRM_ProjektJogok{QStringLiteral("CRM_ProjektJogok"), nullptr};
    SqlDataSet CRM_StatuszJogok{QStringLiteral("CRM_StatuszJogok"), nullptr};
    SqlDataSet qryStatusz{QStringLiteral("qryStatusz"), nullptr};
    // The customer data sheet's documents; the sheet sets its text on every refresh.
    SqlDataSet EsemenyekQ{QStringLiteral("EsemenyekQ"), nullptr};
    // Scratch queries.
    SqlDataSet EmptyQuery{QStringLiteral("EmptyQuery"), nullptr};
    SqlDataSet qryRight{QStringLiteral("qryRight"), nullptr};
    SqlDataSet KonyvQ{QStringLiteral("KonyvQ"), nullptr};
    // In-memory tables of the CRM windows.
    MemDataSet MemoKapcsolattarto{QStringLiteral("MemoKapcsolattarto")};
    MemDataSet MemoUgyfel3{QStringLiteral("MemoUgyfel3")};
    MemDataSet MemoEgyediEngedmenyek{QStringLiteral("MemoEgyediEngedmenyek")};
    MemDataSet MemoEsemenyek{QStringLiteral("MemoEsemenyek")};
    MemDataSet MemoMegkeresesTmp{QStringLiteral("MemoMegkeresesTmp")};
    MemDataSet MemoSzerzodesFejlecTmp{QStringLiteral("MemoSzerzodesFejlecTmp")};
    MemDataSet MemoSzerzodesTetelekTmp{QStringLiteral("MemoSzerzodesTetelekTmp")};
    // Data sources of the datasets that controls bind to.
    DataSource DSCRM_UGYINTEZO{QStringLiteral("DSCRM_UGYINTEZO")};
    DataSource DSCRM_FORRAS{QStringLiteral("DSCRM_FORRAS")};
    DataSource DSCRM_CEGFORMA{QStringLiteral("DSCRM_CEGFORMA")};
    DataSource DSCRM_TEVEKENYSEGIKOROK{QStringLiteral("DSCRM_TEVEKENYSEGIKOROK")};
    DataSource dsCRM_ELEGEDETTSEG{QStringLiteral("dsCRM_ELEGEDETTSEG")};
    DataSource DSCRM_UGYFELSTRUKTURA_STATUSZ{QStringLiteral("DSCRM_UGYFELSTRUKTURA_STATUSZ")};
    DataSource DStblKapcsTipus{QStringLiteral("DStblKapcsTipus")};
    DataSource DSMemoKapcsolattarto{QStringLiteral("DSMemoKapcsolattarto")};
    DataSource DSMemoUgyfel3{QStringLiteral("DSMemoUgyfel3")};
    DataSource DSMemoEgyediEngedmenyek{QStringLiteral("DSMemoEgyediEngedmenyek")};
    DataSource DSMemoEsemenyek{QStringLiteral("DSMemoEsemenyek")};

    // The datasets of the module, for closing them together.
    QList<SqlDataSet*> AllQueries();
    void CloseAll();

    // A new row's Memoid of MemoUgyfel3 and VIZSGID of MemoEgyediEngedmenyek count on per table.
    int NextMemoid() { return ++m_memoid; }

private:
    void defineCodeTables();
    void defineKeyQueries();
    void defineRightsLists();
    void defineMemoryTables();
    void defineDocumentTable();

    CrmFormTexts m_texts;
    int m_memoid = 0;
    int m_vizsgid = 0;
};

} // namespace cv
