// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ConnectionString.h"

namespace cv {

QString ConnectionStringTemplate() {
    return QStringLiteral("Provider=QPSQL;Password=\"++password++\";Persist Security Info=True;"
                          "User ID=++username++;Initial Catalog=++database++;Data Source=++computername++;"
                          "Application Name=++appid++");
}

namespace {
void replaceNoCase(QString& text, const QString& placeholder, const QString& value) {
    int from = 0;
    for (;;) {
        const int at = text.indexOf(placeholder, from, Qt::CaseInsensitive);
        if (at < 0)
            return;
        text.replace(at, placeholder.size(), value);
        from = at + value.size();
    }
}
} // namespace

QString FillConnectionTemplate(const QString& templ, const ConnectionParams& p) {
    QString text = templ;
    QString password = p.password;
    password.replace(QLatin1Char('"'), QLatin1String("\"\""));
    replaceNoCase(text, QStringLiteral("++computername++"), p.server);
    replaceNoCase(text, QStringLiteral("++database++"), p.database);
    replaceNoCase(text, QStringLiteral("++username++"), p.userName);
    replaceNoCase(text, QStringLiteral("++password++"), password);
    replaceNoCase(text, QStringLiteral("++appid++"), p.applicationName);
    return text;
}

QString BuildConnectionString(const ConnectionParams& params) {
    return FillConnectionTemplate(ConnectionStringTemplate(), params);
}

QString BuildConnectionString(const QString& server, const QString& database, const QString& userName,
                              const QString& password, const QString& applicationName) {
    return BuildConnectionString(ConnectionParams{server, database, userName, password, applicationName});
}

bool ParseConnectionItems(const QString& text, QList<QPair<QString, QString>>& items) {
    items.clear();
    const int n = text.size();
    int i = 0;
    while (i < n) {
        while (i < n && (text.at(i) == QLatin1Char(';') || text.at(i).isSpace()))
            ++i;
        if (i >= n)
            break;
        const int eq = text.indexOf(QLatin1Char('='), i);
        const int semi = text.indexOf(QLatin1Char(';'), i);
        if (eq < 0 || (semi >= 0 && semi < eq))
            return false;
        const QString name = text.mid(i, eq - i).trimmed();
        if (name.isEmpty())
            return false;
        i = eq + 1;
        while (i < n && text.at(i) == QLatin1Char(' '))
            ++i;
        QString value;
        if (i < n && (text.at(i) == QLatin1Char('"') || text.at(i) == QLatin1Char('\''))) {
            const QChar quote = text.at(i++);
            bool closed = false;
            while (i < n) {
                if (text.at(i) == quote) {
                    if (i + 1 < n && text.at(i + 1) == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text.at(i++);
            }
            if (!closed)
                return false;
            while (i < n && text.at(i) == QLatin1Char(' '))
                ++i;
            if (i < n && text.at(i) != QLatin1Char(';'))
                return false;
        } else {
            const int end = semi < 0 ? n : semi;
            value = text.mid(i, end - i).trimmed();
            i = end;
        }
        items.append({name, value});
    }
    return true;
}

bool ParseConnectionString(const QString& text, ConnectionParams& params) {
    QList<QPair<QString, QString>> items;
    if (!ParseConnectionItems(text, items))
        return false;
    ConnectionParams p;
    for (const auto& [name, value] : items) {
        const QString key = name.toLower();
        if (key == QLatin1String("data source") || key == QLatin1String("server"))
            p.server = value;
        else if (key == QLatin1String("initial catalog") || key == QLatin1String("database"))
            p.database = value;
        else if (key == QLatin1String("user id") || key == QLatin1String("uid"))
            p.userName = value;
        else if (key == QLatin1String("password") || key == QLatin1String("pwd"))
            p.password = value;
        else if (key == QLatin1String("application name"))
            p.applicationName = value;
    }
    params = p;
    return true;
}

} // namespace cv
