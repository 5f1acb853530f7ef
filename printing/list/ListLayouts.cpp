// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/list/ListLayouts.h"

#include "common/Language.h"
#include "common/Messages.h"
#include "common/Prices.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "platform/Errors.h"

#include <QFileInfo>
#include <algorithm>

namespace cv {

namespace {

// The names under these two sections are the keys of their entries; saveLayout writes a layout's
// key with an empty value, and layoutNames and hasLayout read the keys alone.
const QString kTables = QStringLiteral("Táblák");
const QString kLayouts = QStringLiteral("Sémák");
// The order is a contract: readColumns takes values[0] to values[4] by these positions, and
// saveLayout fills its five values in the same order. A section moved here must move in
// kColumnKeys and in both methods.
const QStringList kColumnSections = {QStringLiteral("Adatok"), QStringLiteral("Megnevezés"),
                                     QStringLiteral("Cm"), QStringLiteral("Igazítás"),
                                     QStringLiteral("Összesen")};
// The key stem of each section above, position by position; saveLayout appends the column's number
// from 1, so the third column becomes "Adat3", "Megnevezés3", "Poz3", "Ig3" and "Összesen3".
const QStringList kColumnKeys = {QStringLiteral("Adat"), QStringLiteral("Megnevezés"), QStringLiteral("Poz"),
                                 QStringLiteral("Ig"), QStringLiteral("Összesen")};

// An empty translation counts as none and gives the Hungarian text. The key goes through Latin-1
// and must stay plain ASCII, while the fallback is UTF-8 and may carry accents.
QString formText(const char* key, const char* hungarian) {
    const QString t = GetFormText(QStringLiteral("UgyfelListaNyomtForm"), QString::fromLatin1(key));
    return t.isEmpty() ? QString::fromUtf8(hungarian) : t;
}

// A missing, blank or non-integer entry gives the default: "12" reads as 12, but "12.5" fails
// toInt and yields `def`. A stored 0 or negative number is kept as it stands.
int intValue(const TIniLayoutFile& ini, const QString& section, const char* key, int def) {
    bool ok = false;
    const int v = ini.Value(section, QString::fromLatin1(key)).trimmed().toInt(&ok);
    return ok ? v : def;
}

double numberValue(const QString& text, double def) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : def;
}

// The counterpart of numberValue: the point is written in every locale and trailing zeros are
// dropped, so 5.0 is stored as "5" and 2.50 as "2.5".
QString numberText(double v) {
    return QString::number(v, 'g', 10);
}

} // namespace

// These words go into the file, so they are not translated; a layout saved under one language then
// reads the same under another.
QString AlignmentWord(ColumnAlign align) {
    switch (align) {
    case ColumnAlign::Right:
        return QStringLiteral("jobb");
    case ColumnAlign::Center:
        return QStringLiteral("közép");
    case ColumnAlign::Left:
        break;
    }
    return QStringLiteral("bal");
}

QString DisplayedAlignmentWord(ColumnAlign align) {
    switch (align) {
    case ColumnAlign::Right:
        return formText("msgJobb", "jobb");
    case ColumnAlign::Center:
        return formText("msgKozep", "közép");
    case ColumnAlign::Left:
        break;
    }
    return formText("msgBal", "bal");
}

// Both the stored words and the displayed ones are accepted, so a word from the file and a word
// picked on screen can take the same path. Blank text falls through to left.
ColumnAlign AlignmentOf(const QString& word) {
    const QString w = word.trimmed().toLower();
    if (w == QStringLiteral("jobb") || w == DisplayedAlignmentWord(ColumnAlign::Right).toLower())
        return ColumnAlign::Right;
    if (w == QStringLiteral("közép") || w == DisplayedAlignmentWord(ColumnAlign::Center).toLower())
        return ColumnAlign::Center;
    return ColumnAlign::Left;
}

// There is no trimming and no case folding here, unlike AlignmentOf: "Jobb" or "jobb " is left.
ColumnAlign ModuleAlignmentOf(const QString& word) {
    if (word == QStringLiteral("jobb"))
        return ColumnAlign::Right;
    if (word == QStringLiteral("közép"))
        return ColumnAlign::Center;
    return ColumnAlign::Left;
}

// The checks run from the file to its sections, so the message names the first thing missing,
// `Táblák` before `Sémák`. Nothing about a single layout is checked yet; uneven column sections
// show up in readColumns.
ListLayoutFile ListLayoutFile::Open(const QString& path, const QString& sourceDataSetName) {
    if (!QFileInfo::exists(path))
        throw ECorvantis(Msg::MSG_UGYFELLISTANYOMT_NINCSMEGAFILE.format(path));
    ListLayoutFile f;
    f.m_path = path;
    f.m_sourceDataSet = sourceDataSetName;
    f.m_ini = TIniLayoutFile::Load(path);
    for (const QString& section : {kTables, kLayouts})
        if (!f.m_ini.SectionExists(section))
            throw ECorvantis(Msg::MSG_UGYFELLISTANYOMT_NINCSMEGASECTION.format(section, path));
    // value(0) gives an empty name when `Táblák` has no keys, rather than reading past the list.
    f.m_firstTable = f.m_ini.Keys(kTables).value(0);
    return f;
}

QStringList ListLayoutFile::tableNames() const {
    QStringList names = m_ini.Keys(kTables);
    if (!m_sourceDataSet.isEmpty() && !names.isEmpty())
        names[0] = m_sourceDataSet;
    return names;
}

// The sort works on a copy and follows the locale, so accented names stand where the user expects
// them; the order in the file does not change.
QStringList ListLayoutFile::layoutNames() const {
    QStringList names = m_ini.Keys(kLayouts);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    return names;
}

// Case is ignored here as in refusedLayoutName, so both agree on which names are taken.
bool ListLayoutFile::hasLayout(const QString& name) const {
    return m_ini.Keys(kLayouts).contains(name, Qt::CaseInsensitive);
}

// Each entry is read on its own with its own default, so a partly filled section gives a complete
// result.
ListLayoutSettings ListLayoutFile::settings(const QString& layout) const {
    ListLayoutSettings s;
    s.readOnly = intValue(m_ini, layout, "ReadOnly", 0) != 0;
    s.colLines = intValue(m_ini, layout, "ColLines", 0) != 0;
    s.rowLines = intValue(m_ini, layout, "RowLines", 0) != 0;
    s.deviceType = m_ini.Value(layout, QStringLiteral("DeviceType"), s.deviceType);
    s.documentName = m_ini.Value(layout, QStringLiteral("DocumentName"));
    s.printerName = m_ini.Value(layout, QStringLiteral("PrinterName"), s.printerName);
    // Just the value 1 means landscape; any other number is taken as portrait.
    s.orientation = intValue(m_ini, layout, "Orientation", 0) == 1 ? 1 : 0;
    s.marginBottom = intValue(m_ini, layout, "MarginBottom", 10);
    s.marginTop = intValue(m_ini, layout, "MarginTop", 10);
    s.marginLeft = intValue(m_ini, layout, "MarginLeft", 10);
    s.marginRight = intValue(m_ini, layout, "MarginRight", 10);
    s.copies = intValue(m_ini, layout, "Copies", 1);
    s.detailFontName = m_ini.Value(layout, QStringLiteral("DetailFontName"),
                                   moduleRules ? QStringLiteral("Arial") : s.detailFontName);
    s.detailFontSize = intValue(m_ini, layout, "DetailFontSize", 9);
    // Older files wrote the height with the system's decimal separator.
    s.detailHeight = numberValue(
        m_ini.Value(layout, QStringLiteral("DetailHeight")).replace(QLatin1Char(','), QLatin1Char('.')), 5);
    // A zero or negative height would leave the report's rows without room, so it falls back to 5
    // as an unreadable one does. "6,5" has become "6.5" by now and stays 6.5.
    if (s.detailHeight <= 0)
        s.detailHeight = 5;
    s.paperWidth = intValue(m_ini, layout, "PaperWidth", 210);
    s.paperHeight = intValue(m_ini, layout, "PaperHeight", 297);
    return s;
}

// The number of a group or price level is the last character of the key, so it can have one digit
// only. The tests run from the special keys to the general case, and their order matters where one
// key fits two of them.
QString ListLayoutFile::columnCaption(const QString& key, const QString& value,
                                      const QString& caption) const {
    const QString n = key.right(1);
    const QString file = QFileInfo(m_path).fileName().toLower();
    // In the product lists "Csoport2" reads the setting "Aru 2.csoport", in the customer and
    // invoice lists "Ugyfel 2.csoport", each with the numbered group text as fallback; in another
    // list the caption is just "2". The file is matched by part of its name, so "Bszamlalek.ini"
    // counts as "szamlalek.ini".
    if (key.contains(QStringLiteral("Csoport"))) {
        const QString fallback = Msg::rsXCsoport.format(n);
        if (file.contains(QStringLiteral("arulista.ini")) ||
            file.contains(QStringLiteral("gyariszamokraktaron.ini")))
            return ReadCompanyLanguageSetting(QStringLiteral("Aru ") + n + QStringLiteral(".csoport"),
                                              fallback);
        if (file.contains(QStringLiteral("ugyfellista.ini")) ||
            file.contains(QStringLiteral("szamlalek.ini")))
            return ReadCompanyLanguageSetting(QStringLiteral("Ugyfel ") + n + QStringLiteral(".csoport"),
                                              fallback);
        return n;
    }
    if (key.contains(QStringLiteral("ÁfaAdat")))
        return caption.isEmpty() ? n : caption;
    if (!key.contains(QStringLiteral("Arszorzo"))) {
        if (value.contains(QStringLiteral("VTSZ")))
            return ReadCompanySetting(QStringLiteral("VTSZ fejlec"), QStringLiteral("VTSZ/SZJ"));
        return caption;
    }
    // This must come before the letter test below: "ArszorzoV2" has "V" in that place and would
    // otherwise be captioned as a net price of level 2.
    if (key.contains(QStringLiteral("ArszorzoV")))
        return CurrencyPriceName(n.toInt());
    // The letter before the digit picks the prefix: "ArszorzoB3" is gross, "ArszorzoO3" the total
    // value, and anything else net. In "Arszorzo3" the letter is a small "o", which is net too.
    const QChar kind = key.size() >= 2 ? key.at(key.size() - 2) : QChar();
    const QString prefix = kind == QLatin1Char('B')   ? formText("msgBrutto", "Bruttó")
                           : kind == QLatin1Char('O') ? formText("msgOsszertek", "Összérték")
                                                      : formText("msgNetto", "Nettó");
    // Without priceLevelName the bare digit is shown, so the caller has to set it before it reads
    // the columns.
    const QString name = priceLevelName ? priceLevelName(n.toInt()) : n;
    return prefix + QLatin1Char(' ') + name;
}

// An empty prefix reads the catalogue, "L " the columns of layout L. Entries are paired by
// position and not by the number in their keys.
QList<ListColumn> ListLayoutFile::readColumns(const QString& prefix) const {
    QList<QStringList> values;
    for (const QString& s : kColumnSections)
        values << m_ini.Values(prefix + s);
    const QStringList keys = m_ini.Keys(prefix + kColumnSections[0]);
    const qsizetype count = keys.size();
    // A section shorter than `Adatok` is refused, since values[s][i] below would run past its end.
    // Surplus entries in a longer one are ignored.
    for (int s = 1; s < kColumnSections.size(); ++s)
        if (values[s].size() < count)
            throw ECorvantis(
                Msg::MSG_UGYFELLISTANYOMT_NINCSMEGASECTION.format(prefix + kColumnSections[s], m_path));
    QList<ListColumn> columns;
    for (qsizetype i = 0; i < count; ++i) {
        const QString v = values[0][i];
        ListColumn c;
        c.key = keys[i];
        // The split is at the first point: "A.B.C" gives dataset "A" and field "B.C". A value
        // without a point is all dataset, with an empty field.
        const qsizetype dot = v.indexOf(QLatin1Char('.'));
        c.dataSet = dot < 0 ? v : v.left(dot);
        c.field = dot < 0 ? QString() : v.mid(dot + 1);
        // The file's first table name stands for whatever dataset the caller prints from;
        // saveLayout turns it back.
        if (!m_sourceDataSet.isEmpty() && c.dataSet == m_firstTable)
            c.dataSet = m_sourceDataSet;
        // These captions are worked out at every reading. The key tests concern the catalogue: a
        // column written by saveLayout has a key such as "Adat1" and keeps its stored caption,
        // unless its value holds "VTSZ".
        const bool special = c.key.contains(QStringLiteral("csoport"), Qt::CaseInsensitive) ||
                             c.key.contains(QStringLiteral("Arszorzo")) ||
                             c.key.contains(QStringLiteral("ÁfaAdat")) || v.contains(QStringLiteral("VTSZ"));
        c.caption = special ? columnCaption(c.key, v, values[1][i]) : values[1][i];
        c.widthCm = numberValue(values[2][i], 0);
        c.align = moduleRules ? ModuleAlignmentOf(values[3][i]) : AlignmentOf(values[3][i]);
        c.summed = values[4][i].trimmed() == QStringLiteral("I");
        columns << c;
    }
    return columns;
}

QList<ListColumn> ListLayoutFile::chosenColumns(const QString& layout) const {
    return readColumns(layout + QLatin1Char(' '));
}

// Both lists come from readColumns, so the source name is already bound on either side and value()
// compares like with like.
QList<ListColumn> ListLayoutFile::availableColumns(const QList<ListColumn>& chosen) const {
    QSet<QString> taken;
    for (const ListColumn& c : chosen)
        taken.insert(c.value());
    QList<ListColumn> available;
    for (const ListColumn& c : readColumns(QString()))
        if (!taken.contains(c.value()))
            available << c;
    // Columns with equal captions keep their catalogue order.
    std::stable_sort(available.begin(), available.end(), [](const ListColumn& a, const ListColumn& b) {
        return QString::localeAwareCompare(a.caption, b.caption) < 0;
    });
    return available;
}

// All changes are made on a copy, and m_ini takes it over after Save has returned. If Save raises,
// the object still holds the layouts it had before.
void ListLayoutFile::saveLayout(const QString& previousName, const QString& name, const ListLayoutSettings& s,
                                const QList<ListColumn>& columns) {
    TIniLayoutFile ini = m_ini;
    auto eraseLayout = [&ini](const QString& layout) {
        for (const QString& section : kColumnSections)
            ini.EraseSection(layout + QLatin1Char(' ') + section);
    };
    // The old sections go before the new ones are written. A rename that changes just the case
    // thus cannot erase what it has just stored, however section names are compared.
    if (!previousName.isEmpty() && previousName != name) {
        // A rename moves the layout: its old sections and key go.
        eraseLayout(previousName);
        ini.EraseSection(previousName);
        ini.DeleteKey(kLayouts, previousName);
    }
    ini.Write(kLayouts, name, QString());
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // ReadOnly is not in this list, so saving writes no value for it.
    const QList<QPair<QString, QString>> settings = {
        {QStringLiteral("ColLines"), flag(s.colLines)},
        {QStringLiteral("RowLines"), flag(s.rowLines)},
        {QStringLiteral("DeviceType"), s.deviceType},
        {QStringLiteral("DocumentName"), s.documentName},
        {QStringLiteral("PrinterName"), s.printerName},
        {QStringLiteral("Orientation"), QString::number(s.orientation)},
        {QStringLiteral("MarginBottom"), QString::number(s.marginBottom)},
        {QStringLiteral("MarginTop"), QString::number(s.marginTop)},
        {QStringLiteral("MarginLeft"), QString::number(s.marginLeft)},
        {QStringLiteral("MarginRight"), QString::number(s.marginRight)},
        {QStringLiteral("Copies"), QString::number(s.copies)},
        {QStringLiteral("DetailFontName"), s.detailFontName},
        {QStringLiteral("DetailFontSize"), QString::number(s.detailFontSize)},
        {QStringLiteral("DetailHeight"), numberText(s.detailHeight)},
        {QStringLiteral("PaperWidth"), QString::number(s.paperWidth)},
        {QStringLiteral("PaperHeight"), QString::number(s.paperHeight)},
    };
    for (const auto& [key, value] : settings)
        ini.Write(name, key, value);
    // Without clearing, a layout cut from five columns to three would keep "Adat4" and "Adat5",
    // and readColumns would bring them back.
    for (const QString& section : kColumnSections)
        ini.ClearSection(name + QLatin1Char(' ') + section);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const ListColumn& c = columns[i];
        const QString n = QString::number(i + 1);
        // The caller's dataset name is replaced by the first `Táblák` name, so the file does not
        // depend on the form it was saved from.
        const QString dataSet =
            !m_sourceDataSet.isEmpty() && c.dataSet.compare(m_sourceDataSet, Qt::CaseInsensitive) == 0
                ? m_firstTable
                : c.dataSet;
        // A column that is not summed still gets an entry, an empty one; leaving it out would make
        // `Összesen` shorter than `Adatok`, and readColumns would refuse the layout.
        const QStringList values = {dataSet + QLatin1Char('.') + c.field, c.caption, numberText(c.widthCm),
                                    AlignmentWord(c.align), c.summed ? QStringLiteral("I") : QString()};
        for (int s2 = 0; s2 < kColumnSections.size(); ++s2)
            ini.Write(name + QLatin1Char(' ') + kColumnSections[s2], kColumnKeys[s2] + n, values[s2]);
    }
    ini.Save(m_path);
    m_ini = ini;
}

void ListLayoutFile::deleteLayout(const QString& name) {
    // The count is checked before anything is erased, so a refusal leaves both memory and file as
    // they were.
    if (m_ini.Keys(kLayouts).size() <= 1)
        throw ECorvantis(formText("msgUtolsoSemaNemTorolheto", "Az utolsó séma nem törölhető!"));
    TIniLayoutFile ini = m_ini;
    for (const QString& section : kColumnSections)
        ini.EraseSection(name + QLatin1Char(' ') + section);
    ini.EraseSection(name);
    ini.DeleteKey(kLayouts, name);
    ini.Save(m_path);
    m_ini = ini;
}

// The name is judged without its outer blanks, but just the reason is returned, not the trimmed
// name. Brackets and "=" are refused because they are the marks of INI sections and keys, and the
// name becomes both.
QString ListLayoutFile::refusedLayoutName(const QString& name, const QString& renamedFrom) const {
    const QString n = name.trimmed();
    if (n.isEmpty() || n.contains(QLatin1Char('[')) || n.contains(QLatin1Char(']')) ||
        n.contains(QLatin1Char('=')))
        return formText("msgHianyzoSemaNev", "Nem adta meg a séma nevét!");
    // The layout being renamed does not stand in its own way, so "Lista" may become "LISTA". With
    // an empty renamedFrom no existing name is exempt.
    for (const QString& existing : m_ini.Keys(kLayouts))
        if (existing.compare(n, Qt::CaseInsensitive) == 0 &&
            existing.compare(renamedFrom, Qt::CaseInsensitive) != 0)
            return formText("msgLetezoSemaNev", "Már létező séma nevét adta meg!");
    return {};
}

} // namespace cv
