// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/RepairContext.h"

#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/DbmaintTexts.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <cmath>

// The maintenance tools' own part of the catalogue (tools/dbmaint/DbmaintMessages.h).
#define CV_FOLDER_MESSAGES "tools/dbmaint/DbmaintMessages.inc"
#include "common/FolderMessageDefinitions.inc"

namespace cv::dbmaint {

RepairLog::RepairLog(QString scriptsFolder)
    : m_folder(std::move(scriptsFolder)) {}

// A log still open at this point is closed by QFile, without the closing line that CloseRepairLog
// writes.
RepairLog::~RepairLog() = default;

QString RepairLog::path() const {
    return QDir(m_folder).filePath(FileName());
}

QString RepairLog::Timestamp() {
    // One reading of the clock serves both parts, so the date and the time cannot fall on
    // different sides of midnight.
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(now.time(), QLocale::LongFormat);
}

void RepairLog::OpenRepairLog() {
    // Cleared even when the file is already open, so a new run does not inherit the mark of the
    // one before.
    m_completed = false;
    if (m_file.isOpen())
        return;
    // The outcome is not checked here: if the folder could not be made, the open below fails and
    // raises the error.
    QDir().mkpath(m_folder);
    m_file.setFileName(path());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw ECorvantis(
            Msg::MSG_DBM_NAPLO_NEM_IRHATO.arg(QDir::toNativeSeparators(path()), m_file.errorString()));
}

void RepairLog::WriteRepairLog(const QString& line) {
    // Opening on demand also clears the completion mark, so MarkCompleted has to come after the
    // run's first line, not before it.
    if (!m_file.isOpen())
        OpenRepairLog();
    // Flushed line by line, so the lines written so far have left the program's buffer even if the
    // run breaks off later.
    const QByteArray bytes = line.toUtf8() + '\n';
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        throw ECorvantis(
            Msg::MSG_DBM_NAPLO_NEM_IRHATO.arg(QDir::toNativeSeparators(path()), m_file.errorString()));
}

void RepairLog::WriteHeader(const QString& titleLine) {
    WriteRepairLog(QStringLiteral("* "));
    WriteRepairLog(titleLine);
    WriteRepairLog(Msg::MSG_DBM_NAPLO_IDOPONT.format(Timestamp()));
    WriteRepairLog(QStringLiteral("* "));
    WriteRepairLog(QString());
}

void RepairLog::CloseRepairLog(bool cancelled) {
    // A run that wrote nothing leaves no closing line either.
    if (!m_file.isOpen())
        return;
    const bool finished = m_completed && !cancelled;
    WriteRepairLog(
        (finished ? Msg::MSG_DBM_NAPLO_BEFEJEZVE : Msg::MSG_DBM_NAPLO_MEGSZAKITVA).format(Timestamp()));
    WriteRepairLog(QString());
    WriteRepairLog(QString());
    m_file.close();
}

void ShowRepairWarning(const MessageText& text) {
    MessageRequest r;
    r.message = text;
    r.kind = DialogKind::Warning;
    r.caption = WizardText("Figyelmeztetes", QStringLiteral("Figyelmeztetés"));
    messagePresenter().present(r);
}

void RepairContext::WriteHeader(const QString& title) {
    // The schema named is the company's, also for a repair that reads a second connection.
    log.WriteHeader(Msg::MSG_DBM_NAPLO_FEJLEC.format(title, company.schema()));
}

namespace {

// A missing row, a null and a text that is no whole number all give the fallback: " 2 " is read as
// 2, "2,5" is not accepted.
int SettingPlaces(DbConnection& c, const QString& key, int fallback) {
    const QVariant v = c.scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = ?"), {key});
    if (!v.isValid() || v.isNull())
        return fallback;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : fallback;
}

} // namespace

RepairDecimals ReadRepairDecimals(DbConnection& company, DbConnection* source) {
    RepairDecimals d;
    d.unitPrice = SettingPlaces(company, QStringLiteral("Egysegarnal tizedesek"), 0);
    d.net = SettingPlaces(company, QStringLiteral("Netto erteknel tizedesek"), 0);
    d.quantity = SettingPlaces(company, QStringLiteral("Mennyisegnel tizedesek"), 0);
    d.defaultCurrency = SettingPlaces(company, QStringLiteral("Alapertelmezett valuta"), 1);
    // The currency row is looked up by the company's default currency even when the table read is
    // the source schema's.
    DbConnection& currencies = (source && source->isOpen()) ? *source : company;
    QSqlQuery q = currencies.exec(
        QStringLiteral("SELECT kafa, kbrutto, knetto, kegysegar, valutanem FROM valuta WHERE valutakod = ?"),
        {d.defaultCurrency});
    // The currency's places replace the net and unit price places of the settings, and a null
    // there counts as 0. Without a row the settings stay in force and the VAT and gross places
    // remain 0. The quantity places come from the settings alone.
    if (q.next()) {
        d.vat = q.value(0).toInt();
        d.gross = q.value(1).toInt();
        d.net = q.value(2).toInt();
        d.unitPrice = q.value(3).toInt();
        d.currencyName = q.value(4).toString();
    }
    return d;
}

double RoundDecimals(int places, double value) {
    // The powers of ten up to 9 places, each exact in a double (as std::pow gives them).
    static constexpr double kFactors[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    // The clamp keeps the index inside the table: -1 rounds to whole numbers, 12 to 9 places.
    const double factor = kFactors[std::clamp(places, 0, 9)];
    // std::round takes halves away from zero.
    return std::round(value * factor) / factor;
}

// The two roundings must stay separate. With 0 places, a net of 1.4 at 27 percent has a VAT of
// 0.378, rounded to 0, and a gross of 1; rounding only the sum 1.778 would give 2.
double GrossFromNet(const RepairDecimals& decimals, double vatPercent, double net) {
    const double vat = RoundDecimals(decimals.vat, net * vatPercent / 100.0);
    return RoundDecimals(decimals.gross, net + vat);
}

} // namespace cv::dbmaint
