// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/MessageLoader.h"

#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"

namespace cv {

namespace {

// Before the first call the working names are the Hungarian defaults.
QString& offerName() {
    // A copy taken on the first call: loading translations changes the constant but not this name,
    // which changes only when InitWorkingTexts assigns through the returned reference.
    static QString name = Msg::rsArajanlatNagyKBetuvel.defaultText();
    return name;
}
QString& confirmationName() {
    static QString name = Msg::rsVisszaigazolasNagyKBetuvel.defaultText();
    return name;
}
QString& orderName() {
    static QString name = Msg::rsMegrendelesNagyKBetuvel.defaultText();
    return name;
}

QStringList UndoNamesFromConstants(bool defaults) {
    // The empty first entry shifts the constants to 1 to 5, so index 4 gives unKivagas; reordering
    // the list would attach captions to the wrong actions.
    QStringList names{QString()};
    for (const MessageConstant* c :
         {&Msg::unBeiras, &Msg::unTorles, &Msg::unAthelyezes, &Msg::unKivagas, &Msg::unBeillesztes})
        names << (defaults ? c->defaultText() : c->text());
    return names;
}

QStringList& undoNames() {
    static QStringList names = UndoNamesFromConstants(true);
    return names;
}

// Each constant of the kind, in catalogue order, takes its translation or its built-in default.
void LoadKind(MessageKind kind, const QString& languageCode) {
    // Each call scans the whole catalogue for one kind. An empty translation makes setText restore
    // the default, so no text of the previous language lingers.
    for (MessageConstant* constant : AllMessageConstants()) {
        if (constant->kind() == kind)
            constant->setText(GetMessageTextInColumn(constant->key(), languageCode));
    }
}

} // namespace

void LoadBuiltInMessages() {
    const QString code = CurrentLanguage();
    for (MessageConstant* constant : AllMessageConstants()) {
        const QString text = constant->startupText(code);
        // Empty means no start-up text for this constant or code. It must be skipped, because
        // setText with an empty text would reset the constant to its default.
        if (!text.isEmpty())
            constant->setText(text);
    }
}

void LoadMessageConstants() {
    LoadKind(MessageKind::Message, CurrentLanguage());
}

void LoadFilterDescriptionTexts() {
    LoadKind(MessageKind::FilterDescription, CurrentLanguage());
}

void LoadCaptionTexts() {
    LoadKind(MessageKind::Caption, CurrentLanguage());
}

void LoadListColumnTexts() {
    LoadKind(MessageKind::ListColumn, CurrentLanguage());
}

// The constants are shared, so after a call with LAN2 the print captions stay in LAN2 for every
// reader until they are loaded again.
void LoadPrintTemplateTextsInColumn(const QString& languageCode) {
    LoadKind(MessageKind::PrintTemplate, languageCode);
}

void LoadPrintTemplateTextsCurrent() {
    LoadPrintTemplateTextsInColumn(CurrentLanguage());
}

void LoadUndoNameTexts() {
    LoadKind(MessageKind::UndoName, CurrentLanguage());
}

void LoadUndoNamesForLanguage() {
    LoadUndoNameTexts();
}

void LoadCalendarAndDialogTexts() {
    // The date names live in their constants, which the date formatting reads (DateFormat.h).
    LoadKind(MessageKind::CalendarName, CurrentLanguage());
    LoadKind(MessageKind::DialogCaption, CurrentLanguage());
}

void LoadTranslatedMessages() {
    // A failure leaves a mixture: if LoadCaptionTexts throws, messages and filter descriptions are
    // already new, while list columns and later kinds keep their old texts. The exception ends
    // here, so the caller carries on.
    try {
        LoadMessageConstants();
        LoadFilterDescriptionTexts();
        LoadCaptionTexts();
        LoadListColumnTexts();
        LoadPrintTemplateTextsCurrent();
        LoadUndoNamesForLanguage();
        LoadCalendarAndDialogTexts();
    } catch (const std::exception& error) {
        ShowWarning(Msg::MSG_NYELV_BETOLTESI_HIBA.arg(QString::fromUtf8(error.what())));
    }
}

void InitializeLanguageAtStartup() {
    SetBaseLanguage(QStringLiteral("LAN1"));
    SetCurrentLanguage(ReadRegistryString(QStringLiteral("Beállítások\\Nyelv"),
                                          QStringLiteral("Aktuális nyelv"), QStringLiteral("LAN1")));
    // Needs the current language set above, since it picks the texts by that code.
    LoadBuiltInMessages();
    ApplyDialogCaptions();
}

bool ApplyLanguageCodes(const QString& currentLanguage, const QString& baseLanguage, bool force) {
    // Compared before the setters run; afterwards the codes would always match and no switch would
    // be noticed.
    const bool changed = currentLanguage != CurrentLanguage() || baseLanguage != BaseLanguage();
    SetBaseLanguage(baseLanguage);
    SetCurrentLanguage(currentLanguage);
    if (!force && !changed)
        return false;
    LoadTranslatedMessages();
    ApplyDialogCaptions();
    // The load above changed only the constants; this rebuilds the separate caption list from
    // them.
    RefreshUndoActionNames();
    return true;
}

void InitWorkingTexts() {
    offerName() = Msg::rsArajanlatNagyKBetuvel.text();
    confirmationName() = Msg::rsVisszaigazolasNagyKBetuvel.text();
    orderName() = Msg::rsMegrendelesNagyKBetuvel.text();
}

QString WorkingOfferName() {
    return offerName();
}
QString WorkingConfirmationName() {
    return confirmationName();
}
QString WorkingOrderName() {
    return orderName();
}

void LoadUndoActionNames() {
    LoadUndoNameTexts();
    undoNames() = UndoNamesFromConstants(false);
}

void RefreshUndoActionNames() {
    LoadUndoActionNames();
}

// Refers to the shared list, whose entries change at the next language load; copy it to keep the
// captions.
const QStringList& UndoActionNames() {
    return undoNames();
}

} // namespace cv
