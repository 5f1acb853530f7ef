// SPDX-License-Identifier: LicenseRef-Corvantis
// The rows of one set loaded into its staged form, on the run's connection inside the caller's
// transaction. The set's custom-format dump is read as the archive hands it over (DumpExtent): its
// table of contents first, for whose tables the form is made (MakeForm) and checked, then each
// table's data block, unpacked here and handed to a copy statement of the restore's own that names
// the staging table and the columns the dump's data lists. Nothing of the dump but the rows of its
// tables' data reaches the server: its definitions, statements, sequence values and large objects
// are never run or loaded. A row the form refuses (a key twice or empty, a value too long or of no
// valid form) refuses the set, naming the table; so does a copy that passes the statement time
// limit.
#pragma once

#include "tools/ment/DumpExtent.h"
#include "tools/ment/DumpTables.h"
#include "tools/ment/StagedForm.h"

#include <QElapsedTimer>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace cv::ment {

class StagedLoad {
public:
    // `schema`: the schema the set was dumped from; `set`: the set's name as the user is told it.
    StagedLoad(DbConnection& c, const QString& schema, const QString& staging, const QString& set);
    ~StagedLoad();

    // Makes the form for the dump's tables once its table of contents is read.
    std::function<StagedForm(const DumpTables&)> MakeForm;
    // Asked now and then while the rows load: true stops with EAbort.
    std::function<bool()> Cancelled;

    // The next bytes of the dump. Raises ERestoreRefused, ECorvantis (a damaged dump) or EDbError.
    void Feed(const quint8* data, qsizetype n);
    // After the dump's last byte: the form completed (its keys and indexes, its sequences).
    void Finish();
    // Ends a copy still open (the run failed elsewhere), so that the transaction can be rolled back.
    void Abort();

    const DumpTables& Dump() const { return m_dump; }

    // The refusal a failure of the server tells when rows of `table` load or its keys are made:
    // rows the program's definitions refuse, or the time limit; nothing for any other failure.
    static std::optional<MessageText> Refusal(const QString& set, const QString& table, const EDbError& e);

private:
    void contentsRead();
    void blockStart(qint64 id, bool largeObjects);
    void blockData(const char* data, qsizetype n);
    void blockEnd();
    void send(const char* data, qsizetype n);
    [[noreturn]] void refuse(const QString& table, const EDbError& e);

    DbConnection& m_c;
    QString m_staging;
    QString m_set;
    DumpExtent m_extent;
    DumpTables m_dump;
    std::optional<StagedForm> m_form;
    QString m_table; // whose data block is being read
    QByteArray m_statement;
    bool m_inBlock = false;
    bool m_copying = false; // the table's copy is open on the server
    QSet<QString> m_loaded; // the tables that took rows
    struct Inflater;
    std::unique_ptr<Inflater> m_inflater;
    QElapsedTimer m_sinceEvents;
};

} // namespace cv::ment
