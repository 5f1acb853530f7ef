// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ExceptionLog.h"

#include "platform/AppPaths.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <pwd.h>
#include <typeinfo>
#include <unistd.h>

namespace cv {

namespace {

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
    static const QRegularExpression item(
        QStringLiteral(
            "\\b(password|pwd|passwd|jelsz[oó])(\\s*=\\s*)(\"(?:[^\"]|\"\")*\"|'(?:[^']|'')*'|[^;\\s]*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString masked = text;
    masked.replace(item, QStringLiteral("\\1\\2***"));
    return masked;
}

MessageText MaskSecrets(const MessageText& message) {
    const QString text = message.text();
    const QString masked = MaskSecrets(text);
    if (masked == text)
        return message;
    return message.isKeyed() ? MessageText::keyedText(message.key(), masked) : MessageText(masked);
}

QString ExceptionClassName(const std::exception& error) {
    if (const auto* own = dynamic_cast<const ECorvantis*>(&error))
        return QString::fromLatin1(own->className());
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : typeid(error).name());
}

QString ExceptionMessage(const std::exception& error) {
    if (const auto* own = dynamic_cast<const ECorvantis*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

QString WriteExceptionLogFile(const std::exception& error) {
    return WriteExceptionLogFile(ExceptionClassName(error), ExceptionMessage(error));
}

QString WriteExceptionLogFile(const QString& className, const QString& message) {
    const QString folder = AppPaths::exceptionLogFolder();
    QDir().mkpath(folder);
    const QString user = userName();
    const QString computer = computerName();
    QString path;
    QDateTime now;
    for (int counter = 1;; ++counter) {
        now = QDateTime::currentDateTime();
        path = QStringLiteral("%1/%2-%3-%4-%5.log")
                   .arg(folder, user, computer, now.toString(QStringLiteral("yyyyMMdd-HHmmss")))
                   .arg(counter);
        if (!QFile::exists(path))
            break;
    }
    QFile f(path);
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
