// SPDX-License-Identifier: LicenseRef-Corvantis
// The posting to the ledger program on a real company schema: the posting tables and their upgrade,
// which invoices a posting takes, their VAT groups and the ones left out, the package read back
// entry by entry against golden files, the record of the posting in one transaction with the
// package, and the posted-item lookup the voiding asks.
#include "LedgerFixture.h"
#include "modules/ledgerpost/PostingRun.h"
#include "modules/ledgerpost/TdmCegadat.h"
#include "platform/Cp1250.h"
#include "support/TestMain.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <zip.h>

using namespace cv;
using namespace cv::test;
using namespace ledgerpost;

namespace {

// A fixed time handed to the posting as its clock, so that the package name can be written down
// beforehand: 2024-05-06 14:05:09.123 becomes Feladas_20240506_140509_123.zip. The milliseconds
// matter too, because the name carries them.
const QDateTime kNow(QDate(2024, 5, 6), QTime(14, 5, 9, 123));

// Describes feladva1 and feladva2 as text lines read from the PostgreSQL catalogue: columns, then
// constraints, then indexes. Each query has its own ORDER BY, so two calls on an unchanged schema
// give equal lists that QCOMPARE can hold against each other. Columns come by ordinal position,
// which means that a column dropped and added again moves to the end of its table's lines.
QStringList catalogue(ShopFixture& fx) {
    // A column without a length gives 0 and one without a default gives an empty last field, so a
    // line such as "feladva1 nyitotelj timestamp without time zone 0 YES " ends in a blank. Checks
    // that look for a whole line have to keep that blank.
    QStringList out = fx.rows(QStringLiteral(
        "SELECT table_name, column_name, data_type, coalesce(character_maximum_length, 0), is_nullable, "
        "coalesce(column_default, '') FROM information_schema.columns WHERE table_schema = current_schema() "
        "AND "
        "table_name IN ('feladva1', 'feladva2') ORDER BY table_name, ordinal_position"));
    // The pattern starts with a wildcard because names such as pk_feladva2 and
    // fk_feladva2_feladva1 carry the table name after a prefix. pg_get_constraintdef returns the
    // definition as SQL, so a key over other columns shows up as a difference, not just a lost
    // key.
    out += fx.rows(
        QStringLiteral("SELECT conname, pg_get_constraintdef(c.oid) FROM pg_constraint c JOIN pg_namespace n "
                       "ON n.oid = c.connamespace WHERE n.nspname = current_schema() AND conname LIKE "
                       "'%feladva%' ORDER BY conname"));
    // indexdef spells out the schema name, so a comparison between two schemas has to replace it
    // first. The index behind a primary key is listed here as well, which gives such a key one
    // line among the constraints and another among the indexes.
    out += fx.rows(
        QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema() AND "
                       "tablename LIKE 'feladva%' ORDER BY indexname"));
    return out;
}

// The entries of a zip archive in their order, with their bytes and compression method.
struct Entry {
    QString name;
    QByteArray bytes;
    int method;
};
// Walks the archive by index, so the list keeps the order in which the entries stand in the file;
// the package test compares that order. An archive that cannot be opened gives an empty list,
// which then fails the caller's comparison of names.
QList<Entry> readZip(const QString& path) {
    QList<Entry> out;
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        // The size reported by libzip is the uncompressed length and zip_fread delivers
        // decompressed data, so what is later held against the golden files is the content of the
        // entry, independent of how well it was compressed.
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        out.append({QString::fromUtf8(st.name), bytes, int(st.comp_method)});
    }
    zip_close(z);
    return out;
}

// CV_LEDGERPOST_GOLDEN must be a string literal, because it is joined with "/" at compile time. A
// golden file bears the same name as its zip entry, so renaming an entry in the package means
// renaming its golden file.
QString goldenPath(const QString& name) {
    return QStringLiteral(CV_LEDGERPOST_GOLDEN "/") + name;
}

// Leaves the filter and the remark as PostingChoice constructs them. Tests that need either of
// them set it on the returned value before they call Select.
PostingChoice allKinds(const QString& folder) {
    PostingChoice c;
    c.kinds = {InvoiceKind::Kim, InvoiceKind::Kezi, InvoiceKind::Bej};
    c.folder = folder;
    return c;
}

} // namespace

class TestLedgerPost : public QObject {
    Q_OBJECT

    // The selection's fixture: built once, read by every case of the table.
    std::unique_ptr<LedgerFixture> m_sel;

private slots:
    // Fills the shared company with invoices whose numbers tell what is special about them. The
    // expected lists in selectsTheInvoicesTheChoicesAdmit_data name these invoices one by one, so
    // an invoice added or changed here has to be followed there.
    void initTestCase() {
        m_sel = std::make_unique<LedgerFixture>(QStringLiteral("cv_szamla_lpsel_2024"));
        LedgerFixture& fx = *m_sel;
        {
            // The posting tables must exist before the rows for feladva1 and feladva2 are inserted
            // at the end of this function.
            TdmCegadat dm(fx.connectionText());
            dm.UpgradePostingTables();
        }
        const int partner = fx.customer(QStringLiteral("Partner Kft."));
        // Starts from the defaults of LedgerInvoice and lets the caller change just what the case
        // is about. The defaults count: the expected lists rely on an issue date in May, a
        // fulfilment before June 1 and a payment mode that is 1 or 3.
        auto kim = [&](const QString& n, auto change) {
            LedgerInvoice i;
            i.number = n;
            i.customer = partner;
            change(i);
            fx.outgoing(i);
        };
        kim(QStringLiteral("G-1"), [](LedgerInvoice&) {});
        // No printed copy: this invoice is expected only in the row that sets skipUnprinted to
        // false. With the filter off it stays out, so leaving out unprinted invoices is also the
        // behaviour without a filter.
        kim(QStringLiteral("G-2 unprinted"), [](LedgerInvoice& i) { i.peldanyszam = 0; });
        kim(QStringLiteral("G-3 voided"), [](LedgerInvoice& i) { i.rontott = 1; });
        kim(QStringLiteral("G-4 posted"), [](LedgerInvoice&) {});
        kim(QStringLiteral("G-5 transfer"), [](LedgerInvoice& i) { i.fizetesimod = 2; });
        // Issued on June 3 and fulfilled on June 1. The issue range May 1 to May 31 drops it,
        // while a fulfilment range starting on June 1 takes it, which shows that the lower limit
        // belongs to the range.
        kim(QStringLiteral("G-6 June"), [](LedgerInvoice& i) {
            i.kelt = QDate(2024, 6, 3);
            i.teljesites = QDate(2024, 6, 1);
        });
        // An invoice with payment mode 9 appears in none of the expected lists, not even with the
        // filter off.
        kim(QStringLiteral("G-7 no mode"), [](LedgerInvoice& i) { i.fizetesimod = 9; });
        // A manual invoice with no printed copy is still expected while unprinted ones are
        // skipped: the printing condition applies to the machine-made kind, not to this one.
        kim(QStringLiteral("K-1 manual"), [](LedgerInvoice& i) {
            i.tipus = QStringLiteral("2");
            i.peldanyszam = 0;
        });
        // Type 3 is expected among the manual invoices just like type 2, and an item with movement
        // code E does not keep the invoice out.
        kim(QStringLiteral("K-2 manual E"), [](LedgerInvoice& i) {
            i.tipus = QStringLiteral("3");
            i.items = {LedgerItem{.mozgaskod = QStringLiteral("E")}};
        });
        kim(QStringLiteral("K-3 posted"), [](LedgerInvoice& i) { i.tipus = QStringLiteral("2"); });
        // An incoming invoice has two identifiers: the registration number kod and the number
        // printed on it, here SZ-7 for kod 7. The expected lists and the posted records use the
        // registration number, so they say "7" and not "SZ-7".
        auto bej = [&](int kod, auto change) {
            LedgerInvoice i;
            i.number = QStringLiteral("SZ-%1").arg(kod);
            i.customer = partner;
            change(i);
            fx.incoming(kod, i);
        };
        bej(7, [](LedgerInvoice&) {});
        bej(8, [](LedgerInvoice& i) { i.rontott = 1; });
        bej(9, [](LedgerInvoice&) {});
        bej(12, [](LedgerInvoice& i) { i.items = {LedgerItem{.mozgaskod = QStringLiteral("D")}}; });
        bej(15, [](LedgerInvoice& i) { i.fizetesimod = 3; });
        // The run's row goes in first, because feladva2.id refers to feladva1(id) and the items
        // below would be rejected without it.
        fx.db().exec(QStringLiteral("INSERT INTO feladva1 (id, felhasznalo) VALUES (1, 'x')"));
        // G-4 is recorded with rontott = 1 and still counts as posted for the selection. K-1 is
        // recorded under KIMENO SZAMLA and stays selectable as a manual invoice, so the selection
        // matches the kind together with the number. Incoming invoice 9 is recorded by its
        // registration number, as text.
        fx.db().exec(QStringLiteral(
            "INSERT INTO feladva2 (id, altipus, feladbizonylatszam, netto, brutto, rontott) VALUES "
            "(1, 'KIMENO SZAMLA', 'G-4 posted', 1, 1, 1), (1, 'KEZI SZAMLA', 'K-3 posted', 1, 1, 0), "
            "(1, 'BEJOVO SZAMLA', '9', 1, 1, 0), (1, 'KIMENO SZAMLA', 'K-1 manual', 1, 1, 0)"));
    }
    void cleanupTestCase() { m_sel.reset(); }

    // Uses a schema of its own instead of the shared one, since the first upgrade has to start
    // from a company without posting tables.
    void upgradeCreatesThePostingTablesAndARerunChangesNothing() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpup_2024"));
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        const QStringList first = catalogue(fx);
        // QStringList::contains matches whole elements, so each of these checks pins down a
        // complete catalogue line: name, type, length, nullability and default, or the full
        // definition of a constraint.
        QVERIFY(first.contains(QStringLiteral("pk_feladva2 PRIMARY KEY (id, altipus, feladbizonylatszam)")));
        QVERIFY(
            first.contains(QStringLiteral("fk_feladva2_feladva1 FOREIGN KEY (id) REFERENCES feladva1(id)")));
        QVERIFY(first.contains(QStringLiteral("feladva2 bizonylatszam character varying 30 YES ")));
        QVERIFY(first.contains(QStringLiteral("feladva2 rontott smallint 0 NO 0")));
        QVERIFY(first.contains(QStringLiteral("feladva1 nyitotelj timestamp without time zone 0 YES ")));
        QVERIFY(first.contains(QStringLiteral("ix_feladva2 CREATE INDEX ix_feladva2 ON %1.feladva2 USING "
                                              "btree (altipus, feladbizonylatszam)")
                                   .arg(fx.schema())));
        // The second call meets a complete layout. Comparing the entire catalogue, rather than the
        // few lines checked above, also catches a duplicated index or constraint.
        dm.UpgradePostingTables();
        QCOMPARE(catalogue(fx), first);
    }

    // The upgrade asks in one statement whether the tables are in their current form: a company that
    // lacks any one piece of it gets that piece back.
    void upgradeRestoresAnyOnePieceMissing_data() {
        // Each row takes one piece away by plain SQL. The piece has to be something catalogue()
        // reports, otherwise the check that the removal changed anything fails before the upgrade
        // is tried again.
        QTest::addColumn<QString>("removal");
        QTest::newRow("the voided flag") << "ALTER TABLE feladva2 DROP COLUMN rontott";
        QTest::newRow("the period of the run")
            << "ALTER TABLE feladva1 DROP COLUMN nyitotelj, DROP COLUMN zarotelj";
        QTest::newRow("the width of the document number")
            << "ALTER TABLE feladva2 ALTER COLUMN bizonylatszam TYPE varchar(15)";
        QTest::newRow("the link of the items to their run")
            << "ALTER TABLE feladva2 DROP CONSTRAINT fk_feladva2_feladva1";
        QTest::newRow("the index by kind and number") << "DROP INDEX ix_feladva2";
        QTest::newRow("the index by run") << "DROP INDEX ix_feladva2_1";
        QTest::newRow("the key of the items") << "ALTER TABLE feladva2 DROP CONSTRAINT pk_feladva2";
    }
    void upgradeRestoresAnyOnePieceMissing() {
        QFETCH(QString, removal);
        // The data rows run one after another in the same process, and the counter gives each its
        // own schema: cv_szamla_lppart1_2024 for the first row, cv_szamla_lppart7_2024 for the
        // seventh. What one row removed therefore cannot affect the next.
        static int schemas = 0;
        LedgerFixture fx(QStringLiteral("cv_szamla_lppart%1_2024").arg(++schemas));
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        QStringList whole = catalogue(fx);
        fx.db().exec(removal);
        // Makes sure that the removal took effect. Without this, a statement that changed nothing
        // would let the final comparison pass although the upgrade had restored nothing.
        QVERIFY(catalogue(fx) != whole);
        dm.UpgradePostingTables();
        // A column added again stands last: the pieces are compared, not their order.
        QStringList again = catalogue(fx);
        whole.sort();
        again.sort();
        QCOMPARE(again, whole);
    }

    void upgradeRebuildsTheEarlierLayoutInOneGo() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpold_2024"));
        // The earlier layout has no feladbizonylatszam, rontott, nyitotelj or zarotelj, and its
        // BIZONYLATSZAM is 15 characters wide. It keeps the outgoing number G-100 in
        // BIZONYLATSZAM, while the incoming invoice has its registration number 31 in SORSZAM and
        // the supplier's number SZ-77 in BIZONYLATSZAM. The two rows cover both ways of carrying
        // data over.
        fx.db().exec(QStringLiteral(
            "CREATE TABLE FELADVA1 (ID integer GENERATED BY DEFAULT AS IDENTITY NOT NULL PRIMARY KEY, DATUM "
            "timestamp(3) NOT NULL DEFAULT localtimestamp, FELHASZNALO varchar(50), GEPI integer NOT NULL "
            "DEFAULT 0, "
            "KEZI integer NOT NULL DEFAULT 0, BEJOVO integer NOT NULL DEFAULT 0, NYITOKELT timestamp(3), "
            "ZAROKELT "
            "timestamp(3), NYITOSORSZAM integer, ZAROSORSZAM integer, NYOMTATOTTAK smallint, FELADOTTAK "
            "smallint, "
            "MEGJEGYZES varchar(50));"
            "CREATE TABLE FELADVA2 (ID integer NOT NULL, ALTIPUS varchar(30) NOT NULL, BIZONYLATSZAM "
            "varchar(15), "
            "SORSZAM integer, KELT timestamp(3), TELJESITES timestamp(3), ESEDEKESSEG timestamp(3), "
            "KIFIZETES "
            "timestamp(3), UGYFELNEV varchar(45), UGYFELCIM varchar(90), NETTO numeric(19,4), BRUTTO "
            "numeric(19,4), "
            "STORNO smallint, CONSTRAINT FK_FELADVA2_FELADVA1 FOREIGN KEY (ID) REFERENCES FELADVA1 (ID));"
            "INSERT INTO FELADVA1 (ID, FELHASZNALO) VALUES (4, 'régi');"
            "INSERT INTO FELADVA2 VALUES (4, 'KIMENO SZAMLA', 'G-100', NULL, '2023-02-01', NULL, NULL, NULL, "
            "'Vevő', NULL, 100.5, 127.6, 0), (4, 'BEJOVO SZAMLA', 'SZ-77', 31, '2023-02-02', NULL, NULL, "
            "NULL, "
            "'Szállító', NULL, 200, 254, NULL)"));
        QList<bool> shown;
        TdmCegadat dm(fx.connectionText());
        // Before the rebuild the lookup reads the earlier layout: outgoing by number, incoming by
        // registration number.
        QCOMPARE(dm.TetelFeladva(QStringLiteral("KEZI SZAMLA"), QStringLiteral("G-100")).postingId, 4);
        QCOMPARE(dm.TetelFeladva(QStringLiteral("BEJOVO SZAMLA"), QStringLiteral("31")).postingId, 4);
        QCOMPARE(dm.TetelFeladva(QStringLiteral("BEJOVO SZAMLA"), QStringLiteral("SZ-77")).postingId, -1);
        // The callback is expected exactly twice, with true when the rebuild begins and with false
        // when it ends, so a caller can show and hide a notice around the work.
        dm.UpgradePostingTables([&](bool on) { shown << on; });
        QCOMPARE(shown, (QList<bool>{true, false}));
        // After the rebuild feladbizonylatszam holds the key the lookup uses: 31 for the incoming
        // invoice, whose SZ-77 moves to bizonylatszam, and G-100 for the outgoing one, whose
        // bizonylatszam is left null and printed as "-". The new rontott column is 0 for both
        // carried rows.
        QCOMPARE(fx.rows(QStringLiteral(
                     "SELECT id, altipus, feladbizonylatszam, coalesce(bizonylatszam, '-'), "
                     "to_char(kelt, 'YYYY-MM-DD'), netto, brutto, rontott FROM feladva2 ORDER BY altipus")),
                 (QStringList{QStringLiteral("4 BEJOVO SZAMLA 31 SZ-77 2023-02-02 200 254 0"),
                              QStringLiteral("4 KIMENO SZAMLA G-100 - 2023-02-01 100.5 127.6 0")}));
        // The rebuilt tables are the ones a new company gets.
        LedgerFixture fresh(QStringLiteral("cv_szamla_lpnew_2024"));
        TdmCegadat(fresh.connectionText()).UpgradePostingTables();
        QStringList upgraded = catalogue(fx);
        QStringList created = catalogue(fresh);
        // The index definitions contain the schema name, which differs between the two companies.
        // Both names are replaced by the same letter, so that the lines differ only where the
        // layouts do.
        upgraded.replaceInStrings(fx.schema(), QStringLiteral("S"));
        created.replaceInStrings(fresh.schema(), QStringLiteral("S"));
        // The old FELADVA1 kept its unnamed key; the columns and the rest are alike.
        upgraded.removeIf([](const QString& l) {
            return l.startsWith(QStringLiteral("feladva1_pkey")) ||
                   l.startsWith(QStringLiteral("pk_feladva1"));
        });
        // PostgreSQL names an unnamed primary key feladva1_pkey, while a new table has
        // pk_feladva1. The name occurs both as a constraint and as the index behind it, so
        // matching by the start of the line removes both lines on either side.
        created.removeIf([](const QString& l) {
            return l.startsWith(QStringLiteral("feladva1_pkey")) ||
                   l.startsWith(QStringLiteral("pk_feladva1"));
        });
        QCOMPARE(upgraded, created);
    }

    void selectsTheInvoicesTheChoicesAdmit_data() {
        QTest::addColumn<bool>("filterOn");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("kim");
        QTest::addColumn<QStringList>("kezi");
        QTest::addColumn<QStringList>("bej");
        const QStringList allKim = {"G-1", "G-4 posted", "G-5 transfer", "G-6 June"};
        // Left out here are G-2 as unprinted, G-3 as voided, G-4 as posted and G-7 for its mode;
        // among the manual ones K-3 as posted; among the incoming ones 8 as voided and 9 as
        // posted.
        QTest::newRow("filter off: printed, not yet posted")
            << false << QString() << QStringList{"G-1", "G-5 transfer", "G-6 June"}
            << QStringList{"K-1 manual", "K-2 manual E"} << QStringList{"7", "12", "15"};
        // Allowing posted invoices brings back G-4, K-3 and incoming 9. The voided ones, G-3 and
        // 8, stay out, as does the unprinted G-2.
        QTest::newRow("filter on, posted ones too")
            << true << QStringLiteral("posted") << allKim
            << QStringList{"K-1 manual", "K-2 manual E", "K-3 posted"} << QStringList{"7", "9", "12", "15"};
        QTest::newRow("filter on, unprinted kept")
            << true << QStringLiteral("unprinted")
            << QStringList{"G-1", "G-2 unprinted", "G-5 transfer", "G-6 June"}
            << QStringList{"K-1 manual", "K-2 manual E"} << QStringList{"7", "12", "15"};
        // G-5 is paid by mode 2 and drops out. Incoming invoice 15 has mode 3 and stays, so the
        // mode condition lets through each mode in the set.
        QTest::newRow("payment modes 1 and 3")
            << true << QStringLiteral("modes") << QStringList{"G-1", "G-6 June"}
            << QStringList{"K-1 manual", "K-2 manual E"} << QStringList{"7", "12", "15"};
        // Only G-6, issued on June 3, falls outside the range; the manual and incoming invoices
        // keep their issue date in May and remain.
        QTest::newRow("issued in May")
            << true << QStringLiteral("kelt") << QStringList{"G-1", "G-5 transfer"}
            << QStringList{"K-1 manual", "K-2 manual E"} << QStringList{"7", "12", "15"};
        // The start of the range stands alone, with no end set. G-6 is fulfilled on that very day,
        // and no manual or incoming invoice of the fixture is fulfilled so late.
        QTest::newRow("fulfilled from June 1")
            << true << QStringLiteral("telj") << QStringList{"G-6 June"} << QStringList{} << QStringList{};
        // The range bears on incoming invoices alone, so the other two lists equal those of the
        // unfiltered row. Of the numbers from 8 to 12, 8 is voided and 9 is posted, which leaves
        // 12, the upper limit itself.
        QTest::newRow("registration numbers 8 to 12")
            << true << QStringLiteral("kod") << QStringList{"G-1", "G-5 transfer", "G-6 June"}
            << QStringList{"K-1 manual", "K-2 manual E"} << QStringList{"12"};
    }
    void selectsTheInvoicesTheChoicesAdmit() {
        QFETCH(bool, filterOn);
        QFETCH(QString, change);
        QFETCH(QStringList, kim);
        QFETCH(QStringList, kezi);
        QFETCH(QStringList, bej);
        // The data row passes a short word instead of a PostingFilter, and the lines below turn it
        // into one changed setting. A word without a matching branch would test the default
        // filter.
        PostingFilter f;
        f.on = filterOn;
        if (change == QLatin1String("posted"))
            f.onlyNotPosted = false;
        if (change == QLatin1String("unprinted"))
            f.skipUnprinted = false;
        if (change == QLatin1String("modes"))
            f.paymentModes = {1, 3};
        if (change == QLatin1String("kelt")) {
            f.keltFrom = QDate(2024, 5, 1);
            f.keltTo = QDate(2024, 5, 31);
        }
        if (change == QLatin1String("telj"))
            f.teljFrom = QDate(2024, 6, 1);
        if (change == QLatin1String("kod")) {
            f.iktatoFrom = 8;
            f.iktatoTo = 12;
        }
        TdmCegadat dm(m_sel->connectionText());
        // The array is indexed by int(kind), so its order has to follow the InvoiceKind values:
        // Kim, Kezi, Bej.
        const QStringList expected[3] = {kim, kezi, bej};
        for (InvoiceKind kind : kAllKinds) {
            // SelectInvoices returns the count and leaves the chosen invoices in a temporary table
            // named after the kind. A temporary table is visible only in the session that made it,
            // so the query has to go through dm.CegConn() and not through the fixture's
            // connection.
            QCOMPARE(dm.SelectInvoices(kind, f), int(expected[int(kind)].size()));
            QStringList got;
            QSqlQuery q = dm.CegConn().exec(
                QStringLiteral("SELECT NUMBER FROM pg_temp.%1 ORDER BY NUMBER").arg(ShortNameOf(kind)));
            while (q.next())
                got << q.value(0).toString();
            QCOMPARE(got, expected[int(kind)]);
        }
    }

    // VAT groups: goods and services of one code apart, 0 % before 27 %, storno kept whole; invoices
    // of mixed signs and of zero gross are left out.
    void groupsByVatAndLeavesOutWhatTheLedgerCannotTake() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpgrp_2024"));
        auto kim = [&](const QString& n, QList<LedgerItem> items, int storno = 0) {
            LedgerInvoice i;
            i.number = n;
            i.items = std::move(items);
            i.storno = storno;
            fx.outgoing(i);
        };
        // Two VAT groups, 500 at 0 % and the default item of 1000 with 270 VAT at 27 %. The header
        // becomes 1500 net and 1770 gross.
        kim(QStringLiteral("A-1"),
            {LedgerItem{.afakod = "0", .afakulcs = 0, .netto = 500, .afa = 0}, LedgerItem{}});
        // The second item is negative while the first is positive, so the invoice has mixed signs
        // and must be left out.
        kim(QStringLiteral("A-2"),
            {LedgerItem{}, LedgerItem{.afakod = "5", .afakulcs = 5, .netto = -100, .afa = -5}});
        // Here the signs differ within a single item, net -1000 against VAT 270, and that is
        // enough to leave the invoice out.
        kim(QStringLiteral("A-3"), {LedgerItem{.netto = -1000, .afa = 270}});
        // Wholly negative, marked as storno: the net is -1000 - 10 = -1010, the VAT -270 - 2.7 =
        // -272.7 and the gross -1282.7. The goods and the service keep separate groups although
        // both have code 27.
        kim(QStringLiteral("A-4"),
            {LedgerItem{.netto = -1000, .afa = -270}, LedgerItem{.netto = -10, .afa = -2.7, .service = true}},
            1);
        // Setting elolegszam on the item brings the gross to zero here, so this is the invoice
        // left out for its zero amount.
        kim(QStringLiteral("A-5"), {LedgerItem{.elolegszam = 3}});
        kim(QStringLiteral("A-6"),
            {LedgerItem{.netto = 200, .afa = 54}, LedgerItem{.netto = 300, .afa = 81, .service = true}});
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        // All six are selected, including those the ledger cannot take. Leaving out is done later,
        // by CollectInvoices, which also removes them from the temporary table, as the check of
        // the kept numbers at the end shows.
        QCOMPARE(dm.SelectInvoices(InvoiceKind::Kim, {}), 6);
        // The memory tables are emptied before collecting, since the expected rows and their rid
        // values, starting at 1, must come from this collection alone.
        dm.ResetMemoryTables();
        dm.CollectInvoices(InvoiceKind::Kim);
        QStringList headers, lines;
        MemDataSet& h = dm.mFejlec();
        for (h.first(); !h.eof(); h.next())
            headers << QStringLiteral("%1 %2 %3 %4")
                           .arg(h.fieldByName("rid").value().toString(),
                                h.fieldByName("bizonylatszam").asString(),
                                h.fieldByName("netto").value().toString(),
                                h.fieldByName("brutto").value().toString());
        MemDataSet& t = dm.mTetel();
        for (t.first(); !t.eof(); t.next())
            lines << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(t.fieldByName("rid").value().toString(), t.fieldByName("afakod").asString(),
                              t.fieldByName("szolgaltatas").asBoolean() ? "szolg" : "áru",
                              t.fieldByName("afatetel").asBoolean() ? "áfa" : "nettó",
                              t.fieldByName("osszeg").value().toString());
        // The rid values run 1, 2, 3 over the invoices that are kept, with no gap for A-2, A-3 and
        // A-5. Each line below refers to its header by this number and each VAT group gives two
        // lines, the net amount and then the tax.
        QCOMPARE(headers, (QStringList{"1 A-1 1500 1770", "2 A-4 -1010 -1282.7", "3 A-6 500 635"}));
        QCOMPARE(lines, (QStringList{"1 0 áru nettó 500", "1 0 áru áfa 0", "1 27 áru nettó 1000",
                                     "1 27 áru áfa 270", "2 27 áru nettó -1000", "2 27 áru áfa -270",
                                     "2 27 szolg nettó -10", "2 27 szolg áfa -2.7", "3 27 áru nettó 200",
                                     "3 27 áru áfa 54", "3 27 szolg nettó 300", "3 27 szolg áfa 81"}));
        // The temporary table has to shrink to the invoices that were really collected.
        QStringList kept;
        QSqlQuery q = dm.CegConn().exec(QStringLiteral("SELECT NUMBER FROM pg_temp.kim ORDER BY NUMBER"));
        while (q.next())
            kept << q.value(0).toString();
        QCOMPARE(kept, (QStringList{"A-1", "A-4", "A-6"}));
    }

    // A machine-made, a manual and an incoming invoice: the package's eight entries in their order,
    // deflated, each byte for byte as the golden file; the posting recorded once.
    void packsTheEightFilesAndRecordsThePosting() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lppkg_2024"));
        const int partner = fx.customer(QStringLiteral("Partner Kft."),
                                        {{"orszag", QStringLiteral("Ausztria")},
                                         {"adoszam", QStringLiteral("12345678-2-41")},
                                         {"ugyintezo", QStringLiteral("Nagy Éva")},
                                         {"telefon", QStringLiteral("+36 1 234 5678")},
                                         {"email", QStringLiteral("eva@partner.hu")},
                                         {"bankszamla", QStringLiteral("11111111-22222222")}});
        fx.db().exec(
            QStringLiteral(
                "UPDATE ugyfel1 SET irszam = '9021', varos = 'Győr', utca = 'Fő utca 1.' WHERE kod = ?"),
            {partner});
        fx.insert(QStringLiteral("kszcsop"), {{"kod", 1}, {"megnevezes", QStringLiteral("Belföld")}});
        fx.insert(QStringLiteral("bszcsop"), {{"kod", 1}, {"megnevezes", QStringLiteral("Beszerzés")}});
        // Two items with different codes: 1000 + 250.5 = 1250.5 net and, with 270 VAT on the first
        // one only, 1520.5 gross, the figures expected in feladva2 below.
        LedgerInvoice g;
        g.number = QStringLiteral("G-2024-0001");
        g.customer = partner;
        g.kifizetes = QDate(2024, 5, 4);
        g.items = {LedgerItem{},
                   LedgerItem{.afakod = "AAM", .afakulcs = 0, .netto = 250.5, .afa = 0, .service = true}};
        fx.outgoing(g);
        // A manual invoice without a customer record. The name and address come as free text in
        // egyedicim, and its first line, "Alkalmi Vevő Bt.", is what the record later shows as
        // ugyfelnev, with an empty ugyfelcim.
        LedgerInvoice k;
        k.number = QStringLiteral("K-0001");
        k.tipus = QStringLiteral("2");
        k.egyedicim = QStringLiteral("Alkalmi Vevő Bt.\r\n1111 Budapest, Kő u. 2.");
        k.fizetesimod = 2;
        k.items = {LedgerItem{.afakod = "5", .afakulcs = 5, .netto = 57, .afa = 2.85}};
        fx.outgoing(k);
        // A foreign currency invoice at a rate of 400. The record is expected to hold the item
        // amounts as they are given here, 40000 net and 50800 gross, not figures divided or
        // multiplied by the rate.
        LedgerInvoice b;
        b.number = QStringLiteral("SZALL/2024/77");
        b.customer = partner;
        b.megjegyzes = QStringLiteral("Irodaszer");
        b.valutanem = QStringLiteral("EUR");
        b.items = {LedgerItem{.netto = 40000, .afa = 10800, .arfolyam = 400}};
        fx.incoming(31, b);

        QTemporaryDir folder;
        QTemporaryDir scratch;
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        PostingRun run(dm, LedgerFixture::sender());
        run.clock = [] { return kNow; };
        // The work folder is placed under a directory of the test's own, so that anything left
        // behind can be noticed after the run.
        run.scratchParent = scratch.path();
        PostingChoice choice = allKinds(folder.path());
        choice.remark = QStringLiteral("Májusi feladás");
        const PostingOutcome selected = run.Select(choice);
        QCOMPARE((QList<int>{selected.selected[0], selected.selected[1], selected.selected[2]}),
                 (QList<int>{1, 1, 1}));
        // Run takes the outcome of Select along with the choice, so Select has to come first on
        // the same PostingRun.
        const PostingOutcome outcome = run.Run(choice, selected);
        QCOMPARE(outcome.headers, 3);
        QCOMPARE(outcome.packagePath,
                 QDir(folder.path()).filePath(QStringLiteral("Feladas_20240506_140509_123.zip")));
        // Hidden files are listed too, so a partly written package under another name would also
        // be found. The scratch folder must be empty in the same way.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Feladas_20240506_140509_123.zip"});
        QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

        const QList<Entry> entries = readZip(outcome.packagePath);
        QStringList names;
        for (const Entry& e : entries)
            names << e.name;
        QCOMPARE(names, (QStringList{"SYSTEM.XML", "METAFILE.XML", "szamlak-a01.xml", "szamlak-a01_prop.xml",
                                     "szamlak-b01.xml", "szamlak-b01_prop.xml", "beallitas-01.xml",
                                     "beallitas-01_prop.xml"}));
        // With CV_WRITE_GOLDEN set, the loop writes the golden files from the current package and
        // skips comparing them. After a deliberate change of the format, run it once this way,
        // read the differences, then run it again without the variable.
        const bool writeGolden = qEnvironmentVariableIsSet("CV_WRITE_GOLDEN");
        for (const Entry& e : entries) {
            QCOMPARE(e.method, int(ZIP_CM_DEFLATE));
            QFile golden(goldenPath(e.name));
            if (writeGolden) {
                golden.open(QIODevice::WriteOnly | QIODevice::Truncate);
                golden.write(e.bytes);
                continue;
            }
            QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(e.name));
            QCOMPARE(e.bytes, golden.readAll());
        }

        // The figures are one invoice of each kind, then nyomtatottak 1 and feladottak 0. The two
        // coalesce calls would print -1 for a null, which keeps a missing value apart from a zero.
        QCOMPARE(fx.rows(QStringLiteral("SELECT felhasznalo, gepi, kezi, bejovo, coalesce(nyomtatottak, -1), "
                                        "coalesce(feladottak, -1), megjegyzes FROM feladva1")),
                 QStringList{"Kiss Anna 1 1 1 1 0 Májusi feladás"});
        // Two blanks in a row mark an empty field, such as a payment date that was never given.
        // The incoming row shows -1 for storno because that column is null there, while the
        // outgoing rows store 0.
        QCOMPARE(
            fx.rows(QStringLiteral(
                "SELECT altipus, feladbizonylatszam, coalesce(bizonylatszam, '-'), "
                "to_char(kelt, 'YYYY-MM-DD'), to_char(kifizetes, 'YYYY-MM-DD'), ugyfelnev, "
                "ugyfelcim, netto, brutto, coalesce(storno, -1), rontott FROM feladva2 ORDER BY altipus")),
            (QStringList{"BEJOVO SZAMLA 31 SZALL/2024/77 2024-05-02  Partner Kft. 9021 Győr, Fő utca 1. "
                         "40000 50800 -1 0",
                         "KEZI SZAMLA K-0001 - 2024-05-02  Alkalmi Vevő Bt.  57 59.85 0 0",
                         "KIMENO SZAMLA G-2024-0001 - 2024-05-02 2024-05-04 Partner Kft. 9021 Győr, Fő utca "
                         "1. 1250.5 1520.5 0 0"}));

        // A second run finds nothing left to post.
        const PostingOutcome again = run.Select(choice);
        QCOMPARE(again.total(), 0);

        // The posted-item lookup: by number among the outgoing kinds, by registration number for incoming.
        const QDateTime recorded =
            fx.db()
                .scalar(QStringLiteral("SELECT to_char(datum, 'YYYY-MM-DD HH24:MI:SS.MS') FROM feladva1"))
                .toDateTime();
        const int id = fx.db().scalar(QStringLiteral("SELECT id FROM feladva1")).toInt();
        // The next two calls ask for each outgoing invoice under the other outgoing kind and still
        // expect the run's id.
        QCOMPARE(dm.TetelFeladva(QStringLiteral("KIMENO SZAMLA"), QStringLiteral("K-0001")).postingId, id);
        QCOMPARE(dm.TetelFeladva(QStringLiteral("KEZI SZAMLA"), QStringLiteral("G-2024-0001")).postingId, id);
        QCOMPARE(dm.TetelFeladva(QStringLiteral("BEJOVO SZAMLA"), QStringLiteral("31")).postingId, id);
        // The date is compared to the millisecond, so the text is built with MS on the SQL side
        // and parsed with zzz on the Qt side.
        QCOMPARE(
            dm.TetelFeladva(QStringLiteral("BEJOVO SZAMLA"), QStringLiteral("31")).postingDate,
            QDateTime::fromString(
                fx.db()
                    .scalar(QStringLiteral("SELECT to_char(datum, 'YYYY-MM-DD HH24:MI:SS.MS') FROM feladva1"))
                    .toString(),
                QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        Q_UNUSED(recorded);
        // The opposite direction: an outgoing number is not found among the incoming invoices, nor
        // a registration number among the outgoing ones. The answer is -1, not an error.
        QCOMPARE(dm.TetelFeladva(QStringLiteral("BEJOVO SZAMLA"), QStringLiteral("G-2024-0001")).postingId,
                 -1);
        QCOMPARE(dm.TetelFeladva(QStringLiteral("KIMENO SZAMLA"), QStringLiteral("31")).postingId, -1);
    }

    void aTextOutsideCodePage1250RefusesThePackage() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpcp_2024"));
        LedgerInvoice k;
        k.number = QStringLiteral("K-0002");
        k.tipus = QStringLiteral("2");
        // The character 王 has no place in code page 1250, unlike the accented Hungarian letters,
        // which do.
        k.egyedicim = QStringLiteral("Wang 王 Kft.");
        fx.outgoing(k);
        QTemporaryDir folder;
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        PostingRun run(dm, LedgerFixture::sender());
        run.clock = [] { return kNow; };
        const PostingChoice choice = allKinds(folder.path());
        // A try block is used instead of the throwing macro because the message is compared too.
        // It has to name the invoice, the field and the offending character, so that the user can
        // find what to correct.
        try {
            run.Run(choice, run.Select(choice));
            QFAIL("packed");
        } catch (const ELedgerPostError& e) {
            QCOMPARE(
                e.message(),
                QStringLiteral("A(z) K-0002 számla „ugyfelnev” adata az 1250-es kódlapon kívüli karaktert "
                               "tartalmaz (王), ezért a feladás nem készült el."));
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM feladva1")), QStringList{"0"});
    }

    void aFailedRecordLeavesNeitherPackageNorRecord() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpfail_2024"));
        LedgerInvoice g;
        g.number = QStringLiteral("G-9");
        fx.outgoing(g);
        QTemporaryDir folder;
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        // The trigger refuses items only, so the insert into feladva1 could succeed by itself. A
        // count of 0 there afterwards proves that the run's row was undone together with the
        // failed items, and the empty folder that no package was left without a record.
        fx.db().exec(QStringLiteral(
            "CREATE FUNCTION lp_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'tele "
            "a lemez'; END $$;"
            "CREATE TRIGGER lp_refuse BEFORE INSERT ON feladva2 FOR EACH ROW EXECUTE FUNCTION lp_refuse()"));
        PostingRun run(dm, LedgerFixture::sender());
        run.clock = [] { return kNow; };
        const PostingChoice choice = allKinds(folder.path());
        QVERIFY_THROWS_EXCEPTION(cv::ECorvantis, run.Run(choice, run.Select(choice)));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM feladva1")), QStringList{"0"});
    }

    void packagesOfOneMillisecondGetTwoNames() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpms_2024"));
        LedgerInvoice g;
        g.number = QStringLiteral("G-10");
        fx.outgoing(g);
        QTemporaryDir folder;
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        PostingRun run(dm, LedgerFixture::sender());
        run.clock = [] { return kNow; };
        PostingChoice choice = allKinds(folder.path());
        // The filter is switched on just to admit posted invoices; without it the second Select
        // would find nothing. The key of feladva2 includes the run's id, so the same invoice can
        // be recorded again under another run.
        choice.filter.on = true;
        choice.filter.onlyNotPosted = false;
        run.Run(choice, run.Select(choice));
        // The clock returns the same time for both runs. The name _123 is already taken, so the
        // second package is expected one millisecond later, as _124, instead of overwriting the
        // first.
        run.Run(choice, run.Select(choice));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"Feladas_20240506_140509_123.zip", "Feladas_20240506_140509_124.zip"}));
    }

    void anInvoiceOfZeroGrossMakesNoPackage() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpzero_2024"));
        LedgerInvoice g;
        g.number = QStringLiteral("G-11");
        g.items = {LedgerItem{.elolegszam = 5}};
        fx.outgoing(g);
        QTemporaryDir folder;
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        PostingRun run(dm, LedgerFixture::sender());
        const PostingChoice choice = allKinds(folder.path());
        const PostingOutcome outcome = run.Run(choice, run.Select(choice));
        // total() counts what was selected, 1, and headers what was put into the package, 0. With
        // no headers there is neither a file nor a row in feladva1, and Run returns normally with
        // an empty path.
        QCOMPARE(outcome.total(), 1);
        QCOMPARE(outcome.headers, 0);
        QCOMPARE(outcome.packagePath, QString());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM feladva1")), QStringList{"0"});
    }

    void theDefaultCurrencyMustBeTheForint_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("forint");
        QTest::newRow("code 1, Ft") << QStringLiteral("1") << true;
        QTest::newRow("code 2, EUR") << QStringLiteral("2") << false;
        QTest::newRow("no such code") << QStringLiteral("7") << false;
        QTest::newRow("no setting: code 1") << QString() << true;
    }
    void theDefaultCurrencyMustBeTheForint() {
        QFETCH(QString, setting);
        QFETCH(bool, forint);
        LedgerFixture& fx = *m_sel;
        // The rows of this test share m_sel, so currency 2 is added only when it is not there yet.
        // The setting is deleted and inserted afresh for each row, and an empty setting in the
        // data stands for no row at all.
        if (!fx.db().scalar(QStringLiteral("SELECT count(*) FROM valuta WHERE valutakod = 2")).toInt())
            fx.currency(2, QStringLiteral("EUR"), 2, 2, 2, 2, 2);
        fx.db().exec(QStringLiteral("DELETE FROM beallit WHERE cim = 'Alapértelmezett valuta'"));
        if (!setting.isEmpty())
            fx.insert(QStringLiteral("beallit"),
                      {{"cim", QStringLiteral("Alapértelmezett valuta")}, {"ertek", setting}});
        TdmCegadat dm(fx.connectionText());
        QCOMPARE(dm.IsDefaultCurrencyForint(), forint);
    }
};

CV_TEST_MAIN(TestLedgerPost)
#include "test_ledgerpost.moc"
