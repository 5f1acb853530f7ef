// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM's shared services: the Hungarian initial, the named placeholders of a text, the last
// purchase over the company's years, the CRM rights of inquiries, the inquiry history and the quick
// inquiry, the remark of a document row and the documents page's menu for a row.
#include "CrmFixture.h"
#include "common/CrmRoutines.h"
#include "common/DocumentActions.h"
#include "crm/shared/CrmFieldRules.h"
#include "crm/shared/CrmPermissions.h"
#include "crm/shared/InquiryHistory.h"
#include "crm/sheet/CustomerDocuments.h"
#include "platform/BuildConstants.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::ScriptedDialogs;

// Checks the CRM's shared functions and the documents page's menu against one fixture database
// used by the whole class. Table-driven cases pair a _data method, which fills the table, with a
// method that runs once for each row; the two metatype declarations let the enums be columns
// there. The fixture is cleared before each such run, so a run inserts the rights, clerks,
// customers or invoices it needs. A case concerned with messages creates its ScriptedDialogs
// before the call, then checks which dialog came up or that none did.
Q_DECLARE_METATYPE(cv::CrmOperation)
Q_DECLARE_METATYPE(cv::DocumentKind)

namespace {

// A handler that offers every action, as the owner of a document kind registers it.
class OffersEverything : public IDocumentKindHandler {
public:
    // With each action offered by the handler, whatever is still disabled in a menu was disabled
    // by the menu's own rules for the row.
    bool Offers(DocumentAction) const override { return true; }
    // Needed by the interface; the menu cases ask what can be started and start nothing.
    bool Run(DocumentAction, const DocumentRow&, const DocumentActionContext&) override { return true; }
};

// Turns a menu state into a line of words, so that an expectation can be written as text and a
// mismatch shows at once which action differs. No enabled action gives an empty string.
QString enabledActions(const DocumentMenuState& m) {
    // Entry i names m.actions[i], so this list has to keep the order of the actions and grow
    // together with them.
    static const char* names[] = {"view",        "print", "void",    "modify",   "storno",  "corrective",
                                  "newfromdata", "conf",  "invconf", "invdeliv", "incoming"};
    QStringList on;
    for (size_t i = 0; i < m.actions.size(); ++i)
        if (m.actions[i].enabled)
            on << QString::fromLatin1(names[i]);
    return on.join(QLatin1Char(' '));
}

} // namespace

class TestCrmServices : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;

    DbConnection& db() { return fx->db(); }
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    // Inserts one row of rights and returns its generated key, which the exclusion tables refer to
    // as engedely_kod. Give either the user or the position and leave the other a null QVariant,
    // which is stored as NULL.
    int rightRow(const QVariant& user, const QVariant& position, const QString& create, const QString& modify,
                 const QString& remove) {
        return fx->shop
            .insert(QStringLiteral("crm_engedelyek"),
                    {{"felh_kod", user},
                     {"csoport_kod", position},
                     {"letrehozas", create},
                     {"modositas", modify},
                     {"torles", remove},
                     {"rogzito", QStringLiteral("admin")},
                     {"rogz_datum", QDate(2026, 1, 5)}},
                    QStringLiteral("kod"))
            .toInt();
    }

private slots:
    void initTestCase() {
        // The default locale affects only QLocale objects created without arguments afterwards, so
        // it is set before the fixture is built.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_szolg_2026"));
    }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->clearCrm(); }

    void hungarianInitial_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("initial");
        QTest::newRow("plain") << "ALMA"
                               << "A";
        QTest::newRow("cs") << "CSABA"
                            << "CS";
        QTest::newRow("dz") << "DZADA"
                            << "DZ";
        // DZSUNGEL starts with DZ as well, so the three-letter sign has to be tried first; the
        // other way round the result would be DZ.
        QTest::newRow("dzs before dz") << "DZSUNGEL"
                                       << "DZS";
        QTest::newRow("gy") << "GYULA"
                            << "GY";
        QTest::newRow("ly") << "LYUK"
                            << "LY";
        QTest::newRow("ny") << "NYÚL"
                            << "NY";
        QTest::newRow("sz") << "SZILVA"
                            << "SZ";
        QTest::newRow("ty") << "TYÚK"
                            << "TY";
        QTest::newRow("zs") << "ZSÁK"
                            << "ZS";
        // S opens a double letter only together with Z; followed by A it stands alone.
        QTest::newRow("s alone") << "SAS"
                                 << "S";
        // The double letters are recognised in capitals only, and the result keeps the case of the
        // word. A caller that wants CS for csaba has to convert the word to upper case first.
        QTest::newRow("lower case is not a pair") << "csaba"
                                                  << "c";
        // Z could begin ZS, but there is no second character to look at; the word itself is the
        // answer.
        QTest::newRow("one letter") << "Z"
                                    << "Z";
        QTest::newRow("empty") << ""
                               << "";
    }
    void hungarianInitial() {
        QFETCH(QString, word);
        QFETCH(QString, initial);
        QCOMPARE(HungarianInitial(word), initial);
    }

    void namedParamsAreFilledEverywhere() {
        ScriptedDialogs dialogs;
        // The list alternates placeholder and value. The closing percent sign is part of the key,
        // so %NEV% does not match inside %NEVNAP%, and the comparison heeds case, which leaves
        // %nev% in the text.
        QCOMPARE(ReplaceNamedParams(QStringLiteral("Tisztelt %NEVNAP% %NEV%! Üdvözli: %nev%"),
                                    {QStringLiteral("%NEVNAP%"), QStringLiteral("Ágnes-nap"),
                                     QStringLiteral("%NEV%"), QStringLiteral("Kiss Ágnes")}),
                 QStringLiteral("Tisztelt Ágnes-nap Kiss Ágnes! Üdvözli: %nev%"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void anOddParameterCountIsRefusedWithItsMessage() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_ERR_REPLACEPARAMSERR"));
        const QString text = QStringLiteral("Kedves %NEV%!");
        // Three entries leave %X% without a value. The text comes back untouched: even %NEV%,
        // whose pair is complete, is not filled in.
        QCOMPARE(ReplaceNamedParams(text,
                                    {QStringLiteral("%NEV%"), QStringLiteral("Béla"), QStringLiteral("%X%")}),
                 text);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Paraméterek száma nem megfelelő. A paraméterek számosságának "
                                "oszthatónak kell lennie 2-vel.\r\nParaméterek száma "
                                "jelenleg: 3"));
        dialogs.verifyDone(__FILE__, __LINE__);
    }

    // The open year's newest valid invoice wins; without one the earlier years' newest; a year whose
    // schema is gone and voided, storno and cancelled invoices do not count.
    void lastPurchaseLooksThroughTheYears() {
        // The list of companies and years is read over the system connection, while the invoices
        // lie in one schema for each year.
        DbConnection& sys = fx->dm().RendszerConnection;
        sys.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS evek (cegnev varchar(50), ev smallint, "
                                "adatbazis varchar(250))"));
        sys.exec(QStringLiteral("DELETE FROM evek"));
        // The evek table outlives this case, so its rows are removed on each way out, also after a
        // failed check.
        const test::Finally emptied([&sys] { sys.exec(QStringLiteral("DELETE FROM evek")); });
        // Each row tests one rule. The 2025 row spells the company in capitals and must still
        // match, 2024 names a schema that this case does not create, and 2023 belongs to another
        // company.
        sys.exec(QStringLiteral(
            "INSERT INTO evek VALUES ('Minta Kft.', 2026, 'cv_crm_szolg_2026'), "
            "('MINTA KFT.', 2025, 'cv_crm_szolg_2025'), ('Minta Kft.', 2024, 'cv_crm_szolg_2024'), "
            "('Más Kft.', 2023, 'cv_crm_mas_2023')"));
        for (const char* schema : {"cv_crm_szolg_2025", "cv_crm_mas_2023"})
            test::TestEnv::Instance().CreateSchema(QString::fromLatin1(schema), fx->shop.company().login(),
                                                   fx->shop.company().password());
        // The copy takes the columns of the open year's kimeno but neither its rows nor its
        // defaults and constraints, so an invoice with just a few columns can be inserted.
        for (const char* schema : {"cv_crm_szolg_2025", "cv_crm_mas_2023"})
            db().exec(QStringLiteral("CREATE TABLE %1.kimeno AS SELECT * FROM kimeno WITH NO DATA")
                          .arg(QLatin1String(schema)));
        const int customer = fx->customer(QStringLiteral("Vevő Kft."));
        const int other = fx->customer(QStringLiteral("Másik Kft."));
        // The schema is part of the table name, so one connection can write into any year. Extra
        // flags come in more; the number, date and customer are put in afterwards and win over
        // equal keys.
        auto invoice = [&](const QString& schema, const QString& number, const QDate& day, int who,
                           const QVariantMap& more = {}) {
            QVariantMap row = more;
            row.insert(QStringLiteral("szamlaszam"), number);
            row.insert(QStringLiteral("kelt"), day);
            row.insert(QStringLiteral("ugyfelkod"), who);
            fx->shop.insert(schema + QStringLiteral(".kimeno"), row);
        };
        invoice(QStringLiteral("cv_crm_szolg_2025"), QStringLiteral("E-1"), QDate(2025, 6, 1), customer);
        invoice(QStringLiteral("cv_crm_szolg_2025"), QStringLiteral("E-2"), QDate(2025, 11, 20), customer,
                {{"rontott", 1}});
        invoice(QStringLiteral("cv_crm_szolg_2025"), QStringLiteral("E-3"), QDate(2025, 12, 1), other);
        invoice(QStringLiteral("cv_crm_mas_2023"), QStringLiteral("M-1"), QDate(2025, 12, 30), customer);
        // Three later dates have to be passed over: 20 November is voided, 1 December is another
        // customer's and 30 December lies in another company's schema. That leaves 1 June.
        QCOMPARE(ReadLastPurchaseDate(customer).date(), QDate(2025, 6, 1));

        // N-1 is cancelled by N-2, and N-2 is itself the storno. Neither is a purchase, so the
        // open year still has nothing to give and the answer stays in 2025.
        invoice(fx->shop.schema(), QStringLiteral("N-1"), QDate(2026, 2, 3), customer,
                {{"stornoszam", QStringLiteral("N-2")}});
        invoice(fx->shop.schema(), QStringLiteral("N-2"), QDate(2026, 2, 4), customer, {{"storno", 1}});
        QCOMPARE(ReadLastPurchaseDate(customer).date(), QDate(2025, 6, 1));
        // N-3 is dated before N-1 and N-2 and still wins, as it is the open year's only valid
        // invoice.
        invoice(fx->shop.schema(), QStringLiteral("N-3"), QDate(2026, 1, 10), customer);
        QCOMPARE(ReadLastPurchaseDate(customer).date(), QDate(2026, 1, 10));
        // A customer without any invoice gets an invalid date, so callers have to test it before
        // use.
        QVERIFY(!ReadLastPurchaseDate(fx->customer(QStringLiteral("Új Kft."))).isValid());

        // The customer's CRM row is inserted without a date, so the date read back below can only
        // come from the update.
        fx->shop.insert(QStringLiteral("crm_ugyfel"), {{"kod", customer}});
        UpdateCrmCustomerLastPurchase(customer);
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT utolsovasarlas FROM crm_ugyfel WHERE kod = ?"), {customer})
                .toDate(),
            QDate(2026, 1, 10));
    }

    // (user row, position row, an exclusion, operation, own) -> allowed.
    void crmPermission_data() {
        QTest::addColumn<QString>("userRow");     // "create modify delete", or "-" for no row
        QTest::addColumn<QString>("positionRow"); // the same for position 3; empty: every right
        QTest::addColumn<QString>("position");    // the clerk's position as text
        QTest::addColumn<QString>("exclusion");   // table of the user row's one exclusion
        // The inquiry's project as text; empty stands for an inquiry without a project.
        QTest::addColumn<QString>("project");
        QTest::addColumn<CrmOperation>("operation");
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("allowed");
        const auto C = CrmOperation::Create, M = CrmOperation::Modify, D = CrmOperation::Delete;
        // A subject nobody gave rights to may do nothing.
        QTest::newRow("no rows deny") << "-"
                                      << "-"
                                      << "3"
                                      << ""
                                      << "4" << M << true << false;
        // The position has every right here and the user is still refused: a position's row does
        // not stand in for the user's own.
        QTest::newRow("user without a row") << "-"
                                            << ""
                                            << "3"
                                            << ""
                                            << "4" << C << true << false;
        // The reverse of the case above: full rights of the user do not make up for a position
        // without a row.
        QTest::newRow("position without a row") << "I M M"
                                                << "-"
                                                << "3"
                                                << ""
                                                << "4" << C << true << false;
        // Rows are made for positions 3 and 0 only, so 99 finds none and is refused like any
        // subject without rights.
        QTest::newRow("position nobody made") << "I M M"
                                              << ""
                                              << "99"
                                              << ""
                                              << "4" << M << true << false;
        QTest::newRow("create on") << "I M M"
                                   << ""
                                   << "3"
                                   << ""
                                   << "4" << C << true << true;
        QTest::newRow("create off") << "N M M"
                                    << ""
                                    << "3"
                                    << ""
                                    << "4" << C << true << false;
        // S limits the right to the user's own inquiries. This row and the next differ only in the
        // own flag, so that flag alone turns the answer.
        QTest::newRow("modify own, own") << "I S S"
                                         << ""
                                         << "3"
                                         << ""
                                         << "4" << M << true << true;
        QTest::newRow("modify own, another's") << "I S S"
                                               << ""
                                               << "3"
                                               << ""
                                               << "4" << M << false << false;
        QTest::newRow("delete none") << "I M N"
                                     << ""
                                     << "3"
                                     << ""
                                     << "4" << D << true << false;
        // Both rows have to allow the operation, so the stricter one decides: M of the user
        // against N of the position gives a refusal.
        QTest::newRow("position forbids") << "I M M"
                                          << "I M N"
                                          << "3"
                                          << ""
                                          << "4" << D << true << false;
        QTest::newRow("position allows") << "I M M"
                                         << "I M M"
                                         << "3"
                                         << ""
                                         << "4" << D << false << true;
        // An empty position is looked up as 0, whose row says N for modify. If it were taken as no
        // restriction, the user's M would allow the operation.
        QTest::newRow("no position is position 0") << "I M M"
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "4" << M << false << false;
        // From here on both rows grant everything, so a refusal can only come from the one
        // exclusion.
        QTest::newRow("clerk excluded") << "I M M"
                                        << ""
                                        << "3"
                                        << "crm_e_kapcs"
                                        << "4" << M << true << false;
        QTest::newRow("project excluded") << "I M M"
                                          << ""
                                          << "3"
                                          << "crm_e_projekt"
                                          << "4" << M << true << false;
        // Project 4 is excluded, but the inquiry has no project that could match it. The empty
        // text has to skip the lookup and not count as a missing parameter.
        QTest::newRow("empty project not probed") << "I M M"
                                                  << ""
                                                  << "3"
                                                  << "crm_e_projekt"
                                                  << "" << M << true << true;
        QTest::newRow("group excluded") << "I M M"
                                        << ""
                                        << "3"
                                        << "crm_e_csoport"
                                        << "4" << D << true << false;
        // An exclusion holds for creating as well, not only for changing or deleting what is
        // stored.
        QTest::newRow("direction excluded") << "I M M"
                                            << ""
                                            << "3"
                                            << "crm_e_irany"
                                            << "4" << C << true << false;
        QTest::newRow("medium excluded") << "I M M"
                                         << ""
                                         << "3"
                                         << "crm_e_kozeg"
                                         << "4" << M << true << false;
    }
    void crmPermission() {
        QFETCH(QString, userRow);
        QFETCH(QString, positionRow);
        QFETCH(QString, position);
        QFETCH(QString, exclusion);
        QFETCH(QString, project);
        QFETCH(CrmOperation, operation);
        QFETCH(bool, own);
        QFETCH(bool, allowed);
        ScriptedDialogs dialogs;
        // Stays 0 when the user has no row. An exclusion would then hang on no rights row, so a
        // data row with an exclusion needs a user row too.
        int userKod = 0;
        if (userRow != QLatin1String("-")) {
            const QStringList r = userRow.split(QLatin1Char(' '));
            userKod = rightRow(QStringLiteral("7"), QVariant(), r[0], r[1], r[2]);
        }
        // An empty text means full rights for position 3 and a dash means no row at all; the two
        // must not be confused when a data row is added.
        if (positionRow != QLatin1String("-")) {
            const QStringList r =
                (positionRow.isEmpty() ? QStringLiteral("I M M") : positionRow).split(QLatin1Char(' '));
            rightRow(QVariant(), 3, r[0], r[1], r[2]);
        }
        // The users in no position are forbidden to modify, which only the case without a position meets.
        rightRow(QVariant(), 0, QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("N"));
        // Every dimension of the inquiry is 4 (the clerk, the project, the group, the direction, the medium).
        static const QHash<QString, QString> columns{
            {QStringLiteral("crm_e_kapcs"), QStringLiteral("kapcsolattarto_kod")},
            {QStringLiteral("crm_e_projekt"), QStringLiteral("projekt_kod")},
            {QStringLiteral("crm_e_csoport"), QStringLiteral("csoport_kod")},
            {QStringLiteral("crm_e_irany"), QStringLiteral("irany_kod")},
            {QStringLiteral("crm_e_kozeg"), QStringLiteral("kozeg_kod")}};
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the fixed map. The excluded code 4 equals the inquiry's value in that dimension, and the
        // row hangs on the user's rights by userKod.
        if (!exclusion.isEmpty())
            db().exec(QStringLiteral("INSERT INTO %1 (engedely_kod, %2) VALUES (?, 4)")
                          .arg(exclusion, columns[exclusion]),
                      {userKod});
        const QString four = QStringLiteral("4");
        const bool result = CheckCrmPermission(QStringLiteral("7"), position,
                                               {four, project, four, four, four}, operation, own);
        QCOMPARE(result, allowed);
        // A refusal is an ordinary answer given by the return value, so no message may appear,
        // whichever way the check went.
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The administrator gives the CRM rights and is not held by them: with no rights row at all (a
    // new office) he may record, change and delete, while another user without a row may not.
    void theAdministratorIsNotHeldByMissingRows() {
        db().exec(QStringLiteral("DELETE FROM crm_engedelyek"));
        const QString four = QStringLiteral("4");
        const QString previous = fx->dm().LoggedInUserName;
        // The login name belongs to the fixture's data module, which the other cases share. The
        // guard puts it back even when a failed QVERIFY leaves the method early.
        const auto restore = qScopeGuard([this, previous] { fx->dm().LoggedInUserName = previous; });
        ScriptedDialogs dialogs;
        // Own is false throughout, so the administrator's success does not rest on the inquiry
        // being his.
        for (const CrmOperation operation :
             {CrmOperation::Create, CrmOperation::Modify, CrmOperation::Delete}) {
            fx->dm().LoggedInUserName = QStringLiteral("rendszergazda");
            QVERIFY(CheckCrmPermission(QStringLiteral("7"), QStringLiteral("3"),
                                       {four, four, four, four, four}, operation, false));
            // The user code 7 and position 3 are the same in both calls, so the login name alone
            // decides between them.
            fx->dm().LoggedInUserName = QStringLiteral("Kati");
            QVERIFY(!CheckCrmPermission(QStringLiteral("7"), QStringLiteral("3"),
                                        {four, four, four, four, four}, operation, false));
        }
        QVERIFY(dialogs.shown().isEmpty());
    }

    void aMissingDimensionIsRefusedWithItsMessage() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_ERR_GETRIGHT"));
        // The first value, the clerk, is empty, and unlike the project it is required. This case
        // inserts no rights, so the refusal alone would prove little; the dialog shows that the
        // missing value was the reason.
        QVERIFY(!CheckCrmPermission(
            QStringLiteral("7"), QStringLiteral("3"),
            {QString(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")},
            CrmOperation::Modify, true));
        QCOMPARE(dialogs.last().text, QStringLiteral("A hiányosak a paraméterek!"));
        dialogs.verifyDone(__FILE__, __LINE__);
    }

    // A stored inquiry is the user's own when its recorder is the login in any case.
    void aStoredInquiryIsOwnByItsRecorder() {
        DbConnection& sys = fx->dm().RendszerConnection;
        sys.exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS felhasznalok (kod integer, username varchar(50))"));
        sys.exec(QStringLiteral("DELETE FROM felhasznalok"));
        sys.exec(QStringLiteral("INSERT INTO felhasznalok VALUES (7, 'Teszt')"));
        // Links the login to position 3. The user list, the clerk and the recorder below each
        // spell the login in a different case, and all three have to meet.
        fx->clerk(1, QStringLiteral("TESZT"), 1, 1, 1, 3);
        // S for delete makes the outcome depend on who recorded the inquiry.
        rightRow(QStringLiteral("7"), QVariant(), QStringLiteral("I"), QStringLiteral("S"),
                 QStringLiteral("S"));
        // The position allows everything, so the two answers below can differ only through the
        // user's own S.
        rightRow(QVariant(), 3, QStringLiteral("I"), QStringLiteral("M"), QStringLiteral("M"));
        const int customer = fx->customer(QStringLiteral("Vevő Kft."));
        // The two inquiries differ in nothing but their recorder.
        const int mine = fx->inquiry(customer, QStringLiteral("TeSzT"));
        const int theirs = fx->inquiry(customer, QStringLiteral("masik"));
        QVERIFY(CheckCrmInquiryPermission(mine, CrmOperation::Delete));
        QVERIFY(!CheckCrmInquiryPermission(theirs, CrmOperation::Delete));
    }

    void historyIsLoggedOnlyOnAChange() {
        const int customer = fx->customer(QStringLiteral("Vevő Kft."));
        const int inquiry = fx->inquiry(customer, QStringLiteral("teszt"));
        QVERIFY(LogInquiryHistory(inquiry));
        // Nothing changed since the entry just written, so no second one is made and the result is
        // false.
        QVERIFY(!LogInquiryHistory(inquiry));
        db().exec(QStringLiteral("UPDATE crm_megkereses SET megjegyzes = 'Visszahívás' WHERE kod = ?"),
                  {inquiry});
        QVERIFY(LogInquiryHistory(inquiry));
        QVERIFY(!LogInquiryHistory(inquiry));
        // Links are kept in a table of their own. Adding one leaves the inquiry's row as it was
        // and still has to count as a change.
        db().exec(
            QStringLiteral("INSERT INTO crm_megkereses_hiperlinkek (megkereseskod, hiperlink) VALUES (?, ?)"),
            {inquiry, QStringLiteral("/srv/ajanlat.pdf")});
        QVERIFY(LogInquiryHistory(inquiry));
        // Each entry keeps the remark as it stood at that moment. The five calls leave three
        // entries: the first state, the new remark and the added link, which repeats the remark.
        QCOMPARE(db().scalar(QStringLiteral(
                                 "SELECT string_agg(megjegyzes, '|' ORDER BY kod) FROM crm_megkereses_log "
                                 "WHERE megkereseskod = ?"),
                             {inquiry})
                     .toString(),
                 QStringLiteral("Első hívás|Visszahívás|Visszahívás"));
    }

    // The history's write runs in a savepoint: its failure leaves the caller's transaction usable.
    void aFailedHistoryWriteKeepsTheCallersTransaction() {
        const int customer = fx->customer(QStringLiteral("Vevő Kft."));
        const int inquiry = fx->inquiry(customer, QStringLiteral("teszt"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_ERR_ADDCALLLOG"));
        // Plays the caller that has work of its own open when the history is written.
        db().beginTrans();
        db().exec(QStringLiteral("UPDATE crm_megkereses SET megjegyzes = 'Tranzakcióban' WHERE kod = ?"),
                  {inquiry});
        // The second argument is 22 X characters, a value the write is expected to fail on.
        QVERIFY(!LogInquiryChange(inquiry, QString(2, QLatin1Char('X')).repeated(11), QStringLiteral("S")));
        // In PostgreSQL a failed statement blocks the rest of its transaction, and a commit then
        // acts as a rollback. Only going back to the savepoint lets this commit keep the update;
        // otherwise the old remark would be read below.
        db().commitTrans();
        QCOMPARE(db().scalar(QStringLiteral("SELECT megjegyzes FROM crm_megkereses WHERE kod = ?"), {inquiry})
                     .toString(),
                 QStringLiteral("Tranzakcióban"));
        dialogs.verifyDone(__FILE__, __LINE__);
    }

    void aQuickInquiryNamesTheClerksMissingSettings() {
        // The three numbers are the clerk's default direction, medium and status, and 0 means not
        // set. Direction 2 is present, so the warning may name only the medium and the status.
        fx->clerk(1, QStringLiteral("TESZT"), 2, 0, 0);
        const int customer = fx->customer(QStringLiteral("Vevő Kft."));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_HIANYOS_KAPCSOLATTARTO_BEALLITASOK"));
        QVERIFY(!CreateQuickInquiry(customer, 0));
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A kapcsolattartó beállításai hiányosak!\r\nKérem, állítsa be a "
                                "kapcsolattartó alábbi tulajdonságait.\r\nközeg, státusz"));
        // Incomplete settings must leave no half-filled inquiry behind.
        QCOMPARE(count(QStringLiteral("crm_megkereses")), 0);
        dialogs.verifyDone(__FILE__, __LINE__);
    }

    void aQuickInquiryTakesTheClerksDefaultsAndIsLogged() {
        // The defaults 2, 3 and 4 all differ, so a mix-up of direction, medium and status in the
        // insert would show in the comparison below.
        fx->clerk(1, QStringLiteral("TESZT"), 2, 3, 4);
        const int customer = fx->customer(QStringLiteral("Vevő Kft."));
        QVERIFY(CreateQuickInquiry(customer, 0));
        QSqlQuery q =
            db().exec(QStringLiteral("SELECT irany, kozeg, statusz, ugyintezo, ugyfelkod, buildno, kod "
                                     "FROM crm_megkereses"));
        QVERIFY(q.next());
        QCOMPARE(QVariantList({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                               q.value(4).toInt()}),
                 QVariantList({2, 3, 4, 1, customer}));
        // Creating the inquiry writes its first history entry too; q.value(6) is the key of the
        // new inquiry.
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT count(*) FROM crm_megkereses_log WHERE megkereseskod = ?"),
                        {q.value(6)})
                .toInt(),
            1);
    }

    void documentRemark_data() {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("remark");
        const QVariant paid = QDateTime(QDate(2026, 2, 1), QTime(0, 0));
        using K = DocumentKind;
        // An invoice without a payment date is outstanding. As the first part of a remark the word
        // has a capital; after another part it is written small, as in the corrective case below.
        QTest::newRow("outstanding alone")
            << K::OutgoingInvoice << QVariantMap{{"KIFIZETES", QVariant()}} << "Kintlévőség";
        QTest::newRow("paid, nothing") << K::OutgoingInvoice << QVariantMap{{"KIFIZETES", paid}} << "";
        // No payment date is given here either, yet a voided storno is not called outstanding.
        QTest::newRow("voided storno")
            << K::OutgoingInvoice << QVariantMap{{"RONTOTT", 1}, {"STORNO", 1}, {"STORNOSZAM", "SZ-2"}}
            << "Rontott, stornó (SZ-2) számla";
        // STORNOSZAM is read in two ways: with STORNO set the row is the storno itself, without it
        // the row is the invoice that was cancelled.
        QTest::newRow("cancelled, paid")
            << K::OutgoingInvoice << QVariantMap{{"STORNOSZAM", "SZ-9"}, {"KIFIZETES", paid}}
            << "Stornírozott (SZ-9) számla";
        // KIFIZETES is left out of the row altogether, which counts the same as a null value:
        // unpaid.
        QTest::newRow("corrective, outstanding")
            << K::OutgoingInvoice << QVariantMap{{"HELYESBITO", 1}, {"HELYESBITOSZAM", "H-1"}}
            << "Helyesbítő (H-1), kintlévőség";
        // The corrective pair follows the same pattern: HELYESBITOSZAM without the HELYESBITO flag
        // means that this invoice was corrected by H-4.
        QTest::newRow("corrected, paid")
            << K::OutgoingInvoice << QVariantMap{{"HELYESBITOSZAM", "H-4"}, {"KIFIZETES", paid}}
            << "Helyesbített (H-4)";
        QTest::newRow("advance, outstanding")
            << K::OutgoingInvoice << QVariantMap{{"TIPUS", "4"}} << "Előlegszámla, kintlévőség";
        // The full remark would end in 2026/000000456 and a bracket. The cut at 60 characters
        // falls inside the number and drops its last two digits and the bracket, so a number at
        // the end of a long remark may be incomplete.
        QTest::newRow("cut at 60") << K::OutgoingInvoice
                                   << QVariantMap{{"RONTOTT", 1},
                                                  {"STORNO", 1},
                                                  {"STORNOSZAM", "2026/000000123"},
                                                  {"HELYESBITOSZAM", "2026/000000456"}}
                                   << "Rontott, stornó (2026/000000123), helyesbített (2026/0000004";
        // MEGRENDELES 0 means that no order was made from the offer, so the voided flag speaks.
        QTest::newRow("voided offer")
            << K::Offer << QVariantMap{{"RONTOTT", 1}, {"MEGRENDELES", 0}} << "Rontott árajánlat";
        // An order number outranks the voided flag: RONTOTT is 1 here too, but the remark only
        // says that the offer is closed by confirmation 17.
        QTest::newRow("ordered offer") << K::Offer << QVariantMap{{"RONTOTT", 1}, {"MEGRENDELES", 17}}
                                       << "Lezárt árajánlat, visszaigazolás száma: 17";
        QTest::newRow("confirmation invoiced")
            << K::Confirmation << QVariantMap{{"SZLA", "SZ-5"}, {"BIZSZAM", QVariant()}}
            << "Lezárt visszaigazolás, számla száma: SZ-5";
        // A confirmation names both states, unlike an offer. The empty SZLA counts as no invoice,
        // so the closing is put down to the delivery note, whose number 8 is not written out.
        QTest::newRow("voided confirmation delivered")
            << K::Confirmation << QVariantMap{{"RONTOTT", 1}, {"SZLA", ""}, {"BIZSZAM", 8}}
            << "Rontott visszaigazolás, lezárt visszaigazolás, szállítólevél";
        // Delivery notes get no remark, not even when voided.
        QTest::newRow("delivery note") << K::DeliveryNote << QVariantMap{{"RONTOTT", 1}} << "";
    }
    void documentRemark() {
        QFETCH(DocumentKind, kind);
        QFETCH(QVariantMap, row);
        QFETCH(QString, remark);
        QCOMPARE(CalcMegjegyzes(kind, row, fx->crm.Texts()), remark);
    }

    // The row under the cursor and the company's voiding setting -> the actions that can be started.
    void documentMenu_data() {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<bool>("voidable");
        QTest::addColumn<QString>("enabled");
        using K = DocumentKind;
        // The plain case that the other invoice rows vary. Modify and the actions after
        // newfromdata stay off although the handler offers them.
        QTest::newRow("invoice") << K::OutgoingInvoice << "SZ-1" << QVariantMap{} << false
                                 << "view print storno corrective newfromdata";
        QTest::newRow("invoice, voidable") << K::OutgoingInvoice << "SZ-1" << QVariantMap{} << true
                                           << "view print void storno corrective newfromdata";
        // Voiding is possible here although the company's setting is off. In return view, print,
        // storno and corrective are gone.
        QTest::newRow("storno invoice")
            << K::OutgoingInvoice << "SZ-3" << QVariantMap{{"STORNO", 1}, {"TIPUS", "3"}} << false
            << "void newfromdata";
        // An invoice that is already cancelled loses only the storno action; a second storno must
        // not be started.
        QTest::newRow("cancelled invoice")
            << K::OutgoingInvoice << "SZ-1" << QVariantMap{{"STORNOSZAM", "SZ-3"}} << false
            << "view print corrective newfromdata";
        // A simplified invoice keeps storno but can be neither corrected nor used as the data of a
        // new one.
        QTest::newRow("simplified invoice")
            << K::OutgoingInvoice << "SZ-1" << QVariantMap{{"EGYSZERUSITETT", 1}} << false
            << "view print storno";
        // Compared with the plain invoice only storno is missing; the type comes as text in the
        // row.
        QTest::newRow("advance invoice") << K::OutgoingInvoice << "SZ-1" << QVariantMap{{"TIPUS", "4"}}
                                         << false << "view print corrective newfromdata";
        // Only outgoing invoices and settlements get a handler in this test, so an offer has
        // nothing to start, whatever the voiding setting says.
        QTest::newRow("offer without a handler") << K::Offer << "7" << QVariantMap{} << true << "";
        // The handler for settlements offers everything, so the empty result comes from the menu's
        // own rule for this kind.
        QTest::newRow("settlement") << K::Settlement << "SZ-1" << QVariantMap{} << true << "";
    }
    void documentMenu() {
        QFETCH(DocumentKind, kind);
        QFETCH(QString, number);
        QFETCH(QVariantMap, values);
        QFETCH(bool, voidable);
        QFETCH(QString, enabled);
        fx->shop.insert(QStringLiteral("kimeno"), {{"szamlaszam", QStringLiteral("SZ-1")}, {"tipus", 1}});
        fx->shop.insert(QStringLiteral("kimeno"), {{"szamlaszam", QStringLiteral("SZ-3")}, {"tipus", 3}});
        // The handlers go into a registry reached through DocumentActions, not into the documents
        // object, so they stay until they are unregistered.
        DocumentActions().Register(DocumentKind::OutgoingInvoice, std::make_shared<OffersEverything>());
        DocumentActions().Register(DocumentKind::Settlement, std::make_shared<OffersEverything>());
        DocumentRow row;
        row.kind = kind;
        row.number = number;
        row.values = values;
        CustomerDocuments documents(fx->crm, fx->crm.Texts());
        // The result is kept in a variable and compared only at the end. QCOMPARE returns from the
        // method on a mismatch, and the handlers would then stay registered for the following
        // rows.
        const QString result = enabledActions(documents.MenuFor(row, voidable));
        DocumentActions().Unregister(DocumentKind::OutgoingInvoice);
        DocumentActions().Unregister(DocumentKind::Settlement);
        QCOMPARE(result, enabled);
    }
};

CV_TEST_MAIN(TestCrmServices)
#include "test_crmservices.moc"
