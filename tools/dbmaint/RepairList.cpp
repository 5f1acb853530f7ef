// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/RepairList.h"

#include "platform/Cp1250.h"
#include "tools/dbmaint/DbmaintMessages.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace cv::dbmaint {

namespace {

// Entries keep the file's order and repeated keys, and entryLines holds the line number of the
// entry at the same index, so both lists must grow together.
struct Section {
    QString name;
    QList<QPair<QString, QString>> entries;
    QList<int> entryLines;
};

// UTF-8 is tried first because its byte rules are strict: accented Windows-1250 text seldom passes
// them, whereas the reverse test would tell little. One error switches the whole text to
// Windows-1250, not just the faulty part.
QString DecodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = DecodeCp1250(bytes);
    // A byte-order mark left in front would keep a "[Javitas]" on the first line from being
    // recognised as a section, since trimming does not remove it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

// An unknown program is offered nothing, and empty slots are passed over.
bool TPatch::offeredFor(const QString& programId) const {
    if (programId.isEmpty())
        return false;
    for (const QString& id : programIds)
        if (!id.isEmpty() && id.compare(programId, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

RepairListFile RepairList::IniBeolvas(const QString& scriptsFolder) {
    const QString path = QDir(scriptsFolder).filePath(FileName());
    QFile file(path);
    // A file that cannot be opened is reported as a problem with an empty list, not raised as an
    // error.
    if (!file.open(QIODevice::ReadOnly)) {
        RepairListFile out;
        out.problems << Msg::MSG_DBM_INI_HIANYZIK.format(QDir::toNativeSeparators(path));
        return out;
    }
    // At most 1 MiB (1 << 20 bytes) is read; what follows is not parsed.
    return Parse(file.read(1 << 20), QDir::toNativeSeparators(path));
}

// Works in two passes: the lines are first collected into sections, then the index section
// "Javitas" decides which of them become patches and in what order. Because of this a section may
// stand before or after the index. Problems are gathered beside the patches, so one bad entry does
// not stop the others.
RepairListFile RepairList::Parse(const QByteArray& bytes, const QString& fileName) {
    RepairListFile out;
    QString text = DecodeText(bytes);
    // The pairs must be replaced before the single returns; the other way round each Windows line
    // end would become two lines and the reported line numbers would be wrong.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QList<Section> sections;
    QStringList badLines;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        const QString trimmed = line.trimmed();
        // Only a whole line can be a comment; a ";" after a value stays part of the value.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        // Tested before the "=", so "[a=b]" opens a section and is not an entry.
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            sections.append({trimmed.mid(1, trimmed.size() - 2).trimmed(), {}, {}});
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Entries need a section to go into, so one that stands before the first header is
        // reported like a line without "=".
        if (eq < 0 || sections.isEmpty()) {
            out.problems << Msg::MSG_DBM_INI_SOR_HIBAS.format(i + 1, trimmed);
            continue;
        }
        // The key is the text before the first "=", the value the whole rest of the line.
        sections.last().entries.append({line.left(eq).trimmed(), line.mid(eq + 1)});
        sections.last().entryLines.append(i + 1);
    }
    // Names match without regard to case and the first match wins, so a second section of the same
    // name is not used. The pointer stays valid because the list no longer changes after the first
    // pass.
    const auto find = [&sections](const QString& name) -> const Section* {
        for (const Section& s : sections)
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        return nullptr;
    };
    const Section* index = find(QStringLiteral("Javitas"));
    if (!index || index->entries.isEmpty()) {
        // Put in front of the line problems found earlier, as it explains why the list is empty.
        out.problems.prepend(Msg::MSG_DBM_INI_URES.format(fileName));
        return out;
    }
    // Only the keys of the index count, as section names; their values are not looked at. A name
    // listed twice gives two patches.
    for (const auto& entry : index->entries) {
        const QString& name = entry.first;
        const Section* section = find(name);
        if (!section) {
            out.problems << Msg::MSG_DBM_INI_NINCS_SZAKASZ.format(name);
            continue;
        }
        TPatch patch;
        patch.section = name;
        // Case matters here, unlike in the section lookup: "SQL1" is a script, "sql1" is not.
        patch.script = name.startsWith(QLatin1String("SQL"));
        for (const auto& [key, value] : section->entries) {
            // Keys must match in exact case. An unknown key is ignored without a report, and the
            // last of several equal keys wins.
            if (key == QLatin1String("Programazonosito1"))
                patch.programIds[0] = value.trimmed();
            else if (key == QLatin1String("Programazonosito2"))
                patch.programIds[1] = value.trimmed();
            else if (key == QLatin1String("Programazonosito3"))
                patch.programIds[2] = value.trimmed();
            else if (key == QLatin1String("Programazonosito4"))
                patch.programIds[3] = value.trimmed();
            else if (key == QLatin1String("Megnevezes"))
                patch.text = value.trimmed();
            else if (key == QLatin1String("MegnevezesEN"))
                patch.englishText = value.trimmed();
            else if (key == QLatin1String("MegnevezesDE"))
                patch.germanText = value.trimmed();
            else if (key == QLatin1String("Program"))
                patch.program = value.trimmed();
            else if (key == QLatin1String("PBar"))
                patch.progress = value.trimmed().compare(QLatin1String("VAN"), Qt::CaseInsensitive) == 0;
        }
        // Empty slots take the first identifier, so a section with only "Programazonosito1" is
        // offered to that program alone. If the first is empty too, the slots stay empty and
        // offeredFor skips them.
        for (int i = 1; i < 4; ++i)
            if (patch.programIds[i].isEmpty())
                patch.programIds[i] = patch.programIds[0];
        // Reported, yet the patch is still added and its text can appear in the list.
        if (patch.program.isEmpty())
            out.problems << Msg::MSG_DBM_INI_NINCS_PROGRAM.format(patch.text.isEmpty() ? name : patch.text);
        out.patches.append(patch);
    }
    return out;
}

// The texts keep the file's order, duplicates included; FindRepair leads from such a text back to
// its patch.
QStringList RepairList::PatchFeltolt(const QList<TPatch>& patches, const QString& programId) {
    QStringList texts;
    for (const TPatch& p : patches)
        if (p.offeredFor(programId))
            texts << p.text;
    return texts;
}

bool RepairList::IsProgramInRepairList(const QList<TPatch>& patches, const QString& programId) {
    for (const TPatch& p : patches)
        if (p.offeredFor(programId))
            return true;
    return false;
}

// The search runs to the end, so among equal texts the last one offered to the program is
// returned. The pointer refers into the caller's list and is valid only while that list lives
// unchanged; null means no match.
const TPatch* RepairList::FindRepair(const QList<TPatch>& patches, const QString& text,
                                     const QString& programId) {
    const TPatch* found = nullptr;
    for (const TPatch& p : patches)
        if (p.text.compare(text, Qt::CaseInsensitive) == 0 && p.offeredFor(programId))
            found = &p;
    return found;
}

// Compares in exact case and in a fixed order. "RakkeszUjraszamitas" must match as a whole,
// because it is also the end of the two longer recount names and a search inside the text would
// confuse them.
Routine DispatchRoutine(const QString& program) {
    static const QList<QPair<QLatin1String, Routine>> exact = {
        {QLatin1String("RakkeszUjraszamitas"), Routine::StockRecount},
        {QLatin1String("GyariszamosRakkeszUjraszamitas"), Routine::SerialStockRecount},
        {QLatin1String("MegrendelesModulRakkeszUjraszamitas"), Routine::OrderStockRecount},
    };
    static const QList<QPair<QLatin1String, Routine>> contained = {
        {QLatin1String("ArresUjraSzamitas"), Routine::MarginRecount},
        {QLatin1String("Szallevfeladas"), Routine::DeliveryNoteExport},
        {QLatin1String("Szallevfogadas"), Routine::DeliveryNoteImport},
        {QLatin1String("NyitoBevetJavitas"), Routine::OpeningStock},
        {QLatin1String("SzallitoSzamlaStornoRakkeszJavit"), Routine::StornoReversalRepair},
        {QLatin1String("SzallitoRecepturaPotlas"), Routine::ComponentRowRebuild},
        {QLatin1String("BizonylatKapcsolatFeltolt"), Routine::DocumentLinkRebuild},
    };
    // The server's own maintenance, by exact name like the recounts.
    static const QList<QPair<QLatin1String, Routine>> maintenance = {
        {QLatin1String("Karbantartas"), Routine::Vacuum},
        {QLatin1String("Ujraindexeles"), Routine::Reindex},
        {QLatin1String("IntegritasEllenorzes"), Routine::IntegrityCheck},
    };
    for (const auto& [name, routine] : exact)
        if (program == name)
            return routine;
    // Found anywhere in the text, so these calls may carry more than the name, such as the quoted
    // part that MarginMethodOf reads.
    for (const auto& [name, routine] : contained)
        if (program.contains(name))
            return routine;
    for (const auto& [name, routine] : maintenance)
        if (program == name)
            return routine;
    // Also the answer for an empty program text.
    return Routine::Missing;
}

// Takes what follows the first quote and drops the last character, which is expected to be the
// closing quote: ArresUjraSzamitas "A" gives A. Without a quote the result is empty.
QString MarginMethodOf(const QString& program) {
    const int quote = program.indexOf(QLatin1Char('"'));
    if (quote < 0)
        return {};
    const QString rest = program.mid(quote + 1);
    return rest.left(rest.size() - 1);
}

} // namespace cv::dbmaint
