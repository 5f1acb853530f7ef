// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/LanguageFormats.h"

#include "common/Language.h"

#include <QApplication>
#include <QDateTimeEdit>

namespace cv {

namespace {

// Maps a language code to one of three notations and derives from it the locale, the date patterns
// and the text of dates, times and numbers. An empty code means the current language, looked up at
// each call, so a language switch needs no refresh here beyond the default QLocale and the date
// edits already open. DocumentLanguageNotation swaps that default locale for the length of a
// scope.
enum class Notation { Hungarian, English, German };

Notation NotationOf(const QString& languageCode) {
    const QString code = languageCode.isEmpty() ? CurrentLanguage() : languageCode;
    if (code == QLatin1String("LAN2"))
        return Notation::English;
    if (code == QLatin1String("LAN3"))
        return Notation::German;
    // LAN1, LAN4 to LAN6 and any unknown code end up here.
    return Notation::Hungarian;
}

} // namespace

QLocale LanguageLocale(const QString& languageCode) {
    switch (NotationOf(languageCode)) {
    case Notation::English:
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case Notation::German:
        return QLocale(QLocale::German, QLocale::Germany);
    case Notation::Hungarian:
        break;
    }
    return QLocale(QLocale::Hungarian, QLocale::Hungary);
}

QLocale ProgramLocale() {
    return LanguageLocale(QString());
}

QString ShortDatePattern(const QString& languageCode) {
    switch (NotationOf(languageCode)) {
    case Notation::English:
        return QStringLiteral("dd/MM/yyyy");
    case Notation::German:
        return QStringLiteral("dd.MM.yyyy");
    case Notation::Hungarian:
        break;
    }
    return QStringLiteral("yyyy.MM.dd.");
}

QString ShortDateTimePattern(const QString& languageCode) {
    return ShortDatePattern(languageCode) + QStringLiteral(" HH:mm");
}

// In this notation mm is the month and nn the minutes, whereas Qt reads MM as month and mm as
// minutes, so the result does not fit Qt's own format calls.
QString DateDisplayFormat(bool withTime, bool withSeconds) {
    QString format;
    switch (NotationOf(QString())) {
    case Notation::English:
        format = QStringLiteral("dd/mm/yyyy");
        break;
    case Notation::German:
        format = QStringLiteral("dd.mm.yyyy");
        break;
    case Notation::Hungarian:
        format = QStringLiteral("yyyy.mm.dd.");
        break;
    }
    // Seconds count only together with the time: (false, true) still gives the bare date.
    if (withTime)
        format += withSeconds ? QStringLiteral(" hh:nn:ss") : QStringLiteral(" hh:nn");
    return format;
}

QString DateText(const QDate& date, const QString& languageCode) {
    return date.isValid() ? LanguageLocale(languageCode).toString(date, ShortDatePattern(languageCode))
                          : QString();
}

QString DateTimeText(const QDateTime& value) {
    if (!value.isValid())
        return {};
    // A moment at midnight is a day: the many date columns stored as timestamps show as dates.
    if (value.time() == QTime(0, 0))
        return DateText(value.date());
    return ProgramLocale().toString(value, ShortDateTimePattern());
}

QString TimeText(const QTime& time) {
    return time.isValid() ? ProgramLocale().toString(time, QStringLiteral("HH:mm:ss")) : QString();
}

QString NumberText(double value, int decimals) {
    QLocale locale = ProgramLocale();
    // Clears options such as omitted group separators, so 1234.5 with two decimals reads 1.234,50
    // under LAN3. A negative count of decimals is taken as 0.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(value, 'f', std::max(decimals, 0));
}

void SetDateEditFormat(QDateTimeEdit* edit) {
    if (!edit)
        return;
    edit->setLocale(ProgramLocale());
    // Read before the format is replaced, since the sections shown now decide whether the time
    // stays. Seconds are not kept, as the pattern ends at minutes.
    const bool withTime = edit->displayedSections() & QDateTimeEdit::TimeSections_Mask;
    edit->setDisplayFormat(withTime ? ShortDateTimePattern() : ShortDatePattern());
}

void ReformatOpenDateEdits() {
    // Three codes are enough, because LAN4 to LAN6 share the patterns of LAN1. An edit is changed
    // only if its format equals one of these six patterns exactly.
    QStringList programPatterns;
    for (const char* code : {"LAN1", "LAN2", "LAN3"})
        programPatterns << ShortDatePattern(QString::fromLatin1(code))
                        << ShortDateTimePattern(QString::fromLatin1(code));
    for (QWidget* w : QApplication::allWidgets())
        if (auto* edit = qobject_cast<QDateTimeEdit*>(w);
            edit && programPatterns.contains(edit->displayFormat()))
            SetDateEditFormat(edit);
}

void ApplyProgramLocale() {
    QLocale::setDefault(ProgramLocale());
}

DocumentLanguageNotation::DocumentLanguageNotation(const QString& languageCode) {
    // m_previous was default-constructed before this body runs, so it already holds the default
    // locale that was in force. Nested objects therefore restore correctly when they end in
    // reverse order.
    QLocale::setDefault(LanguageLocale(languageCode.isEmpty() ? CurrentLanguage() : languageCode));
}

DocumentLanguageNotation::~DocumentLanguageNotation() {
    QLocale::setDefault(m_previous);
}

} // namespace cv
