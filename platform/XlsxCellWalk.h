// SPDX-License-Identifier: LicenseRef-Corvantis
// Walks the elements of an .xlsx part byte by byte, tracking the row and column (from 0) of the cell
// each lies in: a sheet of 100,000 rows takes tens of milliseconds, where a general XML reader takes
// most of a second. A character XML forbids (a raw control character, a byte that is no UTF-8) or a
// tag that does not close ends the walk with `error` set, at the cell it lies in.
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace cv::spreadsheet {

class XlsxCellWalk {
public:
    explicit XlsxCellWalk(const QByteArray& content);

    long row = -1, column = -1;
    bool inCell = false;
    QString error;
    // The tag just read: its name without a prefix, whether it ends an element, whether it is empty.
    std::string_view name;
    bool end = false;
    bool empty = false;

    // The next tag; false at the part's end or at an error.
    bool next();
    // An attribute of the start tag just read; empty when it has none of that name.
    std::string_view attribute(std::string_view wanted) const;
    // The character data after the tag just read, up to the next tag, as it stands and as its text.
    std::string_view raw() const;
    QString text() const;
    // The cell the walk is in ("B7"); empty outside a cell.
    QString cell() const;
    // Where the tag just read begins and where it ends (past its '>'), from the part's start.
    qsizetype tagStart() const { return qsizetype(m_tag - m_begin); }
    qsizetype tagEnd() const { return qsizetype(m_at - m_begin); }

    // After a character XML does not allow in character data (not in a tag): the walk goes on past it,
    // the caller having marked what it lay in. False for any other error.
    bool resume();

private:
    bool fail(const char* what) {
        error = QString::fromLatin1(what);
        return false;
    }

    const char* m_begin;
    const char* m_at;
    const char* m_end;
    const char* m_bad;
    bool m_badInText = false;
    const char* m_tag = nullptr;
    std::string_view m_attributes;
};

} // namespace cv::spreadsheet
