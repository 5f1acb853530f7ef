// SPDX-License-Identifier: LicenseRef-Corvantis
// The in-house message dialog unit: kind and button captions, the dialog itself, the text-input
// dialog and the translation hooks through which a module's dialogs obtain their texts. Every call
// goes through the message presenter, so tests answer dialogs without a window.
#pragma once

#include "platform/MessageService.h"

#include <QString>
#include <QStringList>
#include <functional>

class QFontMetrics;
class QIcon;
class QObject;
class QWidget;

namespace cv {

class TMsgForm;

int ShowMsgDlg(const MessageText& message, DialogKind kind, quint16 buttons);
int ShowMsgDlgCaption(const MessageText& message, const QString& caption, DialogKind kind, quint16 buttons);
// The same with the button of the kind defaultButton (MsgButton bit number) as the default one.
int ShowMsgDlgDefault(const MessageText& message, const QString& caption, DialogKind kind, quint16 buttons,
                      int defaultButton);
int ShowMsgDlgHelp(const MessageText& message, const QString& caption, DialogKind kind, quint16 buttons,
                   int helpContext);

// Builds an unshown dialog; the caller owns it.
TMsgForm* CreateMsgDialog(const MessageText& message, const QString& caption, DialogKind kind,
                          quint16 buttons);
// Shows a request in the real dialog (the built-in presenter).
int RunMsgDialog(const MessageRequest& request);

// Lists of equal length change the captions at the same positions; an empty caption keeps its slot.
void SetMsgDlgCaptions(const QList<int>& kinds, const QStringList& captions);
void SetMsgDlgButtonCaptions(const QList<int>& buttonKinds, const QStringList& captions);
QString MsgDlgKindCaption(DialogKind kind);
QString MsgDlgButtonCaption(int buttonKind);
// The width of a button kind's caption plus 14 pixels, measured on first use and kept for the rest
// of the run, also when the caption changes later.
int MsgDlgButtonWidth(int buttonKind, const QFontMetrics& metrics);

// The Help button of a dialog shows the help of its context through this handler (the program
// installs one that opens the help page); none installed does nothing.
using HelpContextHandler = std::function<void(int helpContext)>;
void SetHelpContextHandler(HelpContextHandler handler);
void ShowHelpContext(int helpContext);

// The icon of a message kind; false for the kind without one.
bool MsgDlgKindIcon(DialogKind kind, QIcon& icon);

// Dialogs of the unit stand at the centre of the screen.
void CenterDialogOnScreen(QWidget* dialog);

bool InputQueryValue(const QString& caption, const QString& prompt, QString& value);
bool InputQueryDefault(const QString& caption, const QString& prompt, const QString& defaultValue,
                       QString& value);

using MessageTextHook = std::function<QString(const QString& key)>;
using ComponentTextHook = std::function<QString(const QString& key, QObject* component)>;
using ComponentTranslateHook = std::function<void(QObject* component)>;

// Passing empty hooks installs the defaults, which also set the built-in Hungarian captions.
void InstallDialogTranslator(MessageTextHook messageText, ComponentTextHook componentText,
                             ComponentTranslateHook translate);
void LoadDialogCommonCaptions();
QString DialogDefaultWord();
QString DialogQuestionCaption();
void TranslateDialogComponent(QObject* component);

QString IfThenStr(bool flag, const QString& whenTrue, const QString& whenFalse);

// The message as rich text: catalogue texts keep their markup, arguments and plain texts are escaped,
// line breaks become <br>.
QString MessageHtml(const MessageText& message);

} // namespace cv
