// SPDX-License-Identifier: LicenseRef-Corvantis
// Filling the message constants: the start-up texts at program start, the full load from LANGUAGE
// in the current language whenever the language is applied, and the texts that follow a load (the
// working document-kind names, the undo captions).
#pragma once

#include "common/MessageConstant.h"

#include <QString>
#include <QStringList>

namespace cv {

// The start-up texts for the current language code (Hungarian for LAN1 and LAN4 to LAN6, English for
// LAN2, German for LAN3); any other code leaves them as they are.
void LoadBuiltInMessages();

// Every constant of every kind from LANGUAGE in the current language, loader by loader in load
// order; a failure stops the sequence and is shown as MSG_NYELV_BETOLTESI_HIBA.
void LoadTranslatedMessages();
void LoadMessageConstants();
void LoadFilterDescriptionTexts();
void LoadCaptionTexts();
void LoadListColumnTexts();
void LoadPrintTemplateTextsInColumn(const QString& languageCode);
void LoadPrintTemplateTextsCurrent();
void LoadUndoNameTexts();
void LoadUndoNamesForLanguage();
void LoadCalendarAndDialogTexts();

// Program start, before the login library is bound: the default language LAN1, the user's language
// from the workstation setting "Beállítások\Nyelv" / "Aktuális nyelv", the start-up texts and the
// dialog captions.
void InitializeLanguageAtStartup();

// The language switch of the main window: sets the two codes and reloads the constants, the dialog
// captions and the undo names when forced or when either code changed. Returns whether it reloaded.
bool ApplyLanguageCodes(const QString& currentLanguage, const QString& baseLanguage, bool force);

// The three document-kind names of the offer and order windows, copied from the current texts.
void InitWorkingTexts();
QString WorkingOfferName();
QString WorkingConfirmationName();
QString WorkingOrderName();

// The undo-caption table of the rich-text editors: entry 0 (unknown action) empty, 1 to 5 typing,
// delete, move, cut and paste.
void LoadUndoActionNames();
void RefreshUndoActionNames();
const QStringList& UndoActionNames();

} // namespace cv
