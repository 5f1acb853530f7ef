// SPDX-License-Identifier: LicenseRef-Corvantis
// Searches a file read-only mapped into memory for fixed markers, with a skip-table search
// (Boyer-Moore-Horspool), so that the datapacket reader finds its elements in files of many megabytes
// without copying them into strings. Case-insensitive by default, through the lower-case map of the
// code page 1250 characters.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <vector>

namespace cv {

class TSeekInXMLFile {
public:
    TSeekInXMLFile() = default;
    ~TSeekInXMLFile();
    TSeekInXMLFile(const TSeekInXMLFile&) = delete;
    TSeekInXMLFile& operator=(const TSeekInXMLFile&) = delete;

    // Maps the named file read-only (an empty name releases the mapping). Raises EXmlDatapacketError
    // for an empty name, a missing or unreadable file and a mapping that fails. An empty file maps to
    // nothing to search in.
    void setFileName(const QString& fileName);
    const QString& fileName() const { return m_fileName; }
    void release();

    bool caseSensitive = false;

    const char* data() const { return m_data; }
    qint64 size() const { return m_size; }
    // The mapped bytes from `from` up to `to`, without copying.
    QByteArrayView view(qint64 from, qint64 to) const;

    // The 0-based position of the first occurrence of the pattern lying wholly in [start, end), or -1.
    // A negative start counts as 0 and an end beyond the file as its size; nothing mapped, an empty
    // pattern or a start not below the end find nothing.
    qint64 search(QByteArrayView pattern, qint64 start, qint64 end) const;

private:
    // The skip tables of the last patterns searched: a reader looks for the same few markers millions
    // of times.
    struct SkipTable {
        QByteArray pattern;
        bool caseSensitive = false;
        std::array<qint64, 256> skip{};
        qint64 mismatchShift = 0;
        // The first byte is the only one that folds to itself (a "<", ">" or "]"): the search may
        // jump from one such byte to the next.
        bool firstByteExact = false;
        // A long marker (an element's closing tag searched through the whole file) moves by the pair
        // of bytes at the window's end: nearly its whole length at each step.
        std::vector<uchar> pairSkip;
        qint64 pairMismatchShift = 0;
    };
    const SkipTable& skipTable(QByteArrayView pattern) const;
    mutable std::array<SkipTable, 8> m_tables;
    mutable int m_nextTable = 0;

    QString m_fileName;
    QFile m_file;
    const char* m_data = nullptr;
    qint64 m_size = 0;
};

} // namespace cv
