// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/NumberEntry.h"

#include "common/Dialogs.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <cmath>
#include <limits>

namespace cv {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The sign in front of the digits: taken off the text, true for a minus.
bool takeSign(QString& t, const QLocale& locale) {
    for (const QString& minus : {QStringLiteral("-"), QString(QChar(0x2212)), locale.negativeSign()})
        if (!minus.isEmpty() && t.startsWith(minus)) {
            t.remove(0, minus.size());
            return true;
        }
    for (const QString& plus : {QStringLiteral("+"), locale.positiveSign()})
        if (!plus.isEmpty() && t.startsWith(plus)) {
            t.remove(0, plus.size());
            break;
        }
    return false;
}

// The cancelling buttons of the windows, by the names the windows give them.
bool FocusGoesToCancel(const QLineEdit* edit) {
    static const QStringList names = {QStringLiteral("CancelBtn"),    QStringLiteral("btnCancel"),
                                      QStringLiteral("CancelButton"), QStringLiteral("btnMegse"),
                                      QStringLiteral("MegseBtn"),     QStringLiteral("MegsemBtn"),
                                      QStringLiteral("MegsenBtn"),    QStringLiteral("MegseButton")};
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != edit && qobject_cast<const QAbstractButton*>(focus) &&
           focus->window() == edit->window() && names.contains(focus->objectName(), Qt::CaseInsensitive);
}

} // namespace

TypedNumber ReadTypedNumber(const QString& text, const QLocale& locale) {
    using State = TypedNumber::State;
    QString t = text.trimmed();
    if (t.isEmpty())
        return {State::Empty, 0};
    const bool negative = takeSign(t, locale);
    const QString decimalPoint = locale.decimalPoint();
    // The C locale (a workstation without a language of its own) groups with no character: a comma
    // there is the decimal separator a user types, as the point is.
    const QString group = locale.language() == QLocale::C ? QString() : locale.groupSeparator();
    // The locale's separator, and the point or the comma where the locale does not group with it.
    auto isDecimal = [&](QChar c) {
        if (decimalPoint.size() == 1 && c == decimalPoint.front())
            return true;
        return (c == QLatin1Char('.') || c == QLatin1Char(',')) && !(group.size() == 1 && c == group.front());
    };
    auto isGroup = [&](QChar c) { return isBlank(c) || (group.size() == 1 && c == group.front()); };

    QByteArray whole;
    QByteArray fraction;
    bool inFraction = false;
    bool grouped = false;
    QList<int> runs; // the digits of the whole part between its separators
    int run = 0;
    bool previousDigit = false;
    for (const QChar c : t) {
        if (isAsciiDigit(c)) {
            (inFraction ? fraction : whole) += char(c.unicode());
            run += inFraction ? 0 : 1;
            previousDigit = true;
        } else if (!inFraction && isDecimal(c)) {
            runs << run;
            inFraction = true;
            previousDigit = false;
        } else if (!inFraction && isGroup(c) && previousDigit) {
            runs << run;
            run = 0;
            grouped = true;
            previousDigit = false;
        } else {
            return {State::NotANumber, 0};
        }
    }
    if (!inFraction)
        runs << run;
    if (whole.isEmpty() && fraction.isEmpty())
        return {State::NotANumber, 0};
    // A grouped whole part: one to three digits, then groups of three.
    if (grouped) {
        if (runs.first() < 1 || runs.first() > 3)
            return {State::NotANumber, 0};
        for (int i = 1; i < runs.size(); ++i)
            if (runs[i] != 3)
                return {State::NotANumber, 0};
    }
    QByteArray plain = whole.isEmpty() ? QByteArray("0") : whole;
    if (!fraction.isEmpty())
        plain += '.' + fraction;
    bool ok = false;
    double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value >= kLargestTypedNumber)
        return {State::TooLarge, 0};
    if (negative)
        value = -value;
    if (value == 0)
        value = 0; // never -0
    return {State::Number, value};
}

TypedNumber ReadTypedNumber(const QString& text) {
    return ReadTypedNumber(text, ProgramLocale());
}

bool ParseTypedNumber(const QString& text, double& value) {
    const TypedNumber n = ReadTypedNumber(text);
    value = n.value;
    return n.ok();
}

int TypedWholeNumber(const QString& text, int fallback) {
    const TypedNumber n = ReadTypedNumber(text);
    if (n.state != TypedNumber::State::Number || std::floor(n.value) != n.value ||
        std::fabs(n.value) > double(std::numeric_limits<int>::max()))
        return fallback;
    return int(n.value);
}

MessageText TypedNumberRefusal(const QString& text, TypedNumber::State state) {
    if (state == TypedNumber::State::TooLarge)
        return Msg::MSG_TUL_NAGY_SZAM;
    return Msg::MSG_ERVENYTELEN_MEZOERTEK_LEBEGO.arg(text.trimmed());
}

bool IsStorableNumber(double value) {
    return std::isfinite(value) && std::fabs(value) < kLargestTypedNumber;
}

void RefuseTypedNumberAt(QLineEdit* edit, const MessageText& message) {
    // While the warning is up the edit loses the focus again; that second leave is not refused.
    static QLineEdit* refusing = nullptr;
    if (refusing == edit)
        return;
    // The focus going to the window's Cancel button: the typed text is given up with the window, and
    // the user is not stopped on his way out.
    if (FocusGoesToCancel(edit))
        return;
    refusing = edit;
    try {
        ShowWarning(message);
    } catch (...) {
        refusing = nullptr;
        throw;
    }
    refusing = nullptr;
    // Remembered until the text changes: the press that made the entry lose the focus acts on it next.
    edit->setProperty("cvRefusedText", edit->text());
    QObject::connect(
        edit, &QLineEdit::textChanged, edit, [edit] { edit->setProperty("cvRefusedText", QVariant()); },
        Qt::SingleShotConnection);
    if (edit->isVisible() && edit->isEnabled()) {
        // The warning took the window's activation: the entry is given it back with the focus.
        edit->window()->activateWindow();
        edit->setFocus(Qt::OtherFocusReason);
    }
    edit->selectAll();
}

bool TakeTypedNumber(QLineEdit* edit, double& value) {
    const TypedNumber n = ReadTypedNumber(edit->text());
    if (n.ok()) {
        value = n.value;
        return true;
    }
    RefuseTypedNumberAt(edit, TypedNumberRefusal(edit->text(), n.state));
    return false;
}

bool RefusedAsItStands(const QLineEdit* edit) {
    const QVariant refused = edit->property("cvRefusedText");
    return refused.isValid() && refused.toString() == edit->text();
}

bool TakeTypedDiscount(QLineEdit* edit, double& percent, double lowest) {
    double typed = 0;
    if (!TakeTypedNumber(edit, typed))
        return false;
    if (typed > 100 || typed < lowest) {
        RefuseTypedNumberAt(edit, Msg::MSG_TUL_NAGY_ENGEDMENY);
        return false;
    }
    percent = typed;
    return true;
}

void MarkNumberEntry(QLineEdit* edit) {
    edit->setProperty("cvNumberEntry", true);
}

bool LeaveFocusedNumberEntry(const QWidget* window) {
    QWidget* focused = window ? window->focusWidget() : nullptr;
    // A number entry that holds its edit inside (a spin box): the edit is the one refused.
    if (auto* entry = dynamic_cast<INumberEntry*>(focused); entry && !qobject_cast<QLineEdit*>(focused)) {
        const QLineEdit* inner = focused->findChild<QLineEdit*>();
        return (inner && RefusedAsItStands(inner)) ? false : entry->LeaveEntry();
    }
    auto* edit = qobject_cast<QLineEdit*>(focused);
    if (!edit)
        return true;
    auto* entry = dynamic_cast<INumberEntry*>(focused);
    if (!entry && focused->parentWidget())
        entry = dynamic_cast<INumberEntry*>(focused->parentWidget());
    if (!entry && !edit->property("cvNumberEntry").toBool())
        return true;
    // A text refused and not changed since (the press of the button took the focus out of the entry,
    // which refused it and took the focus back) is not refused twice.
    if (RefusedAsItStands(edit))
        return false;
    if (entry)
        return entry->LeaveEntry();
    double value = 0;
    return TakeTypedNumber(edit, value);
}

} // namespace cv
