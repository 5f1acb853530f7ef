// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/MessageLoader.h"

#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"

namespace cv {

namespace {

QString g_offerName = QStringLiteral("Árajánlat");
QString g_confirmationName = QStringLiteral("Visszaigazolás");
QString g_orderName = QStringLiteral("Megrendelés");

QStringList& undoNames() {
    static QStringList names{QString(),
                             QStringLiteral(": beírás"),
                             QStringLiteral(": törlés"),
                             QStringLiteral(": áthelyezés"),
                             QStringLiteral(": kivágás"),
                             QStringLiteral(": beillesztés")};
    return names;
}

// Each constant of the kind, in catalogue order, takes its translation or its built-in default.
void LoadKind(MessageKind kind, const QString& languageCode) {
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
    LoadBuiltInMessages();
    ApplyDialogCaptions();
}

bool ApplyLanguageCodes(const QString& currentLanguage, const QString& baseLanguage, bool force) {
    const bool changed = currentLanguage != CurrentLanguage() || baseLanguage != BaseLanguage();
    SetBaseLanguage(baseLanguage);
    SetCurrentLanguage(currentLanguage);
    if (!force && !changed)
        return false;
    LoadTranslatedMessages();
    ApplyDialogCaptions();
    RefreshUndoActionNames();
    return true;
}

void InitWorkingTexts() {
    g_offerName = Msg::rsArajanlatNagyKBetuvel.text();
    g_confirmationName = Msg::rsVisszaigazolasNagyKBetuvel.text();
    g_orderName = Msg::rsMegrendelesNagyKBetuvel.text();
}

QString WorkingOfferName() {
    return g_offerName;
}
QString WorkingConfirmationName() {
    return g_confirmationName;
}
QString WorkingOrderName() {
    return g_orderName;
}

void LoadUndoActionNames() {
    LoadUndoNameTexts();
    undoNames() = QStringList{QString(),
                              Msg::unBeiras.text(),
                              Msg::unTorles.text(),
                              Msg::unAthelyezes.text(),
                              Msg::unKivagas.text(),
                              Msg::unBeillesztes.text()};
}

void RefreshUndoActionNames() {
    LoadUndoActionNames();
}

const QStringList& UndoActionNames() {
    return undoNames();
}

} // namespace cv
