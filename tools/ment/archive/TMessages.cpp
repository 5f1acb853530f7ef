// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/TMessages.h"

#include <QLocale>

namespace cv::archive {

namespace {

struct TextRow {
    TMsg key;
    const char* name;
    const char* english;
    // The backup tool's text; nullptr where it keeps the English one.
    const char* backupTool;
};

// clang-format off
constexpr TextRow kTexts[] = {
    {TMsg::BadSignature, "BadSignature", "Bad signature: file \"%s\" is not a valid archive",
     "Rossz aláírás: a fájl \"%s\" nem egy érvényes archív"},
    {TMsg::FileNameNeeded, "FileNameNeeded", "\"Archiver\" needs property \"FileName\"", nullptr},
    {TMsg::SystemMessage, "SystemMessage", "System Message", "Rendszerüzenet"},
    {TMsg::AcceptArchiveFailed, "AcceptArchiveFailed", "This archive can not be used",
     "A kiválasztott mentés nem elfogadható. Próbálkozzon egy másik mentésfájllal."},
    {TMsg::EnterCryptKey, "EnterCryptKey", "Enter the encrypt key:", "Adja meg a titkosítás kulcsát:"},
    {TMsg::EnterDecryptKey, "EnterDecryptKey", "Enter the decrypt key:", "Adja meg a visszafejtés kulcsát:"},
    {TMsg::KeyTooShort, "KeyTooShort", "The key is too short. It must contain %d chars at least.", nullptr},
    {TMsg::ConfirmCryptKey, "ConfirmCryptKey", "Confirm the encrypt key:", "Erősítse meg a titkosítás kulcsát:"},
    {TMsg::KeyNotConfirmed, "KeyNotConfirmed", "The key could not be confirmed. Enter it again.", nullptr},
    {TMsg::ArchiveIsReadOnly, "ArchiveIsReadOnly", "Archive is ReadOnly", "Az archív írásvédett"},
    {TMsg::CanNotCreateArchive, "CanNotCreateArchive", "This component can not create an archive", nullptr},
    {TMsg::CannotCreateDir, "CannotCreateDir", "Can not create directory", nullptr},
    {TMsg::SelectADirectory, "SelectADirectory", "Select a directory:", nullptr},
    {TMsg::Ok, "Ok", "OK", nullptr},
    {TMsg::Cancel, "Cancel", "Cancel", "Mégse"},
    {TMsg::Information, "Information", "Information", "Információ"},
    {TMsg::Warning, "Warning", "Warning", "Figyelmeztetés"},
    {TMsg::Confirmation, "Confirmation", "Confirmation", "Megerősítés"},
    {TMsg::Error, "Error", "Error", "Hiba"},
    {TMsg::CanNotBuildTempFileName, "CanNotBuildTempFileName", "Can not build a temporary FileName", nullptr},
    {TMsg::Yes, "Yes", "&Yes", "&Igen"},
    {TMsg::YesToAll, "YesToAll", "Yes to &All", "&Mindre igen"},
    {TMsg::No, "No", "&No", "&Nem"},
    {TMsg::AFile, "AFile", "File", "Fájl"},
    {TMsg::CanContinue, "CanContinue", "Do you want to continue ?", "Kívánja folytatni?"},
    {TMsg::UnknownVersion, "UnknownVersion", "Unknown version", "Ismeretlen verzió"},
    {TMsg::CannotCreateFile, "CannotCreateFile", "Can not create %s", nullptr},
    {TMsg::CannotOpenFile, "CannotOpenFile", "Can not open %s", nullptr},
    {TMsg::ArchiverBusy, "ArchiverBusy", "Component %s is busy. Abort current operation and try again",
     "A komponens (%s) foglalt. Szakítsa meg a jelenlegi műveletet és próbálkozzon újra"},
    {TMsg::CorruptArchive, "CorruptArchive", "The archive \"%s\" is damaged and can not be read",
     "A(z) \"%s\" archív megsérült, nem olvasható"},
    {TMsg::CannotReadFile, "CannotReadFile", "Can not read %s", "A fájl nem olvasható: %s"},
    {TMsg::CannotWriteFile, "CannotWriteFile", "Can not write %s", "A fájl nem írható: %s"},
    {TMsg::KeyTooLong, "KeyTooLong", "The key is too long. It must contain %d chars at most.",
     "A kulcs túl hosszú. Legfeljebb %d karakterből állhat."},

    {TMsg::CouldNotUncompressBlock, "CouldNotUncompressBlock", "Could not uncompress Block", nullptr},
    {TMsg::AskOverwrite, "AskOverwrite", "", nullptr},
    {TMsg::NeedExtractPath, "NeedExtractPath", "I need a path for the extraction (property ExtractPath)", nullptr},
    {TMsg::InsertDisk, "InsertDisk", "Insert disk for segment #%d in drive %s",
     "Helyezze be a %d. sorszámú lemezt a(z) %s meghajtóba"},
    {TMsg::LocateSegment, "LocateSegment", "Locate segment #%d of Archive %s", nullptr},
    {TMsg::WrongSegment, "WrongSegment", "This was not the segment #%d of Archive %s !", nullptr},
    {TMsg::InsertLastSegment, "InsertLastSegment", "Insert disk containing the last segment in drive %s",
     "Helyezze be az utolsó lemezt a(z) %s meghajtóba"},
    {TMsg::LocateLastSegment, "LocateLastSegment", "Locate last segment of Archive %s", nullptr},
    {TMsg::WrongLastSegment, "WrongLastSegment", "This is not the last segment !", "Ez nem az utolsó lemez."},
    {TMsg::WrongNextSegment, "WrongNextSegment", "This segment is not the next in the sequence", nullptr},
    {TMsg::BadCRC, "BadCRC", "Bad CRC: data stored in the archive is corrupted",
     "Hibás CRC: az archívban tárolt adat megsérült"},
    {TMsg::BadKey, "BadKey", "The file could not be decrypted. You entered a bad key",
     "A fájlt nem sikerült visszafejteni. Hibás kulcsot adott meg."},
    {TMsg::ReplaceFile, "ReplaceFile", "Replace File :", nullptr},
    {TMsg::WithFile, "WithFile", "With File :", nullptr},
    {TMsg::ConfirmFileOverwrite, "ConfirmFileOverwrite", "Confirm File Overwrite", "Fájl-felülírás megerősítése"},
    {TMsg::ExtractingFile, "ExtractingFile", "Extracting %s (%d)", "Fájl kibontása: %s (%d)"},
    {TMsg::LoadingArchiveContnent, "LoadingArchiveContnent", "Loading archive content...", nullptr},
    {TMsg::UncompressingSolidArchive, "UncompressingSolidArchive", "Uncompressing solid archive...",
     "Archív kibontása..."},
    {TMsg::CheckingFile, "CheckingFile", "Checking %s (%d)", "Fájl ellenőrzése: %s (%d)"},
    {TMsg::UnsafeEntryName, "UnsafeEntryName",
     "The archive holds the name \"%s\", which leads outside the folder of the extraction",
     "Az archív a kibontás mappáján kívülre vezető nevet tartalmaz: \"%s\""},

    {TMsg::CouldNotCompressBlock, "CouldNotCompressBlock", "Could not compress Block", nullptr},
    {TMsg::DeleteFileEventNeeded, "DeleteFileEventNeeded",
     "You must define the event OnDeleteFile in order to filter the files that must be deleted.", nullptr},
    {TMsg::CouldNotRenameArchive, "CouldNotRenameArchive", "Could not rename archive from \"%s\" to \"%s\"", nullptr},
    {TMsg::InsertNewDisk, "InsertNewDisk", "Insert new disk for segment #%d in drive %s",
     "Helyezze be a %d. sorszámú üres lemezt a(z) %s meghajtóba"},
    {TMsg::SelectNewPlace, "SelectNewPlace", "Select a new place for storing the segment #%d of Archive %s", nullptr},
    {TMsg::NotEnoughFreeSpaceOn, "NotEnoughFreeSpaceOn", "There's not enough free space on drive %s",
     "Nincs elegendő szabad hely a megadott meghajtón (%s)."},
    {TMsg::UnableToDeleteFiles, "UnableToDeleteFiles", "Unable to delete files from a segmented archive", nullptr},
    {TMsg::ConfirmFileDeletion, "ConfirmFileDeletion", "Drive %s contains files. Do you want to delete them ?",
     "A meghajtó (%s) már tartalmaz fájlokat. Kívánja törölni azokat?"},
    {TMsg::MaxSegmentSizeTooSmall, "MaxSegmentSizeTooSmall",
     "Maximum size of a Segment is too small (property MaxSegmentSize)", nullptr},
    {TMsg::CantPerformThisOp, "CantPerformThisOp", "Can't perform this operation on a segmented archive", nullptr},
    {TMsg::AddingFile, "AddingFile", "Adding %s (%.0n)", "Fájl hozzáadása: %s (%.0n)"},
    {TMsg::DeletingFiles, "DeletingFiles", "Deleting files...", "Fájlok törlése..."},
    {TMsg::DeleteFile, "DeleteFile", "Delete file %s", nullptr},
    {TMsg::MakingSFXArchive, "MakingSFXArchive", "Making a SFX archive...", nullptr},
    {TMsg::CompressingSolidArchive, "CompressingSolidArchive", "Compressing solid archive", "Archív tömörítése"},
    {TMsg::CopyingArchive, "CopyingArchive", "Copying archive...", "Archív másolása"},
    {TMsg::CouldNotCopyArchive, "CouldNotCopyArchive", "Could not copy archive", nullptr},
    {TMsg::UpdatingFile, "UpdatingFile", "Updating %s (%.0n)", nullptr},
    {TMsg::ReplacingFile, "ReplacingFile", "Replacing %s (%.0n)", nullptr},
    {TMsg::FileTooLarge, "FileTooLarge", "%s is too large: a file and its archive must stay below 2 GiB",
     "A(z) %s túl nagy: a fájlnak és az archívnak is 2 GiB alatt kell maradnia"},
    {TMsg::NameNotStorable, "NameNotStorable", "The name %s can not be stored in the archive",
     "A(z) %s név nem tárolható az archívban"},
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
        SetText(r.key, QString::fromUtf8(r.english));
    refreshDialogTexts(*this);
}

void TMessages::LoadBackupToolTexts() {
    for (const TextRow& r : kTexts)
        SetText(r.key, QString::fromUtf8(r.backupTool ? r.backupTool : r.english));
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
