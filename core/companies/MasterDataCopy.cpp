// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/MasterDataCopy.h"

#include "common/Messages.h"

namespace cv {

namespace {

QStringList lower(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* name : names)
        out << QString::fromLatin1(name).toLower();
    return out;
}

const QStringList& crmContractAndInquiryLists() {
    static const QStringList tables =
        lower({"CRM_SZERZODESTIPUS", "CRM_MEGKERESESTIPUS", "CRM_UGYFELCSOPORTOK"});
    return tables;
}

const QStringList& crmCustomerTables() {
    static const QStringList tables = lower(
        {"CRM_SZERZODES", "CRM_SZERZODESTETEL", "CRM_UGYFEL", "CRM_UGYFEL_CSOPORT", "CRM_UGYFEL_STRUKTURA"});
    return tables;
}

const QStringList& productFeeTables() {
    static const QStringList tables = lower({"KT_UGYLETKODOK", "KT_OSSZETEVO", "KT_OSSZETEVO_DIJTETEL"});
    return tables;
}

const QStringList& productFeeAndComponentTables() {
    static const QStringList tables = productFeeTables() + lower({"ARU2_KT_OSSZETEVO"});
    return tables;
}

} // namespace

const QList<CopyOption>& AllCopyOptions() {
    static const QList<CopyOption> options{CopyOption::BasicMasterData,    CopyOption::Groups,
                                           CopyOption::Customers,          CopyOption::Products,
                                           CopyOption::Settings,           CopyOption::Rights,
                                           CopyOption::ProductsWithStock,  CopyOption::CashRegisterSettings,
                                           CopyOption::OpenOffers,         CopyOption::OpenConfirmations,
                                           CopyOption::OpenSupplierOrders, CopyOption::OpenDeliveryNotes,
                                           CopyOption::OpenInquiries};
    return options;
}

const MessageConstant& CopyOptionText(CopyOption option) {
    switch (option) {
    case CopyOption::BasicMasterData:
        return Msg::rsAlapTorzsadatok;
    case CopyOption::Groups:
        return Msg::rsCsoportok;
    case CopyOption::Customers:
        return Msg::rsUgyfelek;
    case CopyOption::Products:
        return Msg::rsTermekek;
    case CopyOption::Settings:
        return Msg::rsBeallitasok;
    case CopyOption::Rights:
        return Msg::rsEngedelyek;
    case CopyOption::ProductsWithStock:
        return Msg::rsArutorzsRakkeszel;
    case CopyOption::CashRegisterSettings:
        return Msg::rsPGepBeallitasok;
    case CopyOption::OpenOffers:
        return Msg::rsNyitottArajanlatok;
    case CopyOption::OpenConfirmations:
        return Msg::rsNyitottVisszigazolasok;
    case CopyOption::OpenSupplierOrders:
        return Msg::rsNyitottMegrendelesek;
    case CopyOption::OpenDeliveryNotes:
        return Msg::rsNyitottSzallitolevelek;
    case CopyOption::OpenInquiries:
        return Msg::rsNyitottMegkeresesek;
    }
    return Msg::rsAlapTorzsadatok;
}

bool MasterDataChoice::hasNumberedDocuments() const {
    return has(CopyOption::OpenOffers) || has(CopyOption::OpenConfirmations) ||
           has(CopyOption::OpenSupplierOrders) || has(CopyOption::OpenDeliveryNotes);
}

const QStringList& MasterDataCopy::CrmCodeLists() {
    static const QStringList tables = lower({"CRM_BEOSZTAS",
                                             "CRM_CEGFORMA",
                                             "CRM_DOKUMENTUMTIPUS",
                                             "CRM_ELEGEDETTSEG",
                                             "CRM_ESEMENYTIPUS",
                                             "CRM_FORRAS",
                                             "CRM_IRANY",
                                             "CRM_KOZEG",
                                             "CRM_STATUSZ",
                                             "CRM_UGYFEL_KAPCSTIPUS",
                                             "CRM_MEGKERESES_EREDMENY",
                                             "CRM_MEGKERESES_EREDMENYTIPUS",
                                             "CRM_MEGKERESES_TARGY",
                                             "CRM_MEGKERESESALAP",
                                             "CRM_PROJEKT",
                                             "CRM_PROJEKTCSOPORT",
                                             "CRM_SZERZODES_SUPPORT_TIPUS",
                                             "CRM_SZERZODES_TETEL_STATUSZ",
                                             "CRM_SZERZODESALAP",
                                             "CRM_TEVEKENYSEGIKOROK",
                                             "CRM_UGYFEL_KOTELEZO",
                                             "CRM_UGYFEL_TEVEKENYSEG",
                                             "CRM_UGYFELSTATUSZ",
                                             "CRM_UGYFELSTRUKTURA_STATUSZ",
                                             "CRM_UGYINTEZO"});
    return tables;
}

const QStringList& MasterDataCopy::ProductTables() {
    static const QStringList tables = lower({"ARU1", "ARU2", "ARU3", "ARU2P", "ARU3P", "SZAMLATUKOR",
                                             "ALKATRESZEK", "ARUARLISTA", "ARUCSOM", "CIMEK"}) +
                                      productFeeAndComponentTables();
    return tables;
}

MasterDataCopy::MasterDataCopy(DbConnection& connection, const QString& sourceSchema,
                               const QString& targetSchema)
    : m_schemas(connection, sourceSchema, targetSchema)
    , m_stock(m_schemas) {}

bool MasterDataCopy::MarkTableCopied(const QString& table) {
    const QString name = table.toLower();
    if (m_copied.contains(name))
        return false;
    m_copied << name;
    return true;
}

void MasterDataCopy::EmptyTargetTable(const QString& table) {
    // The identity counters follow the copied rows afterwards (SchemaPair::CopyRows), so emptying
    // needs no restart of them.
    m_schemas.connection().exec(QStringLiteral("DELETE FROM ") + m_schemas.tgt(table));
}

void MasterDataCopy::CopyTable(const QString& table, const QHash<QString, QString>& expressions) {
    if (!MarkTableCopied(table))
        return;
    if (Status)
        Status(Msg::rsUjCegProgress3.format(table.toUpper()));
    EmptyTargetTable(table);
    m_schemas.CopyRows(table, {}, {}, {}, expressions);
    if (table.compare(QLatin1String("beallit"), Qt::CaseInsensitive) == 0) {
        // The new database has no build number, so its first connection runs the whole upgrade; its
        // invoice numbering starts again at 1.
        DbConnection& c = m_schemas.connection();
        c.exec(
            QStringLiteral("DELETE FROM %1 WHERE lower(cim) = lower('DBBuildNo')").arg(m_schemas.tgt(table)));
        c.exec(QStringLiteral("UPDATE %1 SET ertek = '1' WHERE lower(cim) = lower('Nyito szamlaszam')")
                   .arg(m_schemas.tgt(table)));
    }
}

void MasterDataCopy::CopyTables(const QStringList& tables) {
    for (const QString& table : tables)
        CopyTable(table);
}

void MasterDataCopy::DeleteLedgerPostingSetting() {
    m_schemas.connection().exec(QStringLiteral("DELETE FROM %1 WHERE lower(cim) = lower(?)")
                                    .arg(m_schemas.tgt(QStringLiteral("beallit"))),
                                {QStringLiteral("Feladas fokonyvnek2")});
}

void MasterDataCopy::Run(const MasterDataChoice& choice) {
    m_stock.Status = Status;
    m_stock.ReadSourceSettings();
    m_stock.ResetRun();
    ClearCopiedTables();

    const bool inquiries = choice.has(CopyOption::OpenInquiries);
    const bool offers = choice.has(CopyOption::OpenOffers);
    const bool confirmations = choice.has(CopyOption::OpenConfirmations);
    const bool orders = choice.has(CopyOption::OpenSupplierOrders);
    const bool notes = choice.has(CopyOption::OpenDeliveryNotes);

    if (choice.has(CopyOption::BasicMasterData))
        CopyTables(lower({"BEALLIT",
                          "IRSZAM",
                          "AFAKULCS",
                          "ARFOLYAM",
                          "ARSZORZO",
                          "FIZMOD",
                          "RAKTAR",
                          "SZAMLATUKOR",
                          "RAKTARB",
                          "SZOALAP",
                          "SZALLITOALAP",
                          "UCIMKOD",
                          "VALUTA",
                          "RESZLEG",
                          "MUNKASZAM",
                          "ARLISTA",
                          "NOMENKLATURA",
                          "ARUFOKSZAM",
                          "AAMRCSOP",
                          "AJANLATALAP",
                          "ARUCSOP",
                          "GYARTASCSOP",
                          "INTRASTAT_SZALLFELT",
                          "INTRASTAT_SZALLMOD",
                          "INTRASTAT_UGYLETKOD",
                          "EGYEDI_ENGEDMENYEK"}) +
                   CrmCodeLists() + productFeeTables());
    if (choice.has(CopyOption::Groups))
        CopyTables(lower({"ARUCSOP", "BSZCSOP", "KSZCSOP", "AAMRCSOP", "UCSOP", "IRSZAM"}) + CrmCodeLists() +
                   crmContractAndInquiryLists());
    if (choice.has(CopyOption::Customers))
        CopyTables(lower({"FIZMOD", "UGYFEL1", "UGYFEL2", "UGYFEL3", "SZAMLATUKOR"}) + CrmCodeLists() +
                   crmContractAndInquiryLists() + crmCustomerTables() + lower({"CRM_UGYFEL_KAPCSOLATOK"}));
    if (choice.has(CopyOption::Products))
        CopyTables(ProductTables());
    if (choice.has(CopyOption::Settings)) {
        CopyTables(lower({"RAKTAR", "RAKTARB", "GYARTASCSOP", "ARUFOKSZAM", "SZAMLATUKOR", "NOMENKLATURA",
                          "ARUCSOP", "BEALLIT", "DUNNING_KAMATTABLA", "DUNNING_SABLON", "LOGO",
                          "SZAMLASZOTAR", "SZALLITOTORZS", "NYOMTATASISABLONOK"}) +
                   productFeeTables());
        DeleteLedgerPostingSetting();
    }

    // The open documents: the four numbered kinds only after a yes to the question.
    const bool carry = choice.hasNumberedDocuments() && choice.carryDocuments;
    if (carry || inquiries) {
        if (inquiries)
            CopyTables(CrmCodeLists() + crmContractAndInquiryLists() + crmCustomerTables() +
                       lower({"CRM_DOKUMENTUM"}));
        CopyTables(ProductTables());
        if (carry && notes) {
            CopyTables(lower({"RAKKESZ", "GYARISZAM", "BEALLIT", "RAKTAR", "RAKTARB"}));
            m_stock.WriteOpeningStock();
        }
        CopyTables(lower({"FIZMOD", "UGYFEL1", "UGYFEL2", "UGYFEL3"}));
        if (carry && (offers || confirmations || orders))
            CopyTables(lower({"AAMRCSOP", "AJANLATALAP"}));
        CopyTable(QStringLiteral("raktar"));
        m_stock.CarryOverOpenDocuments(carry && offers, carry && confirmations, carry && orders,
                                       carry && notes, inquiries);
    }

    if (choice.has(CopyOption::Rights))
        CopyTables(lower({"ENGEDELYEK", "CRM_ENGEDELYEK", "CRM_E_CSOPORT", "CRM_E_IRANY", "CRM_E_KAPCS",
                          "CRM_E_KOZEG", "CRM_E_PROJEKT", "CRM_TILTOTT_STATUSZ"}));

    if (choice.has(CopyOption::ProductsWithStock) || choice.hasNumberedDocuments()) {
        CopyTables(lower({"ARU1", "ARU2", "ARU3", "ARU2P", "ARU3P", "ALKATRESZEK", "BEALLIT", "ARUARLISTA",
                          "RAKKESZ", "GYARISZAM", "RAKTAR", "RAKTARB", "SZAMLATUKOR", "ARUCSOM", "CIMEK"}) +
                   productFeeAndComponentTables());
        m_stock.WriteOpeningStock();
    } else if (choice.has(CopyOption::Products)) {
        // Products without their stock.
        m_schemas.connection().exec(
            QStringLiteral("UPDATE %1 SET mennyiseg = 0").arg(m_schemas.tgt(QStringLiteral("aru2"))));
    }

    if (choice.has(CopyOption::CashRegisterSettings)) {
        if (!choice.has(CopyOption::Products) && !choice.has(CopyOption::ProductsWithStock)) {
            // The cash register needs the products, here without their stock.
            const QHash<QString, QString> noStock{
                {QStringLiteral("mennyiseg"), QStringLiteral("CAST(0 AS double precision)")}};
            CopyTable(QStringLiteral("aru1"));
            CopyTable(QStringLiteral("aru2"), noStock);
            CopyTable(QStringLiteral("aru3"));
            CopyTable(QStringLiteral("aru2p"), noStock);
            CopyTable(QStringLiteral("aru3p"));
            CopyTable(QStringLiteral("alkatreszek"));
        } else {
            CopyTables(lower({"ARU1", "ARU2", "ARU3", "ARU2P", "ARU3P", "ALKATRESZEK"}));
        }
        CopyTables(lower({"AFAKULCS", "BEALLIT", "PENZTARGEP_PENZTAROS", "PENZTARGEP_TETELGYUJTO",
                          "PENZTARGEP_ARUKAPOCS", "PENZTARGEP_KASSZA", "FIZMOD", "PENZTARGEP_FIZMOD",
                          "ARUCSOM", "CIMEK"}) +
                   productFeeAndComponentTables());
    }

    // The mark of a new year that has issued no invoice yet.
    if (NewYear)
        m_schemas.WriteTargetSetting(QStringLiteral("Uj ev"), QStringLiteral("1"));
}

} // namespace cv
