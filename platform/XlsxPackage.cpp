// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/XlsxPackage.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>
#include <utility>
#include <zip.h>
#include <zlib.h>

namespace cv {

namespace {

using Reason = ESpreadsheet::Reason;

// Reads the XML parts of a zip package into memory and can write them out as a new zip. The
// constructor does all the reading, filling m_parts with the contents by name and m_order with the
// names as first met; the lookups for sheets parse the workbook or its relationships anew at each
// call. normalized() follows m_order, takes replaced contents where given, rewrites relationships
// parts and passes the entries through Stored() to ZipOf(). Apart from mimetype, entries that are
// not XML are not read, so they do not reach the written package either.
const QString kRelationships = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

bool isXmlPart(const QString& name) {
    return name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive);
}

void put16(QByteArray& out, quint32 v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// The low half goes first and put16 puts the low byte first, as zip fields need: 0x04034B50
// becomes the bytes 50 4B 03 04.
void put32(QByteArray& out, quint32 v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

XlsxPackage::XlsxPackage(const QString& fileName, qint64 maxPartBytes, qint64 maxPackageBytes,
                         const QString& requiredPart) {
    int error = 0;
    // The archive is discarded, not closed with changes, on every way out of the constructor, a
    // throw included.
    const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(
        zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error),
        [](zip_t* z) { zip_discard(z); });
    if (!archive) {
        if (error == ZIP_ER_OPEN || error == ZIP_ER_READ)
            throw ESpreadsheet(Reason::Unreadable, QStringLiteral("zip %1").arg(error));
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("zip %1").arg(error));
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // Every part's stated size is checked against both bounds before any part is inflated, so that
    // parts each within the part bound but together past the package bound inflate nothing.
    QList<std::pair<zip_uint64_t, zip_stat_t>> xmlParts;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            throw ESpreadsheet(Reason::Damaged, QStringLiteral("zip entry %1").arg(i));
        const QString name = QString::fromUtf8(st.name);
        // Skipped entries, such as pictures, count towards neither bound because they are never
        // inflated.
        if (!isXmlPart(name) && name != QLatin1String("mimetype"))
            continue;
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            throw ESpreadsheet(Reason::Encrypted, name);
        // The stated size bounds what is inflated: a part that says more is refused unread, one that
        // inflates to anything else is damaged.
        if (st.size > zip_uint64_t(maxPartBytes))
            throw ESpreadsheet(Reason::PartTooLarge, QStringLiteral("%1: %2 bytes").arg(name).arg(st.size));
        total += qint64(st.size);
        if (total > maxPackageBytes)
            throw ESpreadsheet(Reason::PartTooLarge, QStringLiteral("%1 bytes unpacked").arg(total));
        // st.name points into memory that the archive owns, so the list can be used only while the
        // archive is open.
        xmlParts.append({zip_uint64_t(i), st});
    }
    for (const auto& [index, st] : xmlParts) {
        const QString name = QString::fromUtf8(st.name);
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive.get(), index, 0),
                                                                     zip_fclose);
        if (!file)
            throw ESpreadsheet(Reason::Damaged, name);
        QByteArray content(qsizetype(st.size), Qt::Uninitialized);
        // One byte past the stated size is asked for: 0 shows that the part ends there, while 1
        // (more data) or -1 (a read error) makes it damaged.
        char spare;
        if (zip_fread(file.get(), content.data(), st.size) != zip_int64_t(st.size) ||
            zip_fread(file.get(), &spare, 1) != 0)
            throw ESpreadsheet(Reason::Damaged, name);
        // A name that occurs twice keeps its first place in the order but takes the content of the
        // last entry.
        if (!m_parts.contains(name))
            m_order << name;
        // The zip's closing record holds the number of entries in 16 bits, so 65,535 is the most
        // that can be written back.
        if (m_order.size() > 0xFFFF)
            throw ESpreadsheet(Reason::Damaged, QStringLiteral("%1 parts").arg(m_order.size()));
        m_parts.insert(name, content);
    }
    if (!m_parts.contains(requiredPart))
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("no %1").arg(requiredPart));
}

// A target with a leading slash starts at the package root and ignores the folder; any other is
// added to it. From "xl/worksheets", "../tables/table1.xml" gives "xl/tables/table1.xml". A ".."
// at the root is dropped, and the result never starts with a slash.
QString XlsxPackage::ResolveTarget(const QString& sourceFolder, const QString& target) {
    QStringList parts = target.startsWith(QLatin1Char('/'))
                            ? QStringList()
                            : sourceFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& piece : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (piece != QLatin1String("."))
            parts << piece;
    }
    return parts.join(QLatin1Char('/'));
}

// The inverse of ResolveTarget for a part name: from "xl/worksheets", "xl/tables/table1.xml"
// shares "xl", climbs one folder and gives "../tables/table1.xml".
QString XlsxPackage::RelativeTarget(const QString& folder, const QString& part) {
    const QStringList from = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList to = part.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    qsizetype same = 0;
    // The last piece of the part is its file name and never counts as a shared folder, so the path
    // cannot come out empty for a named part.
    while (same < from.size() && same < to.size() - 1 && from[same] == to[same])
        ++same;
    QStringList path;
    for (qsizetype i = same; i < from.size(); ++i)
        path << QStringLiteral("..");
    path << to.mid(same);
    return path.join(QLatin1Char('/'));
}

// Goes from the sheet's position (from 0) to its relationship id in the workbook, then from that
// id to the target. The id is looked up by namespace, so the prefix the file uses does not matter.
// Empty when the index is out of range or either step finds nothing; malformed XML also ends the
// loops, as atEnd() is true after an error.
QString XlsxPackage::sheetPart(int sheetIndex) const {
    const QString officeRelationships =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    QString id;
    QXmlStreamReader workbook(part(QStringLiteral("xl/workbook.xml")));
    // The counter moves on sheet elements only, since it stands last in the condition.
    for (int sheets = 0; id.isEmpty() && !workbook.atEnd();)
        if (workbook.readNext() == QXmlStreamReader::StartElement &&
            workbook.name() == QLatin1String("sheet") && sheets++ == sheetIndex)
            id = workbook.attributes().value(officeRelationships, QLatin1String("id")).toString();
    if (id.isEmpty())
        return {};
    QXmlStreamReader rels(part(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd())
        if (rels.readNext() == QXmlStreamReader::StartElement &&
            rels.name() == QLatin1String("Relationship") &&
            rels.attributes().value(QLatin1String("Id")) == id)
            return ResolveTarget(QStringLiteral("xl"),
                                 rels.attributes().value(QLatin1String("Target")).toString());
    return {};
}

// Returns the first relationship whose Type ends in the given word. The slash put before it makes
// the whole last segment match, so "theme" does not find a type ending in "/mytheme".
QString XlsxPackage::workbookPart(const QString& type) const {
    QXmlStreamReader rels(part(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd())
        if (rels.readNext() == QXmlStreamReader::StartElement &&
            rels.name() == QLatin1String("Relationship") &&
            rels.attributes().value(QLatin1String("Type")).endsWith(QLatin1Char('/') + type))
            return ResolveTarget(QStringLiteral("xl"),
                                 rels.attributes().value(QLatin1String("Target")).toString());
    return {};
}

// In the order sheetPart() counts, so name i belongs to sheetPart(i); a sheet without a name adds
// an empty string and keeps the positions aligned.
QStringList XlsxPackage::sheetNames() const {
    QStringList names;
    QXmlStreamReader workbook(part(QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd())
        if (workbook.readNext() == QXmlStreamReader::StartElement &&
            workbook.name() == QLatin1String("sheet"))
            names << workbook.attributes().value(QLatin1String("name")).toString();
    return names;
}

// Only the first workbookView counts. A missing, unreadable or negative activeTab gives 0; the
// index is not compared with the number of sheets.
int XlsxPackage::activeSheet() const {
    QXmlStreamReader workbook(part(QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd())
        if (workbook.readNext() == QXmlStreamReader::StartElement &&
            workbook.name() == QLatin1String("workbookView"))
            return std::max(0, workbook.attributes().value(QLatin1String("activeTab")).toInt());
    return 0;
}

// A relationships part ("xl/_rels/workbook.xml.rels") written again with its absolute internal
// targets made relative to the folder of its source part ("xl/"); unchanged when it has none.
QByteArray XlsxPackage::relationships(const QString& name, const QByteArray& content) const {
    // A plain byte search spares most parts the rewrite and returns them byte for byte. A match on
    // an external target costs only a rewrite that leaves that target alone.
    if (!content.contains("Target=\"/") && !content.contains("Target='/"))
        return content;
    // For the package's own "_rels/.rels" this is 0 and the folder is empty, so only a negative
    // position means that there is no such folder.
    const qsizetype rels = name.lastIndexOf(QLatin1String("_rels/"));
    if (rels < 0)
        return content;
    const QString folder = name.left(rels);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeDefaultNamespace(kRelationships);
    writer.writeStartElement(kRelationships, QStringLiteral("Relationships"));
    QXmlStreamReader reader(content);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement ||
            reader.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        QString target = a.value(QLatin1String("Target")).toString();
        // With the folder "xl/", "/xl/worksheets/sheet1.xml" becomes "worksheets/sheet1.xml".
        // External targets lie outside the package and are kept.
        if (target.startsWith(QLatin1Char('/')) &&
            a.value(QLatin1String("TargetMode")) != QLatin1String("External"))
            target = RelativeTarget(folder, ResolveTarget(folder, target));
        writer.writeEmptyElement(kRelationships, QStringLiteral("Relationship"));
        for (const QXmlStreamAttribute& attribute : a)
            writer.writeAttribute(attribute.name().toString(), attribute.name() == QLatin1String("Target")
                                                                   ? target
                                                                   : attribute.value().toString());
    }
    // The loop ends at a parse error just as at the end of the part; without this check a cut-off
    // list of relationships would be returned as complete.
    if (reader.hasError())
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("%1: %2").arg(name, reader.errorString()));
    writer.writeEndDocument();
    return out;
}

// The checksum and size are those of the unpacked content, which here is also the data written.
XlsxPackage::ZipEntry XlsxPackage::Stored(const QString& name, const QByteArray& content) {
    ZipEntry e;
    e.name = name.toUtf8();
    e.data = content;
    e.crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
    e.size = quint32(content.size());
    return e;
}

QByteArray XlsxPackage::ZipOf(const QList<ZipEntry>& entries) {
    QByteArray zip, directory;
    for (const ZipEntry& e : entries) {
        // Taken before the local header is added, because the directory entry must point at that
        // header. An entry with a 5-byte name and 10 bytes of data takes 30 + 5 + 10 bytes, so the
        // next one starts 45 further on.
        const quint32 offset = quint32(zip.size());
        // The local header, then the same fields in the central directory's entry.
        for (QByteArray* out : {&zip, &directory}) {
            const bool central = out == &directory;
            put32(*out, central ? 0x02014B50 : 0x04034B50);
            if (central)
                put16(*out, 20); // made by
            put16(*out, 20);     // version needed
            put16(*out, 0x0800); // UTF-8 names
            put16(*out, e.deflated ? 8 : 0);
            // A fixed time and date keep the clock out of the output: the same entries give the
            // same bytes.
            put16(*out, 0);    // time
            put16(*out, 0x21); // date: 1980-01-01
            put32(*out, e.crc);
            // The packed size comes before the unpacked one; the two are equal for a stored entry.
            put32(*out, quint32(e.data.size()));
            put32(*out, e.size);
            put16(*out, quint32(e.name.size()));
            put16(*out, 0); // extra
            if (central) {
                put16(*out, 0); // comment
                put16(*out, 0); // disk
                put16(*out, 0); // internal attributes
                put32(*out, 0); // external attributes
                put32(*out, offset);
            }
            *out += e.name;
        }
        zip += e.data;
    }
    const quint32 directoryAt = quint32(zip.size());
    // The directory is collected apart and added only now, since it must follow the data of all
    // entries.
    zip += directory;
    put32(zip, 0x06054B50);
    put32(zip, 0); // disks
    // The count stands twice, for this disk and for the whole archive, which are the same in a zip
    // of one piece.
    put16(zip, quint32(entries.size()));
    put16(zip, quint32(entries.size()));
    put32(zip, quint32(directory.size()));
    put32(zip, directoryAt);
    put16(zip, 0);
    return zip;
}

QByteArray XlsxPackage::normalized(const QHash<QString, QByteArray>& replaced) const {
    QList<ZipEntry> entries;
    entries.reserve(m_order.size());
    for (const QString& name : m_order) {
        // A replacement wins over the part read from the file, and a replaced relationships part
        // still has its absolute targets rewritten.
        const QByteArray content = replaced.value(name, m_parts.value(name));
        entries << Stored(name,
                          name.endsWith(QLatin1String(".rels")) ? relationships(name, content) : content);
    }
    // Parts the package did not have go last and are written as given, without the rewriting of
    // targets. QHash has no fixed order, so several new parts may come in any.
    for (auto part = replaced.cbegin(); part != replaced.cend(); ++part)
        if (!m_parts.contains(part.key()))
            entries << Stored(part.key(), part.value());
    return ZipOf(entries);
}

} // namespace cv
