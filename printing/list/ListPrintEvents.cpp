// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/list/ListPrintEvents.h"

#include "common/Messages.h"
#include "common/Translation.h"

#include <QFileInfo>

namespace cv {

namespace {
QString formText(const char* key, const char* hungarian) {
    const QString t = GetFormText(QStringLiteral("UgyfelListaNyomtForm"), QString::fromLatin1(key));
    return t.isEmpty() ? QString::fromUtf8(hungarian) : t;
}
} // namespace

// The table is built once, at the first call, and lists compare with their case: "Bszamlalek.ini"
// gives 14002, while a spelling that differs in any letter gives 0.
int ListPrintEventId(const QString& layoutFile) {
    // Compared by the file's own name: "szamlalek.ini" and "Bszamlalek.ini" are two lists.
    static const QList<QPair<QString, int>> events = {
        {QStringLiteral("leltarivek.ini"), 22006},     {QStringLiteral("osszesitoivek.ini"), 22105},
        {QStringLiteral("szamlalek.ini"), 14001},      {QStringLiteral("Bszamlalek.ini"), 14002},
        {QStringLiteral("szallitolek.ini"), 14003},    {QStringLiteral("bizlek.ini"), 14004},
        {QStringLiteral("arajanlatlek.ini"), 14005},   {QStringLiteral("visszaigazolaslek.ini"), 14006},
        {QStringLiteral("megrendeleslek.ini"), 14007}, {QStringLiteral("ugyfellista.ini"), 17001},
        {QStringLiteral("arulista.ini"), 17003},
    };
    // QFileInfo splits at a backslash on Windows only, so the separators are made uniform first;
    // "x\arulista.ini" then yields "arulista.ini" on any platform.
    const QString name =
        QFileInfo(QString(layoutFile).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    for (const auto& [file, id] : events)
        if (name == file)
            return id;
    return 0;
}

// An empty fileName is what marks a print: the remark then has the printer and the copies,
// otherwise the file alone. A print has five lines and an export four, and the caller must leave
// fileName empty for screen and printer targets.
QString ListPrintRemarkText(const ListPrintRemark& r) {
    QStringList lines;
    lines << formText("msgListaNeve", "Lista neve:") + QLatin1Char(' ') + r.listName;
    lines << formText("msgNyomtatasHelye", "Nyomtatás helye:") + QLatin1Char(' ') + r.target;
    if (r.fileName.isEmpty()) {
        lines << formText("msgNyomtato", "Nyomtató:") + QLatin1Char(' ') + r.printer;
        lines << Msg::rsPeldanyszam.text() + QLatin1Char(' ') + QString::number(r.copies);
    } else {
        lines << formText("msgFajlNev", "Fájlnév:") + QLatin1Char(' ') + r.fileName;
    }
    // The captions keep the order of the columns in the list.
    lines << formText("msgKivalasztottOszlopok", "Kiválasztott oszlopok:") + QLatin1Char(' ') +
                 r.columns.join(QStringLiteral(", "));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace cv
