// SPDX-License-Identifier: LicenseRef-Corvantis
#include "FormprintFixture.h"

#include "modules/formprint/FormprintTexts.h"
#include "modules/formprint/TKonfig.h"
#include "modules/formprint/TNyomtatvanyDm.h"
#include "platform/Cp1250.h"
#include "support/LanguageSource.h"

#include <QFile>
#include <QVariant>

namespace cv::test {

// Lends a company schema to the forms module and gives the tests their data. The constructor fills
// the module's shared configuration with pointers to this fixture's connections and the path of
// its own folder, and the destructor clears it, so one fixture may live at a time. WriteDefinition
// puts a definition into that folder, and FillDocuments makes the document table and returns its
// name. FormDocumentRow joins the values with semicolons and FillDocuments splits them again, so a
// name may not hold a semicolon.
QString FormDocumentRow(const QString& number, int code, const QString& name, double gross, double net,
                        double unpaid) {
    return QStringLiteral("%1;%2;%3;%4;%5;%6")
        .arg(number)
        .arg(code)
        .arg(name)
        .arg(gross, 0, 'f', 2)
        .arg(net, 0, 'f', 2)
        .arg(unpaid, 0, 'f', 2);
}

FormprintFixture::FormprintFixture(const QString& schema)
    : m_company(std::make_unique<CompanyFixture>(schema)) {
    m_company->CreateSettingsTables();
    formprint::TKonfig& k = formprint::Konfig();
    // Starts from the defaults, so a value changed by an earlier test does not reach this one.
    k = formprint::TKonfig{};
    // Borrowed addresses inside m_company; they hold as long as this fixture does.
    k.ADOConnection = &db();
    k.RendszerConnection = &m_company->dm().RendszerConnection;
    k.DBID = schema;
    k.ProgramAzonosito = QStringLiteral("Szamlazo");
    k.AdatokUtvonal = m_folder.path();
    formprint::ResetTexts();
}

FormprintFixture::~FormprintFixture() {
    // Runs before the members are destroyed, so the configuration lets go of the connections while
    // they still exist.
    formprint::Konfig() = formprint::TKonfig{};
    formprint::ResetTexts();
}

void FormprintFixture::WriteDefinition(const QString& text) {
    QFile f(m_folder.filePath(QStringLiteral("nyomtatvany.ini")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QString crlf = text;
        // Expects bare line feeds in the text; a CR LF already there would come out with a second
        // CR.
        crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        f.write(EncodeCp1250(crlf));
    }
}

QString FormprintFixture::FillDocuments(const QStringList& rows) {
    const QString table = formprint::TNyomtatvanyDm::CreateDocumentTable(db());
    for (const QString& row : rows) {
        // Six parts are needed, since they are read by index: number, code, name and the three
        // amounts.
        const QStringList f = row.split(QLatin1Char(';'));
        // The values are bound in the order of the columns, not of the row text: code and name
        // first, then the number, so f[1], f[2], f[0]. The three amounts become brutto1 to
        // brutto3, and kihagyva 0 means that the document is not left out.
        db().exec(QStringLiteral(
                      "INSERT INTO %1 (ugyfel_kod, ugyfel_nev, ugyfel_irszam, ugyfel_varos, ugyfel_utca, "
                      "szallito_nev, szallito_irszam, szallito_varos, szallito_utca, szamlaszam, kelt, "
                      "teljesites, esedekesseg, fizmod, feladobankszamlaszam, cimzettbankszamlaszam, "
                      "brutto1, brutto2, brutto3, kihagyva) VALUES (?, ?, '1111', 'Budapest', "
                      "'Fő utca 1.', 'Minta Kft.', '6720', 'Szeged', 'Kárász utca 2.', ?, "
                      "'2026-03-01', '2026-03-01', '2026-03-09', 'Átutalás', '11111111-22222222', "
                      "'33333333-44444444', ?, ?, ?, 0)")
                      .arg(table),
                  {f[1].toInt(), f[2], f[0], f[3].toDouble(), f[4].toDouble(), f[5].toDouble()});
    }
    return table;
}

int FormprintFixture::Count(const QString& sql) {
    // A null result, such as a sum over no rows, comes out as 0 as well.
    return db().scalar(sql).toInt();
}

void FormprintFixture::LoadLanguage() {
    m_company->CreateLanguageTable();
    LoadLanguageRows(m_company->dm().RendszerConnection,
                     ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/formprint")}));
    // Reset after the rows are in, so texts looked up from here on can come from them.
    formprint::ResetTexts();
}

// UTALAS carries the cases for single fields: an amount with a condition and a second column, an
// amount in words, a typed text, a tick that is not printed and a one-line address. AJANLOTT opens
// lying and has its variant under its own key with FEKVO before it, a section that is not in the
// index. The tests rely on the numbers, such as 200 by 100 for the paper and X=20, Y=30 for the
// amount.
QString SampleDefinition() {
    return QStringLiteral("[Index]\n"
                          "Nyomtatványok=UTALAS;AJANLOTT;BORITEK2211;MEGRENDELO\n"
                          "\n"
                          "[UTALAS]\n"
                          "Név=Átutalási megbízás\n"
                          "Bejövő=0\n"
                          "Mezők=OSSZEG;SZAVAKKAL;KOZLEMENY;ATUTAL;CIMZETT;\n"
                          "ÖsszegAlt=1\n"
                          "ÖsszegVissza=1\n"
                          "Szélesség=200\n"
                          "Magasság=100\n"
                          "\n"
                          "[UTALAS.OSSZEG]\n"
                          "Típus=integer\n"
                          "Mező=BRUTTO1\n"
                          "MezőAlt=BRUTTO3\n"
                          "Feltétel=ATUTAL\n"
                          "X=20\n"
                          "Y=30\n"
                          "S=10\n"
                          "\n"
                          "[UTALAS.SZAVAKKAL]\n"
                          "Típus=integer_text\n"
                          "Mező=BRUTTO1\n"
                          "X=20\n"
                          "Y=50\n"
                          "W=150\n"
                          "S=8\n"
                          "\n"
                          "[UTALAS.KOZLEMENY]\n"
                          "Típus=string\n"
                          "Név=Közlemény\n"
                          "X=20\n"
                          "Y=70\n"
                          "S=8\n"
                          "\n"
                          "[UTALAS.ATUTAL]\n"
                          "Típus=checkbox\n"
                          "Név=Összeg nyomtatása\n"
                          "Alap=1\n"
                          "NyomtatáskorLátható=0\n"
                          "\n"
                          "[UTALAS.CIMZETT]\n"
                          "Típus=sp_cimzett\n"
                          "Altípus=egysor\n"
                          "Nev-X=20\n"
                          "Nev-Y=10\n"
                          "Nev-W=170\n"
                          "Nev-S=8\n"
                          "\n"
                          "[AJANLOTT]\n"
                          "Név=Ajánlott küldemény\n"
                          "Mezők=SZAMLAK;KELT\n"
                          "Tájolás=Fekvő\n"
                          "\n"
                          "[AJANLOTT.SZAMLAK]\n"
                          "Típus=string\n"
                          "Mező=SZAMLASZAM\n"
                          "\n"
                          "[AJANLOTT.KELT]\n"
                          "Típus=date\n"
                          "Név=Kelt\n"
                          "\n"
                          "[FEKVOAJANLOTT]\n"
                          "Név=Ajánlott küldemény (fekvő)\n"
                          "Szélesség=300\n"
                          "Magasság=150\n"
                          "\n"
                          "[BORITEK2211]\n"
                          "Név=Boríték 22×11\n"
                          "Kimenő=1\n"
                          "Bejövő=0\n"
                          "Mezők=FELADO;CIMZETT\n"
                          "\n"
                          "[BORITEK2211.FELADO]\n"
                          "Típus=sp_felado\n"
                          "Altípus=nevvarosutcairszamkocka\n"
                          "\n"
                          "[BORITEK2211.CIMZETT]\n"
                          "Típus=sp_cimzett\n"
                          "\n"
                          "[MEGRENDELO]\n"
                          "Név=Megrendelőlap\n"
                          "Kimenő=0\n"
                          "Bejövő=0\n"
                          "Megrendelés=1\n");
}

} // namespace cv::test
