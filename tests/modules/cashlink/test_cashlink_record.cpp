// SPDX-License-Identifier: LicenseRef-Corvantis
// The recording of the petty-cash link against a petty-cash installation on the run's server: the
// refusals (each leaving both schemas as they were), the numbering of the series, the running balance,
// the cash rounding, the strict mode, the VAT breakdown, the events in the petty-cash program's log,
// the copied settings, the old layout, and twenty workstations recording into one cash desk at once.
#include "CashlinkFixture.h"
#include "modules/cashlink/CashlinkTexts.h"
#include "modules/cashlink/IOnlinekapcsolatClass.h"
#include "modules/cashlink/TKapcsolatForm.h"
#include "modules/cashlink/TKonfig.h"
#include "platform/ModuleRegistry.h"
#include "platform/Registry.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace cv;
using cashlink::CashItem;
using cv::test::CashlinkFixture;
using cv::test::ScriptedDialogs;
using cv::test::TestEnv;

namespace {

// A receipt for an outgoing invoice that the link should accept as it stands; tests change single
// fields to reach other cases. Bizonylatszam and Mozgaskod select the invoice's items in the host,
// Szamlaszam is the number written to the petty-cash row, and 77 is a link key that
// receiptWritesTheRow looks for. The default date is late enough for the cash rounding to apply.
CashItem receipt(double amount, const QDate& date = QDate(2026, 3, 2)) {
    CashItem item;
    item.Nev = QStringLiteral("Minta Kft.");
    item.Szamlaszam = QStringLiteral("SZ-2026/12");
    item.Szoveg = QStringLiteral("Számla kiegyenlítése");
    item.ValutaAzonosito = QStringLiteral("HUF");
    item.Mozgaskod = QStringLiteral("'K','E'");
    item.Bizonylatszam = QStringLiteral("SZ-2026/12");
    item.FizmodKod = 1;
    item.Datum = date;
    item.Osszeg = amount;
    item.Arfolyam = 1;
    item.Beveteli = true;
    item.RKapcsolat = 77;
    return item;
}

// Only the direction of the money changes: it still settles an outgoing invoice until BejovoSzamla
// is set. A payment lowers the balance, so the strict mode can refuse it where it would accept a
// receipt.
CashItem payment(double amount, const QDate& date = QDate(2026, 3, 2)) {
    CashItem item = receipt(amount, date);
    item.Beveteli = false;
    return item;
}

// False covers a silent refusal, one with a sentence and one with a warning. A test tells them
// apart by error() and by the dialogs shown.
bool record(const CashItem& item) {
    return cashlink::KapcsolatForm().RecordCashItem(item);
}

// The text sits in the shared Konfig(), so it belongs to the latest recording and has to be read
// before another one is made.
QString error() {
    return cashlink::Konfig().HaziDatabaseError;
}

// A worker process: one workstation recording its receipts into the cash desk.
int runWorker(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The worker gets a settings root of its own, removed when it ends, so the parallel workers do
    // not share settings with each other or with the user.
    QTemporaryDir settings;
    Registry::setSettingsRoot(settings.path());
    // The value is "server|database|count", put together in parallelRecordingsKeepTheNumbering.
    // Both places must keep the same order.
    const QStringList a = qEnvironmentVariable("CV_CASHLINK_WORKER").split(QLatin1Char('|'));
    DbConnection host(QStringLiteral("host"));
    host.setParams({a[0], a[1], QStringLiteral("postgres"), QString(), QStringLiteral("test")});
    host.open();
    // Konfig() belongs to one process, so nothing set in the parent reaches the worker and the
    // connection, the database name, the password and the base currency are filled in here. The
    // connection is a local object and stays open until the last recording is done.
    cashlink::TKonfig& k = cashlink::Konfig();
    k.ADOConnection = &host;
    k.DBID = a[1];
    k.HaziUresJelszo = CashlinkFixture::Password();
    k.AlapValutanem = QStringLiteral("HUF");
    int failed = 0;
    for (int i = 0; i < a[2].toInt(); ++i)
        if (!record(receipt(100)))
            ++failed;
    // The number of failed recordings becomes the exit code, which the parent compares with 0.
    // With three receipts a worker it stays between 0 and 3, well within what an exit code can
    // carry.
    return failed;
}

} // namespace

// The tests share one fixture and the process-wide Konfig(). The fixture's Reset gives each test
// empty petty-cash tables; a test that changes the language or the program identifier puts it back
// itself.
class TestCashlinkRecord : public QObject {
    Q_OBJECT
    std::unique_ptr<CashlinkFixture> fx;

    // Nothing was written on either side and nothing logged.
    void verifyNothingWritten() {
        // The code lists are counted as well as the rows, because a recording adds titles, the
        // rate and the partner before the row itself, and a late refusal has to take them back. A
        // failed comparison leaves only this helper: the calling test is marked as failed but goes
        // on.
        QCOMPARE(fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM penztar")), 0);
        QCOMPARE(fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM torzsek")), 0);
        QCOMPARE(fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM arfolyam")), 0);
        QCOMPARE(
            fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM beallitasok WHERE cim LIKE 'Számlázó%'")),
            0);
        QVERIFY(fx->Log().isEmpty());
    }

private slots:
    void initTestCase() {
        // The name of the host database is repeated in parallelRecordingsKeepTheNumbering for the
        // workers, so the two must be changed together.
        fx = std::make_unique<CashlinkFixture>(QStringLiteral("cv_szamla_kp_2026"),
                                               QStringLiteral("pettix32_minta_2026"));
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->Reset();
        // One of the warning tests switches the base currency to EUR, and the key of the last row
        // would outlive its test. Both are set here, so a key found after a recording comes from
        // that recording.
        cashlink::Konfig().AlapValutanem = QStringLiteral("HUF");
        cashlink::Konfig().RogzitettTetelkod = 0;
    }

    // The module is the registered plugin at build 45, and its objects share one state.
    void pluginIsCreatedAtItsBuild() {
        ModuleRegistry::selfRegister(QStringLiteral(CV_CASHLINK_PLUGIN));
        const ProgramVersion v = ProgramVersion::parse(QStringLiteral(CV_CASHLINK_VERSION));
        QCOMPARE(v.build, 45);
        auto first = cashlink::CreateOnlinekapcsolat(v, v);
        auto second = cashlink::CreateOnlinekapcsolat(v, v);
        // What is set through the first object is read through the second: LAN2 selects one
        // petty-cash program, LAN4 none, LAN1 another. LAN1 comes last, so the recording below and
        // the tests after it run in Hungarian.
        first->SetProgramLanguage(QStringLiteral("LAN2"));
        QCOMPARE(second->HaziProgramAzonosito(), QStringLiteral("tollary32"));
        first->SetProgramLanguage(QStringLiteral("LAN4"));
        QCOMPARE(second->HaziProgramAzonosito(), QString());
        first->SetProgramLanguage(QStringLiteral("LAN1"));
        QCOMPARE(second->HaziProgramAzonosito(), QStringLiteral("Pettix32"));
        QVERIFY(second->HaziRogzites(nullptr, QStringLiteral("Minta Kft."), QStringLiteral("SZ-1"),
                                     QStringLiteral("Kiegyenlítés"), QStringLiteral("HUF"),
                                     QStringLiteral("'K'"), QStringLiteral("SZ-1"), 1, QDate(2026, 3, 2), 500,
                                     1, true, false, false, false, 0, QString(), QString()));
        // Recorded through the second object and read through the first. The number and the key
        // both start at 1 because the tables were emptied before the test.
        QCOMPARE(first->RogzitettBizonylatszam(), QStringLiteral("BP000001"));
        QCOMPARE(first->RogzitettTetelkod(), 1);
    }

    // Each refusal answers false with the sentence the host shows (or none) and writes nothing.
    void refusalsWriteNothing_data() {
        // The setup column names the one setting the test spoils, and an empty one leaves the
        // installation intact so that the item itself causes the refusal. An empty text means that
        // the host gets false and no sentence.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("fizmod");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<QString>("text");
        QTest::newRow("link off") << "off" << 1 << 100.0 << "HUF" << true << "";
        // Mode 2 exists but is not marked for the petty cash, which is an ordinary case and stays
        // silent. Mode 99 below does not exist at all, which is an error with a sentence.
        QTest::newRow("mode not marked") << "" << 2 << 100.0 << "HUF" << true << "";
        QTest::newRow("zero amount") << "" << 1 << 0.0 << "HUF" << true << "";
        QTest::newRow("negative amount") << "" << 1 << -5.0 << "HUF" << true << "";
        QTest::newRow("mode missing")
            << "" << 99 << 100.0 << "HUF" << true
            << "Hiba történt a fizetési módok kezelése közben, ezért a tétel lekönyvelése nem lehetséges.";
        QTest::newRow("no such schema")
            << "database" << 1 << 100.0 << "HUF" << true
            << "A felhasználót nem sikerült bejelentkeztetni a házipénztár programba, ezért a tétel nem "
               "könyvelhető le.";
        QTest::newRow("wrong password")
            << "password" << 1 << 100.0 << "HUF" << true
            << "A felhasználót nem sikerült bejelentkeztetni a házipénztár programba, ezért a tétel nem "
               "könyvelhető le.";
        QTest::newRow("cash desk missing")
            << "desk" << 1 << 100.0 << "HUF" << true
            << "A beállításokban megadott pénztár nem található a házipénztár programban, ezért a tétel "
               "könyvelése nem lehetséges.";
        QTest::newRow("currency missing")
            << "" << 1 << 100.0 << "USD" << true
            << "A házipénztárban nincs ilyen valuta (USD), ezért a tétel könyvelése nem történt meg.";
        // The cash desk has no opening balance here, so a payment of 100 would leave -100. The
        // other rows are receipts and could not reach this check.
        QTest::newRow("strict balance") << "strict" << 1 << 100.0 << "HUF" << false
                                        << "A Házipénztárban bekapcsolt szigorú számlavezetés mellett a "
                                           "pénztár egyenlege mínuszba menne, "
                                           "ezért a tétel könyvelése nem lehetséges.";
    }
    void refusalsWriteNothing() {
        QFETCH(QString, setup);
        QFETCH(int, fizmod);
        QFETCH(double, amount);
        QFETCH(QString, currency);
        QFETCH(bool, receipt);
        QFETCH(QString, text);
        if (setup == QLatin1String("off"))
            fx->SetHostSetting(QStringLiteral("HaziKapcsolat(Van kapcsolat)"), QStringLiteral("0"));
        if (setup == QLatin1String("database"))
            fx->SetHostSetting(QStringLiteral("HáziKapcsolat(Cég DB neve)"),
                               QStringLiteral("pettix32_nincs_2026"));
        if (setup == QLatin1String("password"))
            fx->SetHostSetting(QStringLiteral("HaziKapcsolat(HaziPassword)"), QStringLiteral("rossz"));
        // The installation has the single cash desk 1, so 7 cannot be found.
        if (setup == QLatin1String("desk"))
            fx->SetHostSetting(QStringLiteral("HáziKapcsolat(Cég pénztára)"), QStringLiteral("7"));
        if (setup == QLatin1String("strict"))
            fx->SetPettyCashSetting(QStringLiteral("Szigorú/nem szigorú"), QStringLiteral("1"));
        // The fetched bool has the same name as the helper and hides it, so the helper is called
        // with the leading colons.
        CashItem item = ::receipt(amount);
        item.Beveteli = receipt;
        item.FizmodKod = fizmod;
        item.ValutaAzonosito = currency;
        QVERIFY(!record(item));
        QCOMPARE(error(), text);
        verifyNothingWritten();
        // A refusal must also close the connection to the petty-cash database. Some rows fail
        // before it is opened and others after, and the end state has to be the same.
        QCOMPARE(cashlink::KapcsolatForm().HaziConnection.isOpen(), false);
    }

    // The three warnings are shown and nothing is written.
    void warningsRefuseAndWriteNothing_data() {
        // The first two rows expect the same message key with different texts: the sentence names
        // the host program according to ProgramAzonosito, which the second row replaces.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("base currency")
            << "base"
            << "MSG_HAZIKAPCSOLAT_NEM_EGYEZO_ALAPVALUTA"
            << "A Házipénztárban az alapvaluta nem egyezik a Tarvix programban beállított "
               "alapvalutával, ezért a pénztárbizonylat nem kerűlt rögzítésre!";
        QTest::newRow("base currency, this program")
            << "base own"
            << "MSG_HAZIKAPCSOLAT_NEM_EGYEZO_ALAPVALUTA"
            << "A Házipénztárban az alapvaluta nem egyezik a Corvantis programban beállított "
               "alapvalutával, ezért a pénztárbizonylat nem kerűlt rögzítésre!";
        QTest::newRow("rate") << "rate"
                              << "MSG_HAZIKAPCSOLAT_NEM_AZONOS_ARFOLYAM"
                              << "A Házipénztárban rögzített árfolyam, nem egyezik meg a Tarvix program "
                                 "árfolyamával, ezért a pénztárbizonylat nem került rögzítésre!";
        QTest::newRow("retention")
            << "retention"
            << "MSG_HAZIKAPCSOLAT_GARANCIALIS_AFA"
            << "A Házipénztárban bekapcsolt főkönyvi számok felvitele mellett garanciális "
               "vagy jóteljesítési visszatartással készült számlák rögzítése nem lehetséges, "
               "ezért a tétel nem került könyvelésre.";
    }
    void warningsRefuseAndWriteNothing() {
        QFETCH(QString, setup);
        QFETCH(QString, key);
        QFETCH(QString, text);
        CashItem item = receipt(100);
        const QString host = cashlink::Konfig().ProgramAzonosito;
        // A failed check returns from the test at once, so the identifier and the rate table are
        // restored by a scope guard. Otherwise the next data row would start with a foreign
        // program name.
        const test::Finally restore([this, host] {
            cashlink::Konfig().ProgramAzonosito = host;
            fx->pettyCash().exec(QStringLiteral("DELETE FROM arfolyam"));
        });
        // The petty cash keeps HUF as its base, so EUR on the host's side makes the two differ.
        // init() sets HUF again for the next row.
        if (setup.startsWith(QLatin1String("base")))
            cashlink::Konfig().AlapValutanem = QStringLiteral("EUR");
        // The main program hands the module its own identifier.
        if (setup == QLatin1String("base own"))
            cashlink::Konfig().ProgramAzonosito = build::ProgramIdentifier();
        // The warning depends on two things together: ledger numbers switched on in the petty cash
        // and a retained amount on the item. Either alone does not describe this case.
        if (setup == QLatin1String("retention")) {
            fx->SetPettyCashSetting(QStringLiteral("Főkönyvi számok felvitele"), QStringLiteral("1"));
            item.GarancialisOsszeg = 20;
        }
        // The stored rate is 390 for the item's own day, currency 2 (EUR) and cash desk 1, while
        // the item brings 395.5. With another date the row would not stand against the item's
        // rate.
        if (setup == QLatin1String("rate")) {
            item.ValutaAzonosito = QStringLiteral("EUR");
            item.Arfolyam = 395.5;
            fx->pettyCash().exec(QStringLiteral("INSERT INTO arfolyam (datum, valutakod, arfolyam, "
                                                "penztarkod) VALUES ('2026-03-02', 2, 390, 1)"));
        }
        // The script has to be in place before the recording, because the warning is raised inside
        // RecordCashItem.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, key).saying(text);
        QVERIFY(!record(item));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().caption, QStringLiteral("Figyelmeztetés"));
        // The user has read the reason in the warning already, so no sentence is left for the host
        // to show a second time.
        QCOMPARE(error(), QString());
        // The rate row was inserted by the test and would be counted as something the link had
        // written. The guard above removes it only at the end of the test, too late for the check
        // below.
        if (setup == QLatin1String("rate"))
            fx->pettyCash().exec(QStringLiteral("DELETE FROM arfolyam"));
        verifyNothingWritten();
    }

    // A receipt: the row with its name, title, text, amounts, link key and currency, the codes it
    // added, the events in the petty-cash program's log and the settings copied from the host.
    void receiptWritesTheRow() {
        // Switched on so that the copied value can be told from its neighbour: at the end the
        // outgoing setting must read 1 and the incoming one 0.
        fx->SetHostSetting(QStringLiteral("Feladás - Kimenő"), QStringLiteral("1"));
        CashItem item = receipt(12700);
        // The apostrophe would end a text literal if the name were pasted into a statement. It has
        // to arrive unchanged both in the row and in the log.
        item.Nev = QStringLiteral("O'Brien Kft.");
        QVERIFY(record(item));
        QCOMPARE(error(), QString());
        QCOMPARE(cashlink::Konfig().RogzitettBizonylatszam, QStringLiteral("BP000001"));
        // The columns are checked by position, 0 to 23, so a column added in the middle of the
        // list shifts the checks after it.
        QSqlQuery q = fx->pettyCash().exec(QStringLiteral(
            "SELECT kod, penztarkod, sorszam, penztarbizonylat, bizonylatno, CAST(datum AS date), bevetel, "
            "kiadas, "
            "egyenleg, nev, nevkod > 0, rkapcsolat, kapcsolat, szoveg1, jogcim1, jogcimkod1 > 0, osszeg1, "
            "bizonylatszam1, valutakod, valutaazonosito, rontott, melleklet, arfolyam, valutaosszeg FROM "
            "penztar"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), cashlink::Konfig().RogzitettTetelkod);
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(q.value(3).toString(), QStringLiteral("BP000001"));
        QCOMPARE(q.value(4).toInt(), 1);
        QCOMPARE(q.value(5).toDate(), QDate(2026, 3, 2));
        QCOMPARE(q.value(6).toDouble(), 12700.0);
        QCOMPARE(q.value(7).toDouble(), 0.0);
        QCOMPARE(q.value(8).toDouble(), 12700.0);
        QCOMPARE(q.value(9).toString(), QStringLiteral("O'Brien Kft."));
        QVERIFY(q.value(10).toBool());
        QCOMPARE(q.value(11).toInt(), 77);
        // An outgoing invoice has link code 2 in this layout. In the old layout the same kind of
        // invoice gets 34.
        QCOMPARE(q.value(12).toInt(), 2);
        QCOMPARE(q.value(13).toString(), QStringLiteral("Számla kiegyenlítése"));
        QCOMPARE(q.value(14).toString(), QStringLiteral("Kimenő számla kiegy."));
        QVERIFY(q.value(15).toBool());
        QCOMPARE(q.value(16).toDouble(), 12700.0);
        QCOMPARE(q.value(17).toString(), QStringLiteral("SZ-2026/12"));
        QCOMPARE(q.value(18).toInt(), 1);
        QCOMPARE(q.value(19).toString(), QStringLiteral("HUF"));
        QCOMPARE(q.value(20).toInt(), 0);
        QCOMPARE(q.value(21).toInt(), 1);
        QCOMPARE(q.value(22).toDouble(), 1.0);
        QCOMPARE(q.value(23).toDouble(), 12700.0);
        // The first recording adds the whole set of six titles, not only the one it uses, and
        // gives each its second name.
        QCOMPARE(
            fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM torzsek WHERE tipus = 2 AND megnevezes2 "
                                              "IS NOT NULL")),
            6);
        QStringList log;
        for (const auto& e : fx->Log())
            log << QStringLiteral("%1|%2|%3").arg(e.kod).arg(e.bizonylatszam, e.megjegyzes);
        // The order shows how a recording proceeds: the missing titles, the day's rate, the new
        // partner, then the row itself. The last event carries both the invoice number and the
        // voucher number, and a second recording of the same item would have nothing to add to the
        // lists.
        QCOMPARE(log, (QStringList{"100308||Kimenő számla kiegy.", "100308||Kimenő számla stornó",
                                   "100308||Bejövő számla kiegy.", "100308||Bejövő számla stornó",
                                   "100308||kp.kivét", "100308||kp.bevét", "100323||HUF: 1",
                                   "100305||O'Brien Kft.", "100000|SZ-2026/12|BP000001"}));
        // The settings are copied under their own names with "Számlázó - " put in front.
        // verifyNothingWritten looks for this beginning.
        QCOMPARE(
            fx->PettyCashValue(QStringLiteral("SELECT string_agg(cim || '=' || ertek, ';' ORDER BY cim) FROM "
                                              "beallitasok WHERE cim LIKE 'Számlázó%'"))
                .toString(),
            QStringLiteral("Számlázó - Feladás - Bejövő=0;Számlázó - Feladás - Kimenő=1;"
                           "Számlázó - Feladás - Szállítói=1;Számlázó - Feladás - Vevői=1;"
                           "Számlázó - Feladás Főkönyv felé=0;Számlázó - Folyószámlanaplóra feladás=1;"
                           "Számlázó - Pénztárnaplóba feladás=0"));
    }

    // Separate series number receipts and payments apart, with the prefix character and the
    // currency's prefix; one series numbers both without a letter; the balance runs on.
    void seriesAndBalance_data() {
        // The four recordings are the same in each row: receipts of 1000 and 2000, a payment of
        // 500, a receipt of 4000. The balances are therefore 1000, 3000, 2500 and 6500 however the
        // vouchers are numbered.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("balances");
        // A number is B for a receipt or K for a payment, the currency's prefix P and the serial
        // filled to six digits. The payment starts its own series at 1, and the fourth recording
        // is BP000003 because it is only the third receipt.
        QTest::newRow("separate") << "" << QStringList{"BP000001", "BP000002", "KP000001", "BP000003"}
                                  << "1000 3000 2500 6500";
        QTest::newRow("prefix character")
            << "X" << QStringList{"BXP000001", "BXP000002", "KXP000001", "BXP000003"}
            << "1000 3000 2500 6500";
        QTest::newRow("one series") << "one" << QStringList{"P000001", "P000002", "P000003", "P000004"}
                                    << "1000 3000 2500 6500";
        // A serial of seven digits is written in full, since six is the least width and not a
        // limit. The starting serial applies to receipts alone, so the payment still begins at
        // 000001.
        QTest::newRow("long serial") << "long"
                                     << QStringList{"BP1234567", "BP1234568", "KP000001", "BP1234569"}
                                     << "1000 3000 2500 6500";
    }
    void seriesAndBalance() {
        QFETCH(QString, setup);
        QFETCH(QStringList, numbers);
        QFETCH(QString, balances);
        if (setup == QLatin1String("X"))
            fx->pettyCash().exec(QStringLiteral("UPDATE valuta SET masodikchar = 'X'"));
        if (setup == QLatin1String("one"))
            fx->pettyCash().exec(QStringLiteral("UPDATE valuta SET bkkulon = 0"));
        if (setup == QLatin1String("long"))
            fx->pettyCash().exec(QStringLiteral("UPDATE valuta SET bkezdosorszam = 1234567"));
        // The payment stands between receipts so that a shared counter and separate counters give
        // different numbers for the last recording.
        QVERIFY(record(receipt(1000)));
        QVERIFY(record(receipt(2000)));
        QVERIFY(record(payment(500)));
        QVERIFY(record(receipt(4000)));
        QCOMPARE(fx->DocumentNumbers(), numbers);
        QCOMPARE(fx->PettyCashValue(
                       QStringLiteral("SELECT string_agg(egyenleg::text, ' ' ORDER BY kod) FROM penztar"))
                     .toString(),
                 balances);
        // This counter runs over both series in the order of recording, so it reads 1 to 4 even
        // where the voucher numbers restart.
        QCOMPARE(
            fx->PettyCashValue(QStringLiteral("SELECT string_agg(bizonylatno::text, ' ' ORDER BY kod) FROM "
                                              "penztar"))
                .toString(),
            QStringLiteral("1 2 3 4"));
    }

    // Cash amounts of a rounding currency go to 5 from 1 March 2008 on, with the difference kept.
    void cashRounding_data() {
        // The cash column holds the rounded amount, the unrounded column the amount before it, and
        // the difference is the first less the second: 1002 gives 1000 and -2, 1003 gives 1005 and
        // 2.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("cash");
        QTest::addColumn<double>("unrounded");
        QTest::addColumn<double>("difference");
        QTest::newRow("before") << QDate(2008, 2, 29) << 1002.0 << 1002.0 << 1002.0 << 0.0;
        QTest::newRow("down") << QDate(2008, 3, 1) << 1002.0 << 1000.0 << 1002.0 << -2.0;
        QTest::newRow("up") << QDate(2008, 3, 1) << 1003.0 << 1005.0 << 1003.0 << 2.0;
        // The amount is first brought to whole forints and then to 5: 1002.5 becomes 1003, which
        // is kept as the unrounded amount, and then 1005 with a difference of 2.
        QTest::newRow("half") << QDate(2008, 3, 1) << 1002.5 << 1005.0 << 1003.0 << 2.0;
    }
    void cashRounding() {
        QFETCH(QDate, date);
        QFETCH(double, amount);
        QFETCH(double, cash);
        QFETCH(double, unrounded);
        QFETCH(double, difference);
        QVERIFY(record(receipt(amount, date)));
        QSqlQuery q =
            fx->pettyCash().exec(QStringLiteral("SELECT bevetel, kerekitetlen_osszeg_bevetel, "
                                                "kerekites_kulonbozet_bevetel, egyenleg FROM penztar"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), cash);
        QCOMPARE(q.value(1).toDouble(), unrounded);
        QCOMPARE(q.value(2).toDouble(), difference);
        // The running balance follows the unrounded amount and not the cash: after the receipt of
        // 1002 it is 1002, although 1000 was taken in.
        QCOMPARE(q.value(3).toDouble(), unrounded);
    }

    // In strict mode a payment of yesterday is booked today; with a closed period the day after it.
    void bookingDate_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("booked");
        const QDate today = QDate::currentDate();
        QTest::newRow("strict") << "strict" << today.addDays(-1) << today;
        // The period is closed up to 31 March 2026, so a payment of 30 March moves to 1 April, the
        // first open day. Without a closed period the same date is kept, as the next row shows.
        QTest::newRow("closed period") << "closed" << QDate(2026, 3, 30) << QDate(2026, 4, 1);
        QTest::newRow("open") << "" << QDate(2026, 3, 30) << QDate(2026, 3, 30);
    }
    void bookingDate() {
        QFETCH(QString, setup);
        QFETCH(QDate, date);
        QFETCH(QDate, booked);
        if (setup == QLatin1String("strict")) {
            fx->SetPettyCashSetting(QStringLiteral("Szigorú/nem szigorú"), QStringLiteral("1"));
            // The strict mode also watches the balance. Without these 5000 the payment of 300
            // would be refused and there would be no booking date to look at.
            fx->pettyCash().exec(QStringLiteral("INSERT INTO nyito_egyenleg VALUES (1, 1, 5000)"));
        }
        if (setup == QLatin1String("closed"))
            fx->pettyCash().exec(QStringLiteral("INSERT INTO idoszak_zaras VALUES (1, '2026-03-31')"));
        QVERIFY(record(payment(300, date)));
        QCOMPARE(fx->PettyCashValue(QStringLiteral("SELECT CAST(datum AS date) FROM penztar")).toDate(),
                 booked);
    }

    // The invoice's VAT groups become up to three items with the petty cash's codes; four groups or
    // mixed signs give one item of the whole amount without a code; a part payment keeps the
    // invoice's gross in item 1 while the cash column holds what was paid.
    void vatBreakdown_data() {
        // An item is written as code:net:gross, with a fourth part marking it as hidden. The
        // expected text lists gross amount and VAT code for the three item places; an unused place
        // reads as 0 without a code.
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two rates") << QStringList{"27:1000:1270", "5:2000:2100"} << 3370.0
                                   << "1270 P27|2100 P5|0 ";
        QTest::newRow("hidden item left out")
            << QStringList{"27:1000:1270", "5:2000:2100:hidden"} << 1270.0 << "1270 P27|0 |0 ";
        // 127 + 105 + 100 + 118 = 450, but four groups do not fit into three places, so the whole
        // paid amount goes into the first without a code.
        QTest::newRow("four rates") << QStringList{"27:100:127", "5:100:105", "0:100:100", "18:100:118"}
                                    << 450.0 << "450 |0 |0 ";
        // 1270 - 105 = 1165: two groups would fit, but their signs differ, so the amount is not
        // broken down.
        QTest::newRow("mixed signs") << QStringList{"27:1000:1270", "5:-100:-105"} << 1165.0 << "1165 |0 |0 ";
        QTest::newRow("part payment") << QStringList{"27:1000:1270"} << 500.0 << "1270 P27|0 |0 ";
    }
    void vatBreakdown() {
        QFETCH(QStringList, items);
        QFETCH(double, paid);
        QFETCH(QString, expected);
        // The first part serves both as the VAT code and as its percentage. Any fourth part marks
        // the item as hidden, whatever its text.
        for (const QString& i : items) {
            const QStringList f = i.split(QLatin1Char(':'));
            fx->AddInvoiceItem(QStringLiteral("SZ-2026/12"), QStringLiteral("K"), f[0], f[0].toDouble(),
                               f[1].toDouble(), f[2].toDouble(), f.size() > 3);
        }
        QVERIFY(record(receipt(paid)));
        QCOMPARE(
            fx->PettyCashValue(
                  QStringLiteral("SELECT osszeg1 || ' ' || coalesce(afakod1, '') || '|' || osszeg2 || ' ' || "
                                 "coalesce(afakod2, '') || '|' || osszeg3 || ' ' || coalesce(afakod3, '') "
                                 "FROM penztar"))
                .toString(),
            expected);
        // The cash column follows the paid amount rounded to 5. The amounts used here are
        // multiples of 5 already, so for the part payment it is exactly 500 while the first item
        // stays at 1270.
        QCOMPARE(fx->PettyCashValue(QStringLiteral("SELECT bevetel FROM penztar")).toDouble(),
                 double(qRound64(paid / 5.0) * 5));
    }

    // An incoming invoice's items (movements 'Q', 'D') are found by their own document number; a
    // payment of it is booked under the incoming invoices' title.
    void incomingInvoicePayment() {
        fx->AddInvoiceItem(QStringLiteral("BE-55"), QStringLiteral("Q"), QStringLiteral("27"), 27, 1000,
                           1270);
        CashItem item = payment(1270);
        item.BejovoSzamla = true;
        item.Mozgaskod = QStringLiteral("'Q','D'");
        // The two numbers differ on purpose here: BE-55 finds the item and with it the code P27,
        // while the supplier's number SZALL-2026-9 is what the row shows in bizonylatszam1.
        item.Bizonylatszam = QStringLiteral("BE-55");
        item.Szamlaszam = QStringLiteral("SZALL-2026-9");
        // The opening balance covers the payment of 1270 and leaves 3730.
        fx->pettyCash().exec(QStringLiteral("INSERT INTO nyito_egyenleg VALUES (1, 1, 5000)"));
        QVERIFY(record(item));
        QCOMPARE(
            fx->PettyCashValue(QStringLiteral("SELECT jogcim1 || '|' || afakod1 || '|' || kiadas || '|' || "
                                              "bizonylatszam1 FROM penztar"))
                .toString(),
            QStringLiteral("Bejövő számla kiegy.|P27|1270|SZALL-2026-9"));
    }

    // A movement list that is not single quoted letters finds no items: one item of the amount.
    void movementListIsNotSql() {
        fx->AddInvoiceItem(QStringLiteral("SZ-2026/12"), QStringLiteral("K"), QStringLiteral("27"), 27, 1000,
                           1270);
        CashItem item = receipt(1270);
        // Pasted into a query, this text would match the invoice item and the row would show P27.
        // The amount is 1270 in either case, so the missing VAT code is what proves that no item
        // was found. The recording itself still succeeds.
        item.Mozgaskod = QStringLiteral("'K') OR (1=1");
        QVERIFY(record(item));
        QCOMPARE(
            fx->PettyCashValue(QStringLiteral("SELECT osszeg1 || ' ' || coalesce(afakod1, '') FROM penztar"))
                .toString(),
            QStringLiteral("1270 "));
    }

    // Departments and work numbers are added once, with the host's names in the further languages,
    // and set on the row and on each item that has a VAT code.
    void departmentAndWorkNumber() {
        fx->SetPettyCashSetting(QStringLiteral("Részlegszám kezelés"), QStringLiteral("1"));
        fx->SetPettyCashSetting(QStringLiteral("Munkaszám kezelés"), QStringLiteral("1"));
        fx->host().exec(
            QStringLiteral("INSERT INTO reszleg (reszkod, resznev, resznev2) VALUES (3, 'Bolt', 'Shop');"
                           "INSERT INTO munkaszam (munkod, munmegnev, munmegnev2, munmegnev3) VALUES "
                           "(8, 'Tető', 'Roof', 'Dach')"));
        // Code 4 is taken by another work number, so the new one must get 5. The department table
        // is empty and starts at 1. The host's own codes, 3 and 8, are not carried over.
        fx->pettyCash().exec(
            QStringLiteral("INSERT INTO munka (kod, penztarkod, nev) VALUES (4, 1, 'Kerítés')"));
        // Two VAT rates fill two item places and leave the third without a code, so the third must
        // get neither a department nor a work number.
        fx->AddInvoiceItem(QStringLiteral("SZ-2026/12"), QStringLiteral("K"), QStringLiteral("27"), 27, 1000,
                           1270);
        fx->AddInvoiceItem(QStringLiteral("SZ-2026/12"), QStringLiteral("K"), QStringLiteral("5"), 5, 2000,
                           2100);
        CashItem item = receipt(3370);
        item.ReszlegszamNev = QStringLiteral("Bolt");
        item.MunkaszamNev = QStringLiteral("Tető");
        QVERIFY(record(item));
        // The second recording has to find the department and the work number by name and use
        // their codes again instead of adding them once more.
        QVERIFY(record(item));
        // concat_ws leaves out nulls, which would shift the values after them, so the third item's
        // columns are turned into 0. Each row reads as the row's own department, its three items,
        // then the same for the work number.
        QCOMPARE(fx->PettyCashValue(
                       QStringLiteral("SELECT string_agg(concat_ws(',', reszleg, reszleg1, reszleg2, "
                                      "coalesce(reszleg3, 0), munka, munka1, munka2, coalesce(munka3, 0)), "
                                      "' ' ORDER BY kod) FROM penztar"))
                     .toString(),
                 QStringLiteral("1,1,1,0,5,5,5,0 1,1,1,0,5,5,5,0"));
        QCOMPARE(fx->PettyCashValue(
                       QStringLiteral("SELECT string_agg(concat_ws(' ', kod, nev, nev2, nev3), ';' ORDER "
                                      "BY kod) FROM munka"))
                     .toString(),
                 QStringLiteral("4 Kerítés;5 Tető Roof Dach"));
        QCOMPARE(fx->PettyCashValue(
                       QStringLiteral("SELECT string_agg(concat_ws(' ', kod, nev, nev2), ';') FROM reszleg"))
                     .toString(),
                 QStringLiteral("1 Bolt Shop"));
    }

    // The host's language shows the refusal in English; a translation row without the language's
    // text falls back to the Hungarian sentence.
    void refusalInTheHostLanguage() {
        fx->LoadLanguage();
        cashlink::Konfig().ProgramLanguage = QStringLiteral("LAN2");
        // The language, the loaded texts and the text cache outlive this test, so the guard puts
        // them back also after a failed check. The cache is dropped last, when the table is
        // already empty, so that no English text stays in it.
        const test::Finally shipped([this] {
            cashlink::Konfig().ProgramLanguage = QStringLiteral("LAN1");
            fx->dm().RendszerConnection.exec(QStringLiteral("DELETE FROM language"));
            cashlink::ResetTexts();
        });
        CashItem item = receipt(100);
        // The cash desk keeps HUF and EUR, so USD gives a refusal whose sentence also has a value
        // to fill in.
        item.ValutaAzonosito = QStringLiteral("USD");
        QVERIFY(!record(item));
        QCOMPARE(
            error(),
            QStringLiteral("The petty-cash program has no such currency (USD), so the item was not posted."));
        fx->dm().RendszerConnection.exec(QStringLiteral(
            "UPDATE language SET lan2 = '' WHERE str_key = 'MSG_HAZIKAPCSOLAT_NINCS_MEGFELELO_VALUTA'"));
        // Texts already looked up are kept in memory. Without this call the second refusal would
        // still use the English sentence read before the update.
        cashlink::ResetTexts();
        QVERIFY(!record(item));
        QCOMPARE(error(),
                 QStringLiteral(
                     "A házipénztárban nincs ilyen valuta (USD), ezért a tétel könyvelése nem történt meg."));
    }

    // Twenty workstations record into one cash desk at once: consecutive serials and a running
    // balance that adds up.
    void parallelRecordingsKeepTheNumbering() {
        const QString server = TestEnv::Instance().ServerName();
        QList<QProcess*> workers;
        // All twenty processes are started before the first is waited for, so their recordings
        // overlap. Waiting inside this loop would run them one after another and test nothing
        // about locking.
        for (int i = 0; i < 20; ++i) {
            auto* p = new QProcess(this);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The variable turns a new copy of this program into a worker: server, database and
            // three receipts for each, 20 x 3 = 60 in all.
            env.insert(QStringLiteral("CV_CASHLINK_WORKER"),
                       QStringLiteral("%1|%2|%3").arg(server, QStringLiteral("cv_szamla_kp_2026")).arg(3));
            p->setProcessEnvironment(env);
            p->start(QCoreApplication::applicationFilePath(), {});
            workers << p;
        }
        for (QProcess* p : workers) {
            // Each wait lasts two minutes at most, and the exit code is the worker's count of
            // failed recordings. A failed check here ends the test before the table is looked at.
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitCode(), 0);
        }
        QCOMPARE(fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM penztar")), 60);
        // Sixty different serials between 1 and 60 leave room for neither a gap nor a repetition.
        QCOMPARE(
            fx->PettyCashCount(QStringLiteral("SELECT count(DISTINCT sorszam) FROM penztar WHERE sorszam "
                                              "BETWEEN 1 AND 60")),
            60);
        // Each receipt is 100, so the row with serial n must show a balance of 100 * n, for
        // example 6000 at serial 60. Two workers reading the same previous balance would break
        // this. With receipts only, the common counter equals the serial.
        QCOMPARE(
            fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM penztar p WHERE egyenleg = 100 * sorszam "
                                              "AND bizonylatno = sorszam")),
            60);
        // The six titles, the partner and the day's rate are added by whoever comes first. The
        // counts show that workers starting together do not add them twice.
        QCOMPARE(fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM torzsek WHERE tipus = 2")), 6);
        QCOMPARE(fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM torzsek WHERE tipus = 1")), 1);
        QCOMPARE(fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM arfolyam")), 1);
    }
};

// The program has its own main because one executable plays two parts. The worker's branch comes
// first, so a worker does not prepare a test environment or run the tests, which would start
// further workers.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet("CV_CASHLINK_WORKER"))
        return runWorker(argc, argv);
    // The process is prepared before the application object is created, and the order must stay
    // so. The test process needs a QApplication, since the link shows warnings; a worker manages
    // with QCoreApplication.
    cv::test::TestEnv::PrepareProcess();
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    return cv::test::RunTestProgram<TestCashlinkRecord>(QStringLiteral("TestCashlinkRecord"), argc, argv);
}

#include "test_cashlink_record.moc"
