// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ShopFixture.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "tools/dbmaint/DocumentLinkRebuild.h"
#include "tools/dbmaint/RepairContext.h"

#include <QTemporaryDir>

using namespace cv;
using namespace cv::dbmaint;

// Rebuilds the table bizonylat_kapcsolat from booked ledger rows and compares the result, row by
// row, with the links expected. The helpers row, invoice and note write the documents into a shop
// database that init sets up anew for each test, and links reads the table back as text. The row
// numbers that row returns are what the expected links are made of. A context needs the log, so it
// can only be made after init.
class TestDocumentLinks : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<RepairLog> log;
    int p = 0;

    DbConnection& db() { return fx->db(); }
    RepairContext context() { return RepairContext{db(), nullptr, *log, {}, {}, {}, {}, false}; }
    int row(const char* code, const QString& document, double quantity, const QVariantMap& konyv2 = {}) {
        return fx->ledger(QLatin1String(code), p, quantity, 100, {{"bizonylatszam", document}}, konyv2);
    }
    void invoice(const QString& number, const QVariantMap& columns = {}) {
        QVariantMap r{{"szamlaszam", number}};
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            r.insert(it.key(), it.value());
        fx->insert(QStringLiteral("kimeno"), r);
    }
    // The serial fills both sorszam and szsorszam. An invoice can name the note by this number in
    // its szallito column, as A4 does with 7.
    void note(const QString& id, int serial, const QString& invoiceNumber) {
        fx->insert(
            QStringLiteral("kszallito"),
            {{"azonosito", id}, {"sorszam", serial}, {"szsorszam", serial}, {"szamla", invoiceNumber}});
    }
    QStringList links() {
        return fx->rows(
            QStringLiteral("SELECT s_bizonylatszam, d_bizonylatszam, s_sorszam, d_sorszam, s_mozgaskod, "
                           "d_mozgaskod, COALESCE(helyesbitett, 0), COALESCE(stornozott, 0) FROM "
                           "bizonylat_kapcsolat ORDER BY d_sorszam, s_sorszam"));
    }

private slots:
    void init() {
        // The schema goes before the fixture is built, so rows of an earlier test cannot reach
        // this one. The raised message level holds back the notices PostgreSQL gives for an absent
        // schema or a cascaded drop.
        test::TestEnv::Instance().Admin().exec(QStringLiteral(
            "SET client_min_messages = warning; DROP SCHEMA IF EXISTS cv_szamla_bolt_2026 CASCADE; RESET "
            "client_min_messages"));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->movementCodes();
        p = fx->product(QStringLiteral("L1"), QStringLiteral("Lámpa"));
        folder = std::make_unique<QTemporaryDir>();
        log = std::make_unique<RepairLog>(folder->path());
        log->OpenRepairLog();
    }
    void cleanup() {
        log.reset();
        fx.reset();
    }

    void everyLinkKindIsDerivedAgainAndTwiceGivesTheSameTable() {
        note(QStringLiteral("SZ1"), 1, QStringLiteral("A1"));
        invoice(QStringLiteral("A1"));
        const int z = row("Z", QStringLiteral("SZ1"), 2);
        const int s = row("S", QStringLiteral("A1"), 2);
        const int noteBack = row("V", QStringLiteral("SZ1"), 2);
        const int invoiceBack = row("V", QStringLiteral("A1"), 2);
        // The corrective row has another quantity than the row it corrects (1 against 2); what
        // ties them is sablonszam, which holds the number of the corrected row.
        invoice(QStringLiteral("A2"), {{"helyesbito", 1}, {"helyesbitoszam", "A1"}});
        const int corrective = row("S", QStringLiteral("A2"), 1, {{"sablonszam", s}});
        invoice(QStringLiteral("A3"), {{"storno", 1}, {"stornoszam", "A1"}});
        const int storno = row("S", QStringLiteral("A3"), -2);
        row("S", QStringLiteral("A3"), -2, {{"arumegnevezes", "Lámpa bura"}}); // another name: no link
        // Here the tie runs the other way: the note names no invoice, the invoice names the note's
        // serial, and the links lead from the S rows to the Y rows, 1 to 1 and 3 to 3.
        note(QStringLiteral("SZ4"), 7, QString());
        invoice(QStringLiteral("A4"), {{"szallito", 7}});
        const int s41 = row("S", QStringLiteral("A4"), 1);
        const int s42 = row("S", QStringLiteral("A4"), 3);
        const int y41 = row("Y", QStringLiteral("SZ4"), 1);
        const int y42 = row("Y", QStringLiteral("SZ4"), 3);
        note(QStringLiteral("SZ5"), 8, QString());
        invoice(QStringLiteral("A5"), {{"szallito", 8}});
        row("S", QStringLiteral("A5"), 1);
        row("S", QStringLiteral("A5"), 1);
        row("Y", QStringLiteral("SZ5"), 1); // one fewer: no links for A5
        // A link between documents that do not exist; it is missing from the expected list, so the
        // rebuild has to clear old rows and not just add new ones.
        db().exec(
            QStringLiteral("INSERT INTO bizonylat_kapcsolat (s_bizonylatszam, d_bizonylatszam, s_sorszam, "
                           "d_sorszam) VALUES ('REGI', 'REGI', 1, 1)"));
        // The numbers are made strings first because QString::arg with two integers would take the
        // second one as a field width.
        const auto n = [](int v) { return QString::number(v); };
        const QStringList expected{
            QStringLiteral("SZ1 A1 %1 %2 Z S 0 0").arg(n(z), n(s)),
            QStringLiteral("SZ1 SZ1 %1 %2 Z V 0 0").arg(n(z), n(noteBack)),
            QStringLiteral("A1 A1 %1 %2 S V 0 0").arg(n(s), n(invoiceBack)),
            QStringLiteral("A1 A2 %1 %2 S S 1 0").arg(n(s), n(corrective)),
            QStringLiteral("A1 A3 %1 %2 S S 0 1").arg(n(s), n(storno)),
            QStringLiteral("A4 SZ4 %1 %2 S Y 0 0").arg(n(s41), n(y41)),
            QStringLiteral("A4 SZ4 %1 %2 S Y 0 0").arg(n(s42), n(y42)),
        };
        // The second run starts from the table the first one filled, so links added twice would
        // show.
        for (int run = 0; run < 2; ++run) {
            RepairContext c = context();
            QVERIFY(DocumentLinkRebuild::BizonylatKapcsolatFeltolt(c));
            QCOMPARE(links(), expected);
        }
    }

    void aCancelLeavesTheLinksAsTheyWere() {
        note(QStringLiteral("SZ1"), 1, QStringLiteral("A1"));
        invoice(QStringLiteral("A1"));
        row("Z", QStringLiteral("SZ1"), 2);
        row("S", QStringLiteral("A1"), 2);
        db().exec(
            QStringLiteral("INSERT INTO bizonylat_kapcsolat (s_bizonylatszam, d_bizonylatszam, s_sorszam, "
                           "d_sorszam, s_mozgaskod, d_mozgaskod) VALUES ('REGI', 'REGI', 1, 1, 'Z', 'S')"));
        // The check answers true from the at-th question on: with at = 3 the first two pass and
        // the third cancels. Each of the seven runs must fail, so the rebuild has to ask at least
        // seven times on this data.
        for (int at = 1; at <= 7; ++at) {
            RepairContext c = context();
            int asked = 0;
            c.cancelCheck = [&asked, at] { return ++asked >= at; };
            QVERIFY(!DocumentLinkRebuild::BizonylatKapcsolatFeltolt(c));
            QCOMPARE(links(), QStringList({QStringLiteral("REGI REGI 1 1 Z S 0 0")}));
        }
    }
};

CV_TEST_MAIN(TestDocumentLinks)
#include "test_documentlinks.moc"
