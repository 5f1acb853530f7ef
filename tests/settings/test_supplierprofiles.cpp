// SPDX-License-Identifier: LicenseRef-Corvantis
// The supplier profiles against a company schema: the editor's checks as a table, the seven-line
// supplier block, a new profile through the logo page with its event, and the delete rules (the last
// profile, one a document names, a free one).
#include "SettingsFixture.h"
#include "common/SqlDataSet.h"
#include "settings/company/SupplierProfiles.h"
#include "settings/company/TSLogo.h"
#include "settings/company/TSzallitoTorzsEditForm.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::SettingsFixture;

// The tests run SupplierProfiles functions and the logo page against a real company schema and
// compare the results with exact Hungarian texts, table rows and events. One fixture in fx serves
// the whole class, and init puts the tables back to a single profile before each test function and
// each data row, so no test depends on what another left behind. The check and seven-line tests
// call their function directly, while the profile test drives the dialogs through scripted
// handlers. Handlers and expected messages are registered before the call that opens the dialog,
// because that call returns only after the dialog has closed.
class TestSupplierProfiles : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsFixture> fx;

    void exec(const QString& sql) { fx->db().exec(sql); }

private slots:
    void initTestCase() {
        // Built once for the class, since Qt Test calls initTestCase a single time; the per-test
        // clean-up is left to init.
        fx = std::make_unique<SettingsFixture>(QStringLiteral("cv_szamla_szallitoprofil_2026"));
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->Reset();
        // Offers are deleted before the profiles they may name, as deleteRules leaves one pointing
        // at profile 2. The single row, number 1 named Központ, is what the other tests count on:
        // the taken number, the taken name and the last remaining profile.
        exec(QStringLiteral(
            "DELETE FROM arajanlat; DELETE FROM szallitotorzs;"
            " INSERT INTO szallitotorzs (sorszam, megnevezes, leiras) VALUES (1, 'Központ', 'Fő utca')"));
    }

    // Each refused row breaks one rule and keeps the other field valid, so the warning can come
    // only from the rule under test. An empty warning means the profile is accepted.
    void checks_data() {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning");
        // A null QVariant stands for a number that was not given, which is a different case from
        // the number 0 below.
        QTest::newRow("no number") << true << QVariant() << "Telephely"
                                   << "Nem adott meg sorszámot!";
        QTest::newRow("number taken") << true << QVariant(1) << "Telephely"
                                      << "Nem adhat meg két azonos sorszámot";
        QTest::newRow("number 0") << true << QVariant(0) << "Telephely"
                                  << "Nem adhat meg 0-ás sorszámot";
        // Two spaces, not an empty string: a name of nothing but white space counts as blank.
        // Number 2 is free, so the number rules stay quiet.
        QTest::newRow("blank name") << true << QVariant(2) << "  "
                                    << "Nem adhat meg üres megnevezést!";
        // KÖZPONT must match the stored Központ, so the comparison has to fold accented letters
        // such as Ö as well as plain ones.
        QTest::newRow("name taken in another case") << true << QVariant(2) << "KÖZPONT"
                                                    << "Nem lehet két azonos nevű szállítói profil!";
        // With isNew false the stored row 1 is the profile itself, so finding its own number and
        // name in the table must not count as a duplicate.
        QTest::newRow("modified profile keeps its number and name") << false << QVariant(1) << "Központ"
                                                                    << "";
    }
    void checks() {
        QFETCH(bool, isNew);
        QFETCH(QVariant, number);
        QFETCH(QString, name);
        QFETCH(QString, warning);
        SupplierProfile p;
        p.isNew = isNew;
        p.number = number;
        p.names.insert(QStringLiteral("MEGNEVEZES"), name);
        std::optional<SupplierProfileRefusal> refusal = CheckSupplierProfile(fx->db(), p);
        // No refusal becomes a null QString, which compares equal to the empty text in the table.
        QCOMPARE(refusal ? refusal->message.text() : QString(), warning);
    }

    void sevenLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("ten lines") << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10"
                                   << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7";
        QTest::newRow("an empty line goes first") << "1\r\n\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8"
                                                  << "1\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8";
        // The count is already right here, yet bare line feeds still come back as CR LF pairs.
        QTest::newRow("seven lines stay") << "1\n2\n3\n4\n5\n6\n7"
                                          << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7";
    }
    // Pasting more than seven lines leaves seven.
    void sevenLines() {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(LimitToSevenLines(text), kept);
    }

    // A new profile from the logo page: its description loses the trailing line break, its names fill
    // the other languages, the event carries name and description, and the list and combo offer it.
    void newProfileThroughTheLogoPage() {
        ScriptedDialogs dialogs;
        // The cast is unchecked and relies on the form name, so this handler must stay tied to the
        // form of that class.
        dialogs.whenShown(QStringLiteral("SzallitoTorzsEditForm"), [](QDialog& d) {
            auto& editor = static_cast<TSzallitoTorzsEditForm&>(d);
            QCOMPARE(editor.windowTitle(), QStringLiteral("Új szállítói profil felvitele"));
            editor.SorszamEdit->setText(QStringLiteral("2"));
            editor.MegnevezesEdit->setText(QStringLiteral("Telephely"));
            // The text ends in a line break on purpose; the row and the event checked below must
            // both lack it.
            editor.DBMemo1->setPlainText(QStringLiteral("Raktár Kft.\nGyár utca 2.\n"));
            editor.btnOK->click();
        });
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("LOGOHELY")));
            form.pgLogo->BtnUjSzallito->click();
            // The click returns after the editor has closed, so the list must by now stand on the
            // new record.
            QCOMPARE(form.pgLogo->Profiles().fieldValue(QStringLiteral("MEGNEVEZES")).toString(),
                     QStringLiteral("Telephely"));
            QVERIFY(form.pgLogo->AlapSzallCombo->findText(QStringLiteral("Telephely")) >= 0);
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The doubled backslashes reach PostgreSQL as \r\n inside an E'' string, which turns them
        // into CR LF. The inner line feed is therefore stored as a pair and the last one is gone.
        // The name typed once must also be found in megnevezes3.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM szallitotorzs WHERE sorszam = 2 AND leiras = "
                                          "E'Raktár Kft.\\r\\nGyár utca 2.' AND megnevezes3 = 'Telephely'")),
                 1);
        QCOMPARE(fx->Events.last().id, 12003);
        QCOMPARE(fx->Events.last().document, QStringLiteral("2"));
        // The description starts on a line of its own, after the label and a CR LF.
        QCOMPARE(fx->Events.last().remark,
                 QStringLiteral("Megnevezés: Telephely\r\nLeírás: \r\nRaktár Kft.\r\nGyár utca 2."));
    }

    // The last profile stays; one an offer names stays; a free one goes with its event.
    void deleteRules() {
        QList<int> events;
        // The log callback keeps only the ids, so the test can show which calls wrote an event
        // without the event-log module.
        const SupplierProfileEventLog log = [&](int id, const QString&, const QString&) { events << id; };
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgLegalabbEgySzallProfnakLennieKell"));
        QVERIFY(!DeleteSupplierProfile(fx->db(), 1, log));
        // Two more profiles lift the last-profile rule. The offer has szallitokod 2, so profile 2
        // is in use and profile 3 is free.
        exec(QStringLiteral(
            "INSERT INTO szallitotorzs (sorszam, megnevezes) VALUES (2, 'Telephely'), (3, 'Bolt');"
            " INSERT INTO arajanlat (kod, azonosito, evszam, netto, brutto, valutakod, szallitokod, "
            "csopkod) VALUES (1, 'A1', 2026, 0, 0, 1, 2, 0)"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgHibaNemTorolhetoSzallProfilHasznalatban"));
        QVERIFY(!DeleteSupplierProfile(fx->db(), 2, log));
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_CONFIRMDELETE")).answer(mrYes);
        QVERIFY(DeleteSupplierProfile(fx->db(), 3, log));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Shown dialogs are kept in order. The in-use warning sits at index 1, straight after the
        // first refusal, which proves that profile 2 is refused without asking for confirmation
        // first.
        QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("Egy szállítói profilnak lennie kell!"));
        QCOMPARE(
            dialogs.shown().at(1).text,
            QStringLiteral("Ezt a szállítói profilt nem lehet törölni, mivel már történt vele könyvelés!"));
        // Three profiles less the deleted number 3 leave two, and the single event id shows that
        // the two refusals logged nothing.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM szallitotorzs")), 2);
        QCOMPARE(events, (QList<int>{12031}));
    }
};

CV_TEST_MAIN(TestSupplierProfiles)
#include "test_supplierprofiles.moc"
