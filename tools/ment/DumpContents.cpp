// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/DumpContents.h"

#include <QRegularExpression>

namespace cv::ment {

namespace {

// The kinds of entry a dump of one of this program's schemas holds, the longer names first so that
// "TABLE DATA" is not read as "TABLE". The access lists are listed but never restored.
const QStringList& allowedKinds() {
    static const QStringList kinds = {QStringLiteral("SEQUENCE OWNED BY"),
                                      QStringLiteral("CHECK CONSTRAINT"),
                                      QStringLiteral("DEFAULT ACL"),
                                      QStringLiteral("FK CONSTRAINT"),
                                      QStringLiteral("SEQUENCE SET"),
                                      QStringLiteral("TABLE DATA"),
                                      QStringLiteral("CONSTRAINT"),
                                      QStringLiteral("PROCEDURE"),
                                      QStringLiteral("FUNCTION"),
                                      QStringLiteral("SEQUENCE"),
                                      QStringLiteral("TRIGGER"),
                                      QStringLiteral("COMMENT"),
                                      QStringLiteral("DEFAULT"),
                                      QStringLiteral("SCHEMA"),
                                      QStringLiteral("INDEX"),
                                      QStringLiteral("TABLE"),
                                      QStringLiteral("VIEW"),
                                      QStringLiteral("ACL")};
    return kinds;
}

// The settings the restore program writes first; they name no schema.
const QStringList& headerKinds() {
    static const QStringList kinds = {QStringLiteral("ENCODING"), QStringLiteral("STDSTRINGS"),
                                      QStringLiteral("SEARCHPATH")};
    return kinds;
}

bool entryAllowed(const QString& entry, const QString& schema, const QStringList& owners) {
    for (const QString& header : headerKinds())
        if (entry.startsWith(header + QStringLiteral(" - ")))
            return true;
    QString kind;
    for (const QString& k : allowedKinds())
        if (entry.startsWith(k + QLatin1Char(' '))) {
            kind = k;
            break;
        }
    if (kind.isEmpty())
        return false;
    // "<kind> <schema> <name, possibly of several words> <owner>"; the owner may be empty.
    const QString rest = entry.mid(kind.size() + 1);
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    if (space < 0)
        return false;
    const QString entrySchema = rest.left(space);
    const QString tail = rest.mid(space + 1);
    const qsizetype last = tail.lastIndexOf(QLatin1Char(' '));
    const QString name = last < 0 ? tail : tail.left(last);
    const QString owner = last < 0 ? QString() : tail.mid(last + 1);
    if (!owner.isEmpty() && !owners.contains(owner))
        return false;
    if (entrySchema == schema)
        return kind != QLatin1String("SCHEMA");
    if (entrySchema != QLatin1String("-"))
        return false;
    // Without a schema: only the set's schema itself, its comment and its access list.
    if (kind == QLatin1String("SCHEMA"))
        return name == schema;
    return (kind == QLatin1String("COMMENT") || kind == QLatin1String("ACL")) &&
           name == QStringLiteral("SCHEMA ") + schema;
}

} // namespace

QString DumpContents::Refusal(const QByteArray& list, const QString& schema, const QStringList& owners) {
    // "<dump id>; <catalogue> <object id> <entry>", comments start with ";".
    static const QRegularExpression line(QStringLiteral("^\\d+; \\d+ \\d+ (.*)$"));
    QStringList refused;
    for (const QByteArray& raw : list.split('\n')) {
        if (refused.size() == 3)
            break;
        QString text = QString::fromUtf8(raw);
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char(';')))
            continue;
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            refused << text;
        else if (!entryAllowed(m.captured(1), schema, owners))
            refused << m.captured(1).trimmed();
    }
    return refused.join(QStringLiteral("; "));
}

} // namespace cv::ment
