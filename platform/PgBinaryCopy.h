// SPDX-License-Identifier: LicenseRef-Corvantis
// The rows of a COPY ... TO STDOUT (FORMAT binary) as they arrive: fed the pieces of the stream in
// order (PgSession::copyOut hands over the server's messages), it calls back once per row with the
// row's fields as the server wrote them, without a conversion of its own. Each value comes in its
// type's binary form (big-endian integers, IEEE doubles bit for bit, texts as their bytes); the
// readers below check that a field has the size of its type, so a statement whose column lost its
// cast is refused rather than misread.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace cv {

class PgBinaryCopyReader {
public:
    struct Field {
        const char* data = nullptr;
        int size = -1; // -1: NULL
        bool isNull() const { return size < 0; }
    };
    // The fields of one row, valid for the call only.
    using RowHandler = std::function<void(const Field* fields, int count)>;

    explicit PgBinaryCopyReader(RowHandler row);

    // Raises EDbError on a stream that is no binary copy or a row that does not fit its lengths.
    void feed(const char* data, int size);
    // The stream is whole: raises EDbError when it stopped inside a row or before its trailer.
    void finish() const;
    qint64 rows() const { return m_rows; }

    // The value of a field of type integer, smallint or double precision; raise EDbError for a
    // field of another size or NULL.
    static qint32 Int32(const Field& field);
    static qint16 Int16(const Field& field);
    static double Float8(const Field& field);

private:
    // Reads what whole rows `data` holds; gives the number of bytes used.
    qsizetype parse(const char* data, qsizetype size);

    RowHandler m_row;
    QByteArray m_pending; // the start of a row that continues in the next piece
    bool m_header = false;
    bool m_ended = false;
    qint64 m_rows = 0;
    std::vector<Field> m_fields;
};

} // namespace cv
