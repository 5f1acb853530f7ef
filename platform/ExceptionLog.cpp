// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ExceptionLog.h"

#include "platform/AppPaths.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSysInfo>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <pwd.h>
#include <typeinfo>
#include <unistd.h>

namespace cv {

namespace {

// Turns an exception into a text report on disk. The overload that takes an exception works out
// its class name, message and any server words, then passes plain strings to the other overload,
// which picks an unused file name and writes the report. The message is masked there, at the last
// step, so both ways in go through the masking. The user and computer names fall back to a fixed
// word, since the file name is built from them.
QString userName() {
    if (const passwd* pw = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    const QString env = qEnvironmentVariable("USER");
    return env.isEmpty() ? QStringLiteral("NOTAVAIL") : env;
}

QString computerName() {
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("NOTAVAIL") : host;
}

} // namespace

QString MaskSecrets(const QString& text) {
    // One pass over the text: a regular expression over a quoted value gives up on very long values
    // (and then masks nothing).
    static const QStringList names = {QStringLiteral("password"), QStringLiteral("passwd"),
                                      QStringLiteral("pwd"), QStringLiteral("jelszó"),
                                      QStringLiteral("jelszo")};
    // The underscore counts as part of a word, so a name matches only as a whole word: "pwd" is
    // not found in "pwd_hint".
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    QString masked;
    masked.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype nameEnd = -1;
        if (i == 0 || !isWordChar(text.at(i - 1))) {
            for (const QString& name : names) {
                if (QStringView(text).mid(i).startsWith(name, Qt::CaseInsensitive) &&
                    (i + name.size() >= n || !isWordChar(text.at(i + name.size())))) {
                    nameEnd = i + name.size();
                    break;
                }
            }
        }
        // Without a match eq stays -1: the loop is skipped, and the test below stops at nameEnd
        // before it could index the text.
        qsizetype eq = nameEnd;
        while (eq >= 0 && eq < n && text.at(eq).isSpace())
            ++eq;
        if (nameEnd < 0 || eq >= n || text.at(eq) != QLatin1Char('=')) {
            masked += text.at(i++);
            continue;
        }
        qsizetype valueStart = eq + 1;
        // Stops at a line break, so that an empty value does not take the next line with it:
        // "Pwd=" followed by a line "Host=x" becomes "Pwd=***" and the Host line stays.
        while (valueStart < n && text.at(valueStart).isSpace() && text.at(valueStart) != QLatin1Char('\r') &&
               text.at(valueStart) != QLatin1Char('\n'))
            ++valueStart;
        qsizetype valueEnd = valueStart;
        if (valueEnd < n &&
            (text.at(valueEnd) == QLatin1Char('"') || text.at(valueEnd) == QLatin1Char('\''))) {
            // A quoted value ends at its closing quote (a doubled one stands for a quote); an
            // unterminated one runs to the end of the text.
            const QChar quote = text.at(valueEnd++);
            while (valueEnd < n) {
                if (text.at(valueEnd) == quote) {
                    // Steps over both quotes of a doubled pair. In Pwd='a''b';x the pair at 6 and
                    // 7 is skipped, the quote at 9 closes the value, and the result is Pwd=***;x.
                    if (valueEnd + 1 < n && text.at(valueEnd + 1) == quote) {
                        valueEnd += 2;
                        continue;
                    }
                    ++valueEnd;
                    break;
                }
                ++valueEnd;
            }
        } else {
            while (valueEnd < n && text.at(valueEnd) != QLatin1Char(';') && !text.at(valueEnd).isSpace())
                ++valueEnd;
        }
        masked += QStringView(text).mid(i, valueStart - i);
        // The same three characters for every value, also an empty one, so its length does not
        // show. Surrounding quotes go with the value.
        masked += QStringLiteral("***");
        // Resumes behind the value, so a name inside it is not matched again.
        i = valueEnd;
    }
    return masked;
}

MessageText MaskSecrets(const MessageText& message) {
    const QString text = message.text();
    const QString masked = MaskSecrets(text);
    // An unchanged text returns the message itself; only a masked one is rebuilt, under its old
    // key if it had one.
    if (masked == text)
        return message;
    return message.isKeyed() ? MessageText::keyedText(message.key(), masked) : MessageText(masked);
}

QString ExceptionClassName(const std::exception& error) {
    if (const auto* own = dynamic_cast<const ECorvantis*>(&error))
        return QString::fromLatin1(own->className());
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : typeid(error).name());
}

QString ExceptionMessage(const std::exception& error) {
    if (const auto* own = dynamic_cast<const ECorvantis*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

namespace {

// The server's words that stand beside a message of the program's own.
QString serverWordsBeside(const std::exception& error) {
    const auto* db = dynamic_cast<const EDbError*>(&error);
    // Only a keyed message has separate server words. An unkeyed one is taken to be the server's
    // text already, and adding it would repeat it in the report.
    return db && db->messageText().isKeyed() ? db->nativeText().trimmed() : QString();
}

} // namespace

bool CarriesServerWords(const std::exception& error) {
    const auto* db = dynamic_cast<const EDbError*>(&error);
    return db && (!db->messageText().isKeyed() || !serverWordsBeside(error).isEmpty());
}

QString WriteExceptionLogFile(const std::exception& error) {
    const QString beside = serverWordsBeside(error);
    return WriteExceptionLogFile(ExceptionClassName(error),
                                 beside.isEmpty()
                                     ? ExceptionMessage(error)
                                     : ExceptionMessage(error) + QStringLiteral("\r\n") + beside);
}

QString WriteExceptionLogFile(const QString& className, const QString& message) {
    const QString folder = AppPaths::exceptionLogFolder();
    QDir().mkpath(folder);
    const QString user = userName();
    const QString computer = computerName();
    QString path;
    QDateTime now;
    for (int counter = 1;; ++counter) {
        // Taken anew each round, so that the time in the file name and the one in the report come
        // from the same moment.
        now = QDateTime::currentDateTime();
        path = QStringLiteral("%1/%2-%3-%4-%5.log")
                   .arg(folder, user, computer, now.toString(QStringLiteral("yyyyMMdd-HHmmss")))
                   .arg(counter);
        if (!QFile::exists(path))
            break;
    }
    QFile f(path);
    // NewOnly makes the open fail if another program took the name after the check, instead of
    // overwriting its report. A folder that could not be made also surfaces here.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw ECorvantis(
            MessageText::keyed(QStringLiteral("MSG_KIVETEL_NAPLO_HIBA"), {path, f.errorString()}));
    const QLocale locale = QLocale::system();
    QString text;
    text += QStringLiteral("Username: ") + user + QStringLiteral("\r\n");
    text += QStringLiteral("Computer: ") + computer + QStringLiteral("\r\n");
    text += QStringLiteral("Time: ") + locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
            locale.toString(now.time(), QLocale::LongFormat) + QStringLiteral("\r\n");
    text += QStringLiteral("Exception: ") + className + QStringLiteral("\r\n");
    text += QStringLiteral("--- Message start ---\r\n");
    text += MaskSecrets(message) + QStringLiteral("\r\n");
    text += QStringLiteral("--- Message end ---\r\n");
    f.write(text.toUtf8());
    f.close();
    return path;
}

} // namespace cv
