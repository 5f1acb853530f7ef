// SPDX-License-Identifier: LicenseRef-Corvantis
// Values bound to a statement as libpq sends them: each as text, or null. The server takes the type
// of a parameter from the statement, except for a date and time (QDateTime), which goes as the
// workstation's date and time of day, a timestamp without time zone.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

using Oid = unsigned int;

namespace cv {

class PgParams {
public:
    PgParams() = default;
    explicit PgParams(const QVariantList& values);
    // The values of the names, in their order; a name without a value is null. Names compare
    // without regard to case and may be written with their colon.
    static PgParams Named(const QStringList& names, const QVariantMap& values);
    PgParams(const PgParams&) = delete;
    PgParams& operator=(const PgParams&) = delete;
    PgParams(PgParams&& other) noexcept;
    PgParams& operator=(PgParams&& other) noexcept;
    // The same values, for a statement that may have to be sent again.
    PgParams copy() const;

    void append(const QVariant& value);
    int count() const { return int(m_texts.size()); }
    const char* const* values() const;
    const Oid* types() const { return m_types.data(); }
    // Whether a value goes with a type of its own; the types are then a part of the statement
    // cache's key, since the server fixes them when it prepares.
    bool typed() const { return m_typed; }
    // The length of the longest value.
    qsizetype longest() const { return m_longest; }
    QByteArray typeKey() const;

    // The text form of one value (a null value gives a null array).
    static QByteArray TextOf(const QVariant& value, Oid* type);

private:
    void repoint() const;

    std::vector<QByteArray> m_texts;
    mutable std::vector<const char*> m_pointers;
    std::vector<Oid> m_types;
    bool m_typed = false;
    qsizetype m_longest = 0;
};

} // namespace cv
