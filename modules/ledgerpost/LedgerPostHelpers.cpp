// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/ledgerpost/LedgerPostHelpers.h"

#include "common/LanguageFormats.h"
#include "modules/ledgerpost/LedgerPostTexts.h"
#include "modules/ledgerpost/TdmCegadat.h"
#include "platform/Registry.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace ledgerpost {

QString CreateScratchFolder(const QString& parent) {
    const QString base = parent.isEmpty() ? QDir::tempPath() : parent;
    for (int n = 1; n <= 999; ++n) {
        const QString path = QDir(base).filePath(QStringLiteral("ledgerpost.%1").arg(n));
        if (QFileInfo::exists(path))
            continue;
        // mkdir creates the last level alone, so a missing parent raises at the first free number.
        if (!QDir().mkdir(path))
            throw ELedgerPostError(Message(QStringLiteral("MSG_LP_NINCS_IDEIGLENES")));
        return path;
    }
    return {};
}

// Callers test the result for emptiness: a blank archive name or an empty file list gives "-1"
// before the disk is touched, other failures give libzip's text.
QString ZipFiles(const QString& archive, const QStringList& files) {
    if (archive.trimmed().isEmpty() || files.isEmpty())
        return QStringLiteral("-1");
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        // A failed open leaves no handle to ask, so the text is built from the error code and
        // copied before the error object is released.
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return why;
    }
    // The reason arrives as a QString, already copied out of the handle that zip_discard frees.
    auto fail = [&](const QString& why) {
        zip_discard(zip);
        QFile::remove(archive);
        return why;
    };
    for (const QString& file : files) {
        // libzip reads the contents during zip_close, so the files must stay in place until then.
        zip_source_t* source = zip_source_file(zip, QFile::encodeName(file).constData(), 0, -1);
        if (!source)
            return fail(QString::fromUtf8(zip_strerror(zip)));
        const QByteArray name = QFileInfo(file).fileName().toUtf8();
        const zip_int64_t index = zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_GUESS);
        // The archive takes over the source only when the add succeeds; after a failure it still
        // has to be freed here.
        if (index < 0) {
            zip_source_free(source);
            return fail(QString::fromUtf8(zip_strerror(zip)));
        }
        if (zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0)
            return fail(QString::fromUtf8(zip_strerror(zip)));
    }
    // The archive is written here; a failed close leaves the handle open, hence the discard.
    if (zip_close(zip) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        QFile::remove(archive);
        return why;
    }
    return {};
}

namespace {
QString keyPath(const QString& subkey) {
    QString s = subkey;
    while (s.endsWith(QLatin1Char('\\')))
        s.chop(1);
    return QStringLiteral("Software\\Corvantis\\Ledgerpost\\") + s;
}
} // namespace

QString ReadModuleSetting(const QString& subkey, const QString& name, const QString& defaultValue) {
    return cv::Registry::read(cv::Hive::CurrentUser, keyPath(subkey), name).value_or(defaultValue);
}

void WriteModuleSetting(const QString& subkey, const QString& name, const QString& value) {
    cv::Registry::write(cv::Hive::CurrentUser, keyPath(subkey), name, value);
}

namespace {
// Stands for "no date" in the three functions below, so this day itself cannot be entered.
const QDate kEmptyDate(1900, 1, 1);
}

QDateEdit* OptionalDateEdit(const QString& name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    // Qt shows the special text only at the minimum date, so the minimum must equal kEmptyDate. A
    // new field starts at Qt's own default date, not blank, until SetDate is called.
    d->setMinimumDate(kEmptyDate);
    // One space, because an empty special text would switch the feature off.
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDisplayFormat(cv::ShortDatePattern(TextsLanguage()));
    return d;
}

std::optional<QDate> DateOf(const QDateEdit* edit) {
    return edit->date() == kEmptyDate ? std::nullopt : std::optional<QDate>(edit->date());
}

void SetDate(QDateEdit* edit, const std::optional<QDate>& date) {
    edit->setDate(date ? *date : kEmptyDate);
}

} // namespace ledgerpost
