// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/frame/SettingsBinding.h"

#include "common/Language.h"
#include "common/NumberEntry.h"
#include "common/SettingsStore.h"
#include "common/WindowHelpers.h"
#include "settings/frame/SettingsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

namespace cv {

namespace {

// Moves setting texts between the settings model and the controls that show them. Loading fills a
// choice combo, takes the stored text or its default from the model and turns it into the
// control's state by the binding's encoding; saving runs the same encoding backwards and queues
// the text in the model, which writes it on Commit. The functions keep no state of their own; a
// colour sample carries its number on the widget itself, under this property.
const char* const kColourProperty = "cvWindowsColour";

SettingBinding make(SettingStore store, const QString& subkey, const QString& key, QWidget* control,
                    const QString& defaultValue, SettingEncoding encoding) {
    SettingBinding b;
    b.store = store;
    b.subkey = subkey;
    b.key = key;
    b.control = control;
    b.defaultValue = defaultValue;
    b.encoding = encoding;
    return b;
}

} // namespace

SettingBinding CompanySetting(const QString& key, QWidget* control, const QString& defaultValue,
                              SettingEncoding encoding) {
    return make(SettingStore::Company, QString(), key, control, defaultValue, encoding);
}

SettingBinding UserSetting(const QString& subkey, const QString& name, QWidget* control,
                           const QString& defaultValue, SettingEncoding encoding) {
    return make(SettingStore::User, subkey, name, control, defaultValue, encoding);
}

SettingBinding CompanyChoice(const QString& key, QWidget* control, const QString& defaultValue,
                             const ChoiceSet& choice) {
    SettingBinding b = CompanySetting(key, control, defaultValue, SettingEncoding::Choice);
    b.choice = choice;
    return b;
}

SettingBinding UserChoice(const QString& subkey, const QString& name, QWidget* control,
                          const QString& defaultValue, const ChoiceSet& choice) {
    SettingBinding b = UserSetting(subkey, name, control, defaultValue, SettingEncoding::Choice);
    b.choice = choice;
    return b;
}

QString LanguageKey(const QString& key, int languageNumber) {
    return LanguageSettingKey(key, languageNumber);
}

// Only the company branches of loading and saving come through here; user settings use their plain
// key, so perLanguage has no effect on them.
QString StoredKeyOf(const SettingBinding& binding) {
    return binding.perLanguage ? LanguageKey(binding.key, CurrentLanguageNumber()) : binding.key;
}

QString StoredTextOf(const SettingBinding& binding, const SettingsModel& model) {
    return binding.store == SettingStore::Company
               ? model.Company(StoredKeyOf(binding), binding.defaultValue)
               : model.User(binding.subkey, binding.key, binding.defaultValue);
}

double ReadDecimalNumber(const QString& text) {
    // Stored with either separator; anything but a finite number reads as 0.
    QString t = text.trimmed();
    // "2,5" and "2.5" both reach the C locale reader as "2.5", whatever locale wrote them.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return ReadTypedNumber(t, QLocale::c()).value;
}

QString WriteDecimalNumber(double value, int decimals) {
    QLocale locale;
    // Without group separators 1234.5 with two decimals is written "1234,50" under a comma locale,
    // which ReadDecimalNumber can read back; a separator between the thousands would spoil that.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

void SetSampleColour(QWidget* sample, qint64 windowsColour) {
    // The number is kept beside the palette so that saving gives back exactly what was set,
    // without converting a colour.
    sample->setProperty(kColourProperty, windowsColour);
    QPalette palette = sample->palette();
    if (qobject_cast<QLabel*>(sample)) {
        palette.setColor(QPalette::WindowText, WindowsColor(windowsColour));
    } else {
        palette.setColor(QPalette::Window, WindowsColor(windowsColour));
        // A plain child widget paints its palette's Window colour only when it fills its own
        // background.
        sample->setAutoFillBackground(true);
    }
    sample->setPalette(palette);
}

qint64 SampleColour(const QWidget* sample) {
    return sample->property(kColourProperty).toLongLong();
}

void FillChoiceCombo(const SettingBinding& binding) {
    auto* combo = qobject_cast<QComboBox*>(binding.control);
    if (!combo || binding.encoding != SettingEncoding::Choice || !binding.choice.display ||
        binding.pageFillsItems)
        return;
    // clear() drops the selection, so the index is taken first. This works across a language
    // change because an item's position stands for the same stored text in every language.
    const int index = combo->currentIndex();
    combo->clear();
    for (const QString& stored : binding.choice.stored)
        combo->addItem(binding.choice.display(stored));
    combo->setCurrentIndex(index < combo->count() ? index : -1);
}

// The casts follow the encoding without a check, so a binding's encoding must match the class of
// its control; an encoding added here needs its counterpart in ShownStoredText.
void ShowStoredText(const SettingBinding& b, const QString& stored) {
    switch (b.encoding) {
    case SettingEncoding::Flag:
        static_cast<QCheckBox*>(b.control)->setChecked(FlagTextToBool(stored));
        return;
    case SettingEncoding::InverseFlag:
        static_cast<QCheckBox*>(b.control)->setChecked(!FlagTextToBool(stored));
        return;
    case SettingEncoding::Text:
    case SettingEncoding::Number:
        // An editable combo (a font name) shows the stored text as it is.
        if (auto* combo = qobject_cast<QComboBox*>(b.control))
            combo->setCurrentText(stored);
        else
            static_cast<QLineEdit*>(b.control)->setText(stored);
        return;
    case SettingEncoding::ItemText: {
        auto* combo = static_cast<QComboBox*>(b.control);
        combo->setCurrentIndex(combo->findText(stored.trimmed()));
        return;
    }
    case SettingEncoding::DecimalNumber:
        static_cast<QDoubleSpinBox*>(b.control)->setValue(ReadDecimalNumber(stored));
        return;
    case SettingEncoding::Choice: {
        auto* combo = static_cast<QComboBox*>(b.control);
        const QString shown = b.choice.display ? b.choice.display(stored) : stored;
        // Items hold translated texts, so the stored text is translated before the search. An
        // empty result is not searched for, since it could match an item with an empty text.
        combo->setCurrentIndex(shown.isEmpty() ? -1 : combo->findText(shown));
        return;
    }
    case SettingEncoding::ItemIndex: {
        auto* combo = static_cast<QComboBox*>(b.control);
        // A stored text that is no number reads as the default.
        bool ok = false;
        int index = stored.trimmed().toInt(&ok);
        if (!ok)
            index = b.defaultValue.toInt();
        // In a combo of three items "2" picks the last one, while "3" or "-1" leaves none chosen.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        return;
    }
    case SettingEncoding::Code:
        // A stored word outside the list gives index -1 and so no chosen item.
        static_cast<QComboBox*>(b.control)->setCurrentIndex(int(b.codes.indexOf(stored)));
        return;
    case SettingEncoding::Range: {
        auto* box = static_cast<QSpinBox*>(b.control);
        bool ok = false;
        const int value = stored.trimmed().toInt(&ok);
        // A stored value that is no whole number reads as the default; the box keeps it in range.
        box->setValue(ok ? value : b.defaultValue.toInt());
        return;
    }
    case SettingEncoding::Colour: {
        bool ok = false;
        const qint64 value = stored.trimmed().toLongLong(&ok);
        SetSampleColour(b.control, ok ? value : b.defaultValue.toLongLong());
        return;
    }
    }
}

QString ShownStoredText(const SettingBinding& b) {
    switch (b.encoding) {
    case SettingEncoding::Flag:
        return BoolToFlagText(static_cast<QCheckBox*>(b.control)->isChecked());
    case SettingEncoding::InverseFlag:
        return BoolToFlagText(!static_cast<QCheckBox*>(b.control)->isChecked());
    case SettingEncoding::Text:
    case SettingEncoding::Number:
        if (const auto* combo = qobject_cast<QComboBox*>(b.control))
            return combo->currentText();
        return static_cast<QLineEdit*>(b.control)->text();
    case SettingEncoding::ItemText: {
        const auto* combo = static_cast<QComboBox*>(b.control);
        // Nothing chosen is stored as an empty text, and a company setting with an empty text
        // reads as its default the next time.
        return combo->currentIndex() < 0 ? QString() : combo->currentText();
    }
    case SettingEncoding::DecimalNumber: {
        const auto* box = static_cast<QDoubleSpinBox*>(b.control);
        return WriteDecimalNumber(box->value(), box->decimals());
    }
    case SettingEncoding::Choice: {
        const auto* combo = static_cast<QComboBox*>(b.control);
        if (combo->currentIndex() < 0)
            return QString();
        // The shown text is in the current language; the converter turns it back so that the store
        // holds the fixed Hungarian text.
        return b.choice.toStored ? b.choice.toStored(combo->currentText()) : combo->currentText();
    }
    case SettingEncoding::ItemIndex: {
        const int index = static_cast<QComboBox*>(b.control)->currentIndex();
        return index < 0 ? QString() : QString::number(index);
    }
    case SettingEncoding::Code:
        // value() gives an empty text for index -1 or one past the list, where operator[] would
        // not be allowed.
        return b.codes.value(static_cast<QComboBox*>(b.control)->currentIndex());
    case SettingEncoding::Range:
        return QString::number(static_cast<QSpinBox*>(b.control)->value());
    case SettingEncoding::Colour:
        return QString::number(SampleColour(b.control));
    }
    return QString();
}

void LoadBindings(const QList<SettingBinding>& bindings, const SettingsModel& model) {
    for (const SettingBinding& b : bindings) {
        // The items must exist before the stored text is looked up among them.
        FillChoiceCombo(b);
        ShowStoredText(b, StoredTextOf(b, model));
    }
}

void SaveBindings(const QList<SettingBinding>& bindings, SettingsModel& model, bool companyRight,
                  bool userRight) {
    for (const SettingBinding& b : bindings) {
        // A binding's own right overrules its store: a user setting marked Company is written when
        // companyRight is held, even without userRight.
        const SettingRight right =
            b.right != SettingRight::ByStore
                ? b.right
                : (b.store == SettingStore::Company ? SettingRight::Company : SettingRight::User);
        if (!(right == SettingRight::Company ? companyRight : userRight))
            continue;
        const QString value = ShownStoredText(b);
        // Texts are compared, not meanings: a stored "I" differs from the "1" of a ticked box and
        // is written again. A missing key counts as its default, so a control still showing
        // exactly that text adds no entry.
        if (b.onlyWhenChanged && value == StoredTextOf(b, model))
            continue;
        if (b.store == SettingStore::Company)
            model.SetCompany(StoredKeyOf(b), value);
        else
            model.SetUser(b.subkey, b.key, value);
    }
}

} // namespace cv
