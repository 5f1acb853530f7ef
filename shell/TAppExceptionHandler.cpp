// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TAppExceptionHandler.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/NetworkFailure.h"
#include "platform/AppPaths.h"
#include "platform/ConnectionLoss.h"
#include "platform/Errors.h"
#include "platform/ExceptionLog.h"
#include "shell/IMainFormHost.h"
#include "shell/MainWindowTexts.h"
#include "shell/TApplication.h"

#include <QDir>
#include <QRegularExpression>

namespace cv {

namespace {

// Gives the text behind the first marker, or an empty text when the marker is missing: "User:
// ANNA" with the marker "User: " gives "ANNA".
QString after(const QString& text, const QString& marker) {
    const int at = text.indexOf(marker);
    return at < 0 ? QString() : text.mid(at + marker.size());
}

// The search for the second marker starts behind the first, so an earlier " to " in the message
// cannot cut the value short. A missing first marker gives an empty text, a missing second one the
// whole rest. "The allowed range is 1 to 10" gives "1" between its two markers.
QString between(const QString& text, const QString& first, const QString& second) {
    const int start = text.indexOf(first);
    if (start < 0)
        return {};
    const int from = start + first.size();
    const int end = text.indexOf(second, from);
    return end < 0 ? text.mid(from) : text.mid(from, end - from);
}

} // namespace

TAppExceptionHandler::TAppExceptionHandler(IMainFormHost* host)
    : m_host(host) {}

// Reads the error in up to two passes with the same SQL state, the server's text first and the
// program's wording second. An exception that is no EDbError has neither server text nor state, so
// its message alone decides.
TAppExceptionHandler::Translation TAppExceptionHandler::Translate(const std::exception& error) {
    const auto* db = dynamic_cast<const EDbError*>(&error);
    const QString text = ExceptionMessage(error);
    // The server's own text says more than the program's wording of it.
    if (db && !db->nativeText().isEmpty()) {
        const Translation native = TranslateText(db->nativeText(), db->sqlState());
        if (native.kind != Translation::Other)
            return native;
    }
    return TranslateText(text, db ? db->sqlState() : QString());
}

// The first match returns, so the order counts: the rules that can quote the refused value stand
// before the general one for state 22003. A message no rule knows comes back as Other with an
// empty text, which makes AppException log it and show the general message.
TAppExceptionHandler::Translation TAppExceptionHandler::TranslateText(const QString& message,
                                                                      const QString& sqlState) {
    using T = Translation;
    if (message.contains(QLatin1String("Record locked")))
        return {T::OwnMessage, Msg::MSG_ZAROLT_REKORD.arg(after(message, QStringLiteral("User: ")))};
    if (message.contains(QLatin1String("The allowed range is ")))
        return {T::OwnMessage,
                Msg::MSG_ERVENYTELEN_MEZOERTEK_HATAR.arg(
                    between(message, QStringLiteral("The allowed range is "), QStringLiteral(" to ")),
                    after(after(message, QStringLiteral("The allowed range is ")), QStringLiteral(" to ")))};
    if (message.contains(QLatin1String("' is not a valid floating point value for field")) ||
        message.contains(QLatin1String("' is not a valid integer value for field"))) {
        // The message opens with the quoted value, so the search for the closing quote starts at
        // 1. For "'12x' is not a valid integer value for field" it finds 4, and mid(1, 3) gives
        // "12x".
        const int end = message.indexOf(QLatin1Char('\''), 1);
        return {T::OwnMessage,
                Msg::MSG_ERVENYTELEN_MEZOERTEK_LEBEGO.arg(message.mid(1, end < 0 ? -1 : end - 1))};
    }
    const QString conversion = QStringLiteral("The conversion of the varchar value '");
    const QString overflow = QStringLiteral("' overflowed an INT2 column. Use a larger integer column");
    if (message.contains(conversion) && message.contains(overflow))
        return {T::OwnMessage,
                Msg::MSG_ERVENYTELEN_MEZOERTEK_LEBEGO.arg(between(message, conversion, overflow))};
    // The same mistakes as the server names them: a number out of the column's range, a text that
    // is no number.
    static const QRegularExpression outOfRange(QStringLiteral("value \"([^\"]*)\" is out of range for type"));
    static const QRegularExpression notNumber(QStringLiteral(
        "invalid input syntax for type (?:smallint|integer|bigint|numeric|double precision|real): "
        "\"([^\"]*)\""));
    for (const QRegularExpression* re : {&outOfRange, &notNumber}) {
        const QRegularExpressionMatch m = re->match(message);
        if (m.hasMatch())
            return {T::OwnMessage, Msg::MSG_ERVENYTELEN_MEZOERTEK_LEBEGO.arg(m.captured(1))};
    }
    // The tables refuse a value that is no finite number (the CK_VEGES_ constraints), and a number
    // beyond what its column holds.
    static const QRegularExpression notFinite(
        QStringLiteral("violates check constraint \"ck_veges_([a-z0-9_]+)\""));
    if (const QRegularExpressionMatch m = notFinite.match(message); m.hasMatch())
        return {T::OwnMessage, Msg::MSG_BIZONYLAT_ERVENYTELEN_SZAM.arg(m.captured(1))};
    if (sqlState == QLatin1String("22003") || message.startsWith(QLatin1String("numeric field overflow")))
        return {T::OwnMessage, Msg::MSG_TUL_NAGY_SZAM};
    if (message == QLatin1String("Invalid input value.  Use escape key to abandon changes") ||
        message == QStringLiteral("A jelenlegi tartományon kívül van."))
        return {T::OwnMessage, Msg::MSG_ERVENYTELEN_BEVITEL_ESC};
    if (message.startsWith(QLatin1String("Date is less than minimum of ")))
        return {T::OwnMessage, Msg::MSG_ERVENYTELEN_DATUM_MIN.arg(message.mid(29))};
    if (message.startsWith(QLatin1String("Date exceeds maximum of ")))
        return {T::OwnMessage, Msg::MSG_ERVENYTELEN_DATUM_MAX.arg(message.mid(24))};
    // The state is tested beside the wordings, so a loss is found whatever language the server's
    // text is in. The message stays empty because AppException shows nothing from it and leaves
    // the talking to askToReconnect.
    if (message.startsWith(QLatin1String("Kapcsolathiba")) ||
        message.startsWith(
            QStringLiteral("[DBNETLIB][ConnectionWrite (WrapperWrite()).]Általános hálózati hiba. "
                           "Ellenőrizze a hálózat dokumentációjában")) ||
        message.startsWith(QStringLiteral("[DBNETLIB][ConnectionWrite (send()).]Általános hálózati hiba. "
                                          "Ellenőrizze a hálózat dokumentációjában")) ||
        IsConnectionLossState(sqlState))
        return {T::NetworkFailure, MessageText()};
    return {T::Other, MessageText()};
}

void TAppExceptionHandler::LostConnectionInWindow(const std::exception& error) {
    // The user was asked about this loss already and kept it: the save only says that it stopped.
    if (IsAnsweredLoss(error)) {
        ShowWarning(Msg::MSG_KAPCSOLAT_MEGSZAKADT_MENTES);
        return;
    }
    // A question about the connection stands already: this call neither logs nor asks.
    if (ReconnectionRound::Open())
        return;
    WriteExceptionLog(error);
    if (askToReconnect(Msg::MSG_KAPCSOLAT_MEGSZAKADT_MENTES))
        ShowInformation(Msg::MSG_KAPCSOLAT_HELYREALLT);
}

bool TAppExceptionHandler::LostConnectionOutsideSave(const std::exception& error) {
    // False says only that this call brought no connection back, so the caller must not run its
    // work again.
    if (IsAnsweredLoss(error) || ReconnectionRound::Open())
        return false;
    WriteExceptionLog(error);
    return askToReconnect(Msg::MSG_KAPCSOLAT_MEGSZAKADT);
}

bool TAppExceptionHandler::askToReconnect(const MessageConstant& what) {
    // One question at a time: whatever meets the loss while it stands asks nothing.
    ReconnectionRound round;
    const MessageText question = MessageText::keyedText(
        what.key(), what.text() + QStringLiteral("\r\n") + Msg::MSG_KAPCSOLAT_UJRA_KERDES.text());
    // Each pass shows the question anew, and any answer but Retry ends the loop with false. A
    // failed attempt comes back here through continue, so the user can try as often as he likes.
    while (ShowWarningButtons(question, Msg::MSG_FIGYELMEZTETES, MsgButton::Retry | MsgButton::Cancel) ==
           mrRetry) {
        if (!ReconnectInPlace)
            return false;
        try {
            ReconnectInPlace();
        } catch (const std::exception&) {
            // The connection's own handler has told why; the question comes again.
            continue;
        }
        // Reached only when ReconnectInPlace came back without an exception, so a cancelled round
        // is not marked as succeeded.
        round.succeeded();
        return true;
    }
    return false;
}

void TAppExceptionHandler::AppException(const std::exception& error) {
    try {
        const Translation t = Translate(error);
        // Of the three kinds only Other is logged by this method itself. A lost connection is
        // logged by LostConnectionOutsideSave, and a message of the program's own goes to the user
        // without a log file.
        switch (t.kind) {
        case Translation::OwnMessage:
            ShowError(MaskSecrets(t.message));
            return;
        case Translation::NetworkFailure:
            // Every window and its document stay; the program ends only when the user closes it.
            LostConnectionOutsideSave(error);
            return;
        case Translation::Other:
            break;
        }
        // The details go to the exception log; the user reads the program's own message, masked as the
        // log file is: a connection text's password never appears.
        WriteExceptionLog(error);
        ShowError(MaskSecrets(UserMessage(error)));
    } catch (const std::exception& nested) {
        // A failure while handling (a reconnection that failed) is shown as it stands, masked.
        try {
            ShowError(MessageText(MaskSecrets(ExceptionMessage(nested))));
        } catch (...) {
        }
    } catch (...) {
    }
}

// Collects a failure as text and shows it at the end instead of raising it, so that AppException,
// which logs first, still goes on to show the user the error itself.
void TAppExceptionHandler::WriteExceptionLog(const std::exception& error) {
    QString failure;
    const QString folder = AppPaths::exceptionLogFolder();
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        failure = text(QStringLiteral("msgHibaMappaletrehozas")) + QLatin1Char(' ') + folder;
    } else {
        try {
            WriteExceptionLogFile(error);
        } catch (const std::exception& e) {
            failure = ExceptionMessage(e);
        }
    }
    if (failure.isEmpty())
        return;
    try {
        ShowError(MessageText::keyedText(QStringLiteral("msgHibaANaplozasKozben"),
                                         text(QStringLiteral("msgHibaANaplozasKozben")) + QLatin1Char(' ') +
                                             failure));
    } catch (...) {
    }
}

// Works without a host too: the main window's default texts are searched then, and an unknown key
// gives an empty text.
QString TAppExceptionHandler::text(const QString& key) const {
    if (m_host)
        return m_host->Text(key);
    for (const auto& [k, t] : MainWindowTexts::Defaults())
        if (k == key)
            return t;
    return {};
}

// The four functions hold this object's address, so it has to live until Uninstall or another
// Install replaces them. A save's loss goes to LostConnectionInWindow; the retry and the
// reconnection after a loss share LostConnectionOutsideSave.
void TAppExceptionHandler::Install() {
    TApplication::SetExceptionHandler([this](const std::exception& e) { AppException(e); });
    TApplication::SetLostConnectionRetry(
        [this](const std::exception& e) { return LostConnectionOutsideSave(e); });
    SetLostConnectionHandling([this](const std::exception& e) { LostConnectionInWindow(e); });
    SetReconnectionAfterLoss([this](const std::exception& e) { return LostConnectionOutsideSave(e); });
}

// Clears all four functions, whichever object set them. Without a handler TApplication shows the
// exception's text itself, and without a retry it treats a lost connection like any other
// exception.
void TAppExceptionHandler::Uninstall() {
    TApplication::SetExceptionHandler({});
    TApplication::SetLostConnectionRetry({});
    SetLostConnectionHandling({});
    SetReconnectionAfterLoss({});
}

} // namespace cv
