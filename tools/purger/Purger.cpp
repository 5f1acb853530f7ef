// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/purger/Purger.h"

#include "common/InstalledPrograms.h"
#include "common/ServerAdministrator.h"
#include "common/TSaPwdForm.h"
#include "modules/gatekeeper/Installation.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "platform/MsgDlg.h"
#include "platform/Registry.h"
#include "platform/RunInTransaction.h"
#include "tools/purger/PurgerTexts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace cv::purger {

namespace {

// Turns an uninstaller's command line into the dropping of one installation's schemas and roles on
// its database server. Resolve finds the registry key, the values under it name the system schema
// and the server, and StartRemoval then goes through its checks, a connection attempt without a
// window, the user's question and, if that attempt gave no connection, a password request. Only
// after these are sessions ended and schemas dropped. The texts depend on m_language, so it is set
// before the first message can appear. Early exits return 0 just as a finished removal does.
struct Arguments {
    QString key;
    QString unknown; // the first argument that is no switch of the program
};

Arguments Resolve(const QStringList& args) {
    Arguments a;
    const QString first = args.first();
    QString id;
    for (int i = 1; i < args.size(); ++i) {
        const QString& s = args[i];
        if (s.left(2).compare(QLatin1String("-I"), Qt::CaseInsensitive) == 0) {
            if (id.isEmpty())
                id = s.mid(2);
        } else if (s.left(2).compare(QLatin1String("-L"), Qt::CaseInsensitive) != 0 && a.unknown.isEmpty()) {
            a.unknown = s;
        }
    }
    if (!first.toUpper().contains(QLatin1String("SOFTWARE\\"))) {
        // A leading switch replaces an unknown argument found later: for "-L2 foo" the message
        // names -L2.
        a.key = InstalledPrograms::MakerRoot() + first;
        if (first.startsWith(QLatin1Char('-')))
            a.unknown = first;
    } else {
        a.key = first;
    }
    return a;
}

} // namespace

QString Purger::text(const char* key) const {
    return LookupText(QString::fromLatin1(key), m_language);
}

void Purger::showError(const char* key, const QString& message) {
    MessageRequest r;
    r.message = MessageText::keyedText(QString::fromLatin1(key), message);
    r.caption = text("rsHiba");
    r.kind = DialogKind::Warning;
    messagePresenter().present(r);
}

// AskPassword, when set, answers in place of the window. The window's branch writes password only
// after OK, so on Cancel the caller's string stays as it was.
bool Purger::askPassword(const QString& userName, QString& password) {
    if (AskPassword)
        return AskPassword(userName, password);
    TSaPwdForm form;
    form.Prepare(text("rsSaJelszoKell"), userName);
    form.setWindowTitle(text("rsTelepito"));
    form.GroupBox1->setTitle(text("rsBejelentkezes"));
    form.Label1->setText(text("rsFelhasznalonev"));
    form.Label2->setText(text("rsJelszo"));
    form.CancelBtn->setText(text("rsMegse"));
    form.PwdEdit->setMaxLength(100);
    if (modalRunner().runModal(form) != mrOk)
        return false;
    password = form.Password();
    return true;
}

int Purger::StartRemoval(const QStringList& arguments) {
    m_language = LanguageOf(arguments);
    QCoreApplication::setApplicationName(text("rsApplicationTitle"));
    // The buttons of its message boxes speak the removal's language (button kinds 0 and 2).
    SetMsgDlgButtonCaptions({0, 2}, {text("rsIgen"), text("rsNem")});
    if (arguments.isEmpty()) {
        showError("MSG_HASZNALAT_HIBA", text("MSG_HASZNALAT_HIBA"));
        return 0;
    }
    const Arguments args = Resolve(arguments);
    if (!args.unknown.isEmpty()) {
        showError("MSG_ISMERETLEN_KAPCSOLO",
                  text("MSG_ISMERETLEN_KAPCSOLO").replace(QLatin1String("%s"), args.unknown));
        return 0;
    }
    if (!Registry::keyExists(Hive::LocalMachine, args.key)) {
        showError("MSG_REG_HIBA", text("MSG_REG_HIBA"));
        return 0;
    }
    // A missing value reads as an empty string, so the tests below treat missing and blank alike.
    const auto value = [&](const QString& name) {
        return Registry::read(Hive::LocalMachine, args.key, name).value_or(QString()).trimmed();
    };
    // Databases on another machine are that machine's business.
    if (value(QStringLiteral("Hálózat")) == QLatin1String("2"))
        return 0;
    // Schema names go into the SQL below as plain text, because an identifier cannot be a bound
    // parameter; hence the validity check. PostgreSQL folds unquoted names to lower case but
    // compares a bound nspname exactly, so the name is lowered here. The role names are built from
    // the prefix, so an empty one ends the run.
    const QString systemSchema = value(InstalledPrograms::SystemDatabaseValue()).toLower();
    const QString prefix = InstalledPrograms::PrefixOf(systemSchema).toLower();
    if (prefix.isEmpty() || !DbConnection::IsValidSchemaName(systemSchema))
        return 0;
    const QString programName = value(InstalledPrograms::ProgramNameValue());
    QString server = value(InstalledPrograms::ServerValue());
    if (server.isEmpty())
        server = QStringLiteral("(local)");

    DbConnection c(QStringLiteral("purger"));
    c.setCommandTimeout(0);
    ConnectionParams p{server, QStringLiteral("master"), ServerAdministrator::Login(server, args.key),
                       QString(), QStringLiteral("purger")};
    const auto connFailure = [&](const EConnectError& e) {
        showError("rsConnHiba", text("rsConnHiba").replace(QLatin1String("%s"), e.message()));
    };
    const auto systemExists = [&] {
        return c.scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ?"), {systemSchema})
                   .toInt() > 0;
    };
    bool connected = false;
    try {
        // The administrator without a window first: no schema, no question.
        connected = ServerAdministrator::Open(c, p, {});
        // Without a connection the schema cannot be looked up yet; the question then comes first
        // and the same check follows the second attempt.
        if (connected && !systemExists())
            return 0;
    } catch (const EConnectError& e) {
        connFailure(e);
        return 0;
    }
    MessageRequest question;
    question.message = MessageText::keyedText(QStringLiteral("rsUninstallKerdes"), text("rsUninstallKerdes"));
    question.caption = text("rsUninstallKerdesCaption").replace(QLatin1String("%s"), programName);
    question.kind = DialogKind::Confirmation;
    question.buttons = MsgButton::Yes | MsgButton::No;
    question.defaultButton = 2; // No
    if (messagePresenter().present(question) != mrYes)
        return 0;
    try {
        // The password is asked for only when the first attempt gave no connection. Cancel ends
        // the run without a message.
        if (!connected && !ServerAdministrator::Open(c, p, [this](const QString& user, QString& password) {
                return askPassword(user, password);
            }))
            return 0;
        // After a password login this is the first look for the schema; otherwise it catches a
        // schema that went while the question was open.
        if (!systemExists())
            return 0;
    } catch (const EConnectError& e) {
        connFailure(e);
        return 0;
    }

    // Stays null when ShowWaitWindow is false. The restoreOverrideCursor calls below test it, so
    // that an override is taken back only if one was set.
    std::unique_ptr<QWidget> wait;
    if (ShowWaitWindow) {
        wait = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint |
                                                      Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        wait->setObjectName(QStringLiteral("WaitForm"));
        wait->setWindowTitle(text("rsApplicationTitle"));
        auto* l = new QVBoxLayout(wait.get());
        l->addWidget(new QLabel(text("rsTorlesFolyamatban"), wait.get()));
        wait->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The removal blocks this thread, so the window has to be given its chance to paint before
        // the work starts.
        QCoreApplication::processEvents();
    }
    try {
        const QStringList roles{gatekeeper::UserRole(prefix), gatekeeper::AdminRole(prefix),
                                gatekeeper::RestoreRole(prefix), gatekeeper::OwnerRole(prefix)};
        // A PostgreSQL array literal of the form {a,b}, bound as one parameter and cast to text[]
        // in the queries.
        const QString roleArray = QLatin1Char('{') + roles.join(QLatin1Char(',')) + QLatin1Char('}');
        // Must be read before the system schema goes, since evek lives in it. The join leaves out
        // companies without a schema, and DISTINCT on the lowered name lists Ceg1 and CEG1 once.
        QStringList schemas;
        QSqlQuery q =
            c.exec(QStringLiteral("SELECT DISTINCT lower(e.adatbazis) FROM %1.evek e JOIN pg_namespace n "
                                  "ON n.nspname = lower(e.adatbazis)")
                       .arg(systemSchema));
        while (q.next())
            if (DbConnection::IsValidSchemaName(q.value(0).toString()))
                schemas << q.value(0).toString();
        // The installation's sessions end first: nobody works on while its schemas go.
        c.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = "
                              "ANY(CAST(? AS text[])) AND pid <> pg_backend_pid()"),
               {roleArray});
        // PostgreSQL's DROP statements are transactional, so an error at a later step undoes the
        // earlier drops too. The sessions ended beforehand no longer hold locks that these drops
        // would have to wait for.
        RunInTransaction(c, [&] {
            for (const QString& schema : schemas)
                c.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
            c.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(systemSchema));
            QSqlQuery existing =
                c.exec(QStringLiteral(
                           "SELECT rolname FROM pg_roles WHERE rolname = ANY(CAST(? AS text[])) ORDER BY 1"),
                       {roleArray});
            QStringList found;
            while (existing.next())
                found << existing.value(0).toString();
            // Both statements fail on a role that does not exist, which would undo the whole
            // removal, so roles not found above are passed over.
            for (const QString& role : roles) {
                if (!found.contains(role) || !DbConnection::IsValidSchemaName(role))
                    continue;
                // PostgreSQL refuses to drop a role that still owns objects or holds privileges,
                // so this has to precede DROP ROLE.
                c.exec(QStringLiteral("DROP OWNED BY %1 CASCADE").arg(role));
                c.exec(QStringLiteral("DROP ROLE %1").arg(role));
            }
        });
    } catch (const EDbError& e) {
        // The wait window stays on top and the cursor is overridden, so both go before the message
        // box appears.
        if (wait)
            QApplication::restoreOverrideCursor();
        wait.reset();
        showError("MSG_TORLES_HIBA", text("MSG_TORLES_HIBA").replace(QLatin1String("%s"), e.message()));
        return 0;
    }
    if (wait)
        QApplication::restoreOverrideCursor();
    return 0;
}

} // namespace cv::purger
