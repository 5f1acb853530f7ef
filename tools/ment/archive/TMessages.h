// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts the archive components show, one per key: TMessages holds those of every component,
// TExtrMessages adds the reader's and TArchMessages the writer's. Every text is built in in English,
// Hungarian and German; the backup tool puts the set of its run's language on its component. A text is shown
// with its key, so that a test and the exception log know which it was. The dialog texts that all components
// share (button and caption texts) follow the messages object whose language was set or that was assigned
// last.
#pragma once

#include "tools/ment/archive/ArchiverTypes.h"

#include <QString>
#include <QVariantList>
#include <array>

namespace cv::archive {

// Every key, grouped by the level that holds it. The keys after the documented ones of each level
// are this program's own texts for the refusals of damaged or unsafe input.
enum class TMsg {
    // TMessages
    BadSignature,
    FileNameNeeded,
    SystemMessage,
    AcceptArchiveFailed,
    EnterCryptKey,
    EnterDecryptKey,
    KeyTooShort,
    ConfirmCryptKey,
    KeyNotConfirmed,
    ArchiveIsReadOnly,
    CanNotCreateArchive,
    CannotCreateDir,
    SelectADirectory,
    Ok,
    Cancel,
    Information,
    Warning,
    Confirmation,
    Error,
    CanNotBuildTempFileName,
    Yes,
    YesToAll,
    No,
    AFile,
    CanContinue,
    UnknownVersion,
    CannotCreateFile,
    CannotOpenFile,
    ArchiverBusy,
    CorruptArchive,
    CannotReadFile,
    CannotWriteFile,
    KeyTooLong,
    SizeAndDate,
    // TExtrMessages
    CouldNotUncompressBlock,
    AskOverwrite,
    NeedExtractPath,
    InsertDisk,
    LocateSegment,
    WrongSegment,
    InsertLastSegment,
    LocateLastSegment,
    WrongLastSegment,
    WrongNextSegment,
    BadCRC,
    BadKey,
    ReplaceFile,
    WithFile,
    ConfirmFileOverwrite,
    ExtractingFile,
    LoadingArchiveContnent,
    UncompressingSolidArchive,
    CheckingFile,
    UnsafeEntryName,
    // TArchMessages
    CouldNotCompressBlock,
    DeleteFileEventNeeded,
    CouldNotRenameArchive,
    InsertNewDisk,
    SelectNewPlace,
    NotEnoughFreeSpaceOn,
    UnableToDeleteFiles,
    ConfirmFileDeletion,
    MaxSegmentSizeTooSmall,
    CantPerformThisOp,
    AddingFile,
    DeletingFiles,
    DeleteFile,
    MakingSFXArchive,
    CompressingSolidArchive,
    CopyingArchive,
    CouldNotCopyArchive,
    UpdatingFile,
    ReplacingFile,
    FileTooLarge,
    NameNotStorable,
    Count
};

enum class TMessageLevel { Root, Extractor, Archiver };

// The key as the message carries it ("BadSignature").
QString MessageKeyName(TMsg key);
TMessageLevel MessageLevel(TMsg key);

// Fills %s, %d and %.0n (a whole number with the thousands separators of the current locale) in
// order; %% is a percent sign.
QString FormatMessage(const QString& format, const QVariantList& args);

class TMessages {
public:
    TMessages();
    virtual ~TMessages() = default;
    TMessages(const TMessages&) = delete;
    TMessages& operator=(const TMessages&) = delete;

    TMessageLevel Level() const { return m_level; }
    bool Holds(TMsg key) const { return int(MessageLevel(key)) <= int(m_level); }

    // The text of a key this object holds; empty for a key of a higher level.
    QString Text(TMsg key) const;
    void SetText(TMsg key, const QString& text);
    QString Format(TMsg key, const QVariantList& args = {}) const { return FormatMessage(Text(key), args); }

    // Loads the built-in set of the language into every text this object holds and refreshes the
    // shared dialog texts. lgAutomatic follows the language of the user's locale. English and German
    // are built in; every other language reads English.
    TLanguage Language() const { return m_language; }
    void SetLanguage(TLanguage language);
    static TLanguage ResolveAutomaticLanguage();

    // The backup tool's texts in the language of its run: 1 Hungarian, 3 German, English otherwise;
    // the shared dialog texts follow them.
    void LoadBackupToolTexts(int language);

    // Copies the texts this object holds from the other one and refreshes the shared dialog texts.
    void Assign(const TMessages& other);

protected:
    explicit TMessages(TMessageLevel level);

private:
    TMessageLevel m_level;
    TLanguage m_language = TLanguage::lgAutomatic;
    std::array<QString, size_t(TMsg::Count)> m_texts;
};

class TExtrMessages : public TMessages {
public:
    TExtrMessages();

protected:
    explicit TExtrMessages(TMessageLevel level);
};

class TArchMessages : public TExtrMessages {
public:
    TArchMessages();
};

// The texts of the dialogs, shared by all components of the program.
struct TDialogTexts {
    QString Ok = QStringLiteral("OK");
    QString Cancel = QStringLiteral("&Cancel");
    QString Information = QStringLiteral("Information");
    QString Warning = QStringLiteral("Warning");
    QString Confirmation = QStringLiteral("Confirmation");
    QString Error = QStringLiteral("Error");
    QString Yes = QStringLiteral("&Yes");
    QString YesToAll = QStringLiteral("Yes to &All");
    QString No = QStringLiteral("&No");
    QString ReplaceFile = QStringLiteral("Replace File :");
    QString WithFile = QStringLiteral("With File :");
    QString ConfirmFileOverwrite = QStringLiteral("Confirm File Overwrite");
    QString AFile = QStringLiteral("File");
    QString CanContinue = QStringLiteral("Do you want to continue ?");
    QString SizeAndDate = QStringLiteral("%.0n bytes  %s");
};

const TDialogTexts& DialogTexts();

} // namespace cv::archive
