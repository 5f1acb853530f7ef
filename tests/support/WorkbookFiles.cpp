// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/WorkbookFiles.h"

#include "platform/XlsxPackage.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <zip.h>
#include <zlib.h>

namespace cv::test {

// Runs the script with the file name as sys.argv[1] and returns what it printed. A null string
// means failure and an empty one a successful run that printed nothing; RunPython relies on that
// difference.
QString PythonOutput(const QString& script, const QString& fileName) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, fileName});
    // Waits up to two minutes. A program that could not start, ran too long, crashed or ended with
    // another code than 0 is a failure, and its error output goes to the test log.
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    const QString out = QString::fromUtf8(python.readAllStandardOutput());
    // Empty output can decode to a null string, which would read as a failure, so it is turned
    // into an empty one.
    return out.isNull() ? QStringLiteral("") : out;
}

bool RunPython(const QString& script, const QString& fileName) {
    return !PythonOutput(script, fileName).isNull();
}

// Writes the rows into the text of a Python script as literals and runs it; only the file name is
// passed as an argument. False when the script fails, for instance because openpyxl is not
// installed.
bool WriteWithOpenpyxl(const QString& fileName, const QList<QVariantList>& rows, const QString& sheet) {
    auto literal = [](const QVariant& v) -> QString {
        switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            // Seventeen significant digits bring a double back unchanged. A whole number prints
            // without a point, so 5.0 becomes 5 and Python reads an integer.
            return QString::number(v.toDouble(), 'g', 17);
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            return QStringLiteral("datetime.date(%1, %2, %3)").arg(d.year()).arg(d.month()).arg(d.day());
        }
        case QMetaType::QDateTime: {
            // Goes down to whole seconds; milliseconds are not passed on.
            const QDateTime t = v.toDateTime();
            return QStringLiteral("datetime.datetime(%1, %2, %3, %4, %5, %6)")
                .arg(t.date().year())
                .arg(t.date().month())
                .arg(t.date().day())
                .arg(t.time().hour())
                .arg(t.time().minute())
                .arg(t.time().second());
        }
        default: {
            // A JSON string is a Python string literal.
            const QByteArray json = QJsonDocument(QJsonArray{v.toString()}).toJson(QJsonDocument::Compact);
            // Cuts off the brackets of the one-item array: ["ab"] has 6 bytes, and the 4 from
            // position 1 are "ab" with its quotes. Quotes, backslashes and line breaks in the text
            // are already escaped.
            return QString::fromUtf8(json.mid(1, json.size() - 2));
        }
        }
    };
    QStringList lines{QStringLiteral("import datetime, sys"), QStringLiteral("import openpyxl"),
                      QStringLiteral("book = openpyxl.Workbook()"), QStringLiteral("sheet = book.active"),
                      QStringLiteral("sheet.title = %1").arg(literal(sheet))};
    for (const QVariantList& row : rows) {
        QStringList cells;
        // A null value becomes None, which leaves its cell empty while the later values keep their
        // columns.
        for (const QVariant& v : row)
            cells << (v.isNull() ? QStringLiteral("None") : literal(v));
        lines << QStringLiteral("sheet.append([%1])").arg(cells.join(QStringLiteral(", ")));
    }
    lines << QStringLiteral("book.save(sys.argv[1])");
    return RunPython(lines.join(QLatin1Char('\n')), fileName);
}

// Puts the given parts into an existing archive, replacing those of the same name and adding the
// others. Nothing reaches the file before zip_close, so a part that cannot be added leaves the
// file as it was.
bool ReplaceParts(const QString& fileName, const QMap<QString, QByteArray>& parts) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(fileName).constData(), 0, &error);
    if (!archive)
        return false;
    // The buffers stay until the archive is written.
    QList<QByteArray> kept;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        // The list may move its items as it grows, but the bytes they point to stay where they
        // are, so the sources made earlier remain valid.
        kept << it.value();
        // The last argument, 0, tells libzip not to free the buffer, which belongs to the list
        // above.
        zip_source_t* source =
            zip_source_buffer(archive, kept.last().constData(), zip_uint64_t(kept.last().size()), 0);
        if (!source || zip_file_add(archive, it.key().toUtf8().constData(), source,
                                    ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // The archive takes over a source only when adding succeeds; after a failure it must
            // be freed here.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The archive is actually written here, so this result decides whether the replacement worked.
    return zip_close(archive) == 0;
}

// Returns the unpacked bytes of one part. A missing archive, a missing part and a short read all
// give an empty array, the same as a part that is itself empty.
QByteArray ReadPart(const QString& fileName, const QString& part) {
    int error = 0;
    const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(
        zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error),
        [](zip_t* z) { zip_discard(z); });
    if (!archive)
        return {};
    zip_stat_t st;
    if (zip_stat(archive.get(), part.toUtf8().constData(), 0, &st) != 0)
        return {};
    // Declared after the archive so that it is destroyed first: the entry must be closed while its
    // archive is still open.
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen(archive.get(), part.toUtf8().constData(), 0), zip_fclose);
    QByteArray content(qsizetype(st.size), Qt::Uninitialized);
    if (!file || zip_fread(file.get(), content.data(), st.size) != zip_int64_t(st.size))
        return {};
    return content;
}

// Rewrites the relative targets in the package's relationship parts as paths from its root. False
// also when there was nothing to rewrite, so a test cannot go on with an unchanged file unnoticed.
bool MakeTargetsAbsolute(const QString& fileName) {
    int error = 0;
    QStringList names;
    {
        // The names are gathered in a scope of their own, so this handle is closed before ReadPart
        // and ReplaceParts open the file again.
        const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(
            zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error),
            [](zip_t* z) { zip_discard(z); });
        if (!archive)
            return false;
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i)
            names << QString::fromUtf8(zip_get_name(archive.get(), zip_uint64_t(i), 0));
    }
    // The first character may not be "/", so targets that are absolute already stay as they are.
    static const QRegularExpression target(QStringLiteral("Target=\"([^\"/][^\"]*)\""));
    QMap<QString, QByteArray> parts;
    for (const QString& name : std::as_const(names)) {
        if (!name.endsWith(QLatin1String(".rels")))
            continue;
        // Targets are relative to the folder above "_rels": "xl/_rels/workbook.xml.rels" gives
        // "xl/", and "_rels/.rels" gives the root as an empty string.
        const QString folder = name.left(name.lastIndexOf(QLatin1String("_rels/")));
        QString content = QString::fromUtf8(ReadPart(fileName, name));
        QString out;
        qsizetype at = 0;
        // Copies the text between matches unchanged and puts the new target in place of each
        // match; `at` marks where the copied part ends.
        for (const QRegularExpressionMatch& m : target.globalMatch(content)) {
            out += content.mid(at, m.capturedStart() - at);
            QStringList path = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            // From "xl/worksheets/", the target "../media/a.png" drops "worksheets" and gives
            // "/xl/media/a.png". A target must not climb above the root, because removeLast needs
            // an item to remove.
            for (const QString& piece : m.captured(1).split(QLatin1Char('/')))
                piece == QLatin1String("..") ? path.removeLast() : void(path << piece);
            out += QStringLiteral("Target=\"/%1\"").arg(path.join(QLatin1Char('/')));
            at = m.capturedEnd();
        }
        out += content.mid(at);
        // Only parts that changed are written back.
        if (out != content)
            parts.insert(name, out.toUtf8());
    }
    return !parts.isEmpty() && ReplaceParts(fileName, parts);
}

namespace {

// A zip entry of `head`, `characters` times "x" and `tail`, deflated so that every whole piece of the
// repeated text takes the same few bytes.
XlsxPackage::ZipEntry LongEntry(const char* name, const QByteArray& head, qint64 characters,
                                const QByteArray& tail) {
    const QByteArray piece(1 << 20, 'x');
    // After a full flush the compressor starts afresh: every whole piece deflates to the same bytes.
    z_stream z{};
    // Negative window bits give raw deflate data without the zlib header and trailer, which is the
    // form a zip entry holds.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // All calls share one stream, so their order matters: head, piece, rest, then tail with
    // Z_FINISH.
    auto deflateOf = [&](const QByteArray& in, int flush) {
        // The 64 bytes beyond the bound leave room for the flush marker, so that one call takes
        // the whole input.
        QByteArray out(qsizetype(deflateBound(&z, uLong(in.size())) + 64), Qt::Uninitialized);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = uInt(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        out.truncate(out.size() - qsizetype(z.avail_out));
        return out;
    };
    // 3,000,000 characters make 2 whole pieces of 1,048,576 and a rest of 902,848.
    const qint64 whole = characters / piece.size();
    const QByteArray rest(qsizetype(characters % piece.size()), 'x');
    QByteArray data = deflateOf(head, Z_FULL_FLUSH);
    // Compressed once and appended as often as needed. The full flushes before and after it end on
    // a byte boundary and forget earlier text, so the copies do not refer to each other, and the
    // rest follows correctly even when no copy is used.
    const QByteArray repeated = deflateOf(piece, Z_FULL_FLUSH);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(head.constData()), uInt(head.size()));
    const uLong pieceCrc = crc32(0, reinterpret_cast<const Bytef*>(piece.constData()), uInt(piece.size()));
    for (qint64 i = 0; i < whole; ++i) {
        data += repeated;
        // Works out the checksum of the joined text from the two checksums and the piece's length,
        // without going through the megabyte again.
        crc = crc32_combine(crc, pieceCrc, piece.size());
    }
    data += deflateOf(rest, Z_FULL_FLUSH);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(rest.constData()), uInt(rest.size()));
    data += deflateOf(tail, Z_FINISH);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(tail.constData()), uInt(tail.size()));
    deflateEnd(&z);
    XlsxPackage::ZipEntry entry;
    entry.name = name;
    entry.data = data;
    entry.crc = quint32(crc);
    // The unpacked length is kept in 32 bits, so head, characters and tail together must stay
    // below 4 GiB.
    entry.size = quint32(head.size() + characters + tail.size());
    entry.deflated = true;
    return entry;
}

// Ends inside the open table element: what follows must be whole rows and then kOdsTail, which
// closes the elements in reverse order.
const QByteArray kOdsHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\"><office:body>"
    "<office:spreadsheet><table:table table:name=\"Ügyfelek\">";
const QByteArray kOdsTail = "</table:table></office:spreadsheet></office:body></office:document-content>";

// The OpenDocument format wants "mimetype" as the first entry, so it stays at the front of the
// list. The manifest names "content.xml", so the entry passed in must have that name.
bool WriteOdsEntries(const QString& fileName, const XlsxPackage::ZipEntry& content) {
    const QList<XlsxPackage::ZipEntry> entries{
        XlsxPackage::Stored(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"),
        XlsxPackage::Stored(
            QStringLiteral("META-INF/manifest.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
            "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"><manifest:file-entry "
            "manifest:full-path=\"/\" "
            "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
            "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
            "</manifest:manifest>"),
        content,
    };
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(XlsxPackage::ZipOf(entries)) > 0;
}

} // namespace

// The rows are put in as they are, so they must be well-formed table XML with their special
// characters already escaped.
bool WriteOds(const QString& fileName, const QByteArray& rows) {
    return WriteOdsEntries(fileName,
                           XlsxPackage::Stored(QStringLiteral("content.xml"), kOdsHead + rows + kOdsTail));
}

// Writes a sheet with "Név" in its first row and one cell of that many "x" in the second. The
// function returns nothing because QVERIFY leaves by a plain return; a failure is recorded, but
// the caller runs on.
void WriteLongOdsText(const QString& fileName, qint64 characters) {
    QVERIFY(WriteOdsEntries(
        fileName,
        LongEntry("content.xml",
                  kOdsHead +
                      "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Név</text:p>"
                      "</table:table-cell></table:table-row><table:table-row><table:table-cell "
                      "office:value-type=\"string\"><text:p>",
                  characters, "</text:p></table:table-cell></table:table-row>" + kOdsTail)));
}

void WriteLongSharedString(const QString& fileName, qint64 characters) {
    // Two strings are declared: number 0 is "Név" and number 1 the long one, left open here for
    // the repeated text and closed by the tail.
    const QByteArray head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"2\" "
        "uniqueCount=\"2\"><si><t>Név</t></si><si><t>";
    const QByteArray tail = "</t></si></sst>";
    const XlsxPackage::ZipEntry strings = LongEntry("xl/sharedStrings.xml", head, characters, tail);

    // The parts lead to one another by name: the root relationships to the workbook, its rId1 to
    // the sheet and its rId2 to the strings. In the sheet, A1 holds string 0 and A2 string 1. A
    // part renamed in one place must be renamed in the content types and relationships too.
    const QList<XlsxPackage::ZipEntry> entries{
        XlsxPackage::Stored(
            QStringLiteral("[Content_Types].xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
            "Extension=\"rels\" "
            "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
            "Extension=\"xml\" "
            "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/"
            "><Override "
            "PartName=\"/xl/worksheets/sheet1.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/"
            "><Override "
            "PartName=\"/xl/sharedStrings.xml\" "
            "ContentType=\"application/"
            "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>"),
        XlsxPackage::Stored(
            QStringLiteral("_rels/.rels"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
            "Id=\"rId1\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
            "Target=\"xl/workbook.xml\"/></Relationships>"),
        XlsxPackage::Stored(
            QStringLiteral("xl/workbook.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
            "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
            "name=\"Ügyfelek\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"),
        XlsxPackage::Stored(
            QStringLiteral("xl/_rels/workbook.xml.rels"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
            "Id=\"rId1\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
            "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
            "Target=\"sharedStrings.xml\"/></Relationships>"),
        XlsxPackage::Stored(QStringLiteral("xl/worksheets/sheet1.xml"),
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                            "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                            "main\"><sheetData><row r=\"1\"><c r=\"A1\" "
                            "t=\"s\"><v>0</v></c></row><row r=\"2\"><c r=\"A2\" "
                            "t=\"s\"><v>1</v></c></row></sheetData></worksheet>"),
        strings,
    };
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(XlsxPackage::ZipOf(entries));
}

} // namespace cv::test
