// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter between the server's restore program and its command-line client: the SQL text of a
// dump with one schema's name replaced by another wherever it stands as a name in a statement (a
// whole word), while the rows of its COPY blocks pass unchanged; the schema's own creation is left
// out, since the restore makes the schema beforehand. Fed in pieces as they come; a line cut between
// two pieces is held until its end arrives.
#pragma once

#include <QByteArray>

namespace cv::ment {

class SchemaRenamer {
public:
    // Both names plain lower-case identifiers.
    SchemaRenamer(QByteArray from, QByteArray to);

    // The text of the whole lines of what came so far.
    QByteArray Feed(const QByteArray& piece);
    // What is left at the end (a last line without its line break).
    QByteArray Finish();

    // One statement line with the name replaced.
    QByteArray RenameLine(const QByteArray& line) const;

private:
    QByteArray line(const QByteArray& text);

    QByteArray m_from;
    QByteArray m_to;
    QByteArray m_pending;
    bool m_inCopy = false;
};

} // namespace cv::ment
