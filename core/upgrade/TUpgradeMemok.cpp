// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/TUpgradeMemok.h"

#include "common/Messages.h"
#include "common/TIniLayoutFile.h"
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/UpgradeHost.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/Registry.h"
#include "platform/RunInTransaction.h"
#include "platform/TextFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace cv {

namespace {

// Section and file names that the layout helpers below share. They are compared with the text of
// the INI files as written, accents included, and the same names serve every language folder, so a
// changed letter here makes a section look absent. The scheme list names the schemes by its keys,
// and each scheme has sections of its own beside the base layout's.
const QString kTables = QStringLiteral("Táblák");
const QString kSchemes = QStringLiteral("Sémák");
const QString kLabelFile = QStringLiteral("aruetikett.ini");
const QString kLabelBase = QStringLiteral("Alap");
const QString kOrderFile = QStringLiteral("termekenkentrendellek.ini");

// The five index-aligned sections of a layout, in their fixed order.
QStringList layoutSections() {
    return {QStringLiteral("Adatok"), QStringLiteral("Megnevezés"), QStringLiteral("Cm"),
            QStringLiteral("Igazítás"), QStringLiteral("Összesen")};
}

// Builds the section name of one layout: scheme "Einfach" with "Cm" gives "Einfach Cm", and an
// empty scheme gives plain "Cm", the base layout's section.
QString sectionOf(const QString& scheme, const QString& section) {
    return scheme.isEmpty() ? section : scheme + QLatin1Char(' ') + section;
}

// Writes the template's keys over those in the data, pairing keys and values by index. Keys that
// only the data holds stay, so a caller that wants an exact copy clears the section first. A
// section without keys in the template copies nothing.
void copySection(TIniLayoutFile& data, const TIniLayoutFile& tmpl, const QString& section) {
    const QStringList keys = tmpl.Keys(section);
    const QStringList values = tmpl.Values(section);
    for (int i = 0; i < keys.size(); ++i)
        data.Write(section, keys[i], values[i]);
}

// One layout (the base layout for an empty scheme name): clearing erases a scheme's sections and only
// empties the base layout's; copying takes every key of the template's sections.
void mergeSchemeSections(TIniLayoutFile& data, const TIniLayoutFile& tmpl, bool labelFile,
                         const QString& scheme, bool clear, bool copy) {
    // The two flags give three uses: both for the base layout, copy alone for a scheme the user
    // lacks, clear alone for a surplus one. Clearing has to come first, or it would empty what was
    // just copied.
    if (clear) {
        // A scheme has a section under its bare name besides the five derived ones; the base
        // layout has no name, so there is nothing to erase for it here.
        if (!scheme.isEmpty())
            data.EraseSection(scheme);
        if (labelFile)
            data.ClearSection(kLabelBase);
        for (const QString& s : layoutSections()) {
            if (scheme.isEmpty())
                data.ClearSection(s);
            else
                data.EraseSection(sectionOf(scheme, s));
        }
    }
    if (copy) {
        if (!scheme.isEmpty())
            copySection(data, tmpl, scheme);
        if (labelFile)
            copySection(data, tmpl, kLabelBase);
        for (const QString& s : layoutSections())
            copySection(data, tmpl, sectionOf(scheme, s));
    }
}

// Schemes are matched by position: missing ones come from the template, surplus ones go.
void syncSchemeList(TIniLayoutFile& data, const TIniLayoutFile& tmpl, bool labelFile,
                    const QStringList& dataSchemes, const QStringList& templateSchemes) {
    // With 2 schemes in the data and 4 in the template, the template's positions 2 and 3 are
    // added. With 3 against 2, the data's position 2 is removed. Equal counts reach the other
    // branch, whose loop then does not run. Names are not compared, so a scheme at a shared
    // position stays under the user's own name.
    if (dataSchemes.size() < templateSchemes.size()) {
        for (int i = int(dataSchemes.size()); i < templateSchemes.size(); ++i) {
            // The scheme's name is the key and the value stays empty, because the scheme lists are
            // read through Keys().
            data.Write(kSchemes, templateSchemes[i], QString());
            mergeSchemeSections(data, tmpl, labelFile, templateSchemes[i], false, true);
        }
    } else {
        for (int i = int(templateSchemes.size()); i < dataSchemes.size(); ++i) {
            data.DeleteKey(kSchemes, dataSchemes[i]);
            mergeSchemeSections(data, tmpl, labelFile, dataSchemes[i], true, false);
        }
    }
}

// Removes from each scheme the columns that the base layout no longer has. The base sections must
// already be refreshed from the template, since they decide which columns are known.
void dropUnknownSchemeColumns(TIniLayoutFile& data, const QStringList& templateSchemes) {
    const QStringList base = data.Values(QStringLiteral("Adatok"));
    for (const QString& scheme : templateSchemes) {
        const QStringList columns = data.Values(sectionOf(scheme, QStringLiteral("Adatok")));
        // Positions are gathered first because one column is spread over five sections at the same
        // index. With base columns A, B, C and scheme columns A, X, C, position 1 is noted and the
        // second key of each of the five sections goes.
        QList<int> positions;
        for (int i = 0; i < columns.size(); ++i)
            if (!base.contains(columns[i]))
                positions << i;
        if (positions.isEmpty())
            continue;
        for (const QString& s : layoutSections()) {
            const QString section = sectionOf(scheme, s);
            const QStringList keys = data.Keys(section);
            // The keys are picked before any is deleted: a deletion shifts the later positions,
            // and the next index would then hit the wrong column. A section shorter than the
            // others just has no key at that position.
            QStringList doomed;
            for (int p : positions)
                if (p < keys.size())
                    doomed << keys[p];
            for (const QString& k : doomed)
                data.DeleteKey(section, k);
        }
    }
}

// Takes each scheme column's total setting from the base column of the same name, whatever the
// scheme held before. With base columns A, B, C, totals 0, 1, 0 and scheme columns C, B, the
// scheme gets Összesen1=0 and Összesen2=1.
void rebuildSchemeTotals(TIniLayoutFile& data, const QStringList& templateSchemes, const QString& fileName) {
    const QStringList baseColumns = data.Values(QStringLiteral("Adatok"));
    const QStringList baseTotals = data.Values(QStringLiteral("Összesen"));
    for (const QString& scheme : templateSchemes) {
        const QStringList columns = data.Values(sectionOf(scheme, QStringLiteral("Adatok")));
        const QString totals = sectionOf(scheme, QStringLiteral("Összesen"));
        // The section is emptied first because the keys are numbered anew from 1; an old entry
        // beyond the present column count would otherwise remain.
        data.ClearSection(totals);
        for (int j = 0; j < columns.size(); ++j) {
            const int at = int(baseColumns.indexOf(columns[j]));
            // A column that the base lacks, or whose base position has no total, cannot be given a
            // setting. The error names the file, the scheme and the column, and it leaves before
            // mergeOne saves, so the file on disk keeps its old content.
            if (at < 0 || at >= baseTotals.size())
                throw ECorvantis(MessageText::keyed(QStringLiteral("MSG_SABLON_OSSZESEN_HIANYZIK"),
                                                    {fileName, scheme, columns[j]}));
            data.Write(totals, QStringLiteral("Összesen") + QString::number(j + 1), baseTotals[at]);
        }
    }
}

// Probes by opening, which also catches locks and read-only files. ReadWrite does not truncate,
// but it creates a file that is missing, so callers check that the file exists first.
bool canOpenForWriting(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    f.close();
    return true;
}

// The one key under the current user's hive where DropLayoutWithColumn and SetDefaultLayout find
// the stored window layouts, each layout being a value by its name.
QString windowLayoutKey() {
    return build::RegistryRoot() + QStringLiteral("\\Ablak");
}

} // namespace

// The data module and the host are held by reference and the command gets the address of the
// module's connection, so both objects must outlive this one. The caption text is loaded here so
// that it is never empty before the first merge.
TUpgradeMemok::TUpgradeMemok(TCegesDM& dm, TUpgradeHost& host)
    : cmdUpgrade(QStringLiteral("cmdUpgrade"), &dm.ADOConnection1, 180)
    , m_dm(dm)
    , m_host(host) {
    LoadTexts();
}

// Reads the script as UTF-8 and hands it on as lines without line ends, so a resource saved with
// either kind of line end gives the same script.
SqlScript TUpgradeMemok::Script(const QString& memoName) const {
    QFile f(QStringLiteral(":/upgrade/") + memoName + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw ECorvantis(MessageText::keyed(QStringLiteral("MSG_FRISSITO_SZKRIPT_HIANYZIK"), {memoName}));
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // This has to follow the removal of the carriage returns: a last line holding just "\r"
    // becomes empty only then. "A\r\nB\r\n\r\n" ends as the two lines A and B. Blank lines inside
    // the script are kept.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return SqlScript(memoName, lines);
}

// Looks for the same resource path that Script opens, so a caller can ask first where a missing
// script is no error.
bool TUpgradeMemok::HasScript(const QString& memoName) {
    return QFile::exists(QStringLiteral(":/upgrade/") + memoName + QStringLiteral(".sql"));
}

void TUpgradeMemok::LoadTexts() {
    m_msgIniUpdate = Msg::msgIniUpdate.text();
}

// Number 1 and below mean the base folder itself, 3 means "Ini LAN3" inside it. The loops from 1
// to 6 therefore cover the base folder and the subfolders 2 to 6, for data and templates alike.
QString TUpgradeMemok::LanguageIniFolder(const QString& baseFolder, int languageNumber) {
    if (languageNumber <= 1)
        return baseFolder;
    return baseFolder + QStringLiteral("/Ini LAN") + QString::number(languageNumber);
}

QString TUpgradeMemok::TemplateFolder() const {
    return AppPaths::programFolder() + QStringLiteral("/Setup/INI");
}

QString TUpgradeMemok::DataFolder() const {
    return AppPaths::dataFolder();
}

// The host may have no progress display, and then no caption is set. Pending events are processed
// so that the new caption can be painted during the long merge; this also lets other queued
// handlers run between two files.
void TUpgradeMemok::showCaption(const QString& text) {
    if (m_host.Progress)
        m_host.Progress->SetSplashCaption(text);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Each name is looked up in both the data and the template folders, so the spelling, with its
// mixed case, must fit the files where the file system distinguishes case. The label file and the
// two files repaired beforehand are in the list too.
QStringList TUpgradeMemok::LayoutFileNames() {
    return {QStringLiteral("afaegyenleg.ini"),
            QStringLiteral("arajanlatlek.ini"),
            QStringLiteral("aruetikett.ini"),
            QStringLiteral("arulista.ini"),
            QStringLiteral("bintrastat.ini"),
            QStringLiteral("bizlek.ini"),
            QStringLiteral("Bszamlalek.ini"),
            QStringLiteral("btermekenkentlek.ini"),
            QStringLiteral("crm_megkereseslek.ini"),
            QStringLiteral("crm_szerzodeslek.ini"),
            QStringLiteral("etikett.ini"),
            QStringLiteral("gyartas.ini"),
            QStringLiteral("intrastat.ini"),
            QStringLiteral("kbontlek.ini"),
            QStringLiteral("keszletertek.ini"),
            QStringLiteral("keszletlek.ini"),
            QStringLiteral("megkereseseredmenye.ini"),
            QStringLiteral("megkeresestortenet1.ini"),
            QStringLiteral("megkeresestortenet2.ini"),
            QStringLiteral("megrendeleslek.ini"),
            QStringLiteral("minkeszlet.ini"),
            QStringLiteral("osszesitoivek.ini"),
            QStringLiteral("pblokklek.ini"),
            QStringLiteral("raktarkeszletlista.ini"),
            QStringLiteral("szallitolek.ini"),
            QStringLiteral("szamlalek.ini"),
            QStringLiteral("szerzodesteteleslekerd.ini"),
            QStringLiteral("termekpar.ini"),
            QStringLiteral("termekenkentiosszesito.ini"),
            QStringLiteral("termekenkentlek.ini"),
            QStringLiteral("termekenkentrendellek.ini"),
            QStringLiteral("termekenketvisszaiglek.ini"),
            QStringLiteral("ugyfellista.ini"),
            QStringLiteral("vevoforglek.ini"),
            QStringLiteral("bvevoforglek.ini"),
            QStringLiteral("visszaigazolaslek.ini"),
            QStringLiteral("KTKimutatasLekerd.ini"),
            QStringLiteral("gyariszamokraktaron.ini")};
}

// The text is five numbers followed by pairs of a column name and a number, all parted by single
// spaces. The space at the end of a literal piece matters: without it the pieces would join as
// "16egysegar".
QString TUpgradeMemok::DefaultCurrencyInvoiceLayout() {
    return QStringLiteral(
        "96 92 608 417 0 Termekkod 10 cikkszam 14 arumegnevezes 30 mennyiseg 12 mee 4 gyariszam 16 "
        "egysegar 16 OrigEgysegar 12 netto 12 OrigNetto 14 AfaSzoveg 12 Afaertek 12 ValutaAfaertek 14 "
        "Brutto 14 ValutaBrutto 14 arres 12 vtsz 14 RaktarSzoveg 20 KeszletKi 40");
}

// Same form as the currency invoice layout: five numbers, then name and number pairs, with the
// parting space kept at the end of each piece.
QString TUpgradeMemok::DefaultProductStockLayout() {
    return QStringLiteral(
        "112 98 585 256 1 ARUKOD 8 RAKKOD 8 RaktarSzoveg 30 MENNYISEG 14 Mee 5 Cikkszam 14 "
        "Termekkod 14 Termekneve 32 FOGLALTKESZLET 10 SZABADKESZLET 10 MEGRENDELTKESZLET 10 "
        "BEERKEZOKESZLET 10");
}

// Runs the whole layout upgrade: three repairs of known damage, then one merge for each listed
// file. An exception from a merge ends the run, leaving later files unmerged and earlier ones
// already saved.
void TUpgradeMemok::UpgradeListLayoutFiles() {
    const QString caption = m_host.Progress ? m_host.Progress->SplashCaption() : QString();
    // The destructor puts the caption back on every way out, an exception from a merge included.
    // It tests the progress display again because the host may have none.
    struct Restore {
        TUpgradeMemok* self;
        QString caption;
        ~Restore() {
            if (self->m_host.Progress)
                self->m_host.Progress->SetSplashCaption(caption);
        }
    } restore{this, caption};
    // The repairs come before the merges because the merge finds sections by exact name; it would
    // pass over a scheme section under a misspelled or German name and its contents would not be
    // used.
    repairOrderAlignmentSection();
    replaceBrokenOrderLayoutFiles();
    renameGermanSchemeSections();
    for (const QString& file : LayoutFileNames())
        MergeLayoutFile(file);
}

// Moves the entries of a section whose name carries an extra opening bracket to the proper name,
// in the base data folder. The file is saved only when such a section was found.
void TUpgradeMemok::repairOrderAlignmentSection() {
    const QString path = DataFolder() + QLatin1Char('/') + kOrderFile;
    if (!QFileInfo::exists(path))
        return;
    TIniLayoutFile ini = TIniLayoutFile::Load(path);
    const QString broken = QStringLiteral("[Megrendelés Igazítás");
    if (!ini.SectionExists(broken))
        return;
    // Keys and values are taken out before the section is erased, since they are then written
    // under the right name.
    const QStringList keys = ini.Keys(broken);
    const QStringList values = ini.Values(broken);
    ini.EraseSection(broken);
    for (int i = 0; i < keys.size(); ++i)
        ini.Write(QStringLiteral("Megrendelés Igazítás"), keys[i], values[i]);
    ini.Save(path);
}

// Replaces the order layout by its template, in each language folder that has both files, when the
// data and the alignment section both carry the extra bracket. One such section alone leaves the
// file as it is.
void TUpgradeMemok::replaceBrokenOrderLayoutFiles() {
    for (int n = 1; n <= 6; ++n) {
        const QString data = LanguageIniFolder(DataFolder(), n) + QLatin1Char('/') + kOrderFile;
        const QString tmpl = LanguageIniFolder(TemplateFolder(), n) + QLatin1Char('/') + kOrderFile;
        if (!QFileInfo::exists(data) || !QFileInfo::exists(tmpl))
            continue;
        const TIniLayoutFile ini = TIniLayoutFile::Load(data);
        if (ini.SectionExists(QStringLiteral("[Megrendelés Adatok")) &&
            ini.SectionExists(QStringLiteral("[Megrendelés Igazítás"))) {
            // The old file must go first because QFile::copy does not overwrite an existing one.
            QFile::remove(data);
            QFile::copy(tmpl, data);
        }
    }
}

// The merge looks for "<scheme> Megnevezés" in every language, so the German headings of this one
// file are brought to that name. A heading is changed only when the whole line equals it; no new
// heading equals an old one, so no line is changed twice.
void TUpgradeMemok::renameGermanSchemeSections() {
    const QString path = DataFolder() + QStringLiteral("/Ini LAN3/KTKimutatasLekerd.ini");
    QFile f(path);
    // Existence is tested before the write probe, which would otherwise create an empty file.
    if (!f.exists() || !canOpenForWriting(path) || !f.open(QIODevice::ReadOnly))
        return;
    const QByteArray raw = f.readAll();
    f.close();
    // Whole lines are replaced; the file is written back whole, in one encoding.
    bool cp1250 = false;
    QStringList lines = TIniLayoutFile::DecodeLines(raw, cp1250);
    const QList<QPair<QString, QString>> renames = {
        {QStringLiteral("[Einfach Bezeichnung]"), QStringLiteral("[Einfach Megnevezés]")},
        {QStringLiteral("[Schema1 Bezeichnung]"), QStringLiteral("[Schema1 Megnevezés]")},
        {QStringLiteral("[Privat Bezeichnung]"), QStringLiteral("[Privat Megnevezés]")}};
    for (QString& line : lines)
        for (const auto& [from, to] : renames)
            if (line == from)
                line = to;
    // A single "\r\n" anywhere in the file decides for that line end throughout.
    const QString eol = raw.contains("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    TIniLayoutFile::WriteText(path, lines.join(eol), cp1250);
}

// Merges one layout file in each language folder. A language without the template is passed over,
// and so is one where the user has no such file or it cannot be written; no data file is created
// here.
void TUpgradeMemok::MergeLayoutFile(const QString& fileName) {
    LoadTexts();
    for (int n = 1; n <= 6; ++n) {
        const QString tmpl = LanguageIniFolder(TemplateFolder(), n) + QLatin1Char('/') + fileName;
        if (!QFileInfo::exists(tmpl))
            continue;
        const QString data = LanguageIniFolder(DataFolder(), n) + QLatin1Char('/') + fileName;
        if (!QFileInfo::exists(data) || !canOpenForWriting(data))
            continue;
        mergeOne(data, tmpl, fileName);
    }
}

// Merges in memory and saves once at the end, so an exception on the way leaves the user's file
// untouched. The tables and the base layout are taken from the template, while schemes that both
// sides have by position keep the user's column choice.
void TUpgradeMemok::mergeOne(const QString& dataPath, const QString& templatePath, const QString& fileName) {
    TIniLayoutFile data = TIniLayoutFile::Load(dataPath);
    const TIniLayoutFile tmpl = TIniLayoutFile::Load(templatePath);
    showCaption(FormatText(m_msgIniUpdate, {fileName}));
    const bool labelFile = fileName.compare(kLabelFile, Qt::CaseInsensitive) == 0;
    // A line without a scheme's name ("=") names no scheme: it goes, and the schemes keep their
    // places (counted with it, the user's last scheme fell beyond the template's).
    data.DeleteKey(kSchemes, QString());
    // The list is taken before syncSchemeList adds or deletes schemes in it, because that step
    // compares the two sides by their original positions.
    const QStringList dataSchemes = data.Keys(kSchemes);
    QStringList templateSchemes = tmpl.Keys(kSchemes);
    templateSchemes.removeAll(QString());

    // Clearing first drops the tables that the template no longer lists; copying alone would only
    // add and overwrite.
    data.ClearSection(kTables);
    copySection(data, tmpl, kTables);
    mergeSchemeSections(data, tmpl, labelFile, QString(), true, true);
    // The order from here matters. The base layout is fresh by now, so unknown columns can be told
    // from it; they must be gone before the totals are rebuilt, because a column missing from the
    // base raises an error there.
    syncSchemeList(data, tmpl, labelFile, dataSchemes, templateSchemes);
    dropUnknownSchemeColumns(data, templateSchemes);
    rebuildSchemeTotals(data, templateSchemes, fileName);
    data.Save(dataPath);
}

void TUpgradeMemok::DropOutdatedInvoiceListLayouts() {
    for (const QString& layout : {QStringLiteral("Számlalekérd"), QStringLiteral("Számlalekérdtovábbi"),
                                  QStringLiteral("BejovoSzámlalekérd")})
        DropLayoutWithColumn(layout, QStringLiteral("nev"));
}

// Removes a stored layout when it names the column, in any letter case. A missing key or value
// means there is nothing to drop.
void TUpgradeMemok::DropLayoutWithColumn(const QString& layoutName, const QString& columnName) {
    const QString key = windowLayoutKey();
    if (!Registry::keyExists(Hive::CurrentUser, key))
        return;
    const std::optional<QString> value = Registry::read(Hive::CurrentUser, key, layoutName);
    if (!value)
        return;
    // The spaces on both sides make it a whole-word match: "nev" is found in "0 Nev 30" but not in
    // "0 Termeknev 30". Column names stand between numbers in a layout, so they have a space on
    // each side.
    if (value->toUpper().contains(QLatin1Char(' ') + columnName.toUpper() + QLatin1Char(' ')))
        Registry::removeValue(Hive::CurrentUser, key, layoutName);
}

// Writes the default only where the value is missing or empty, so a layout the user has arranged
// survives and repeated calls change nothing.
void TUpgradeMemok::SetDefaultLayout(const QString& layoutName, const QString& layoutText) {
    const QString key = windowLayoutKey();
    const std::optional<QString> value = Registry::read(Hive::CurrentUser, key, layoutName);
    if (!value || value->isEmpty())
        Registry::write(Hive::CurrentUser, key, layoutName, layoutText);
}

void TUpgradeMemok::FillStockLedgerNames(bool recalculate) {
    FillStockLedgerNamesEx(recalculate, false);
}

void TUpgradeMemok::FillStockLedgerNamesEx(bool recalculate, bool ignoreReopenErrors) {
    // One statement over the rows that miss a name: the shared customer dataset is left alone, so
    // there is nothing to reopen afterwards and the flag has nothing left to ignore.
    Q_UNUSED(ignoreReopenErrors);
    DbConnection& c = m_dm.ADOConnection1;
    // Inside the caller's transaction the names go with it.
    const auto fill = [&] {
        // The movement code decides where a number is looked up. For Q, D and B the source is in
        // ugyfel1 and the target in raktar; for A both are in raktar; for the other listed codes
        // the source is in raktar and the target in ugyfel1. An S row with forras 2 and cel 15
        // thus gets raktar 2 and ugyfel1 15. Both names are set again even if only one was
        // missing, and a number without a match leaves NULL.
        c.exec(QStringLiteral(
            "UPDATE konyv k SET "
            "forrasnev = CASE "
            "WHEN k.mozgaskod IN ('Q', 'D', 'B') THEN "
            "CASE WHEN k.forras <> 0 THEN (SELECT u.nev FROM ugyfel1 u WHERE u.kod = k.forras) END "
            "ELSE (SELECT r.megnevezes FROM raktar r WHERE r.kod = k.forras) END, "
            "celnev = CASE "
            "WHEN k.mozgaskod IN ('Q', 'D', 'B', 'A') THEN (SELECT r.megnevezes FROM raktar r WHERE r.kod = "
            "k.cel) "
            "ELSE CASE WHEN k.cel <> 0 THEN (SELECT u.nev FROM ugyfel1 u WHERE u.kod = k.cel) END END "
            "WHERE (k.forrasnev IS NULL OR k.celnev IS NULL) "
            "AND k.mozgaskod IN ('Q', 'D', 'B', 'S', 'Z', 'V', 'K', 'E', 'Y', 'I', 'J', 'R', 'M', 'A')"));
    };
    // Outside a transaction the update gets one of its own; inside one it joins, so a rollback by
    // the caller takes the names back too.
    if (c.inTransaction())
        fill();
    else
        RunInTransaction(c, fill);
    // The function object is empty when no stock routine was assigned, and calling it then would
    // throw. It runs after the names are filled, and not at all if that failed.
    if (recalculate && RecalculateRunningStock)
        RecalculateRunningStock();
}

} // namespace cv
