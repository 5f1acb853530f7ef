// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/TMessages.h"

#include <QLocale>

namespace cv::archive {

namespace {

// Each text in English (the component's built-in set), Hungarian and German.
struct TextRow {
    TMsg key;
    const char* name;
    const char* english;
    const char* hungarian;
    const char* german;
};

// clang-format off
constexpr TextRow kTexts[] = {
    {TMsg::BadSignature, "BadSignature",
     "Bad signature: file \"%s\" is not a valid archive",
     "Rossz aláírás: a fájl \"%s\" nem egy érvényes archív",
     "Ungültige Signatur: die Datei \"%s\" ist kein gültiges Archiv"},
    {TMsg::FileNameNeeded, "FileNameNeeded",
     "\"Archiver\" needs property \"FileName\"",
     "Az \"Archiver\" komponensnek meg kell adni a \"FileName\" tulajdonságot",
     "Die Komponente \"Archiver\" benötigt die Eigenschaft \"FileName\""},
    {TMsg::SystemMessage, "SystemMessage",
     "System Message",
     "Rendszerüzenet",
     "Systemmeldung"},
    {TMsg::AcceptArchiveFailed, "AcceptArchiveFailed",
     "This archive can not be used",
     "A kiválasztott mentés nem elfogadható. Próbálkozzon egy másik mentésfájllal.",
     "Die gewählte Sicherung ist nicht verwendbar. Versuchen Sie es mit einer anderen Sicherungsdatei."},
    {TMsg::EnterCryptKey, "EnterCryptKey",
     "Enter the encrypt key:",
     "Adja meg a titkosítás kulcsát:",
     "Geben Sie den Schlüssel der Verschlüsselung ein:"},
    {TMsg::EnterDecryptKey, "EnterDecryptKey",
     "Enter the decrypt key:",
     "Adja meg a visszafejtés kulcsát:",
     "Geben Sie den Schlüssel der Entschlüsselung ein:"},
    {TMsg::KeyTooShort, "KeyTooShort",
     "The key is too short. It must contain %d chars at least.",
     "A kulcs túl rövid. Legalább %d karakterből kell állnia.",
     "Der Schlüssel ist zu kurz. Er muss mindestens %d Zeichen enthalten."},
    {TMsg::ConfirmCryptKey, "ConfirmCryptKey",
     "Confirm the encrypt key:",
     "Erősítse meg a titkosítás kulcsát:",
     "Bestätigen Sie den Schlüssel der Verschlüsselung:"},
    {TMsg::KeyNotConfirmed, "KeyNotConfirmed",
     "The key could not be confirmed. Enter it again.",
     "A kulcsot nem sikerült megerősíteni. Adja meg újra.",
     "Der Schlüssel konnte nicht bestätigt werden. Geben Sie ihn erneut ein."},
    {TMsg::ArchiveIsReadOnly, "ArchiveIsReadOnly",
     "Archive is ReadOnly",
     "Az archív írásvédett",
     "Das Archiv ist schreibgeschützt"},
    {TMsg::CanNotCreateArchive, "CanNotCreateArchive",
     "This component can not create an archive",
     "Ez a komponens nem tud archívot létrehozni",
     "Diese Komponente kann kein Archiv erstellen"},
    {TMsg::CannotCreateDir, "CannotCreateDir",
     "Can not create directory",
     "A mappa nem hozható létre",
     "Der Ordner kann nicht erstellt werden"},
    {TMsg::SelectADirectory, "SelectADirectory",
     "Select a directory:",
     "Válasszon mappát:",
     "Wählen Sie einen Ordner:"},
    {TMsg::Ok, "Ok",
     "OK",
     "OK",
     "OK"},
    {TMsg::Cancel, "Cancel",
     "Cancel",
     "Mégse",
     "Abbrechen"},
    {TMsg::Information, "Information",
     "Information",
     "Információ",
     "Information"},
    {TMsg::Warning, "Warning",
     "Warning",
     "Figyelmeztetés",
     "Warnung"},
    {TMsg::Confirmation, "Confirmation",
     "Confirmation",
     "Megerősítés",
     "Bestätigung"},
    {TMsg::Error, "Error",
     "Error",
     "Hiba",
     "Fehler"},
    {TMsg::CanNotBuildTempFileName, "CanNotBuildTempFileName",
     "Can not build a temporary FileName",
     "Nem sikerült ideiglenes fájlnevet képezni",
     "Es konnte kein temporärer Dateiname gebildet werden"},
    {TMsg::Yes, "Yes",
     "&Yes",
     "&Igen",
     "&Ja"},
    {TMsg::YesToAll, "YesToAll",
     "Yes to &All",
     "&Mindre igen",
     "Ja für &alle"},
    {TMsg::No, "No",
     "&No",
     "&Nem",
     "&Nein"},
    {TMsg::AFile, "AFile",
     "File",
     "Fájl",
     "Datei"},
    {TMsg::CanContinue, "CanContinue",
     "Do you want to continue ?",
     "Kívánja folytatni?",
     "Möchten Sie fortfahren?"},
    {TMsg::UnknownVersion, "UnknownVersion",
     "Unknown version",
     "Ismeretlen verzió",
     "Unbekannte Version"},
    {TMsg::CannotCreateFile, "CannotCreateFile",
     "Can not create %s",
     "A fájl nem hozható létre: %s",
     "Die Datei kann nicht erstellt werden: %s"},
    {TMsg::CannotOpenFile, "CannotOpenFile",
     "Can not open %s",
     "A fájl nem nyitható meg: %s",
     "Die Datei kann nicht geöffnet werden: %s"},
    {TMsg::ArchiverBusy, "ArchiverBusy",
     "Component %s is busy. Abort current operation and try again",
     "A komponens (%s) foglalt. Szakítsa meg a jelenlegi műveletet és próbálkozzon újra",
     "Die Komponente (%s) ist belegt. Brechen Sie den laufenden Vorgang ab und versuchen Sie es erneut"},
    {TMsg::CorruptArchive, "CorruptArchive",
     "The archive \"%s\" is damaged and can not be read",
     "A(z) \"%s\" archív megsérült, nem olvasható",
     "Das Archiv \"%s\" ist beschädigt und kann nicht gelesen werden"},
    {TMsg::CannotReadFile, "CannotReadFile",
     "Can not read %s",
     "A fájl nem olvasható: %s",
     "Die Datei kann nicht gelesen werden: %s"},
    {TMsg::CannotWriteFile, "CannotWriteFile",
     "Can not write %s",
     "A fájl nem írható: %s",
     "Die Datei kann nicht geschrieben werden: %s"},
    {TMsg::KeyTooLong, "KeyTooLong",
     "The key is too long. It must contain %d chars at most.",
     "A kulcs túl hosszú. Legfeljebb %d karakterből állhat.",
     "Der Schlüssel ist zu lang. Er darf höchstens %d Zeichen enthalten."},
    {TMsg::SizeAndDate, "SizeAndDate",
     "%.0n bytes  %s",
     "%.0n bájt  %s",
     "%.0n Byte  %s"},

    {TMsg::CouldNotUncompressBlock, "CouldNotUncompressBlock",
     "Could not uncompress Block",
     "Egy blokkot nem sikerült kibontani",
     "Ein Block konnte nicht entpackt werden"},
    {TMsg::AskOverwrite, "AskOverwrite",
     "",
     "",
     ""},
    {TMsg::NeedExtractPath, "NeedExtractPath",
     "I need a path for the extraction (property ExtractPath)",
     "A kibontáshoz meg kell adni egy mappát (ExtractPath tulajdonság)",
     "Zum Entpacken ist ein Ordner nötig (Eigenschaft ExtractPath)"},
    {TMsg::InsertDisk, "InsertDisk",
     "Insert disk for segment #%d in drive %s",
     "Helyezze be a %d. sorszámú lemezt a(z) %s meghajtóba",
     "Legen Sie den Datenträger für Teil %d in das Laufwerk %s ein"},
    {TMsg::LocateSegment, "LocateSegment",
     "Locate segment #%d of Archive %s",
     "Keresse meg a %d. szeletet (%s archív)",
     "Suchen Sie Teil %d des Archivs %s"},
    {TMsg::WrongSegment, "WrongSegment",
     "This was not the segment #%d of Archive %s !",
     "Ez nem a %d. szelet volt (%s archív)!",
     "Dies war nicht Teil %d des Archivs %s!"},
    {TMsg::InsertLastSegment, "InsertLastSegment",
     "Insert disk containing the last segment in drive %s",
     "Helyezze be az utolsó lemezt a(z) %s meghajtóba",
     "Legen Sie den Datenträger mit dem letzten Teil in das Laufwerk %s ein"},
    {TMsg::LocateLastSegment, "LocateLastSegment",
     "Locate last segment of Archive %s",
     "Keresse meg az utolsó szeletet (%s archív)",
     "Suchen Sie den letzten Teil des Archivs %s"},
    {TMsg::WrongLastSegment, "WrongLastSegment",
     "This is not the last segment !",
     "Ez nem az utolsó lemez.",
     "Dies ist nicht der letzte Teil."},
    {TMsg::WrongNextSegment, "WrongNextSegment",
     "This segment is not the next in the sequence",
     "Ez a szelet nem a sorban következő",
     "Dieser Teil ist nicht der nächste in der Reihe"},
    {TMsg::BadCRC, "BadCRC",
     "Bad CRC: data stored in the archive is corrupted",
     "Hibás CRC: az archívban tárolt adat megsérült",
     "Fehlerhafte Prüfsumme: die im Archiv gespeicherten Daten sind beschädigt"},
    {TMsg::BadKey, "BadKey",
     "The file could not be decrypted. You entered a bad key",
     "A fájlt nem sikerült visszafejteni. Hibás kulcsot adott meg.",
     "Die Datei konnte nicht entschlüsselt werden. Sie haben einen falschen Schlüssel eingegeben."},
    {TMsg::ReplaceFile, "ReplaceFile",
     "Replace File :",
     "Lecserélendő fájl:",
     "Datei ersetzen:"},
    {TMsg::WithFile, "WithFile",
     "With File :",
     "Erre a fájlra:",
     "Durch die Datei:"},
    {TMsg::ConfirmFileOverwrite, "ConfirmFileOverwrite",
     "Confirm File Overwrite",
     "Fájl-felülírás megerősítése",
     "Überschreiben der Datei bestätigen"},
    {TMsg::ExtractingFile, "ExtractingFile",
     "Extracting %s (%d)",
     "Fájl kibontása: %s (%d)",
     "Datei wird entpackt: %s (%d)"},
    {TMsg::LoadingArchiveContnent, "LoadingArchiveContnent",
     "Loading archive content...",
     "Az archív tartalmának betöltése...",
     "Der Inhalt des Archivs wird geladen..."},
    {TMsg::UncompressingSolidArchive, "UncompressingSolidArchive",
     "Uncompressing solid archive...",
     "Archív kibontása...",
     "Archiv wird entpackt..."},
    {TMsg::CheckingFile, "CheckingFile",
     "Checking %s (%d)",
     "Fájl ellenőrzése: %s (%d)",
     "Datei wird geprüft: %s (%d)"},
    {TMsg::UnsafeEntryName, "UnsafeEntryName",
     "The archive holds the name \"%s\", which leads outside the folder of the extraction",
     "Az archív a kibontás mappáján kívülre vezető nevet tartalmaz: \"%s\"",
     "Das Archiv enthält den Namen \"%s\", der aus dem Ordner des Entpackens herausführt"},

    {TMsg::CouldNotCompressBlock, "CouldNotCompressBlock",
     "Could not compress Block",
     "Egy blokkot nem sikerült tömöríteni",
     "Ein Block konnte nicht komprimiert werden"},
    {TMsg::DeleteFileEventNeeded, "DeleteFileEventNeeded",
     "You must define the event OnDeleteFile in order to filter the files that must be deleted.",
     "A törlendő fájlok kiválasztásához meg kell adni az OnDeleteFile eseményt.",
     "Um die zu löschenden Dateien auszuwählen, muss das Ereignis OnDeleteFile angegeben werden."},
    {TMsg::CouldNotRenameArchive, "CouldNotRenameArchive",
     "Could not rename archive from \"%s\" to \"%s\"",
     "Az archívot nem sikerült átnevezni: \"%s\" helyett \"%s\"",
     "Das Archiv konnte nicht von \"%s\" in \"%s\" umbenannt werden"},
    {TMsg::InsertNewDisk, "InsertNewDisk",
     "Insert new disk for segment #%d in drive %s",
     "Helyezze be a %d. sorszámú üres lemezt a(z) %s meghajtóba",
     "Legen Sie einen leeren Datenträger für Teil %d in das Laufwerk %s ein"},
    {TMsg::SelectNewPlace, "SelectNewPlace",
     "Select a new place for storing the segment #%d of Archive %s",
     "Válasszon új helyet a %d. szeletnek (%s archív)",
     "Wählen Sie einen neuen Ort für Teil %d des Archivs %s"},
    {TMsg::NotEnoughFreeSpaceOn, "NotEnoughFreeSpaceOn",
     "There's not enough free space on drive %s",
     "Nincs elegendő szabad hely a megadott meghajtón (%s).",
     "Auf dem Laufwerk (%s) ist nicht genug freier Platz."},
    {TMsg::UnableToDeleteFiles, "UnableToDeleteFiles",
     "Unable to delete files from a segmented archive",
     "Szeletelt archívból nem lehet fájlokat törölni",
     "Aus einem geteilten Archiv können keine Dateien gelöscht werden"},
    {TMsg::ConfirmFileDeletion, "ConfirmFileDeletion",
     "Drive %s contains files. Do you want to delete them ?",
     "A meghajtó (%s) már tartalmaz fájlokat. Kívánja törölni azokat?",
     "Das Laufwerk (%s) enthält bereits Dateien. Möchten Sie sie löschen?"},
    {TMsg::MaxSegmentSizeTooSmall, "MaxSegmentSizeTooSmall",
     "Maximum size of a Segment is too small (property MaxSegmentSize)",
     "A szelet legnagyobb mérete túl kicsi (MaxSegmentSize tulajdonság)",
     "Die größte Größe eines Teils ist zu klein (Eigenschaft MaxSegmentSize)"},
    {TMsg::CantPerformThisOp, "CantPerformThisOp",
     "Can't perform this operation on a segmented archive",
     "Ez a művelet szeletelt archívon nem végezhető el",
     "Dieser Vorgang ist bei einem geteilten Archiv nicht möglich"},
    {TMsg::AddingFile, "AddingFile",
     "Adding %s (%.0n)",
     "Fájl hozzáadása: %s (%.0n)",
     "Datei wird hinzugefügt: %s (%.0n)"},
    {TMsg::DeletingFiles, "DeletingFiles",
     "Deleting files...",
     "Fájlok törlése...",
     "Dateien werden gelöscht..."},
    {TMsg::DeleteFile, "DeleteFile",
     "Delete file %s",
     "Fájl törlése: %s",
     "Datei löschen: %s"},
    {TMsg::MakingSFXArchive, "MakingSFXArchive",
     "Making a SFX archive...",
     "Önkibontó archív készítése...",
     "Selbstentpackendes Archiv wird erstellt..."},
    {TMsg::CompressingSolidArchive, "CompressingSolidArchive",
     "Compressing solid archive",
     "Archív tömörítése",
     "Archiv wird komprimiert"},
    {TMsg::CopyingArchive, "CopyingArchive",
     "Copying archive...",
     "Archív másolása",
     "Archiv wird kopiert"},
    {TMsg::CouldNotCopyArchive, "CouldNotCopyArchive",
     "Could not copy archive",
     "Az archívot nem sikerült átmásolni",
     "Das Archiv konnte nicht kopiert werden"},
    {TMsg::UpdatingFile, "UpdatingFile",
     "Updating %s (%.0n)",
     "Fájl frissítése: %s (%.0n)",
     "Datei wird aktualisiert: %s (%.0n)"},
    {TMsg::ReplacingFile, "ReplacingFile",
     "Replacing %s (%.0n)",
     "Fájl cseréje: %s (%.0n)",
     "Datei wird ersetzt: %s (%.0n)"},
    {TMsg::FileTooLarge, "FileTooLarge",
     "%s is too large: a file and its archive must stay below 2 GiB",
     "A(z) %s túl nagy: a fájlnak és az archívnak is 2 GiB alatt kell maradnia",
     "%s ist zu groß: eine Datei und ihr Archiv müssen unter 2 GiB bleiben"},
    {TMsg::NameNotStorable, "NameNotStorable",
     "The name %s can not be stored in the archive",
     "A(z) %s név nem tárolható az archívban",
     "Der Name %s kann im Archiv nicht gespeichert werden"},
};
// clang-format on

static_assert(std::size(kTexts) == size_t(TMsg::Count), "one row per key");

constexpr bool rowsInKeyOrder() {
    for (size_t i = 0; i < std::size(kTexts); ++i)
        if (size_t(kTexts[i].key) != i)
            return false;
    return true;
}
static_assert(rowsInKeyOrder(), "the rows follow the keys");

const TextRow& row(TMsg key) {
    return kTexts[size_t(key)];
}

TDialogTexts& dialogTexts() {
    static TDialogTexts texts;
    return texts;
}

void refreshDialogTexts(const TMessages& m) {
    TDialogTexts& d = dialogTexts();
    d.Ok = m.Text(TMsg::Ok);
    d.Cancel = m.Text(TMsg::Cancel);
    d.Information = m.Text(TMsg::Information);
    d.Warning = m.Text(TMsg::Warning);
    d.Confirmation = m.Text(TMsg::Confirmation);
    d.Error = m.Text(TMsg::Error);
    d.Yes = m.Text(TMsg::Yes);
    d.YesToAll = m.Text(TMsg::YesToAll);
    d.No = m.Text(TMsg::No);
    d.AFile = m.Text(TMsg::AFile);
    d.CanContinue = m.Text(TMsg::CanContinue);
    d.SizeAndDate = m.Text(TMsg::SizeAndDate);
    // The overwrite question's texts belong to the reader's level.
    if (m.Holds(TMsg::ReplaceFile)) {
        d.ReplaceFile = m.Text(TMsg::ReplaceFile);
        d.WithFile = m.Text(TMsg::WithFile);
        d.ConfirmFileOverwrite = m.Text(TMsg::ConfirmFileOverwrite);
    }
}

} // namespace

QString MessageKeyName(TMsg key) {
    return QString::fromLatin1(row(key).name);
}

TMessageLevel MessageLevel(TMsg key) {
    if (int(key) >= int(TMsg::CouldNotCompressBlock))
        return TMessageLevel::Archiver;
    if (int(key) >= int(TMsg::CouldNotUncompressBlock))
        return TMessageLevel::Extractor;
    return TMessageLevel::Root;
}

QString FormatMessage(const QString& format, const QVariantList& args) {
    QString out;
    out.reserve(format.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QVariant arg = next < args.size() ? args[next] : QVariant();
        if (format[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
        } else if (format[i + 1] == QLatin1Char('s') || format[i + 1] == QLatin1Char('d')) {
            out += arg.toString();
            ++next;
            ++i;
        } else if (QStringView(format).mid(i, 4) == QLatin1String("%.0n")) {
            out += QLocale().toString(arg.toLongLong());
            ++next;
            i += 3;
        } else {
            out += c;
        }
    }
    return out;
}

TMessages::TMessages()
    : TMessages(TMessageLevel::Root) {}

TMessages::TMessages(TMessageLevel level)
    : m_level(level) {
    for (const TextRow& r : kTexts)
        m_texts[size_t(r.key)] = QString::fromUtf8(r.english);
    m_language = ResolveAutomaticLanguage();
}

QString TMessages::Text(TMsg key) const {
    return Holds(key) ? m_texts[size_t(key)] : QString();
}

void TMessages::SetText(TMsg key, const QString& text) {
    if (Holds(key))
        m_texts[size_t(key)] = text;
}

TLanguage TMessages::ResolveAutomaticLanguage() {
    switch (QLocale().language()) {
    case QLocale::Chinese:
        return TLanguage::lgChinese;
    case QLocale::Czech:
        return TLanguage::lgCzech;
    case QLocale::Danish:
        return TLanguage::lgDanish;
    case QLocale::German:
        return TLanguage::lgGerman;
    case QLocale::Spanish:
        return TLanguage::lgSpanish;
    case QLocale::French:
        return TLanguage::lgFrench;
    case QLocale::Italian:
        return TLanguage::lgItalian;
    case QLocale::Dutch:
        return TLanguage::lgDutch;
    case QLocale::Portuguese:
        return TLanguage::lgPortuguese;
    case QLocale::Russian:
        return TLanguage::lgRussian;
    default:
        return TLanguage::lgEnglish;
    }
}

void TMessages::SetLanguage(TLanguage language) {
    m_language = language == TLanguage::lgAutomatic ? ResolveAutomaticLanguage() : language;
    for (const TextRow& r : kTexts)
        SetText(r.key, QString::fromUtf8(m_language == TLanguage::lgGerman ? r.german : r.english));
    refreshDialogTexts(*this);
}

void TMessages::LoadBackupToolTexts(int language) {
    for (const TextRow& r : kTexts)
        SetText(r.key, QString::fromUtf8(language == 1 ? r.hungarian : language == 3 ? r.german : r.english));
    refreshDialogTexts(*this);
}

void TMessages::Assign(const TMessages& other) {
    if (&other == this)
        return;
    for (const TextRow& r : kTexts)
        if (other.Holds(r.key))
            SetText(r.key, other.Text(r.key));
    m_language = other.m_language;
    refreshDialogTexts(*this);
}

TExtrMessages::TExtrMessages()
    : TMessages(TMessageLevel::Extractor) {}

TExtrMessages::TExtrMessages(TMessageLevel level)
    : TMessages(level) {}

TArchMessages::TArchMessages()
    : TExtrMessages(TMessageLevel::Archiver) {}

const TDialogTexts& DialogTexts() {
    return dialogTexts();
}

} // namespace cv::archive
