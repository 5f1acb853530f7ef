// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/SchemaRenamer.h"

namespace cv::ment {

namespace {

// Rewrites dump text as it streams through: Feed() joins each piece to the pending text, hands
// complete lines to line() and keeps the unfinished tail for the next call. line() turns on
// m_inCopy at a COPY statement, and from then on Feed() passes bytes untouched until the closing
// "\." line turns it off. RenameLine() replaces a match only where no name character, as judged
// here, stands beside it; bytes from 0x80 up count as such, so an accented UTF-8 letter also joins
// a longer name. Finish() comes last.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || (static_cast<unsigned char>(c) >= 0x80);
}

} // namespace

SchemaRenamer::SchemaRenamer(QByteArray from, QByteArray to)
    : m_from(std::move(from))
    , m_to(std::move(to)) {}

QByteArray SchemaRenamer::RenameLine(const QByteArray& line) const {
    if (m_from.isEmpty() || !line.contains(m_from))
        return line;
    QByteArray out;
    out.reserve(line.size() + 16);
    qsizetype at = 0;
    for (;;) {
        const qsizetype found = line.indexOf(m_from, at);
        if (found < 0)
            break;
        const qsizetype end = found + m_from.size();
        const bool whole =
            (found == 0 || !isNameChar(line[found - 1])) && (end >= line.size() || !isNameChar(line[end]));
        // The neighbours are read from the source line, never from out, so an earlier replacement
        // can't change the test. With "ab" to "x", "ab.t, ab2" gives "x.t, ab2".
        out.append(line.constData() + at, found - at);
        out.append(whole ? m_to : m_from);
        at = end;
    }
    out.append(line.constData() + at, line.size() - at);
    return out;
}

QByteArray SchemaRenamer::line(const QByteArray& text) {
    // text holds one line with its line break.
    if (m_inCopy) {
        if (text == "\\.\n" || text == "\\.\r\n")
            m_inCopy = false;
        return text;
    }
    QByteArray body = text;
    // The line feed goes before the carriage return, so that "\r\n" and "\n" endings leave the
    // same body to compare.
    if (body.endsWith('\n'))
        body.chop(1);
    if (body.endsWith('\r'))
        body.chop(1);
    if (body.startsWith("COPY ") && body.endsWith("FROM stdin;"))
        m_inCopy = true;
    // The schema is made beforehand for the role that restores into it, which may create none: its
    // creation is left out.
    if (body == "CREATE SCHEMA " + m_from + ";")
        return text.mid(body.size());
    return RenameLine(text);
}

QByteArray SchemaRenamer::Feed(const QByteArray& piece) {
    // What is pending always begins at the start of a line.
    m_pending.append(piece);
    QByteArray out;
    qsizetype start = 0;
    for (;;) {
        if (m_inCopy) {
            // The rows pass as they are, up to the line "\." that ends them.
            qsizetype end = -1;
            for (qsizetype at = start; at < m_pending.size();) {
                const qsizetype found = m_pending.indexOf("\\.", at);
                if (found < 0)
                    break;
                // A "\." inside a row is data; only one that opens a line and is directly followed
                // by a line break ends the block.
                const bool lineStart = found == start || m_pending[found - 1] == '\n';
                const qsizetype after = found + 2;
                if (lineStart && after < m_pending.size() &&
                    (m_pending[after] == '\n' || (m_pending[after] == '\r' && after + 1 < m_pending.size() &&
                                                  m_pending[after + 1] == '\n'))) {
                    end = found;
                    break;
                }
                at = found + 1;
            }
            // No end yet: the complete rows go out, and the tail stays pending, as it may be the
            // first part of the "\." line.
            if (end < 0) {
                const qsizetype last = m_pending.lastIndexOf('\n');
                if (last >= start) {
                    out.append(m_pending.constData() + start, last + 1 - start);
                    start = last + 1;
                }
                break;
            }
            out.append(m_pending.constData() + start, end - start);
            start = end;
            m_inCopy = false;
            // A line break is sure to be found, since the end was accepted only with one behind
            // it.
            const qsizetype nl = m_pending.indexOf('\n', start);
            out.append(m_pending.constData() + start, nl + 1 - start);
            start = nl + 1;
            continue;
        }
        const qsizetype nl = m_pending.indexOf('\n', start);
        if (nl < 0)
            break;
        out.append(line(m_pending.mid(start, nl + 1 - start)));
        start = nl + 1;
    }
    // Removed once per call; start stands just after a line break or at 0, which keeps the pending
    // text at a line's start.
    m_pending.remove(0, start);
    return out;
}

QByteArray SchemaRenamer::Finish() {
    QByteArray rest = m_pending;
    m_pending.clear();
    if (rest.isEmpty())
        return rest;
    return m_inCopy ? rest : RenameLine(rest);
}

} // namespace cv::ment
