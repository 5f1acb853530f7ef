// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/MsgDlg.h"

#include "platform/TInputQueryForm.h"
#include "platform/TMsgForm.h"
#include "platform/TextFormat.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <array>

namespace cv {

namespace {

// Captions as the unit first loads them, then as the default translator sets them.
const std::array<const char*, 5> kKindResource = {"Figyelmeztetés", "Hiba", "Információ", "Kérdés", ""};
const std::array<const char*, 5> kKindDefault = {"Figyelmeztetés", "Hiba", "Információ", "Kérdés", "Egyedi"};
// Indexed by button kind. An ampersand marks the letter that serves as the shortcut and is dropped
// when the width is measured.
const std::array<const char*, MsgButton::Count> kButtonResource = {
    "&Igen",  "Mindig",  "&Nem",  "Soha",         "OK",           "Mégse", "&Megszakít",
    "Ismé&t", "Mel&lőz", "Min&d", "Egyiket &sem", "Mind&egyiket", "&Súgó", "Tudomásul veszem"};
// One entry shorter than the resource captions: setDefaultCaptions has none for the last kind,
// which therefore keeps "Tudomásul veszem" or whatever a caller has set.
const std::array<const char*, MsgButton::Count - 1> kButtonDefault = {
    "&Igen",  "Mindig igen", "&Nem",    "Mindig nem",   "OK",           "Mégse", "&Megszakít",
    "Ismé&t", "Mel&lőz",     "Min&den", "Egyiket &sem", "Mind&egyiket", "&Súgó"};

// The unit's shared state, reached through state(): captions, measured widths, the help handler
// and the translation hooks.
struct DialogUnitState {
    std::array<QString, 5> kindCaptions;
    std::array<QString, MsgButton::Count> buttonCaptions;
    std::array<int, MsgButton::Count> buttonWidths{};
    HelpContextHandler help;
    MessageTextHook messageText;
    ComponentTextHook componentText;
    ComponentTranslateHook translate;
    bool defaultHooks = true;
    // This word and the next hold until LoadDialogCommonCaptions asks the hook for translations.
    QString defaultWord = QStringLiteral("Alapértelmezett");
    QString questionCaption = QStringLiteral("Kérdés");

    DialogUnitState() {
        for (size_t i = 0; i < kindCaptions.size(); ++i)
            kindCaptions[i] = QString::fromUtf8(kKindResource[i]);
        for (size_t i = 0; i < buttonCaptions.size(); ++i)
            buttonCaptions[i] = QString::fromUtf8(kButtonResource[i]);
        // Runs last, so that the defaults replace the resource texts: the fifth kind goes from
        // empty to "Egyedi", and the button "Soha" becomes "Mindig nem".
        setDefaultCaptions();
    }
    void setDefaultCaptions() {
        for (size_t i = 0; i < kindCaptions.size(); ++i)
            kindCaptions[i] = QString::fromUtf8(kKindDefault[i]);
        for (size_t i = 0; i < kButtonDefault.size(); ++i)
            buttonCaptions[i] = QString::fromUtf8(kButtonDefault[i]);
    }
};

DialogUnitState& state() {
    // Built on the first call, so that static initialisers of other units can already use it.
    static DialogUnitState s;
    return s;
}

} // namespace

QString MsgDlgKindCaption(DialogKind kind) {
    // The range check matters because an enum can carry a value outside its names; such a kind
    // gets an empty caption.
    const int k = static_cast<int>(kind);
    return k >= 0 && k < 5 ? state().kindCaptions[size_t(k)] : QString();
}

QString MsgDlgButtonCaption(int buttonKind) {
    return buttonKind >= 0 && buttonKind < MsgButton::Count ? state().buttonCaptions[size_t(buttonKind)]
                                                            : QString();
}

int MsgDlgButtonWidth(int buttonKind, const QFontMetrics& metrics) {
    if (buttonKind < 0 || buttonKind >= MsgButton::Count)
        return 0;
    // Zero stands for not measured. The margin of 14 makes a measured width non-zero even for an
    // empty caption, so the font metrics of later calls play no part. The caption "&Igen" is
    // measured as "Igen"; if that takes 25 pixels, 39 is stored.
    int& width = state().buttonWidths[size_t(buttonKind)];
    if (width == 0) {
        QString caption = state().buttonCaptions[size_t(buttonKind)];
        caption.remove(QLatin1Char('&'));
        width = metrics.horizontalAdvance(caption) + 14;
    }
    return width;
}

void SetHelpContextHandler(HelpContextHandler handler) {
    state().help = std::move(handler);
}

void ShowHelpContext(int helpContext) {
    if (state().help)
        state().help(helpContext);
}

bool MsgDlgKindIcon(DialogKind kind, QIcon& icon) {
    QStyle::StandardPixmap sp;
    switch (kind) {
    case DialogKind::Warning:
        sp = QStyle::SP_MessageBoxWarning;
        break;
    case DialogKind::Error:
        sp = QStyle::SP_MessageBoxCritical;
        break;
    case DialogKind::Information:
        sp = QStyle::SP_MessageBoxInformation;
        break;
    case DialogKind::Confirmation:
        sp = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        // The caller's icon is left unchanged.
        return false;
    }
    icon = QApplication::style()->standardIcon(sp);
    return true;
}

void CenterDialogOnScreen(QWidget* dialog) {
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available area leaves out task bars, and the frame geometry includes the title bar. An
    // area of 1920 by 1040 at (0, 0) and a frame of 400 by 200 give (760, 420); on a screen
    // further right, left() shifts the result onto it.
    const QRect g = screen->availableGeometry();
    const QRect f = dialog->frameGeometry();
    dialog->move(g.left() + (g.width() - f.width()) / 2, g.top() + (g.height() - f.height()) / 2);
}

void SetMsgDlgCaptions(const QList<int>& kinds, const QStringList& captions) {
    // Lists of unequal length change nothing at all. Otherwise a kind outside 0 to 4 is skipped
    // and the remaining pairs still apply; for a kind listed twice the last non-empty caption
    // wins.
    if (kinds.size() != captions.size())
        return;
    for (int i = 0; i < kinds.size(); ++i)
        if (kinds[i] >= 0 && kinds[i] < 5 && !captions[i].isEmpty())
            state().kindCaptions[size_t(kinds[i])] = captions[i];
}

void SetMsgDlgButtonCaptions(const QList<int>& buttonKinds, const QStringList& captions) {
    if (buttonKinds.size() != captions.size())
        return;
    for (int i = 0; i < buttonKinds.size(); ++i)
        if (buttonKinds[i] >= 0 && buttonKinds[i] < MsgButton::Count && !captions[i].isEmpty())
            state().buttonCaptions[size_t(buttonKinds[i])] = captions[i];
}

int ShowMsgDlg(const MessageText& message, DialogKind kind, quint16 buttons) {
    return ShowMsgDlgHelp(message, QString(), kind, buttons, 0);
}

int ShowMsgDlgCaption(const MessageText& message, const QString& caption, DialogKind kind, quint16 buttons) {
    return ShowMsgDlgHelp(message, caption, kind, buttons, 0);
}

namespace {

// A message's request; an empty caption takes the kind's.
MessageRequest msgDlgRequest(const MessageText& message, const QString& caption, DialogKind kind,
                             quint16 buttons) {
    MessageRequest request;
    request.message = message;
    request.caption = caption.isEmpty() ? MsgDlgKindCaption(kind) : caption;
    request.kind = kind;
    request.buttons = buttons;
    return request;
}

} // namespace

int ShowMsgDlgDefault(const MessageText& message, const QString& caption, DialogKind kind, quint16 buttons,
                      int defaultButton) {
    MessageRequest request = msgDlgRequest(message, caption, kind, buttons);
    request.defaultButton = defaultButton;
    return messagePresenter().present(request);
}

int ShowMsgDlgHelp(const MessageText& message, const QString& caption, DialogKind kind, quint16 buttons,
                   int helpContext) {
    MessageRequest request = msgDlgRequest(message, caption, kind, buttons);
    request.helpContext = helpContext;
    return messagePresenter().present(request);
}

TMsgForm* CreateMsgDialog(const MessageText& message, const QString& caption, DialogKind kind,
                          quint16 buttons) {
    return new TMsgForm(message, caption.isEmpty() ? MsgDlgKindCaption(kind) : caption, kind, buttons);
}

int RunMsgDialog(const MessageRequest& request) {
    // The form lives only for this call. Its caption comes from the request as it is, with no
    // fallback to the kind's.
    TMsgForm form(request.message, request.caption, request.kind, request.buttons);
    form.setHelpContext(request.helpContext);
    form.setDefaultButtonKind(request.defaultButton);
    return modalRunner().runModal(form);
}

bool InputQueryValue(const QString& caption, const QString& prompt, QString& value) {
    TInputQueryForm form(caption, prompt, value, true, 255);
    // Button kinds 4 and 5 are "OK" and "Mégse" by default; the dialog follows captions changed
    // through SetMsgDlgButtonCaptions.
    form.setButtonCaptions(MsgDlgButtonCaption(4), MsgDlgButtonCaption(5));
    // Anything but mrOk leaves value as the caller passed it.
    if (modalRunner().runModal(form) != mrOk)
        return false;
    value = form.value();
    return true;
}

bool InputQueryDefault(const QString& caption, const QString& prompt, const QString& defaultValue,
                       QString& value) {
    // Set before the dialog so that it starts with the default. After a cancel, value holds the
    // default and not what it held before the call.
    value = defaultValue;
    return InputQueryValue(caption, prompt, value);
}

void InstallDialogTranslator(MessageTextHook messageText, ComponentTextHook componentText,
                             ComponentTranslateHook translate) {
    DialogUnitState& s = state();
    s.messageText = std::move(messageText);
    s.translate = std::move(translate);
    // Tested before componentText is moved from on the next line, since a moved-from function no
    // longer tells whether a hook was given.
    s.defaultHooks = !componentText;
    s.componentText = std::move(componentText);
    if (s.defaultHooks)
        s.setDefaultCaptions();
}

void LoadDialogCommonCaptions() {
    DialogUnitState& s = state();
    // Asks the hook installed at this moment, so it has to run after InstallDialogTranslator, and
    // again after a language change. No hook or an empty answer brings back the built-in word.
    const QString word = s.messageText ? s.messageText(QStringLiteral("rsAlapertelmezett")) : QString();
    const QString question = s.messageText ? s.messageText(QStringLiteral("MSG_KERDES")) : QString();
    s.defaultWord = word.isEmpty() ? QStringLiteral("Alapértelmezett") : word;
    s.questionCaption = question.isEmpty() ? QStringLiteral("Kérdés") : question;
}

QString DialogDefaultWord() {
    return state().defaultWord;
}
QString DialogQuestionCaption() {
    return state().questionCaption;
}

void TranslateDialogComponent(QObject* component) {
    if (state().translate)
        state().translate(component);
}

QString IfThenStr(bool flag, const QString& whenTrue, const QString& whenFalse) {
    return flag ? whenTrue : whenFalse;
}

QString MessageHtml(const MessageText& message) {
    QString html;
    // A module's message brings its own text (its key is not the catalogue's); a catalogue text keeps
    // its markup, its arguments are escaped.
    if (message.isKeyed() && !message.isResolved()) {
        QVariantList escaped;
        escaped.reserve(message.args().size());
        for (const QVariant& a : message.args())
            escaped.append(a.toString().toHtmlEscaped());
        // Built without arguments, so that text() returns the bare format and the escaped
        // arguments can be filled in here; given the original ones, it would put them in
        // unescaped.
        MessageText format = MessageText::keyed(message.key());
        html = escaped.isEmpty() ? format.text() : FormatText(format.text(), escaped);
    } else {
        html = message.text().toHtmlEscaped();
    }
    // The pair goes first: taken after the single characters, each CRLF would give two breaks
    // instead of one.
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html;
}

} // namespace cv
