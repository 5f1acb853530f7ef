// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/ArchiverDialogs.h"

#include "platform/MessageService.h"
#include "platform/TInputQueryForm.h"

#include <QLineEdit>
#include <QLocale>

namespace cv::archive {

namespace {

bool isSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

QString sizeAndDate(qint64 size, const QDateTime& date) {
    return FormatMessage(DialogTexts().SizeAndDate,
                         {size, date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString()});
}

int present(TMsg key, const QString& text, const QString& caption, DialogKind kind, quint16 buttons) {
    MessageRequest request;
    request.message = MessageText::keyedText(MessageKeyName(key), text);
    request.caption = caption;
    request.kind = kind;
    request.buttons = buttons;
    return messagePresenter().present(request);
}

} // namespace

QString ShortenPathForDisplay(const QString& path, int maxLength) {
    if (path.size() < maxLength)
        return path;
    // Drive ("C:\" or the root "/"), folder part without its outer separators, name.
    qsizetype driveEnd = 0;
    if (path.size() >= 3 && path[1] == QLatin1Char(':') && isSeparator(path[2]))
        driveEnd = 3;
    else if (!path.isEmpty() && isSeparator(path[0]))
        driveEnd = 1;
    const QString drive = path.left(driveEnd);
    qsizetype lastSep = path.size() - 1;
    while (lastSep >= driveEnd && !isSeparator(path[lastSep]))
        --lastSep;
    const QString name = path.mid(lastSep + 1);
    if (name.size() > maxLength)
        return name.left(maxLength - 3) + QStringLiteral("...");
    const QString folders = lastSep > driveEnd ? path.mid(driveEnd, lastSep - driveEnd) : QString();
    const QChar sep = lastSep >= 0 && lastSep < path.size() ? path[lastSep] : QLatin1Char('\\');
    const QString ellipsis = QStringLiteral("...") + sep;
    qsizetype firstSep = -1;
    for (qsizetype i = 0; i < folders.size(); ++i)
        if (isSeparator(folders[i])) {
            firstSep = i;
            break;
        }
    if (firstSep < 0)
        return drive + ellipsis + name;
    qsizetype lastFolderSep = folders.size() - 1;
    while (!isSeparator(folders[lastFolderSep]))
        --lastFolderSep;
    const QString first = folders.left(firstSep) + sep;
    const QString last = folders.mid(lastFolderSep + 1) + sep;
    for (const QString& candidate : {drive + first + ellipsis + last + name, drive + ellipsis + last + name,
                                     drive + first + ellipsis + name})
        if (candidate.size() < maxLength)
            return candidate;
    return drive + ellipsis + name;
}

int ShowArchiverMessageBox(TMsg key, const QString& text, int kind, int buttons) {
    const TDialogTexts& d = DialogTexts();
    DialogKind dialogKind = DialogKind::Information;
    QString caption = d.Information;
    if (kind == 0) {
        dialogKind = DialogKind::Warning;
        caption = d.Warning;
    } else if (kind == 1) {
        dialogKind = DialogKind::Error;
        caption = d.Error;
    } else if (kind == 3) {
        dialogKind = DialogKind::Confirmation;
        caption = d.Confirmation;
    }
    auto all = [buttons](int set) { return (buttons & set) == set; };
    quint16 shown = MsgButton::OK;
    if (all(BoxButton::Abort | BoxButton::Retry | BoxButton::Ignore))
        shown = MsgButton::Abort | MsgButton::Retry | MsgButton::Ignore;
    else if (all(BoxButton::Yes | BoxButton::No | BoxButton::Cancel))
        shown = MsgButton::Yes | MsgButton::No | MsgButton::Cancel;
    else if (all(BoxButton::Yes | BoxButton::No))
        shown = MsgButton::Yes | MsgButton::No;
    else if (all(BoxButton::Retry | BoxButton::Cancel))
        shown = MsgButton::Retry | MsgButton::Cancel;
    else if (all(BoxButton::Ok | BoxButton::Cancel))
        shown = MsgButton::OK | MsgButton::Cancel;
    // The modal results of the in-house dialog are the system's button numbers.
    return present(key, text, caption, dialogKind, shown);
}

bool ArchiverInputQuery(const QString& title, const QString& prompt, QString& value, bool password) {
    TInputQueryForm form(title, prompt, value, true, 512);
    const TDialogTexts& d = DialogTexts();
    form.setButtonCaptions(d.Ok, d.Cancel);
    if (password)
        form.edit()->setEchoMode(QLineEdit::Password);
    if (modalRunner().runModal(form) != mrOk)
        return false;
    value = form.value();
    return true;
}

int AskContinueAfterError(const QString& errorText, const QString& fileName, qint64 size,
                          const QDateTime& date) {
    const TDialogTexts& d = DialogTexts();
    const QString text = d.Error + QStringLiteral(" : ") + errorText + QLatin1Char('\n') + d.AFile +
                         QStringLiteral(" : ") + ShortenPathForDisplay(fileName) + QLatin1Char('\n') +
                         sizeAndDate(size, date) + QLatin1Char('\n') + d.CanContinue;
    switch (present(TMsg::CanContinue, text, d.Confirmation, DialogKind::Confirmation,
                    MsgButton::Yes | MsgButton::YesToAll | MsgButton::No)) {
    case mrYes:
        return Answer::Yes;
    case mrYesToAll:
        return Answer::YesToAll;
    default:
        return Answer::Cancel;
    }
}

int AskOverwrite(const QString& existing, qint64 existingSize, const QDateTime& existingDate,
                 const QString& archived, qint64 archivedSize, const QDateTime& archivedDate) {
    const TDialogTexts& d = DialogTexts();
    const QString text =
        d.ReplaceFile + QLatin1Char('\n') + ShortenPathForDisplay(existing) + QLatin1Char('\n') +
        sizeAndDate(existingSize, existingDate) + QStringLiteral("\n\n") + d.WithFile + QLatin1Char('\n') +
        ShortenPathForDisplay(archived) + QLatin1Char('\n') + sizeAndDate(archivedSize, archivedDate);
    switch (present(TMsg::ConfirmFileOverwrite, text, d.ConfirmFileOverwrite, DialogKind::Confirmation,
                    MsgButton::Yes | MsgButton::YesToAll | MsgButton::No | MsgButton::Cancel)) {
    case mrYes:
        return Answer::Yes;
    case mrYesToAll:
        return Answer::YesToAll;
    case mrNo:
        return Answer::No;
    case mrCancel:
        return Answer::Cancel;
    default:
        return 0;
    }
}

} // namespace cv::archive
