// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/BackupScript.h"

#include "tools/ment/MentRoutines.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cv::ment {

namespace {
const QString kInfo = QStringLiteral("Informacio");
const QString kCompanies = QStringLiteral("Cegek");
const QString kData = QStringLiteral("Adatok");
constexpr ushort kOddShift = 7;
constexpr ushort kEvenShift = 19;
} // namespace

QString BackupScript::EncodeField(const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = QChar(ushort(out[i].unicode() + ((i % 2 == 0) ? kOddShift : kEvenShift)));
    // Stored as hexadecimal code units, so that the INI text keeps any character.
    QString hex;
    for (const QChar c : out)
        hex += QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return hex;
}

QString BackupScript::DecodeField(const QString& text) {
    if (text.size() % 4 != 0)
        return {};
    QString out;
    for (qsizetype i = 0; i < text.size(); i += 4) {
        bool ok = false;
        const ushort code = text.mid(i, 4).toUShort(&ok, 16);
        if (!ok)
            return {};
        const qsizetype position = i / 4;
        out += QChar(ushort(code - ((position % 2 == 0) ? kOddShift : kEvenShift)));
    }
    return out;
}

QString BackupScript::WithScriptExtension(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const QString folder = fileName.left(fileName.size() - name.size());
    if (name.endsWith(QLatin1Char('.')))
        return fileName + QStringLiteral("msp");
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return fileName + QStringLiteral(".msp");
    return folder + name.left(dot) + QStringLiteral(".msp");
}

IniText BackupScript::ToIni() const {
    IniText ini;
    ini.setValue(kInfo, QStringLiteral("Programnev"), programName);
    ini.setValue(kInfo, QStringLiteral("Programazonosito"), programId);
    ini.setValue(kInfo, QStringLiteral("Program RendszerDB"), systemDatabase);
    ini.setValue(kInfo, QStringLiteral("Program kiszolgalo"), server);
    ini.setValue(kInfo, QStringLiteral("Programverzio"), version);
    ini.setValue(kInfo, QStringLiteral("Megjegyzes"), comment + CommentSuffix());
    ini.setValue(kInfo, QStringLiteral("Script keszites datuma"),
                 FormatDottedDate(written.date()) + QLatin1Char(' ') +
                     written.time().toString(QStringLiteral("HH:mm")));
    ini.setValue(kInfo, QStringLiteral("Celkonyvtar"), targetFolder);
    for (int i = 0; i < companies.size(); ++i)
        ini.setValue(kCompanies, QStringLiteral("Ceg%1").arg(i + 1), companies[i]);
    ini.setValue(kInfo, QStringLiteral("Cegek szama"), QString::number(companies.size()));
    ini.setValue(kData, QStringLiteral("UAdat1"), loginPrefix);
    ini.setValue(kData, QStringLiteral("UAdat2"), EncodeField(loginName));
    ini.setValue(kData, QStringLiteral("UAdat3"), EncodeField(QStringLiteral("Mentés") + loginName));
    ini.setValue(kData, QStringLiteral("UAdat4"), EncodeField(password));
    return ini;
}

bool BackupScript::Write(const QString& path, QString* error) const {
    const QByteArray bytes = ToIni().toBytes(IniText::Encoding::Cp1250);
    QFile::remove(path);
    // Created for its owner alone: the file holds the login.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            ::close(fd);
            QFile::remove(path);
            return false;
        }
        written += n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(path);
        return false;
    }
    return true;
}

BackupScript::ReadResult BackupScript::Read(const QString& path, BackupScript& script) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return ReadResult::Missing;
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return ReadResult::ReadableByOthers;
    IniText ini;
    if (!IniText::load(path, ini))
        return ReadResult::Unreadable;
    script = BackupScript();
    script.programId = ini.value(kInfo, QStringLiteral("Programazonosito"));
    script.programName = ini.value(kInfo, QStringLiteral("Programnev"));
    script.server = ini.value(kInfo, QStringLiteral("Program kiszolgalo"));
    script.systemDatabase = ini.value(kInfo, QStringLiteral("Program RendszerDB"));
    script.version = ini.value(kInfo, QStringLiteral("Programverzio"));
    script.targetFolder = ini.value(kInfo, QStringLiteral("Celkonyvtar"));
    script.password = DecodeField(ini.value(kData, QStringLiteral("UAdat4")));
    script.loginPrefix = ini.value(kData, QStringLiteral("UAdat1"));
    script.loginName = DecodeField(ini.value(kData, QStringLiteral("UAdat2")));
    bool ok = false;
    const int count =
        ini.value(kInfo, QStringLiteral("Cegek szama"), QStringLiteral("0")).trimmed().toInt(&ok);
    if (ok && count > 0)
        for (int i = 1; i <= count; ++i) {
            const QString name = ini.value(kCompanies, QStringLiteral("Ceg%1").arg(i)).trimmed();
            if (!name.isEmpty())
                script.companies << name;
        }
    const QString comment = ini.value(kInfo, QStringLiteral("Megjegyzes"));
    script.comment = comment.endsWith(CommentSuffix()) ? comment.chopped(CommentSuffix().size()) : comment;
    if (!ok || count <= 0 || script.companies.isEmpty() || script.programId.isEmpty() ||
        script.programName.isEmpty() || script.systemDatabase.isEmpty() || script.loginPrefix.isEmpty() ||
        script.loginName.isEmpty())
        return ReadResult::BadData;
    return ReadResult::Ok;
}

} // namespace cv::ment
