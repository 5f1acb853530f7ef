// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/TDataModule1.h"

#include "modules/gatekeeper/LibraryState.h"
#include "platform/ConnectionString.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace gatekeeper {

namespace {
TDataModule1* g_current = nullptr;

const char* kindCode(LanguageRowKind kind) {
    switch (kind) {
    case LanguageRowKind::Message:
        return "M";
    case LanguageRowKind::Caption:
        return "N";
    case LanguageRowKind::Hint:
        return "H";
    case LanguageRowKind::FormText:
        return "D";
    }
    return "M";
}

void connectTo(cv::DbConnection& c, const ConnectionTarget& t) {
    c.close();
    c.setConnectionString(cv::BuildConnectionString(t.server, t.database, t.login, t.password, t.programId));
    c.open();
}
} // namespace

TDataModule1::TDataModule1()
    : m_previous(g_current) {
    g_current = this;
    // Each call of the library opens, works and closes at once.
    RendszerConnection.setMarkWithFirstStatement(true);
    CegConnection.setMarkWithFirstStatement(true);
    RendszerConnection.onConnectComplete = [this](cv::DbConnection&, const cv::EConnectError* error) {
        if (error)
            m_lastError.emplace(*error);
        else
            m_lastError.reset();
    };
    RendszerConnection.onAfterConnect = [this](cv::DbConnection&) { afterSystemConnect(); };
    CegConnection.onAfterConnect = [this](cv::DbConnection&) {
        if (CashDeskMode())
            PrepareCashDesks();
    };
}

TDataModule1::~TDataModule1() {
    CegConnection.close();
    RendszerConnection.close();
    if (g_current == this)
        g_current = m_previous;
}

TDataModule1* TDataModule1::Current() {
    return g_current;
}

void TDataModule1::ConnectSystem(const ConnectionTarget& target) {
    connectTo(RendszerConnection, target);
}

void TDataModule1::ConnectCompany(const ConnectionTarget& target) {
    connectTo(CegConnection, target);
}

bool TDataModule1::CashDeskMode() const {
    return m_hostCompanyDatabase.startsWith(QLatin1String("pettix32"), Qt::CaseInsensitive);
}

QString TDataModule1::LanguageColumn(const QString& code) {
    const QString c = code.trimmed().toUpper();
    if (c.size() == 4 && c.startsWith(QLatin1String("LAN")) && c.at(3) >= QLatin1Char('1') &&
        c.at(3) <= QLatin1Char('6'))
        return c;
    return {};
}

bool TDataModule1::tableExists(cv::DbConnection& c, const QString& table) {
    return c.scalar(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() "
                                   "AND upper(tablename) = upper(?)"),
                    {table})
               .toInt() == 1;
}

bool TDataModule1::columnExists(cv::DbConnection& c, const QString& table, const QString& column) {
    return c.scalar(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = "
                                   "current_schema() AND upper(table_name) = upper(?) AND upper(column_name) "
                                   "= upper(?)"),
                    {table, column})
               .toInt() > 0;
}

bool TDataModule1::LanguageTableExists() {
    if (!RendszerConnection.isOpen())
        return false;
    try {
        return tableExists(RendszerConnection, QStringLiteral("LANGUAGE"));
    } catch (const cv::ECorvantis&) {
        return false;
    }
}

void TDataModule1::LoadMessages() {
    if (m_messagesLoaded || !RendszerConnection.isOpen())
        return;
    // Outside a transaction the read itself tells whether the table is there, and a read that found
    // none leaves nothing behind; inside one the table is looked for first, so that its absence fails
    // nothing of the transaction.
    if (RendszerConnection.inTransaction() && !LanguageTableExists())
        return;
    QSqlQuery q;
    try {
        q = RendszerConnection.exec(QStringLiteral("SELECT STR_KEY, LAN1, LAN2, LAN3, LAN4, LAN5, LAN6 FROM "
                                                   "LANGUAGE WHERE O_TYPE = 'M' ORDER BY STR_KEY"));
    } catch (const cv::EDbError& e) {
        if (e.sqlState() == QLatin1String("42P01"))
            return;
        throw;
    }
    while (q.next()) {
        QStringList texts;
        for (int i = 1; i <= 6; ++i)
            texts << q.value(i).toString();
        m_messages.insert(q.value(0).toString().trimmed().toUpper(), texts);
    }
    m_messagesLoaded = true;
}

QString TDataModule1::MessageRow(const QString& key, const QString& column) const {
    const QString col = LanguageColumn(column);
    if (col.isEmpty())
        return {};
    const auto it = m_messages.constFind(key.toUpper());
    if (it == m_messages.cend())
        return {};
    return it->value(col.right(1).toInt() - 1);
}

QHash<QString, QString> TDataModule1::WindowRows(const QString& window, LanguageRowKind kind,
                                                 const QString& column) {
    QHash<QString, QString> rows;
    const QString col = LanguageColumn(column);
    if (col.isEmpty() || !LanguageTableExists())
        return rows;
    QSqlQuery q = RendszerConnection.exec(QStringLiteral("SELECT STR_KEY, %1 FROM LANGUAGE WHERE O_TYPE = ? "
                                                         "AND upper(FRM) = upper(?) ORDER BY STR_KEY")
                                              .arg(col),
                                          {QString::fromLatin1(kindCode(kind)), window});
    while (q.next())
        rows.insert(q.value(0).toString().trimmed(), q.value(1).toString());
    return rows;
}

void TDataModule1::afterSystemConnect() {
    if (!m_languageColumnsUpgraded && LibraryState::instance().adminSession)
        UpgradeLanguageColumns();
}

void TDataModule1::UpgradeLanguageColumns() {
    m_languageColumnsUpgraded = true;
    // The tables of the four that exist without the language columns, in one statement.
    QStringList missing;
    QSqlQuery q = RendszerConnection.exec(QStringLiteral(
        "SELECT t.tablename FROM pg_tables t WHERE t.schemaname = current_schema() AND lower(t.tablename) IN "
        "('engedelyek', 'engedelycsoportok', 'enaplokategoria', 'enaploesemenyek') AND NOT EXISTS (SELECT 1 "
        "FROM information_schema.columns c WHERE c.table_schema = current_schema() AND c.table_name = "
        "t.tablename AND upper(c.column_name) = 'LAN2') ORDER BY t.tablename"));
    while (q.next())
        missing << q.value(0).toString();
    for (const QString& table : std::as_const(missing)) {
        RendszerConnection.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN LAN2 varchar(300), ADD COLUMN LAN3 "
                                               "varchar(300), ADD COLUMN LAN4 varchar(300), ADD COLUMN LAN5 "
                                               "varchar(300), ADD COLUMN LAN6 varchar(300)")
                                    .arg(table));
    }
}

void TDataModule1::PrepareCashDesks() {
    cv::DbConnection& c = CegConnection;
    if (!tableExists(c, QStringLiteral("PENZTARAKTORZS"))) {
        RunInTransaction(c, [&] {
            c.exec(QStringLiteral("CREATE TABLE PENZTARAKTORZS (KOD integer GENERATED BY DEFAULT AS IDENTITY "
                                  "(START WITH 1 INCREMENT BY 1) NOT NULL, MEGNEVEZES varchar(30) NOT NULL, "
                                  "CONSTRAINT PK_PENZTARAKTORZS PRIMARY KEY (KOD))"));
            c.exec(QStringLiteral("INSERT INTO PENZTARAKTORZS (MEGNEVEZES) VALUES (?)"),
                   {QStringLiteral("Alappénztár")});
        });
    }
    // Every earlier denial lands on cash desk 1; the key takes the cash desk in. One transaction,
    // and the table keeps its grants (the ordinary users' right check reads it).
    if (!columnExists(c, QStringLiteral("ENGEDELYEK"), QStringLiteral("PENZTARKOD"))) {
        c.exec(QStringLiteral("SELECT * FROM ENGEDELYEK WHERE 1 = 0"));
        RunInTransaction(c, [&] {
            c.exec(QStringLiteral("LOCK TABLE ENGEDELYEK IN ACCESS EXCLUSIVE MODE"));
            const QString pk =
                c.scalar(QStringLiteral("SELECT conname FROM pg_constraint WHERE contype = 'p' AND "
                                        "conrelid = 'engedelyek'::regclass"))
                    .toString();
            c.exec(QStringLiteral("ALTER TABLE ENGEDELYEK ADD COLUMN PENZTARKOD integer NOT NULL DEFAULT 1"));
            if (!pk.isEmpty() && cv::DbConnection::IsValidSchemaName(pk))
                c.exec(QStringLiteral("ALTER TABLE ENGEDELYEK DROP CONSTRAINT %1").arg(pk));
            c.exec(QStringLiteral("ALTER TABLE ENGEDELYEK ADD CONSTRAINT PK_ENGEDELYEK PRIMARY KEY (UID, "
                                  "ENGEDELY, PENZTARKOD)"));
        });
    }
}

} // namespace gatekeeper
