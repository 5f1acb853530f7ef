// SPDX-License-Identifier: LicenseRef-Corvantis
#include "DunningFixture.h"

#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/TDBUpgradeFormDM.h"
#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"
#include "modules/dunning/TKonfig.h"

#include "support/LanguageSource.h"

#include <QVariant>

namespace cv::test {

// Lends a fresh company schema to the module by filling the shared Konfig(), and takes it back in
// the destructor. Konfig() is replaced as a whole first, so no setting of an earlier fixture
// survives; as there is one such object, two fixtures must not be alive together. The connections
// are set before RunUpgrade(), and the tests then add invoices with FillInput().
DunningFixture::DunningFixture(const QString& schema, bool withTables)
    : m_company(std::make_unique<CompanyFixture>(schema)) {
    m_company->CreateSettingsTables();
    dunning::TKonfig& k = dunning::Konfig();
    k = dunning::TKonfig{};
    k.ADOConnection = &db();
    k.RendszerADOConnection = &m_company->dm().RendszerConnection;
    k.DBID = schema;
    k.ProgramAzonosito = QStringLiteral("Szamlazo");
    k.Naplozas = &journal;
    dunning::ResetTexts();
    if (withTables) {
        dunning::TDBUpgradeFormDM dm(db());
        dm.RunUpgrade();
    }
}

// Konfig() holds plain pointers to the journal and to the connections of m_company. This body runs
// before those members are destroyed, so the pointers are gone in time.
DunningFixture::~DunningFixture() {
    dunning::Konfig() = dunning::TKonfig{};
    dunning::ResetTexts();
}

QString DunningFixture::FillInput(const QStringList& rows) {
    const QString table = dunning::TFizetesiFelszolitasokKiallitDm::CreateInputTable(db());
    int serial = 0;
    for (const QString& row : rows) {
        const QStringList f = row.split(QLatin1Char(';'));
        ++serial;
        // A row needs all five fields. The amount goes into both osszeg and fennmarado, so the
        // invoices are wholly unpaid, and a due date of 2027-01-10 gives 2027-01-02 for issue and
        // fulfilment. An empty customer code is bound as a typed null, not as 0.
        db().exec(
            QStringLiteral("INSERT INTO %1 (szamlaszam, kelt, teljesites, esedekesseg, osszeg, fennmarado, "
                           "valutanem, kerekites, fizmod, ugyfel_kod, ugyfel_nev, ugyfel_cim, ugyfel_email, "
                           "kihagyva, szamlaev, szamlasorszam) VALUES (?, ?::date - 8, ?::date - 8, ?::date, "
                           "?, ?, 'Ft', 0, 'Átutalás', ?, ?, ?, 'penzugy@example.hu', 0, 2026, ?)")
                .arg(table),
            {f[0], f[3], f[3], f[3], f[4].toDouble(), f[4].toDouble(),
             f[1].isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(f[1].toInt()), f[2],
             QStringLiteral("1111 Budapest\r\nFő utca 1."), serial});
    }
    return table;
}

void DunningFixture::LoadLanguage() {
    m_company->CreateLanguageTable();
    LoadLanguageRows(m_company->dm().RendszerConnection,
                     ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/dunning")}));
    dunning::ResetTexts();
}

int DunningFixture::Count(const QString& sql) {
    return db().scalar(sql).toInt();
}

} // namespace cv::test
