// SPDX-License-Identifier: LicenseRef-Corvantis
// Run-time translation from the LANGUAGE table of the system schema: message texts (kind 'M'),
// texts that windows set from code ('D'), and whole windows: captions and texts ('N') and hints
// ('H') of the components a window owns, found by objectName.
//
// Which property an 'N' row sets follows the component's declared kind (DeclareTextKind), never its
// Qt class: an undeclared component keeps its texts, though it still gets the hint of its 'H' row.
// A window translates what it owns and stops at embedded frames and docked lists that translate
// themselves (DeclareTranslatesItself).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QObject;
class QWidget;
class QComboBox;
class QListWidget;
class QTreeWidget;

namespace cv {

class MessageConstant;

// The language column of the LANGUAGE table for a language code; empty when the code is not one of
// LAN1 to LAN6 (such a look-up finds nothing).
QString LanguageColumnName(const QString& languageCode);

// Message texts (kind 'M'): the cell of the column, the LAN1 cell when that one is empty, the empty
// text when the key has no row, the system connection is closed or the look-up fails.
QString GetMessageTextInColumn(const QString& key, const QString& languageCode);
QString GetMessageText(const QString& key);
QString GetBaseLanguageMessageText(const QString& key);
// A message constant in a language, its placeholders filled when arguments are given: the text
// above, or the constant's built-in Hungarian text when the key has no row (a document printed in
// its own language).
QString MessageTextInColumn(const MessageConstant& constant, const QString& languageCode,
                            const QVariantList& args = {});
// The translation in the current language of a Hungarian text of an 'M' row (compared on its first
// 100 characters without regard to case); the text itself when there is none. "Nyelv" followed by
// one character is looked up as "Nyelv" and the character appended.
QString TranslateBaseLanguageText(const QString& hungarian);
// Each entry is a message key; a found text replaces it. The combo box and list forms keep the key in
// the item (TranslationKeyRole), so that translating again in another language works.
void TranslateStrings(QStringList& entries);
void TranslateStrings(QComboBox* combo);
void TranslateCheckListItems(QListWidget* list);
inline constexpr int TranslationKeyRole = 0x0100 + 77; // Qt::UserRole + 77

// Texts a window sets from code (kind 'D'): no fall-back to LAN1; empty on any failure.
QString GetFormTextInColumn(const QString& windowName, const QString& key, const QString& languageCode);
QString GetFormText(const QString& windowName, const QString& key);
QString GetBaseLanguageFormText(const QString& windowName, const QString& key);
QString GetComponentFormText(const QString& key, const QObject* component);
// A window's own text (the 'D' row of the key under the window's name), or its Hungarian default
// when the row is missing or empty.
QString GetComponentFormTextOr(const QString& key, const QObject* component, const QString& hungarian);
// One caption row (kind 'N'); a server failure is raised.
QString GetNameTextInColumn(const QString& windowName, const QString& key, const QString& languageCode);
QString GetNameText(const QString& windowName, const QString& key);
// The node texts of a tree: the 'D' row "TREE_" + the node's string data (Qt::UserRole of column 0)
// under the given window component.
void TranslateTreeNodes(QTreeWidget* tree, const QObject* windowComponent);

// How an 'N' row applies to a component.
enum class TextKind {
    None,    // keeps its texts
    Caption, // labels, buttons, check and radio boxes, group boxes, tab pages, panels, menu items, actions
    Text,    // the edit text of a plain edit box or a memo
    DisplayLabel, // a field's or column's display label (the object's "displayLabel" property)
    RibbonButton, // a ribbon button of the main window: captioned after every other component
};
void DeclareTextKind(QObject* component, TextKind kind);
TextKind DeclaredTextKind(const QObject* component);
// Marks an embedded frame or a docked list: the window around it does not translate it or its parts.
void DeclareTranslatesItself(QObject* component, bool translatesItself = true);

// Translates a window, data module or report module and everything it owns into the current
// language, under its own name; nothing happens while the system connection is closed; a server
// failure is raised.
void TranslateComponent(QObject* owner);
void TranslateComponentByName(QObject* owner, const QString& languageCode);
void TranslateComponentInColumn(QObject* owner, const QString& windowName, const QString& languageCode);

// What the translation of a window does with its rows, for the modules, which read the rows through
// a connection of their own: the window and what it owns take the texts found under their names,
// captions and texts by their declared kind (a name without a text keeps its texts; an empty text
// empties), then the hints. SetComponentCaption sets a component's caption as a caption row does.
void ApplyWindowTexts(QObject* owner, const QHash<QString, QString>& captions,
                      const QHash<QString, QString>& hints);
void SetComponentCaption(QObject* component, const QString& text);

// Closes the three cached translation queries, so that the next look-up reads the table afresh.
void CloseLanguageQueries();

} // namespace cv
