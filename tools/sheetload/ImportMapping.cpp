// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/ImportMapping.h"

#include "tools/sheetload/SheetloadMessages.h"

#include "platform/Cp1250.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace cv::sheetload {

// Turns a mode's settings file into checked mapping entries, a caption and the identifier that
// matches rows. Load reads the bytes and hands them to Parse, which decodes them, splits them into
// sections and looks up each key in the mode's tables. The first bad line raises an exception, so
// a mapping that comes back has passed every check here. Afterwards source and isMandatory answer
// questions by name, without regard to case.
const QString ImportMapping::kMissing = QStringLiteral("HIBA!!!");

namespace {

struct IniLine {
    QString key, value;
    int line = 0;
};

// The lines of each section, in file order; the first line of a key wins, as the profile functions
// read it. Section names compare without regard to case.
QHash<QString, QList<IniLine>> sections(const QString& text) {
    QHash<QString, QList<IniLine>> out;
    QList<IniLine>* current = nullptr;
    // "\r\n" stands first in the pattern so that it counts as one break; otherwise the line
    // numbers in the messages would run ahead of the file.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.contains(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed().toUpper();
            // A section that appears twice goes on with the same list. The pointer leads into the
            // hash, which may move its lists when a section is added, but it is set anew at that
            // very moment.
            current = &out[name];
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Drops lines before the first section, comments, lines without "=" and lines that begin
        // with it.
        if (!current || eq <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        // Splits at the first "=", so "a = b=c" gives key "a" and value "b=c". The line number
        // counts from 1.
        IniLine l{line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), n + 1};
        const bool seen = std::any_of(current->begin(), current->end(), [&l](const IniLine& o) {
            return o.key.compare(l.key, Qt::CaseInsensitive) == 0;
        });
        if (!seen && !l.key.isEmpty())
            current->append(l);
    }
    return out;
}

// Whether a combined source may feed the column: the customers' main columns and their trade
// columns that are no texts; nowhere else does the import write "A B".
bool takesCombined(const ModeSpec& mode, const TableSpec& table, const ColumnSpec& column) {
    if (!mode.combinedSources)
        return false;
    // The tables are told apart by address, so `table` must be an element of mode.tables, as
    // tableOfKey returns it, and not a copy.
    if (&table == &mode.tables[0])
        return true;
    return &table == &mode.tables[1] && column.kind != ColumnKind::Text && column.kind != ColumnKind::Memo;
}

} // namespace

ImportMapping ImportMapping::Load(const ModeSpec& mode, const QString& folder) {
    const QString path = QDir(folder).filePath(mode.mappingFile);
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        throw ECorvantis(Msg::MSG_SL_NINCS_LEKEPEZES.arg(QDir::toNativeSeparators(path)));
    return Parse(mode, file.readAll(), QDir::toNativeSeparators(path));
}

ImportMapping ImportMapping::Parse(const ModeSpec& mode, const QByteArray& content, const QString& fileName) {
    ImportMapping m;
    m.m_fileName = fileName;
    // A byte order mark settles the encoding as UTF-8 and is cut off, or it would stick to the
    // first line and hide its "[".
    const QString text =
        content.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(content.mid(3)) : DecodeUtf8OrCp1250(content);
    const QHash<QString, QList<IniLine>> all = sections(text);
    for (const IniLine& l : all.value(QStringLiteral("CIMSOR")))
        if (l.key.compare(QLatin1String("Cimsor"), Qt::CaseInsensitive) == 0)
            m.m_caption = l.value;

    for (const IniLine& l : all.value(QStringLiteral("MEZOK"))) {
        // This comes before the checks, so a key that names no column is still accepted when its
        // value is "[]".
        if (l.value == QLatin1String("[]"))
            continue;
        MappingEntry e;
        e.target = l.key;
        const qsizetype point = l.key.indexOf(QLatin1Char('.'));
        e.column = (point < 0 ? l.key : l.key.mid(point + 1)).trimmed();
        e.source = l.value;
        e.line = l.line;
        const TableSpec* table = mode.tableOfKey(e.target);
        const ColumnSpec* column = table ? table->column(e.column) : nullptr;
        // An identity column is refused like an unknown one. A key without a point ends here too,
        // because tableOfKey finds no table for it.
        if (!column || column->kind == ColumnKind::Identity)
            throw ECorvantis(Msg::MSG_SL_ISMERETLEN_MEZO.arg(fileName, l.line, e.target));
        if (e.source.contains(QLatin1Char('+')) && !takesCombined(mode, *table, *column))
            throw ECorvantis(Msg::MSG_SL_OSSZEVONT_FORRAS.arg(fileName, l.line, e.source, e.target));
        if (e.source.isEmpty())
            throw ECorvantis(Msg::MSG_SL_URES_FORRAS.arg(fileName, l.line, e.target));
        m.m_entries << e;
    }

    const QList<IniLine> id = all.value(QStringLiteral("AZONOSITO"));
    if (id.isEmpty())
        throw ECorvantis(Msg::MSG_SL_NINCS_AZONOSITO.arg(fileName));
    // The first key of the section counts and later ones are ignored. Unlike above, an identity
    // column is allowed: "kod" in the customers' file is kept as "KOD", the spelling of the table
    // description.
    const ColumnSpec* idColumn = mode.mainTable().column(id.front().key);
    if (!idColumn)
        throw ECorvantis(Msg::MSG_SL_HIBAS_AZONOSITO.arg(fileName, id.front().line, id.front().key,
                                                         mode.mainTable().table.toUpper()));
    m.m_idTarget = idColumn->name;
    m.m_idSource = id.front().value;
    return m;
}

QString ImportMapping::source(const QString& key) const {
    for (const MappingEntry& e : m_entries)
        if (e.target.compare(key, Qt::CaseInsensitive) == 0)
            return e.source;
    return kMissing;
}

bool ImportMapping::isMandatory(const ModeSpec& mode, const QString& column) {
    // The names carry no table prefix, so `column` has to be the bare name: "NEV" matches where
    // "Ugyfel1.NEV" does not.
    const QStringList names = mode.mandatory.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return std::any_of(names.begin(), names.end(), [&column](const QString& n) {
        return n.trimmed().compare(column.trimmed(), Qt::CaseInsensitive) == 0;
    });
}

} // namespace cv::sheetload
