// SPDX-License-Identifier: LicenseRef-Corvantis
// The shared library as the programs use it: loaded by name at run time, its twenty exports bound
// by name and called through the C interface of gatekeeper.h.
#include "GatekeeperFixture.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/gatekeeper.h"
#include "platform/Registry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QLibrary>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <cstring>

using namespace cv;
using namespace cv::test;

namespace {

// The list serves twice: initTestCase resolves each name in it, and
// exportsExactlyTheTwentyFunctions compares it with the symbols found in the file. A name added to
// the library or removed from it has to be changed here too.
const QStringList kExports = {
    QStringLiteral("ApplicationHandle"),
    QStringLiteral("InitGatekeeper"),
    QStringLiteral("InitGatekeeperRegKey"),
    QStringLiteral("GetUresJelszo"),
    QStringLiteral("GetRendszergazdaLoginNev"),
    QStringLiteral("BejelentkezesAblakLanDefLanEx"),
    QStringLiteral("BejelentkezesAblakLanDefLan"),
    QStringLiteral("BejelentkezesAblakLan"),
    QStringLiteral("BejelentkezesAblak"),
    QStringLiteral("BeallitasokAblakLanDefLanEx"),
    QStringLiteral("BeallitasokAblakLanDefLan"),
    QStringLiteral("BeallitasokAblakLan"),
    QStringLiteral("BeallitasokAblak"),
    QStringLiteral("JelszoValtoztatasAblakLanDefLanEx"),
    QStringLiteral("JelszoValtoztatasAblakUjJelszoval"),
    QStringLiteral("JelszoValtoztatasAblakLanDefLan"),
    QStringLiteral("JelszoValtoztatasAblakLan"),
    QStringLiteral("JelszoValtoztatasAblak"),
    QStringLiteral("VanEngedely"),
    QStringLiteral("VanEngedelyEx"),
};

// A text buffer as a host program owns it, passed in and out through a plain char pointer. It is
// filled with X first, so a text written back without its terminating zero reads with stray
// letters behind it instead of passing by luck on zeroed memory.
struct Buffer {
    char data[GK_TEXT_BUFFER_SIZE];
    explicit Buffer(const QString& text = QString()) {
        std::memset(data, 'X', sizeof data);
        const QByteArray b = text.toUtf8();
        // The extra byte is the terminating zero that QByteArray keeps behind its data, so an
        // empty text is copied as one zero. The text and its zero must fit in GK_TEXT_BUFFER_SIZE;
        // nothing here checks that.
        std::memcpy(data, b.constData(), size_t(b.size()) + 1);
    }
    QString text() const { return QString::fromUtf8(data); }
};

// Fills in the login window and presses OK. The window is built inside the loaded library, so its
// fields are found by object name and not through a form class. findChild returns null for a name
// that is not there, so renaming one of these widgets breaks this helper at run time, not when
// compiling.
int loginAs(QDialog& d, const QString& user, const QString& password) {
    d.findChild<QLineEdit*>(QStringLiteral("Username"))->setText(user);
    d.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(password);
    d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    return d.result();
}

} // namespace

// The slots share one installation, one loaded library and the table of resolved functions, and
// they run in the order they are declared. What one slot changes, such as Anna's password or the
// registry root, is there for the next one.
class TestGatekeeperAbi : public QObject {
    Q_OBJECT
    std::unique_ptr<GatekeeperFixture> fx;
    QLibrary library;
    // Filled once by initTestCase; the addresses hold as long as the library stays loaded.
    QHash<QString, QFunctionPointer> fn;

    // Turns a resolved address into a callable function. The cast checks nothing: F has to repeat
    // the declaration of the export exactly, parameter by parameter, or the call passes its
    // arguments wrongly. A name outside kExports gives a null pointer.
    template <class F> F bound(const char* name) {
        return reinterpret_cast<F>(fn.value(QString::fromLatin1(name)));
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<GatekeeperFixture>(QStringLiteral("c"));
        fx->AddUser(QStringLiteral("Anna"), QStringLiteral("Titok"));
        // The library keeps a settings layer of its own: it finds the test's settings by their root.
        qputenv("CORVANTIS_SETTINGS_ROOT", Registry::settingsRoot().toUtf8());
        // The name has no prefix or suffix because QLibrary adds those of the platform. The
        // environment variable is set before the load, so the library cannot look for its settings
        // without it.
        library.setFileName(QStringLiteral(CV_GATEKEEPER_DIR "/gatekeeper"));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        for (const QString& name : kExports) {
            // Each name is resolved and checked here, so the other slots can call through bound()
            // without testing for null.
            const QFunctionPointer f = library.resolve(name.toLatin1().constData());
            QVERIFY2(f, qPrintable(name));
            fn.insert(name, f);
        }
    }

    void exportsExactlyTheTwentyFunctions() {
        QProcess nm;
        // -D lists the dynamic symbols, the ones a program can bind to, and --defined-only leaves
        // out those the library itself imports. Once the library is loaded, fileName() gives the
        // full path of the file really used.
        nm.start(QStringLiteral("nm"),
                 {QStringLiteral("-D"), QStringLiteral("--defined-only"), library.fileName()});
        // The export list is read with nm (binutils, installed with the compiler): without it the
        // check fails rather than passing unseen.
        QVERIFY2(nm.waitForFinished() && nm.exitStatus() == QProcess::NormalExit && nm.exitCode() == 0,
                 qPrintable(QStringLiteral("nm: ") + nm.errorString() + QLatin1Char(' ') +
                            QString::fromLocal8Bit(nm.readAllStandardError())));
        QStringList names;
        for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
            // A defined symbol is printed as address, type and name. The piece after the last line
            // break has no such three parts and is skipped.
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() == 3)
                names << QString::fromLatin1(parts[2]);
        }
        names.sort();
        QStringList expected = kExports;
        expected.sort();
        // Comparing the whole sorted lists catches an extra export as well as a missing one.
        QCOMPARE(names, expected);
    }

    void settingsAndNames() {
        // Neither call returns anything, so this asks just that a null handle and empty texts are
        // accepted.
        bound<void (*)(GkWindowHandle)>("ApplicationHandle")(nullptr);
        bound<void (*)(const char*, const char*)>("InitGatekeeper")("", "");
        auto getUres = bound<GkBool (*)(const char*, char*)>("GetUresJelszo");
        Buffer password;
        // The temporary from toUtf8() lives until the end of the whole statement, so the pointer
        // stays valid during the call.
        QCOMPARE(getUres(fx->inst.programId.toUtf8().constData(), password.data), GkBool(1));
        QCOMPARE(password.text(), fx->sharedPassword);
        // No value of the installation: the deployment's default, which is empty unless set.
        QCOMPARE(getUres("NincsIlyen", password.data), GkBool(1));
        // The buffer still held the shared password from the call before, so an empty text shows
        // that the function wrote to it. A missing value is no failure: the result is 1 all the
        // same.
        QCOMPARE(password.text(), QString());
        Registry::write(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Gatekeeper"),
                        QStringLiteral("Alapértelmezett üresjelszó"), QStringLiteral("telepítési"));
        // The same question as before the write now gets another answer, so the default must not
        // be kept from an earlier call.
        QCOMPARE(getUres("NincsIlyen", password.data), GkBool(1));
        QCOMPARE(password.text(), QStringLiteral("telepítési"));
        // Another registry root.
        bound<void (*)(const char*)>("InitGatekeeperRegKey")("Masik");
        // The name given to InitGatekeeperRegKey takes the place of Corvantis in the path, so the
        // value of Prog is looked for under Software\Masik.
        Registry::write(Hive::LocalMachine, QStringLiteral("Software\\Masik\\Prog"),
                        QStringLiteral("Üresjelszó"), QStringLiteral("másik"));
        QCOMPARE(getUres("Prog", password.data), GkBool(1));
        QCOMPARE(password.text(), QStringLiteral("másik"));
        // An empty name brings the standard root back. The library stays loaded for the slots
        // below, which would otherwise look for the installation under Masik.
        bound<void (*)(const char*)>("InitGatekeeperRegKey")("");

        auto name = bound<const char* (*)(const char*)>("GetRendszergazdaLoginNev");
        QCOMPARE(QString::fromUtf8(name("LAN2")), QStringLiteral("Administrator"));
        QCOMPARE(QString::fromUtf8(name("LAN1")), QStringLiteral("Rendszergazda"));
        const char* first = name("LAN3");
        QCOMPARE(name("LAN3"), first); // a constant text
    }

    void loginFamilies() {
        using Ex = GkBool (*)(const char*, const char*, const char*, char*, char*, GkGuid*, const char*,
                              const char*, const char*);
        using Six = GkBool (*)(const char*, const char*, const char*, char*, char*, GkGuid*);
        using Seven = GkBool (*)(const char*, const char*, const char*, char*, char*, GkGuid*, const char*);
        using Eight = GkBool (*)(const char*, const char*, const char*, char*, char*, GkGuid*, const char*,
                                 const char*);
        // Kept in variables because the exports take const char*, and these bytes must outlive the
        // calls that use them.
        const QByteArray server = fx->inst.server.toUtf8(), prefix = fx->prefix.toUtf8(),
                         prog = fx->inst.programId.toUtf8();
        ScriptedDialogs dialogs;
        // One scripted window for each of the four exports called below; the number has to follow
        // the number of calls.
        for (int i = 0; i < 4; ++i)
            dialogs.onWindow(QStringLiteral("LoginForm"), [](QDialog& d) {
                // Anna was added with the password Titok. A user's password is accepted in other
                // case, and the buffer gives it back as typed, which the comparison with TITOK
                // below relies on.
                return loginAs(d, QStringLiteral("Anna"), QStringLiteral("TITOK"));
            });
        // Each export gets an id of its own, zeroed first, so one that logs in without filling in
        // the id fails in the loop below and is not covered by the result of another.
        GkGuid ids[4] = {};
        Buffer user, pwd;
        // The members of the family differ in how many trailing texts they take: three here, then
        // two, one and none. All four have to log in the same user.
        QVERIFY(bound<Ex>("BejelentkezesAblakLanDefLanEx")(server, prefix, prog, user.data, pwd.data, &ids[0],
                                                           "LAN1", "", "_rendszer"));
        QVERIFY(bound<Eight>("BejelentkezesAblakLanDefLan")(server, prefix, prog, user.data, pwd.data,
                                                            &ids[1], "LAN2", "LAN1"));
        QVERIFY(bound<Seven>("BejelentkezesAblakLan")(server, prefix, prog, user.data, pwd.data, &ids[2],
                                                      "LAN1"));
        QVERIFY(bound<Six>("BejelentkezesAblak")(server, prefix, prog, user.data, pwd.data, &ids[3]));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(user.text(), QStringLiteral("Anna"));
        QCOMPARE(pwd.text(), QStringLiteral("TITOK"));
        // The expected id is read over the administration connection and not through the library,
        // so the two sides are independent.
        const QUuid anna = QUuid::fromString(
            TestEnv::Instance()
                .Admin()
                .scalar(QStringLiteral("SELECT id FROM %1.felhasznalok WHERE username = 'Anna'")
                            .arg(fx->systemSchema()))
                .toString());
        // GkGuid holds the 16 bytes in the order of RFC 4122, the most significant first, so they
        // can be read without swapping.
        for (const GkGuid& id : ids)
            QCOMPARE(QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(id.bytes), 16)), anna);

        // A long name is cut between characters to fit the buffer.
        dialogs.onWindow(QStringLiteral("LoginForm"), [](QDialog& d) {
            // The limit is raised so that the field itself cannot shorten the 200 characters
            // before they reach the buffer.
            d.findChild<QLineEdit*>(QStringLiteral("Username"))->setMaxLength(400);
            d.findChild<QLineEdit*>(QStringLiteral("Username"))->setText(QString(200, QChar(0x151)));
            return int(mrCancel);
        });
        QVERIFY(!bound<Six>("BejelentkezesAblak")(server, prefix, prog, user.data, pwd.data, &ids[0]));
        // The letter takes two bytes in UTF-8: 127 of them and the zero make 255 bytes, while one
        // more would need 257. It also shows that the name typed comes back from a cancelled
        // window.
        QCOMPARE(user.text(), QString(127, QChar(0x151)));
    }

    void windowFamiliesAndRightChecks() {
        const QByteArray server = fx->inst.server.toUtf8(), prefix = fx->prefix.toUtf8(),
                         prog = fx->inst.programId.toUtf8();
        const QString schema = fx->AddCompanyYear(QStringLiteral("ABI Kft."), 2026);
        const QByteArray schemaName = schema.toUtf8();
        ScriptedDialogs dialogs;
        // This is Anna's right password, so the refusals below come from who she is and not from a
        // failed password check.
        Buffer pwd(QStringLiteral("Titok"));
        // Not the administrator: refused by every member of the family.
        for (int i = 0; i < 3; ++i)
            dialogs.expect(DialogKind::Error, QStringLiteral("rsGatekeeper_MSG_FUNKCIO_KORLATOZOTT"));
        QVERIFY(
            !bound<GkBool (*)(const char*, const char*, const char*, const char*, const char*, const char*,
                              char*, const char*, const char*, const char*)>("BeallitasokAblakLanDefLanEx")(
                server, prefix, prog, "Anna", "ABI Kft.", schemaName, pwd.data, "", "", "_rendszer"));
        QVERIFY(!bound<GkBool (*)(const char*, const char*, const char*, const char*, const char*,
                                  const char*, char*, const char*, const char*)>("BeallitasokAblakLanDefLan")(
            server, prefix, prog, "Anna", "ABI Kft.", schemaName, pwd.data, "", ""));
        QVERIFY(!bound<GkBool (*)(const char*, const char*, const char*, const char*, const char*,
                                  const char*, char*, const char*)>("BeallitasokAblakLan")(
            server, prefix, prog, "Anna", "ABI Kft.", schemaName, pwd.data, ""));
        // The administrator sees the window.
        dialogs.onWindow(QStringLiteral("BeallitasokForm"), [](QDialog&) { return int(mrCancel); });
        // The password goes in and out through the same buffer; after a cancelled window it must
        // read as before.
        Buffer adminPwd(fx->adminPassword);
        // The window is cancelled and the call still returns true: the result says that the user
        // was let in. The password windows below return false when they are cancelled.
        QVERIFY(bound<GkBool (*)(const char*, const char*, const char*, const char*, const char*, const char*,
                                 char*)>("BeallitasokAblak")(server, prefix, prog, "Rendszergazda",
                                                             "ABI Kft.", schemaName, adminPwd.data));
        QCOMPARE(adminPwd.text(), fx->adminPassword);
        CV_VERIFY_DIALOGS_DONE(dialogs);

        using PwEx = GkBool (*)(const char*, const char*, const char*, const char*, const char*, const char*,
                                const char*);
        using Pw6 = GkBool (*)(const char*, const char*, const char*, const char*, const char*, const char*);
        using Pw5 = GkBool (*)(const char*, const char*, const char*, const char*, const char*);
        using Pw4 = GkBool (*)(const char*, const char*, const char*, const char*);
        // One cancelled window for each of the next three calls. None of them may change the
        // password, because the fourth call gives titok as the old one.
        for (int i = 0; i < 3; ++i)
            dialogs.onWindow(QStringLiteral("JelszoForm"), [](QDialog&) { return int(mrCancel); });
        QVERIFY(!bound<PwEx>("JelszoValtoztatasAblakLanDefLanEx")(server, prefix, prog, "Anna", "", "",
                                                                  "_rendszer"));
        QVERIFY(!bound<Pw6>("JelszoValtoztatasAblakLanDefLan")(server, prefix, prog, "Anna", "LAN2", ""));
        QVERIFY(!bound<Pw5>("JelszoValtoztatasAblakLan")(server, prefix, prog, "Anna", ""));
        dialogs.onWindow(QStringLiteral("JelszoForm"), [](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("OldPassword"))->setText(QStringLiteral("titok"));
            d.findChild<QLineEdit*>(QStringLiteral("NewPassword"))->setText(QStringLiteral("Másik"));
            // The confirmation differs from the new password in the case of its first letter and
            // still counts as equal, as the old password typed in small letters does.
            d.findChild<QLineEdit*>(QStringLiteral("ConfirmPassword"))->setText(QStringLiteral("másik"));
            d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
            return d.result();
        });
        dialogs.expect(DialogKind::Information, QStringLiteral("rsGatekeeper_MSG_JELSZAVA_MEGVALTOZOTT"))
            .saying(QStringLiteral("A jelszava megváltozott."));
        // From here on Anna's password is Másik, which the next change has to give as the old one.
        QVERIFY(bound<Pw4>("JelszoValtoztatasAblak")(server, prefix, prog, "Anna"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The change that hands the new password back to the host; a cancelled one leaves the buffer.
        using PwNew = GkBool (*)(const char*, const char*, const char*, const char*, const char*, const char*,
                                 const char*, char*);
        dialogs.onWindow(QStringLiteral("JelszoForm"), [](QDialog&) { return int(mrCancel); });
        Buffer changed;
        QVERIFY(!bound<PwNew>("JelszoValtoztatasAblakUjJelszoval")(server, prefix, prog, "Anna", "", "",
                                                                   "_rendszer", changed.data));
        QCOMPARE(changed.text(), QString());
        dialogs.onWindow(QStringLiteral("JelszoForm"), [](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("OldPassword"))->setText(QStringLiteral("Másik"));
            // The semicolon and the quote must come through the change and the C interface
            // untouched. The text handed back is that of NewPassword, with its capital, and not
            // that of the confirmation.
            d.findChild<QLineEdit*>(QStringLiteral("NewPassword"))->setText(QStringLiteral("Harmadik;\"1"));
            d.findChild<QLineEdit*>(QStringLiteral("ConfirmPassword"))
                ->setText(QStringLiteral("harmadik;\"1"));
            d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
            return d.result();
        });
        dialogs.expect(DialogKind::Information, QStringLiteral("rsGatekeeper_MSG_JELSZAVA_MEGVALTOZOTT"));
        QVERIFY(bound<PwNew>("JelszoValtoztatasAblakUjJelszoval")(server, prefix, prog, "Anna", "", "",
                                                                  "_rendszer", changed.data));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(changed.text(), QStringLiteral("Harmadik;\"1"));

        // Right checks: on the host's own connection, and on one of the library's own.
        const QUuid anna = QUuid::fromString(
            TestEnv::Instance()
                .Admin()
                .scalar(QStringLiteral("SELECT id FROM %1.felhasznalok WHERE username = 'Anna'")
                            .arg(fx->systemSchema()))
                .toString());
        // One right is denied and the other is left alone. A right without a denial is granted, so
        // SZAMLA_STORNO answers 1 in both checks below.
        fx->Deny(schema, anna, QStringLiteral("SZAMLA_KIALLITAS"));
        GkGuid id;
        std::memcpy(id.bytes, anna.toRfc4122().constData(), 16);
        DbConnection host(QStringLiteral("ADOConnection1"));
        host.setParams({fx->inst.server, schema, gatekeeper::UserRole(fx->prefix), fx->sharedPassword,
                        fx->inst.programId});
        host.open();
        auto van = bound<GkBool (*)(GkConnection*, const GkGuid*, const char*)>("VanEngedely");
        auto vanEx =
            bound<GkBool (*)(const char*, const char*, const char*, const char*, const char*, const GkGuid*)>(
                "VanEngedelyEx");
        // The C interface takes the host's connection as an opaque pointer. The DbConnection stays
        // with the test, so it has to live and stay open across the calls.
        auto* connection = reinterpret_cast<GkConnection*>(&host);
        QCOMPARE(van(connection, &id, "SZAMLA_KIALLITAS"), GkBool(0));
        QCOMPARE(van(connection, &id, "SZAMLA_STORNO"), GkBool(1));
        // VanEngedely borrows the connection and must not close it, since the host goes on using
        // it.
        QVERIFY(host.isOpen());
        // VanEngedelyEx gets names in place of a connection: server, prefix, program and schema.
        // It must reach the same answers as the check on the host's connection.
        QCOMPARE(vanEx(server, prefix, prog, schemaName, "SZAMLA_KIALLITAS", &id), GkBool(0));
        QCOMPARE(vanEx(server, prefix, prog, schemaName, "SZAMLA_STORNO", &id), GkBool(1));
        // A database that does not exist: denied, nothing shown, nothing thrown across the boundary.
        QCOMPARE(vanEx(server, prefix, prog, "nincs_ilyen", "SZAMLA_STORNO", &id), GkBool(0));
        QVERIFY(dialogs.allAnswered());
    }
};

CV_TEST_MAIN(TestGatekeeperAbi)
#include "test_gatekeeper_abi.moc"
