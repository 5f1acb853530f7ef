// SPDX-License-Identifier: LicenseRef-Corvantis
// The exception classes of the system. Each carries a message in the current language, ready to
// show; a message from the catalogue keeps its key.
#pragma once

#include "platform/MessageText.h"

#include <QByteArray>
#include <QString>
#include <exception>

namespace cv {

class ECorvantis : public std::exception {
public:
    explicit ECorvantis(MessageText message)
        : m_message(std::move(message))
        , m_text(m_message.text()) {}
    const char* what() const noexcept override {
        if (m_utf8.isEmpty())
            m_utf8 = m_text.toUtf8();
        return m_utf8.constData();
    }
    // The text as it stood when the exception was raised.
    const QString& message() const noexcept { return m_text; }
    const MessageText& messageText() const noexcept { return m_message; }
    // Class name written into the exception log.
    virtual const char* className() const noexcept { return "ECorvantis"; }

private:
    MessageText m_message;
    QString m_text;
    mutable QByteArray m_utf8;
};

// A statement failed on the server: SQLSTATE and the server's own text are kept apart.
class EDbError : public ECorvantis {
public:
    EDbError(MessageText message, QString sqlState, QString nativeText = {})
        : ECorvantis(std::move(message))
        , m_sqlState(std::move(sqlState))
        , m_nativeText(std::move(nativeText)) {}
    const QString& sqlState() const noexcept { return m_sqlState; }
    const QString& nativeText() const noexcept { return m_nativeText; }
    bool isDeadlock() const { return m_sqlState == QLatin1String("40P01"); }
    bool isSerializationFailure() const { return m_sqlState == QLatin1String("40001"); }
    const char* className() const noexcept override { return "EDbError"; }

private:
    QString m_sqlState;
    QString m_nativeText;
};

// A connection could not be opened (server down, wrong login, missing database or schema).
class EConnectError : public EDbError {
public:
    using EDbError::EDbError;
    const char* className() const noexcept override { return "EConnectError"; }
};

// The embedded database server could not be prepared or started.
class ELocalServerError : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "ELocalServerError"; }
};

// A module plugin could not be found, loaded or accepted.
class EModuleError : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "EModuleError"; }
};

// A settings value could not be read or written.
class ESettingsError : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "ESettingsError"; }
};

// Raised by code that gives up an operation the user cancelled.
class EAbort : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "EAbort"; }
};

} // namespace cv
