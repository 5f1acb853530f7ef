// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/RepairScripts.h"

#include "platform/Cp1250.h"
#include "platform/DbAsync.h"
#include "platform/DbConnection.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/RepairContext.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace cv::dbmaint {

namespace {

QString ReadText(const QString& path, bool* ok) {
    // An unreadable file and an empty one both give an empty text; only ok tells them apart.
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok)
        return {};
    const QByteArray bytes = file.readAll();
    // The encoding is chosen for the file as a whole: one invalid UTF-8 sequence and all bytes are
    // decoded again as code page 1250. For example, a lone byte E1 before a plain letter is
    // invalid UTF-8 but is "á" in 1250.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = DecodeCp1250(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CR LF, LF and CR alike.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The number of the first line that holds only a batch separator "GO", or 0.
int BatchSeparatorLine(const QString& text) {
    // The separator must fill the line: "  Go ; " matches, "GO 5" does not.
    static const QRegularExpression go(QStringLiteral("^\\s*go\\s*;?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        if (go.match(lines[i]).hasMatch())
            return i + 1;
    return 0;
}

} // namespace

QString RepairScripts::BuiltInScript(const QString& name) {
    // Only plain names reach the resources.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    // A name with a slash, dot or accented letter gives an empty text here, and RunRepairScript
    // then looks for it in the scripts folder.
    if (!plain.match(name).hasMatch())
        return {};
    bool ok = false;
    const QString text = ReadText(QStringLiteral(":/dbmaint/%1.sql").arg(name), &ok);
    return ok ? text : QString();
}

bool RepairScripts::BuiltInMarksCompletion(const QString& name) {
    // The command among the built-in scripts; the queries mark the step done.
    return name != QLatin1String("aru2mennyupdate");
}

QString RepairScripts::FindScriptFile(const QString& scriptsFolder, const QString& name) {
    const QDir dir(scriptsFolder);
    const QString wanted = name + QStringLiteral(".sql");
    // Bare file names are compared, so a name containing a path matches nothing and the search
    // stays inside this folder. If two names differ only in case, the first one listed is taken.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.fileName().compare(wanted, Qt::CaseInsensitive) == 0)
            return entry.absoluteFilePath();
    return {};
}

RepairScripts::Outcome RepairScripts::RunRepairScript(RepairContext& context, const QString& scriptsFolder,
                                                      const QString& name) {
    // A built-in script hides a file of the same name in the scripts folder.
    QString text = BuiltInScript(name);
    const bool builtIn = !text.isEmpty();
    const QString fileTag = name.toUpper() + QStringLiteral(".SQL");
    if (!builtIn) {
        const QString path = FindScriptFile(scriptsFolder, name);
        // A file not found and a file that can't be read share the branch below.
        bool ok = !path.isEmpty();
        if (ok)
            text = ReadText(path, &ok);
        if (!ok) {
            context.result = Msg::MSG_DBM_INI_HIBAS.arg();
            context.log.WriteRepairLog(Msg::MSG_DBM_NAPLO_HIANYZO_ALLOMANY.format(fileTag));
            return Outcome::Missing;
        }
    }
    const QString failedLine = builtIn ? Msg::MSG_DBM_NAPLO_HIBAS_SCRIPT.format(name)
                                       : Msg::MSG_DBM_NAPLO_HIBAS_ALLOMANY.format(fileTag);
    // A batch separator is no statement of this server: the script would fail on it as a whole.
    if (const int line = BatchSeparatorLine(text); line > 0) {
        context.result = Msg::MSG_DBM_SCRIPT_GO_SOR.arg(name, line);
        context.log.WriteRepairLog(failedLine);
        return Outcome::Failed;
    }
    DbConnection& c = context.company;
    try {
        // A script runs as long as it needs; the wizard's Cancel stops it.
        c.exec(QStringLiteral("SET statement_timeout = 0"));
        const bool ran = ExecScriptAsync(c, text, [&context] { return !context.MegseEllenor(); });
        // The setting belongs to the session, so it must be given back after a cancelled script
        // too; otherwise later statements on this connection would run without a time limit.
        c.exec(QStringLiteral("RESET statement_timeout"));
        if (!ran)
            return Outcome::Cancelled;
    } catch (const EDbError& e) {
        // A second failure here is swallowed so that the script's own error still reaches the
        // result and the log.
        try {
            c.exec(QStringLiteral("RESET statement_timeout"));
        } catch (const EDbError&) {
        }
        context.result = Msg::MSG_DBM_SCRIPT_HIBAS.arg();
        context.log.WriteRepairLog(failedLine);
        context.log.WriteRepairLog(QStringLiteral("  ") + e.nativeText());
        return Outcome::Failed;
    }
    // Scripts from the folder always mark the step. The result text is left alone on success,
    // which lets DoDbJavitas supply its closing sentence.
    if (!builtIn || BuiltInMarksCompletion(name))
        context.log.MarkCompleted();
    return Outcome::Ran;
}

} // namespace cv::dbmaint
