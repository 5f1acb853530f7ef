// SPDX-License-Identifier: LicenseRef-Corvantis
// Values bound to a statement as libpq sends them: each as text, or null. The server takes the type
// of a parameter from the statement, except for a date and time with its moment (QDateTime), which
// goes as a timestamp with time zone so that the session's time zone places it as the driver did.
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

    void append(const QVariant& value);
    int count() const { return int(m_texts.size()); }
    const char* const* values() const { return m_pointers.data(); }
    const Oid* types() const { return m_types.data(); }
    // The types as a key part of the statement cache: the server fixes them when it prepares.
    QByteArray typeKey() const;

    // The text form of one value (a null value gives a null array).
    static QByteArray TextOf(const QVariant& value, Oid* type);

private:
    void repoint();

    std::vector<QByteArray> m_texts;
    std::vector<const char*> m_pointers;
    std::vector<Oid> m_types;
};

} // namespace cv
