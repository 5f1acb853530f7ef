// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/StagedLoad.h"

#include "platform/PgSession.h"
#include "tools/ment/MentTexts.h"
#include "tools/ment/RestoreRefused.h"

#include <QCoreApplication>
#include <zlib.h>

namespace cv::ment {

namespace {

// Loads an archive's rows into the staging tables while the archive is still being read. Feed()
// gives each piece to m_extent, whose callbacks lead back here: entries collect in m_dump,
// contentsRead() makes and checks the form, and each data block then runs through blockStart(),
// blockData() and blockEnd(). Packed data passes through an Inflater, and send() writes the rows
// to a COPY on the shared connection. Finish() follows the last piece and completes the form,
// while Abort() ends a copy left open by an error.
MessageText damaged(const QString& set) {
    return Message(QStringLiteral("MSG_MENTES_SERULT"), {set});
}

} // namespace

// One table's data as zlib packed it, unpacked piece by piece.
struct StagedLoad::Inflater {
    // The braces zero the structure, which inflateInit() needs: null allocator fields choose
    // zlib's own.
    z_stream stream{};
    bool ended = false;
    bool started = false;
    Inflater() {
        if (inflateInit(&stream) != Z_OK)
            throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&stream); }
    // False when the bytes are no zlib stream or come after its end.
    bool Feed(const char* data, qsizetype n, const std::function<void(const char*, qsizetype)>& out) {
        // An empty piece must not set started, or a block without data would count as a cut stream
        // in Whole().
        if (n == 0)
            return true;
        if (ended)
            return false;
        started = true;
        char buffer[1 << 16];
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream.avail_in = uInt(n);
        while (stream.avail_in > 0 && !ended) {
            // The buffer is offered anew each round, so one piece may call out several times with
            // up to 65536 bytes each.
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof(buffer);
            const int rc = inflate(&stream, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END)
                return false;
            const qsizetype produced = qsizetype(sizeof(buffer) - stream.avail_out);
            if (produced > 0)
                out(buffer, produced);
            ended = rc == Z_STREAM_END;
        }
        // Whatever follows the stream's end in the block is no data of the table.
        return stream.avail_in == 0;
    }
    // The block ended where its stream did (an empty block has none).
    bool Whole() const { return ended || !started; }
};

StagedLoad::StagedLoad(DbConnection& c, const QString& schema, const QString& staging, const QString& set)
    : m_c(c)
    , m_staging(staging)
    , m_set(set)
    , m_dump(schema) {
    // The callbacks hold this object's address, so it must not move while m_extent can call them.
    m_extent.OnEntry = [this](const DumpEntry& e) { m_dump.Add(e); };
    m_extent.OnContentsEnd = [this] { contentsRead(); };
    m_extent.OnBlockStart = [this](qint64 id, bool largeObjects) { blockStart(id, largeObjects); };
    m_extent.OnBlockData = [this](const char* data, qsizetype n) { blockData(data, n); };
    m_extent.OnBlockEnd = [this](qint64) { blockEnd(); };
    m_sinceEvents.start();
}

// Takes the connection out of copy mode when loading is left by an exception.
StagedLoad::~StagedLoad() {
    Abort();
}

std::optional<MessageText> StagedLoad::Refusal(const QString& set, const QString& table, const EDbError& e) {
    const QString state = e.sqlState();
    // A statement that passed the time limit, or a lock waited for as long.
    if (state == QLatin1String("57014") || state == QLatin1String("55P03"))
        return Message(QStringLiteral("MSG_VISSZATOLTES_IDOKORLAT"), {set});
    // The exact codes are tested before their class: 23505 is a repeated key, while 23514 falls
    // through to the general check message. 22P02 counts as a bad value.
    QString kind;
    if (state == QLatin1String("23505") || state == QLatin1String("23P01"))
        kind = QStringLiteral("MSG_SOR_KULCS_ISMETLODIK");
    else if (state == QLatin1String("23502"))
        kind = QStringLiteral("MSG_SOR_URES_ERTEK");
    else if (state == QLatin1String("23503"))
        kind = QStringLiteral("MSG_SOR_HIVATKOZAS");
    else if (state.startsWith(QLatin1String("23")))
        kind = QStringLiteral("MSG_SOR_ELLENORZES");
    else if (state.startsWith(QLatin1String("22")))
        kind = QStringLiteral("MSG_SOR_HIBAS_ERTEK");
    else
        return std::nullopt;
    return Message(QStringLiteral("MSG_MENTES_SOROK_ELUTASITVA"), {set, table, Text(kind)});
}

// Never returns: it throws either the refusal or the database error itself. send() and Complete()
// rely on that.
void StagedLoad::refuse(const QString& table, const EDbError& e) {
    if (const std::optional<MessageText> refusal = Refusal(m_set, table, e))
        throw ERestoreRefused(*refusal);
    throw e;
}

void StagedLoad::Feed(const quint8* data, qsizetype n) {
    // The window stays responsive, and a cancel is seen, however long a table's rows take.
    if (m_sinceEvents.elapsed() > 100) {
        // Runs before the cancel test, so a cancel clicked just now is seen in the same call.
        QCoreApplication::processEvents();
        m_sinceEvents.restart();
    }
    if (Cancelled && Cancelled())
        throw EAbort(MessageText(QString()));
    if (m_extent.Trailing())
        throw ECorvantis(damaged(m_set));
    m_extent.Feed(data, n);
    if (m_extent.Trailing())
        throw ECorvantis(damaged(m_set));
}

void StagedLoad::contentsRead() {
    // Tested before the form is made, so a packing that can't be unpacked here costs no table.
    if (m_extent.Packed() == DumpExtent::Packing::Other)
        throw ECorvantis(damaged(m_set));
    m_form.emplace(MakeForm(m_dump));
    const QStringList refused = m_form->Refusal(m_dump);
    if (!refused.isEmpty())
        throw ERestoreRefused(Message(QStringLiteral("MSG_MENTES_IDEGEN_TARTALOM"),
                                      {m_set, refused.join(QStringLiteral("; "))}));
}

void StagedLoad::blockStart(qint64 id, bool largeObjects) {
    // Large objects get no table name and so are refused below, as is a block that comes before
    // the contents were read and the form made.
    const QString table = largeObjects ? QString() : m_dump.DataOf(id);
    if (table.isEmpty() || !m_form) {
        const QString entry = m_dump.EntryName(id);
        throw ERestoreRefused(Message(QStringLiteral("MSG_MENTES_IDEGEN_TARTALOM"),
                                      {m_set, entry.isEmpty() ? QString::number(id) : entry}));
    }
    const QStringList columns = m_dump.Columns(table);
    if (!m_form->Takes(table, columns))
        throw ERestoreRefused(
            Message(QStringLiteral("MSG_MENTES_IDEGEN_TARTALOM"), {m_set, QStringLiteral("TABLE ") + table}));
    // The statement is the restore's own: the staging table and the columns, each quoted.
    QStringList names;
    for (const QString& column : columns)
        names << StagedForm::Quoted(column);
    // For example COPY staging."t" ("id", "name") FROM STDIN. Without columns the brackets are
    // left out too.
    const QString statement =
        QStringLiteral("COPY %1.%2%3 FROM STDIN")
            .arg(m_staging, StagedForm::Quoted(table),
                 names.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(names.join(QStringLiteral(", "))));
    m_table = table;
    m_statement = statement.toUtf8();
    m_inBlock = true;
    // Each block is a zlib stream of its own and needs a fresh inflater; with none, blockData()
    // sends the bytes as they are.
    if (m_extent.Packed() == DumpExtent::Packing::Zlib)
        m_inflater = std::make_unique<Inflater>();
}

void StagedLoad::send(const char* data, qsizetype n) {
    // The copy starts with the table's first row: a table without rows costs no statement.
    try {
        if (!m_copying) {
            m_c.session().beginCopyIn(m_statement);
            // Set only once the copy has begun, so Abort() never ends one that wasn't opened. The
            // table then counts as loaded, and Complete() sets its sequences.
            m_copying = true;
            m_loaded.insert(m_table);
        }
        m_c.session().putCopyData(data, n);
    } catch (const EDbError& e) {
        // The copy is ended before the error is told. Abort() also deletes the inflater, whose
        // Feed() may be the caller here, so control must not return to it; refuse() always throws.
        Abort();
        refuse(m_table, e);
    }
}

void StagedLoad::blockData(const char* data, qsizetype n) {
    if (!m_inBlock)
        throw ECorvantis(damaged(m_set));
    if (!m_inflater) {
        send(data, n);
        return;
    }
    if (!m_inflater->Feed(data, n, [this](const char* d, qsizetype k) { send(d, k); }))
        throw ECorvantis(damaged(m_set));
}

void StagedLoad::blockEnd() {
    if (!m_inBlock)
        throw ECorvantis(damaged(m_set));
    m_inBlock = false;
    // Asked before the inflater is deleted. A stream cut short fails the copy instead of keeping
    // part of its rows.
    const bool whole = !m_inflater || m_inflater->Whole();
    m_inflater.reset();
    if (!whole) {
        Abort();
        throw ECorvantis(damaged(m_set));
    }
    if (m_copying) {
        // Cleared first: if ending the copy fails, it is over all the same, and Abort() must not
        // end it again.
        m_copying = false;
        try {
            m_c.session().endCopyIn();
        } catch (const EDbError& e) {
            refuse(m_table, e);
        }
    }
    m_table.clear();
}

void StagedLoad::Finish() {
    // Refuses an archive that stopped early, had no contents, or ended within a block.
    if (!m_extent.Whole() || !m_form || m_inBlock)
        throw ECorvantis(damaged(m_set));
    m_form->Complete(m_c, m_loaded, [this](const QString& table, const EDbError& e) { refuse(table, e); });
}

void StagedLoad::Abort() {
    if (!m_copying)
        return;
    // Cleared before the call, so a later Abort(), such as the destructor's, does nothing.
    m_copying = false;
    m_inflater.reset();
    try {
        m_c.session().endCopyIn("the restore stopped");
    } catch (const std::exception&) {
        // The copy ended as failed, as it should.
    }
}

} // namespace cv::ment
