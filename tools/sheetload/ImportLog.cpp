// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/ImportLog.h"

#include "tools/sheetload/SheetloadMessages.h"

#include "common/LanguageFormats.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace cv::sheetload {

// Appends the messages of an import run to one text file under the user's data folder. open has to
// succeed first: write and close return without a word while the file is closed. Each write call
// ends with a flush, so its lines have left the program's buffer before the import goes on.
QString ImportLog::FileName() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Corvantis/Sheetload");
    // Opening a file for appending creates the file but not its folders, so the whole path is made
    // first.
    QDir().mkpath(folder);
    return folder + QStringLiteral("/Sheetload.ini");
}

bool ImportLog::open(const std::function<bool()>& locked) {
    m_file.setFileName(FileName());
    while (!m_file.open(QIODevice::Append | QIODevice::Text))
        if (!locked())
            return false;
    return true;
}

namespace {

// A line as the file takes it: its breaks, of any convention, as the file's own.
QByteArray FileLine(const QString& line) {
    QString text = line;
    // The pairs go before the lone "\r": the other way round "a\r\nb" would become "a\n\nb", with
    // an empty line between.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toUtf8() + '\n';
}

} // namespace

void ImportLog::write(const QString& line) {
    if (!m_file.isOpen())
        return;
    m_file.write(FileLine(line));
    m_file.flush();
}

void ImportLog::write(const QStringList& lines) {
    if (!m_file.isOpen())
        return;
    for (const QString& line : lines)
        m_file.write(FileLine(line));
    m_file.flush();
}

void ImportLog::close() {
    if (!m_file.isOpen())
        return;
    // The closing lines have to be written before m_file.close(), since write ignores a closed
    // file.
    write(Msg::msgSlLogBefejezve.format(DateTimeText(QDateTime::currentDateTime())));
    write(QString());
    write(QString());
    m_file.close();
}

} // namespace cv::sheetload
