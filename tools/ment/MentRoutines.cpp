// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/MentRoutines.h"

#include "platform/MessageService.h"
#include "platform/MsgDlg.h"
#include "tools/ment/MentTexts.h"

namespace cv::ment {

namespace {

// Shows message boxes in the run's language and converts names, texts and dates for the backup
// tool. The public box routines differ just in dialog kind, caption key and buttons, and they all
// end in show, which builds one request and returns the presenter's result. Captions come from the
// message table at the moment of the call, so the language must be set before a box is shown or
// ApplyDialogCaptions runs. The conversions keep no state and return a new string.
int show(const MessageText& text, const QString& caption, const char* captionKey, DialogKind kind,
         int buttons) {
    MessageRequest request;
    request.message = text;
    // The caller's caption wins, then the table's text for the key, then the kind's own caption.
    // Text gives an empty string for an unknown key, which is what lets the last step take over.
    request.caption = caption.isEmpty() ? Text(QString::fromLatin1(captionKey)) : caption;
    if (request.caption.isEmpty())
        request.caption = MsgDlgKindCaption(kind);
    request.kind = kind;
    request.buttons = quint16(buttons);
    return messagePresenter().present(request);
}

} // namespace

int AskQuestionButtons(const MessageText& text, const QString& caption, int buttons) {
    return show(text, caption, "MSG_KERDES", DialogKind::Confirmation, buttons);
}
int ShowWarning(const MessageText& text) {
    return show(text, {}, "MSG_FIGYELMEZTETES", DialogKind::Warning, MsgButton::OK);
}
int ShowWarningWithCaption(const MessageText& text, const QString& caption) {
    return show(text, caption, "MSG_FIGYELMEZTETES", DialogKind::Warning, MsgButton::OK);
}
int ShowWarningButtons(const MessageText& text, const QString& caption, int buttons) {
    return show(text, caption, "MSG_FIGYELMEZTETES", DialogKind::Warning, buttons);
}
// The table has no error caption: the error kind's own caption shows.
int ShowError(const MessageText& text) {
    return show(text, {}, "rsHiba", DialogKind::Error, MsgButton::OK);
}
int ShowErrorWithCaption(const MessageText& text, const QString& caption) {
    return show(text, caption, "rsHiba", DialogKind::Error, MsgButton::OK);
}
int ShowErrorButtons(const MessageText& text, const QString& caption, int buttons) {
    return show(text, caption, "rsHiba", DialogKind::Error, buttons);
}
int ShowInformation(const MessageText& text) {
    return show(text, {}, "MSG_INFORMACIO", DialogKind::Information, MsgButton::OK);
}
int ShowInformationWithCaption(const MessageText& text, const QString& caption) {
    return show(text, caption, "MSG_INFORMACIO", DialogKind::Information, MsgButton::OK);
}
int ShowInformationButtons(const MessageText& text, const QString& caption, int buttons) {
    return show(text, caption, "MSG_INFORMACIO", DialogKind::Information, buttons);
}

// The captions are looked up once, here, and handed over as finished strings. A later change of
// language reaches the dialog only after another call.
void ApplyDialogCaptions() {
    SetMsgDlgCaptions({int(DialogKind::Warning), int(DialogKind::Error), int(DialogKind::Information),
                       int(DialogKind::Confirmation)},
                      {Text(QStringLiteral("rsFigyelmeztetes")), Text(QStringLiteral("rsHiba")),
                       Text(QStringLiteral("rsInformacio")), Text(QStringLiteral("MSG_KERDES"))});
    // The buttons the tool's messages show; Hungarian is the dialog's own.
    static const char* const yes[] = {"&Igen", "&Yes", "&Ja"};
    static const char* const no[] = {"&Nem", "&No", "&Nein"};
    static const char* const cancel[] = {"Mégse", "Cancel", "Abbrechen"};
    // Language 1 takes column 0, language 3 column 2, and the rest column 1, so languages 4 to 6
    // get English buttons just as they get English texts.
    const int column = Language() == 1 ? 0 : Language() == 3 ? 2 : 1;
    // The numbers pair with the captions by position and are the bit positions of the button sets:
    // Yes and No is 5 (bits 0 and 2), OK is 16 (bit 4), OK and Cancel is 48 (bits 4 and 5).
    SetMsgDlgButtonCaptions({0, 2, 4, 5}, {QString::fromUtf8(yes[column]), QString::fromUtf8(no[column]),
                                           QStringLiteral("OK"), QString::fromUtf8(cancel[column])});
}

// Works on single UTF-16 units in place, so the length stays the same. Capitals with an accent
// turn lower case while plain capitals stay: "ÁRA" becomes "aRA".
QString RemoveAccents(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        switch (c.unicode()) {
        case 0xE1:
        case 0xC1:
            c = QLatin1Char('a');
            break;
        case 0xE9:
        case 0xC9:
            c = QLatin1Char('e');
            break;
        case 0xED:
        case 0xCD:
            c = QLatin1Char('i');
            break;
        case 0xF3:
        case 0xD3:
        case 0xF6:
        case 0xD6:
        case 0x151:
        case 0x150:
            c = QLatin1Char('o');
            break;
        case 0xFA:
        case 0xDA:
        case 0xFC:
        case 0xDC:
        case 0x171:
        case 0x170:
            c = QLatin1Char('u');
            break;
        default:
            break;
        }
    }
    return out;
}

QString ToPlainLowerCase(const QString& text) {
    // Lowering first takes care of the plain capitals, which RemoveAccents leaves alone: "ÁRA"
    // becomes "ára", then "ara".
    return RemoveAccents(text.toLower());
}

// Makes the text fit inside an SQL literal, "O'Neil" becoming "O''Neil". The enclosing apostrophes
// are left to the caller.
QString DoubleApostrophes(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString RemoveTrailingBackslash(const QString& text) {
    // A closing slash goes as well as a backslash, but a lone "/" stays, since without it the root
    // folder would turn into an empty path. One character is dropped at most.
    if (text.endsWith(QLatin1Char('\\')) || (text.endsWith(QLatin1Char('/')) && text.size() > 1))
        return text.chopped(1);
    return text;
}

QString StripQuotes(const QString& text) {
    // The two ends are tested one after the other, so a quote on one side alone is dropped too,
    // and a text that is a single quote becomes empty without a second removal.
    QString out = text;
    if (out.startsWith(QLatin1Char('"')))
        out.remove(0, 1);
    if (out.endsWith(QLatin1Char('"')))
        out.chop(1);
    return out;
}

// Month and day are padded to two digits, the year is not: 7 March 2024 gives "2024. 03. 07.".
QString FormatDottedDate(const QDate& date) {
    return QStringLiteral("%1. %2. %3.")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString FormatDottedDateTime(const QDateTime& moment) {
    QString text = FormatDottedDate(moment.date());
    // The comparison includes milliseconds, so half a second past midnight still adds " 00:00:00".
    if (moment.time() != QTime(0, 0))
        text += QLatin1Char(' ') + moment.time().toString(QStringLiteral("HH:mm:ss"));
    return text;
}

QString PadLeftChar(QChar character, int width, const QString& text) {
    // A text already as long as the width or longer comes back whole, never cut: "7" to width 3
    // with '0' gives "007", "1234" stays "1234".
    return text.rightJustified(width, character);
}

} // namespace cv::ment
