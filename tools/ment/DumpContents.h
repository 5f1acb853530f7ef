// SPDX-License-Identifier: LicenseRef-Corvantis
// What a set of a backup may hold, read from the table of contents the server's restore program
// lists ("pg_restore --list"): the objects of the one schema the set was dumped from, of the kinds a
// dump of this program's company and system schemas holds, owned by the installation's own roles.
// An event trigger, an extension, a language, an object of another schema or of another owner is
// something no backup of this program holds, and the set is refused before anything is restored.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cv::ment {

class DumpContents {
public:
    // The first three entries of the list that the set may not hold, as the list names them
    // ("EVENT TRIGGER - naplo postgres"), joined by "; "; empty when every entry is the set's own.
    static QString Refusal(const QByteArray& list, const QString& schema, const QStringList& owners);
};

} // namespace cv::ment
