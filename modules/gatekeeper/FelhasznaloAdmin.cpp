// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/FelhasznaloAdmin.h"

#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace gatekeeper {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString label(const char* key) {
    return FormLabelDefault(QStringLiteral("BeallitasokForm"), QString::fromLatin1(key));
}

QString yesNo(bool flag) {
    return MessageDefault(flag ? QStringLiteral("rsIgen") : QStringLiteral("rsNem"));
}

QVariant dateParam(const QDate& date) {
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>());
}

// The column of a language's text: the Hungarian base column for LAN1 or an empty code, LAN2 to
// LAN6 for the others; empty for any other code.
// A translation left empty shows the Hungarian text.
QString textColumn(const QString& language, const QString& base) {
    const QString code = language.trimmed().toUpper();
    if (code.isEmpty() || code == QLatin1String("LAN1"))
        return base;
    const QString column = TDataModule1::LanguageColumn(code);
    return column.isEmpty() ? QString() : QStringLiteral("coalesce(nullif(%1, ''), %2)").arg(column, base);
}

} // namespace

QString FelhasznaloRow::lUsername() const {
    return fullname.isEmpty() ? username : QStringLiteral("%1 (%2)").arg(username, fullname);
}

QString FelhasznaloRow::expiresText() const {
    return expires.isValid() ? expires.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
}

QList<FelhasznaloRow> FelhasznaloAdmin::Users() {
    QList<FelhasznaloRow> rows;
    QSqlQuery q = m_dm.RendszerConnection.exec(QStringLiteral(
        "SELECT id, username, fullname, to_char(createdate, 'YYYY.MM.DD. HH24:MI:SS'), canlogin, "
        "to_char(expires, 'YYYY-MM-DD'), to_char(lastlogindate, 'YYYY.MM.DD. HH24:MI:SS'), lastloginhost "
        "FROM felhasznalok ORDER BY username"));
    while (q.next()) {
        FelhasznaloRow r;
        r.id = QUuid::fromString(q.value(0).toString());
        r.username = q.value(1).toString();
        r.fullname = q.value(2).toString();
        r.createdate = q.value(3).toString();
        r.canlogin = q.value(4).toInt() != 0;
        r.expires = QDate::fromString(q.value(5).toString(), Qt::ISODate);
        r.lastlogindate = q.value(6).toString();
        r.lastloginhost = q.value(7).toString();
        rows << r;
    }
    return rows;
}

bool FelhasznaloAdmin::NameTaken(const QString& name, const QUuid& except) {
    return m_dm.RendszerConnection
               .scalar(
                   QStringLiteral("SELECT count(*) FROM felhasznalok WHERE lower(username) = lower(?) AND "
                                  "id IS DISTINCT FROM CAST(? AS uuid)"),
                   {name.trimmed(), except.isNull() ? QVariant(QMetaType::fromType<QString>())
                                                    : QVariant(UserIdText(except))})
               .toInt() > 0;
}

QUuid FelhasznaloAdmin::AddUser(const FelhasznaloRow& row, const QString& password, const QUuid& creator) {
    cv::DbConnection& c = m_dm.RendszerConnection;
    QUuid id;
    RunInTransaction(c, [&] {
        id = QUuid::fromString(
            c.scalar(
                 QStringLiteral("INSERT INTO felhasznalok (username, fullname, creator, expires, canlogin) "
                                "VALUES (?, ?, CAST(? AS uuid), CAST(? AS timestamp), ?) RETURNING id"),
                 {row.username.trimmed(), row.fullname, UserIdText(creator), dateParam(row.expires),
                  row.canlogin ? 1 : 0})
                .toString());
        c.exec(QStringLiteral("SELECT JelszoValtas(?, CAST(? AS uuid), ?)"),
               {QString::fromLatin1(kJelszoValtasKod), UserIdText(id), StoredPasswordDigest(password)});
    });
    return id;
}

void FelhasznaloAdmin::UpdateUser(const FelhasznaloRow& row, bool administrator) {
    if (administrator)
        m_dm.RendszerConnection.exec(
            QStringLiteral("UPDATE felhasznalok SET fullname = ? WHERE id = CAST(? AS uuid)"),
            {row.fullname, UserIdText(row.id)});
    else
        m_dm.RendszerConnection.exec(
            QStringLiteral(
                "UPDATE felhasznalok SET username = ?, fullname = ?, expires = CAST(? AS timestamp), "
                "canlogin = ? WHERE id = CAST(? AS uuid)"),
            {row.username.trimmed(), row.fullname, dateParam(row.expires), row.canlogin ? 1 : 0,
             UserIdText(row.id)});
}

void FelhasznaloAdmin::DeleteUser(const QUuid& id) {
    m_dm.RendszerConnection.exec(QStringLiteral("DELETE FROM felhasznalok WHERE id = CAST(? AS uuid)"),
                                 {UserIdText(id)});
}

void FelhasznaloAdmin::SetPassword(const QUuid& id, const QString& password, bool administrator) {
    StorePassword(m_dm, m_inst, id, password, nullptr, administrator);
}

QStringList FelhasznaloAdmin::Companies() {
    QStringList names;
    QSqlQuery q = m_dm.RendszerConnection.exec(QStringLiteral("SELECT cegnev FROM cegek ORDER BY cegnev"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QList<EvRow> FelhasznaloAdmin::Years(const QString& company) {
    QList<EvRow> rows;
    QSqlQuery q = m_dm.RendszerConnection.exec(
        QStringLiteral("SELECT ev, adatbazis FROM evek WHERE cegnev = ? ORDER BY ev"), {company});
    while (q.next())
        rows << EvRow{q.value(0).toInt(), q.value(1).toString()};
    return rows;
}

QList<RightGroup> FelhasznaloAdmin::RightsTree(const QString& language, const QString& defaultLanguage) {
    QList<RightGroup> groups;
    const QString groupColumn = textColumn(language, QStringLiteral("MEGNEVEZES"));
    const QString rightColumn = textColumn(language, QStringLiteral("MEGJEGYZES"));
    const QString descriptionColumn = textColumn(defaultLanguage, QStringLiteral("MEGJEGYZES"));
    const QString groupDescriptionColumn = textColumn(defaultLanguage, QStringLiteral("MEGNEVEZES"));
    if (groupColumn.isEmpty())
        return groups;
    cv::DbConnection& c = m_dm.RendszerConnection;
    QSqlQuery g = c.exec(
        QStringLiteral("SELECT ID, %1, %2 FROM engedelycsoportok")
            .arg(groupColumn, groupDescriptionColumn.isEmpty() ? groupColumn : groupDescriptionColumn));
    while (g.next())
        groups << RightGroup{g.value(0).toInt(), g.value(1).toString(), g.value(2).toString(), {}};
    for (RightGroup& group : groups) {
        QSqlQuery r = c.exec(
            QStringLiteral("SELECT NEV, %1, %2 FROM engedelyek WHERE csoportid = ? ORDER BY megjegyzes")
                .arg(rightColumn, descriptionColumn.isEmpty() ? rightColumn : descriptionColumn),
            {group.id});
        while (r.next())
            group.rights << RightNode{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()};
    }
    return groups;
}

QList<PenztarRow> FelhasznaloAdmin::CashDesks() {
    QList<PenztarRow> rows;
    QSqlQuery q =
        m_dm.CegConnection.exec(QStringLiteral("SELECT kod, megnevezes FROM penztaraktorzs ORDER BY kod"));
    while (q.next())
        rows << PenztarRow{q.value(0).toInt(), q.value(1).toString()};
    return rows;
}

QSet<QString> FelhasznaloAdmin::Denials(const QUuid& user, std::optional<int> cashDesk) {
    QSet<QString> names;
    QString sql = QStringLiteral("SELECT engedely FROM engedelyek WHERE uid = ?");
    QVariantList params{UserIdText(user)};
    if (cashDesk) {
        sql += QStringLiteral(" AND penztarkod = ?");
        params << *cashDesk;
    }
    QSqlQuery q = m_dm.CegConnection.exec(sql, params);
    while (q.next())
        names.insert(q.value(0).toString());
    return names;
}

void FelhasznaloAdmin::SaveDenials(const QUuid& user, const QStringList& denied,
                                   std::optional<int> cashDesk) {
    cv::DbConnection& c = m_dm.CegConnection;
    RunInTransaction(c, [&] {
        if (cashDesk)
            c.exec(QStringLiteral("DELETE FROM engedelyek WHERE uid = ? AND penztarkod = ?"),
                   {UserIdText(user), *cashDesk});
        else
            c.exec(QStringLiteral("DELETE FROM engedelyek WHERE uid = ?"), {UserIdText(user)});
        for (const QString& right : denied) {
            if (cashDesk)
                c.exec(QStringLiteral("INSERT INTO engedelyek (uid, engedely, penztarkod) VALUES (?, ?, ?)"),
                       {UserIdText(user), right, *cashDesk});
            else
                c.exec(QStringLiteral("INSERT INTO engedelyek (uid, engedely) VALUES (?, ?)"),
                       {UserIdText(user), right});
        }
    });
}

QString UserDataRemark(const FelhasznaloRow& row) {
    const QStringList lines = {
        label("msgFelhsznalonev") + QLatin1Char(' ') + row.username,
        label("msgTeljesNev") + QLatin1Char(' ') + row.fullname,
        label("msgFiokLetrehozva") + QLatin1Char(' ') + row.createdate,
        label("msgFiokEngedelyezett") + QLatin1Char(' ') + yesNo(row.canlogin),
        label("msgFiokLejar") + QLatin1Char(' ') +
            (row.expires.isValid() ? row.expiresText() : QStringLiteral("-")),
    };
    return label("msgFelhAdatai") + kCrLf + kCrLf + lines.join(kCrLf);
}

QString AccountChangeRemark(const FelhasznaloRow& before, const FelhasznaloRow& after) {
    auto line = [](const char* key, const QString& a, const QString& b) {
        return label(key) + QStringLiteral(" \"%1\" -> \"%2\"").arg(a, b);
    };
    return QStringList{line("msgFelhsznalonev", before.username, after.username),
                       line("msgTeljesNev", before.fullname, after.fullname),
                       line("msgFiokLejar", before.expiresText(), after.expiresText()),
                       line("msgFiokEngedelyezett", yesNo(before.canlogin), yesNo(after.canlogin))}
        .join(kCrLf);
}

QString RightsRemark(const FelhasznaloRow& row, const QString& companyName, const QString& year,
                     const QList<RightSnapshot>& snapshot) {
    QString text = UserDataRemark(row) + kCrLf + kCrLf + label("msgEngedelyModReszletei") + QLatin1Char(' ') +
                   kCrLf + kCrLf + label("msgKivalasztottCeg") + QLatin1Char(' ') + companyName + kCrLf +
                   label("msgKivalsztottEv") + QLatin1Char(' ') + year + kCrLf + kCrLf +
                   label("msgEngedelyekFa") + kCrLf;
    auto state = [](bool granted) { return label(granted ? "msgEngedelyezett" : "msgTiltott"); };
    for (const RightSnapshot& s : snapshot) {
        if (s.isGroup)
            text += QStringLiteral("+ ") + s.description + kCrLf;
        else if (s.before != s.after)
            text += QStringLiteral("+-- %1: \"%2\" -> \"%3\"")
                        .arg(s.description, state(s.before), state(s.after)) +
                    kCrLf;
    }
    return text;
}

} // namespace gatekeeper
