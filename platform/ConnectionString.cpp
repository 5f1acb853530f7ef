// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ConnectionString.h"

namespace cv {

// Builds connection strings from a template and parses them back into values.
// FillConnectionTemplate writes, using QuoteConnectionValue for what stands outside quotes, while
// parseItems is the one scanner beneath ParseConnectionItems, ParseConnectionString and
// SetConnectionItem. The two sides have to agree: what the writer quotes and doubles, the scanner
// unquotes and halves. A change of the quoting rules therefore belongs in both.
QString ConnectionStringTemplate() {
    return QStringLiteral("Provider=QPSQL;Password=\"++password++\";Persist Security Info=True;"
                          "User ID=++username++;Initial Catalog=++database++;Data Source=++computername++;"
                          "Application Name=++appid++");
}

QString QuoteConnectionValue(const QString& value) {
    // Each test guards against a misreading by parseItems: ';' would end the value, a leading
    // quote would open a quoted one, and outer blanks would be trimmed away. An empty value is
    // plain and is written as nothing.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('=')) &&
                       !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\'')) &&
                       value.trimmed() == value;
    if (plain)
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString FillConnectionTemplate(const QString& templ, const ConnectionParams& p) {
    // One pass over the template, so that a value holding a placeholder's text stays a value.
    const QList<QPair<QString, QString>> placeholders = {{QStringLiteral("++computername++"), p.server},
                                                         {QStringLiteral("++database++"), p.database},
                                                         {QStringLiteral("++username++"), p.userName},
                                                         {QStringLiteral("++password++"), p.password},
                                                         {QStringLiteral("++appid++"), p.applicationName}};
    QString text;
    const qsizetype n = templ.size();
    // The step is in the body: past a whole placeholder, or one character on. Text between plus
    // signs that matches no placeholder is copied as it stands.
    for (qsizetype i = 0; i < n;) {
        bool replaced = false;
        for (const auto& [placeholder, value] : placeholders) {
            if (QStringView(templ).mid(i).startsWith(placeholder, Qt::CaseInsensitive)) {
                const qsizetype end = i + placeholder.size();
                // A placeholder the template already puts between double quotes (the password's)
                // only gets its quotes doubled; any other value is quoted when it must be.
                const bool inQuotes = i > 0 && templ.at(i - 1) == QLatin1Char('"') && end < n &&
                                      templ.at(end) == QLatin1Char('"');
                // The template's own quotes already enclose the value, so p"w becomes p""w between
                // them. QuoteConnectionValue would add a second pair and break the item.
                if (inQuotes) {
                    QString inner = value;
                    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
                    text += inner;
                } else {
                    text += QuoteConnectionValue(value);
                }
                i = end;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            text += templ.at(i++);
    }
    return text;
}

QString BuildConnectionString(const ConnectionParams& params) {
    return FillConnectionTemplate(ConnectionStringTemplate(), params);
}

QString BuildConnectionString(const QString& server, const QString& database, const QString& userName,
                              const QString& password, const QString& applicationName) {
    // The order has to follow the fields of ConnectionParams. All five are strings, so a swap
    // would still compile.
    return BuildConnectionString(ConnectionParams{server, database, userName, password, applicationName});
}

namespace {

// Holds the unquoted value beside its place in the source text, so that SetConnectionItem can
// replace by position.
struct Item {
    QString name;
    QString value;
    qsizetype valueStart; // the value's text in the connection string, quotes included
    qsizetype valueEnd;
};

// On failure the items read so far stay in the list; the callers here drop them.
bool parseItems(const QString& text, QList<Item>& items) {
    items.clear();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Empty items and a closing ';' are skipped, so "a=1;;b=2;" gives two items.
        while (i < n && (text.at(i) == QLatin1Char(';') || text.at(i).isSpace()))
            ++i;
        if (i >= n)
            break;
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
        // A ';' ahead of the next '=' means an item without a value: in "abc;x=1" the ';' is at 3
        // and the '=' at 5, so the text is refused.
        if (eq < 0 || (semi >= 0 && semi < eq))
            return false;
        const QString name = text.mid(i, eq - i).trimmed();
        if (name.isEmpty())
            return false;
        i = eq + 1;
        while (i < n && text.at(i) == QLatin1Char(' '))
            ++i;
        Item item{name, QString(), i, i};
        // Only a quote at the start of the value opens a quoted one. In a"b it is an ordinary
        // character.
        if (i < n && (text.at(i) == QLatin1Char('"') || text.at(i) == QLatin1Char('\''))) {
            const QChar quote = text.at(i++);
            bool closed = false;
            while (i < n) {
                if (text.at(i) == quote) {
                    // A doubled quote stands for one: "a""b" gives a"b. The other kind of quote is
                    // plain text inside, so "it's" needs no doubling.
                    if (i + 1 < n && text.at(i + 1) == quote) {
                        item.value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                item.value += text.at(i++);
            }
            if (!closed)
                return false;
            // The range takes in both quotes, so a replacement brings its own or none.
            item.valueEnd = i;
            while (i < n && text.at(i) == QLatin1Char(' '))
                ++i;
            // After the closing quote only blanks may come before ';' or the end; "a"b is refused.
            if (i < n && text.at(i) != QLatin1Char(';'))
                return false;
        } else {
            // The ';' was looked up from the item's start and is known to lie behind the '=', so
            // it still ends this value.
            const qsizetype end = semi < 0 ? n : semi;
            item.value = text.mid(i, end - i).trimmed();
            item.valueEnd = end;
            // Trailing blanks stay outside the range: in "a=b ;c=d" it covers only the b, and a
            // replacement keeps the blank.
            while (item.valueEnd > item.valueStart && text.at(item.valueEnd - 1).isSpace())
                --item.valueEnd;
            i = end;
        }
        items.append(item);
    }
    return true;
}

} // namespace

bool ParseConnectionItems(const QString& text, QList<QPair<QString, QString>>& items) {
    // Cleared before parsing, so a malformed text leaves the caller an empty list and not old
    // items.
    items.clear();
    QList<Item> parsed;
    if (!parseItems(text, parsed))
        return false;
    for (const Item& item : parsed)
        items.append({item.name, item.value});
    return true;
}

QString SetConnectionItem(const QString& text, const QString& name, const QString& value) {
    QList<Item> items;
    if (!parseItems(text, items))
        return {};
    for (const Item& item : items) {
        // The first item of that name is the one replaced; a later one of the same name stays as
        // it is.
        if (item.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QString result = text;
        // Setting Password to x in Password="a;b";User ID=c gives Password=x;User ID=c: the old
        // quotes go with the old value.
        result.replace(item.valueStart, item.valueEnd - item.valueStart, QuoteConnectionValue(value));
        return result;
    }
    return {};
}

bool ParseConnectionString(const QString& text, ConnectionParams& params) {
    QList<QPair<QString, QString>> items;
    if (!ParseConnectionItems(text, items))
        return false;
    // Filled apart from the caller's params, which stay untouched when parsing fails. On success
    // they are replaced whole, so a field the text does not name becomes empty.
    ConnectionParams p;
    for (const auto& [name, value] : items) {
        // Two names can feed one field and the later item wins: "Server=a;Data Source=b" gives b.
        // Other names, such as Provider, are passed over without an error.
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
