// SPDX-License-Identifier: LicenseRef-Corvantis
// Small routines for windows and controls: centring, enabling, finding components, measuring the
// font, colour names, the preferred product field, freeing a window with a trace line.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QBoxLayout;
class QGridLayout;

class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace cv {

// top, left, bottom, right of the rectangle; the control's centre goes to the rectangle's centre.
void CenterControlInRect(int top, int left, int bottom, int right, QWidget* control);
// Centres a window on the screen it is on (the primary screen when it has none yet).
void CenterOnScreen(QWidget* window);
// Enable state of each direct child widget of the container.
void DisableTabSheetControls(QWidget* container);
void EnableChildControls(QWidget* container);
// The control and every parent up to its window are visible and enabled; false without a window.
bool IsControlShowing(const QWidget* control);
// The heights of the visible panels (frames) directly on the page.
int SumVisiblePanelHeights(const QWidget* page);
// The components a window owns: every object below it, in creation order of the tree.
QList<QObject*> OwnedComponents(const QObject* owner);
// The index among the owned components of the first one of that name (case ignored), or -1.
int FindComponentIndex(const QObject* owner, const QString& name);
// The index among the owned components of the first data grid, or -1.
int IndexOfFirstWwDBGrid(const QObject* owner);
// The edit's text as a whole number (10 when it is none) kept within the spin box's range.
void ClampEditToUpDown(QLineEdit* edit, const QSpinBox* upDown);
// The average width of the letters A-Z and a-z (whole-number division) and the line height.
QSize GetAverageCharSize(const QFontMetrics& metrics);

// Colours are Windows colour values as the settings store them (0x00BBGGRR; system colours from
// 0x80000000, "none" 0x1FFFFFFF, "default" 0x20000000).
QString ColorToIdent(qint64 color);
QString ColorToText(qint64 color);
QString ColorToCaption(qint64 color);
// A Windows colour value as a colour to paint with; system colours map to the palette.
QColor WindowsColor(qint64 color);
qint64 ToWindowsColor(const QColor& color);

// Focuses the product name or code control as the user's setting "Áru oszlop felajánlás" prefers.
void FocusPreferredProductField(QWidget* nameControl, QWidget* codeControl);

// Where trace lines go (the main window's trace memo); none installed drops them.
void SetTraceSink(std::function<void(const QString&)> sink);
void WriteTraceLine(const QString& line);
// Frees the window, writes a trace line of the outcome and clears the pointer in every case.
void FreeFormLogged(QPointer<QWidget>& window);

// True when the list holds a printer other than "Default" and "Screen".
bool HasRealPrinter(const QStringList& printers);

// Windows remember each other by handle (a tab remembers its list window, an action its tab).
quintptr WindowHandle(const QWidget* window);
QWidget* FindFormByHandle(quintptr handle);

// The shared windows of the program (message window, browser, quick search, ...) are created once
// on first use and freed while the application object still stands.
void RegisterSharedWindow(QWidget* window);
template <class T> T& SharedWindow() {
    static QPointer<T> window;
    if (!window) {
        window = new T();
        RegisterSharedWindow(window);
    }
    return *window;
}

// A window gives its first edit the focus as if tabbed into, which selects the text: for the small
// search windows the text typed so far stays unselected, the caret where it was.
void KeepCaretOnFocus(QLineEdit* edit);

// Opens a help page of the program's help in the desktop browser, through the handler the program
// installs (default: the page under the program folder's "Help", opened by the process runner).
void SetHelpPageHandler(std::function<void(const QString& page)> handler);
void ShowHelpPage(const QString& page);

// The letter of a key tip: accents removed, the case of the character kept; empty for character 0.
QString KeyTipLetter(QChar c);

// A dialog frame without system buttons: the title bar alone.
void SetDialogFrameWithoutButtons(QWidget* dialog);
// A label whose text the translation table sets as a caption.
QLabel* NewCaptionLabel(const QString& name, const QString& text, QWidget* parent);

// A range of two fields with its words where the program's language puts them: after each field in
// Hungarian ("[2026.12.01.] -tól [2026.12.31.] -ig"), before it in the other languages ("from [..] to
// [..]", "von [..] bis [..]"). The row takes the four in that order; the grid from `column` on.
// A window in a language of its own (a module's) says where its words go.
bool RangeWordsBeforeFields();
void AddRange(QBoxLayout* row, QWidget* from, QWidget* fromWord, QWidget* to, QWidget* toWord,
              bool wordsBefore = RangeWordsBeforeFields());
void AddRangeToGrid(QGridLayout* grid, int row, int column, QWidget* from, QWidget* fromWord, QWidget* to,
                    QWidget* toWord, bool wordsBefore = RangeWordsBeforeFields());

} // namespace cv
