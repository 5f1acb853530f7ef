// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TGetVersionInfoFromFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace cv {

namespace {

// Finds a marked text block inside a binary file and turns it into two parallel lists, item names
// and values. setFileName() empties the lists and calls read(), which gets the block from
// findBlock(), splits it into name=value pairs and copies the known items in the order of
// ItemNames(). GetValue() then searches those lists without touching the file again.
const QByteArray kMarker = QByteArrayLiteral("\x01"
                                             "CVVERSIONINFO=");
constexpr char kSeparator = '\x1e';
constexpr qint64 kChunk = 1 << 20;
constexpr int kMaxBlock = 4096;

// The text of the block after its marker up to the closing ';', searched in overlapping chunks so
// that a large file is never read whole.
QByteArray findBlock(QFile& file) {
    QByteArray carry;
    while (!file.atEnd()) {
        QByteArray data = carry + file.read(kChunk);
        const int at = data.indexOf(kMarker);
        if (at >= 0) {
            QByteArray rest = data.mid(at + kMarker.size());
            // The marker can lie near the end of a chunk, so more is read until the ';' turns up.
            // The limit only stops further reading; a block with no ';' by then counts as absent.
            while (rest.indexOf(';') < 0 && rest.size() < kMaxBlock && !file.atEnd())
                rest += file.read(kMaxBlock);
            const int end = rest.indexOf(';');
            return end < 0 ? QByteArray() : rest.left(end);
        }
        // A marker cut by the chunk border is completed by the next read, because the tail kept
        // here is as long as the marker.
        carry = data.right(kMarker.size());
    }
    return {};
}

} // namespace

TGetVersionInfoFromFile::TGetVersionInfoFromFile(QObject* owner)
    : QObject(owner) {
    setObjectName(QStringLiteral("GetVersionInfoFromFile"));
}

const QStringList& TGetVersionInfoFromFile::ItemNames() {
    static const QStringList names = {QStringLiteral("CompanyName"),    QStringLiteral("FileDescription"),
                                      QStringLiteral("FileVersion"),    QStringLiteral("InternalName"),
                                      QStringLiteral("LegalCopyright"), QStringLiteral("OriginalFilename"),
                                      QStringLiteral("ProductName"),    QStringLiteral("ProductVersion")};
    return names;
}

void TGetVersionInfoFromFile::setFileName(const QString& path) {
    m_strings.clear();
    m_categories.clear();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_fileName.clear();
        return;
    }
    m_fileName = path;
    // A file that exists but cannot be opened keeps its name and leaves both lists empty.
    read(path);
}

void TGetVersionInfoFromFile::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray block = findBlock(file);
    if (block.isEmpty())
        return;
    QHash<QString, QString> items;
    for (const QByteArray& pair : block.split(kSeparator)) {
        const int eq = pair.indexOf('=');
        // The first '=' splits the pair, so "A=b=c" gives A the value "b=c". A pair without a name
        // is skipped, and a repeated name keeps its last value.
        if (eq > 0)
            items.insert(QString::fromLatin1(pair.left(eq)), QString::fromUtf8(pair.mid(eq + 1)));
    }
    for (const QString& name : ItemNames()) {
        const auto it = items.constFind(name);
        // A missing item ends the list, while an empty one is only skipped. With CompanyName and
        // FileVersion present but no FileDescription, only CompanyName is listed.
        if (it == items.constEnd())
            return;
        if (it->isEmpty())
            continue;
        // Both lists grow together, since GetValue() uses the index of the name to fetch the
        // value.
        m_categories << name;
        m_strings << *it;
    }
}

QString TGetVersionInfoFromFile::GetValue(const QString& itemName) const {
    for (int i = 0; i < m_categories.size(); ++i)
        if (m_categories[i].compare(itemName, Qt::CaseInsensitive) == 0)
            return m_strings.value(i);
    return {};
}

} // namespace cv
