// SPDX-License-Identifier: LicenseRef-Corvantis
// The XML parts of an .xlsx package (or of an .ods, a zip package too), inflated whole only after
// every part's stated size was checked against the bounds (a small file can unpack to gigabytes),
// and the package handed on to the spreadsheet model as a zip of stored entries whose relationships
// all name their targets relative to their source part: writers that name a part by its absolute
// path ("/xl/worksheets/sheet1.xml") are read like the others.
#pragma once

#include "platform/SpreadsheetReader.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace cv {

class XlsxPackage {
public:
    // Raises ESpreadsheet: Unreadable, Damaged (no zip, a part that does not inflate to its stated
    // size), Encrypted (a part the zip protects by a password), TooLarge (a part over `maxPartBytes`,
    // all parts together over `maxPackageBytes`).
    // `requiredPart` is the part without which the package is no workbook (an .ods: "content.xml").
    XlsxPackage(const QString& fileName, qint64 maxPartBytes, qint64 maxPackageBytes,
                const QString& requiredPart = QStringLiteral("[Content_Types].xml"));

    // The part's content; empty when the package has no such part.
    QByteArray part(const QString& name) const { return m_parts.value(name); }
    // The part of the workbook's sheet at `sheetIndex` (in the workbook's order): "xl/worksheets/sheet1.xml".
    QString sheetPart(int sheetIndex) const;
    // The part the workbook relates to by the relationship type ending in `type` ("sharedStrings",
    // "styles"); empty when it has none.
    QString workbookPart(const QString& type) const;
    // The names of the workbook's sheets, in its order.
    QStringList sheetNames() const;
    // The sheet index the workbook was left on (0 when it does not say).
    int activeSheet() const;
    // The package with every relationship target relative to its source, as a zip of stored entries.
    QByteArray normalized() const { return normalized({}); }
    // The same with the named parts' contents replaced, a part the package lacks added.
    QByteArray normalized(const QHash<QString, QByteArray>& replaced) const;

    // One entry of a zip written whole: its content as stored (deflated or not) and what it unpacks to.
    struct ZipEntry {
        QByteArray name;
        QByteArray data;
        quint32 crc = 0;
        quint32 size = 0;
        bool deflated = false;
    };
    static ZipEntry Stored(const QString& name, const QByteArray& content);
    // A zip of the entries, in their order.
    static QByteArray ZipOf(const QList<ZipEntry>& entries);

    // `target` (absolute from the package root, or relative to `sourceFolder`) as a part name.
    static QString ResolveTarget(const QString& sourceFolder, const QString& target);
    // The path from `folder` ("xl/") to the part `part` ("xl/worksheets/a.xml"): "worksheets/a.xml".
    static QString RelativeTarget(const QString& folder, const QString& part);

private:
    QByteArray relationships(const QString& name, const QByteArray& content) const;

    QHash<QString, QByteArray> m_parts;
    QStringList m_order;
};

} // namespace cv
