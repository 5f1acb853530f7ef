// SPDX-License-Identifier: LicenseRef-Corvantis
// The column layouts of a list ("sémák"): one INI file per list holds the datasets its columns come
// from (`Táblák`), the layout names (`Sémák`), the catalogue of columns the list offers (five parallel
// sections `Adatok`, `Megnevezés`, `Cm`, `Igazítás`, `Összesen`, paired by their order) and per layout
// its settings (section L) and its chosen columns (sections "L Adatok" … "L Összesen"). The file is
// held in memory and written whole (QSaveFile) on save and delete. Alignment words are stored in
// Hungarian ("bal", "jobb", "közép") and widths with a decimal point, whatever the user's language.
#pragma once

#include "common/TIniLayoutFile.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace cv {

enum class ColumnAlign { Left, Right, Center };

struct ListColumn {
    QString key;     // the catalogue key (captions of groups and price levels are read from it)
    QString dataSet; // the caller's dataset name in place of the first `Táblák` name
    QString field;
    QString caption;
    double widthCm = 0;
    ColumnAlign align = ColumnAlign::Left;
    bool summed = false;
    QString value() const { return dataSet + QLatin1Char('.') + field; }
};

struct ListLayoutSettings {
    bool readOnly = false;
    bool colLines = false;
    bool rowLines = false;
    QString deviceType = QStringLiteral("Screen");
    QString documentName;
    QString printerName = QStringLiteral("Default");
    int orientation = 0; // 0 portrait, 1 landscape
    int marginBottom = 10;
    int marginTop = 10;
    int marginLeft = 10;
    int marginRight = 10;
    int copies = 1;
    QString detailFontName = QStringLiteral("Tahoma");
    int detailFontSize = 9;
    double detailHeight = 5; // mm
    int paperWidth = 210;
    int paperHeight = 297;
};

// The stored word of an alignment, and the alignment of a word: "bal", "jobb", "közép" in Hungarian
// or the current language's words (any case); any other word is left.
QString AlignmentWord(ColumnAlign align);
ColumnAlign AlignmentOf(const QString& word);
// The module plugins' reading: only the stored words exactly as written, anything else is left.
ColumnAlign ModuleAlignmentOf(const QString& word);
// The words the user sees: msgBal, msgJobb, msgKozep of the list printer in the current language.
QString DisplayedAlignmentWord(ColumnAlign align);

class ListLayoutFile {
public:
    // Reads the file; raises ECorvantis with the message of a missing file or a missing `Táblák` or
    // `Sémák` section. With a source dataset name, columns of the first `Táblák` dataset are bound to it.
    static ListLayoutFile Open(const QString& path, const QString& sourceDataSetName = {});

    QString path() const { return m_path; }
    QStringList tableNames() const;
    QString firstTableName() const { return m_firstTable; }
    // The layout names, sorted alphabetically.
    QStringList layoutNames() const;
    bool hasLayout(const QString& name) const;

    // A layout that has no section yields every default.
    ListLayoutSettings settings(const QString& layout) const;
    // Raises ECorvantis when the five sections of the layout differ in length.
    QList<ListColumn> chosenColumns(const QString& layout) const;
    // The catalogue without the columns of `chosen` (by dataset.field), sorted by caption.
    QList<ListColumn> availableColumns(const QList<ListColumn>& chosen) const;

    // Writes layout `name` with its settings and columns and lists it in `Sémák`; when it replaces
    // `previousName` (a rename), the old name's sections go. The file is written at once.
    void saveLayout(const QString& previousName, const QString& name, const ListLayoutSettings& settings,
                    const QList<ListColumn>& columns);
    // Erases the layout's sections and its `Sémák` key and writes the file; refuses the last layout
    // (ECorvantis "Az utolsó séma nem törölhető!").
    void deleteLayout(const QString& name);

    // The reason a new or renamed layout name is refused (blank, "[", "]" or "=", or used by another
    // layout in any case), in the user's language; empty when it is accepted.
    QString refusedLayoutName(const QString& name, const QString& renamedFrom = {}) const;

    // Captions of the special catalogue columns: groups, price levels (named by `priceLevelName`, from
    // 1), foreign-currency prices, VTSZ; the others keep their `Megnevezés`.
    std::function<QString(int level)> priceLevelName;

    // The rules of the module plugins' list printer: a layout without a detail font prints in Arial,
    // and a column's alignment is left unless it is exactly "bal", "közép" or "jobb".
    bool moduleRules = false;

private:
    QList<ListColumn> readColumns(const QString& prefix) const;
    QString columnCaption(const QString& key, const QString& value, const QString& caption) const;

    TIniLayoutFile m_ini;
    QString m_path;
    QString m_firstTable;
    QString m_sourceDataSet;
};

} // namespace cv
