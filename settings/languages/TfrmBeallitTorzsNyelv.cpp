// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/languages/TfrmBeallitTorzsNyelv.h"

#include "common/Language.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"
#include "settings/frame/DialogButtons.h"
#include "settings/languages/PerLanguageNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Lets the user edit one name in the program languages other than the current one, with a row for
// each language. EditPerLanguageNames drives it: Open fills the rows, Run shows the dialog, and
// after OK the texts are copied back into the caller's PerLanguageNames. Only the caller's copy
// changes here; storing it is left to PerLanguageNames::Save. Language n sits at index n - 1 in
// the arrays, but its control names end in n.
TfrmBeallitTorzsNyelv::TfrmBeallitTorzsNyelv(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmBeallitTorzsNyelv"));
    setWindowTitle(QStringLiteral("Felhasználói felület"));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i + 1);
        pnlLAN[size_t(i)] = new QWidget(this);
        pnlLAN[size_t(i)]->setObjectName(QStringLiteral("pnlLAN") + n);
        auto* row = new QHBoxLayout(pnlLAN[size_t(i)]);
        row->setContentsMargins(0, 0, 0, 0);
        lblLAN[size_t(i)] = NewCaptionLabel(QStringLiteral("lblLAN") + n, QString(), pnlLAN[size_t(i)]);
        edtLAN[size_t(i)] = new QLineEdit(pnlLAN[size_t(i)]);
        edtLAN[size_t(i)]->setObjectName(QStringLiteral("edtLAN") + n);
        edtLAN[size_t(i)]->setMinimumWidth(220);
        row->addWidget(lblLAN[size_t(i)]);
        row->addStretch();
        row->addWidget(edtLAN[size_t(i)]);
        layout->addWidget(pnlLAN[size_t(i)]);
    }
    AddOkCancelButtons(this, layout, btnOK, btnMegse);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TfrmBeallitTorzsNyelv::arrange() {
    ShowOtherLanguagePanels(this, QStringLiteral("pnlLAN"), QStringLiteral("edtLAN"));
    CaptionLanguageLabelsEx(this, QStringLiteral("lblLAN"), Msg::rsMegnevezesNagyKBetuvel.text(), true);
    adjustSize();
}

void TfrmBeallitTorzsNyelv::Open(const QString& baseKey, const std::array<QString, 6>& texts) {
    arrange();
    for (int n = 1; n <= 6; ++n) {
        QLineEdit* edit = edtLAN[size_t(n - 1)];
        const QString key = PerLanguageKey(baseKey, n);
        // Language n is in use when the system setting numbered n - 1 is filled: language 3
        // depends on "Nyelv2".
        const bool shown = !ReadSystemSetting(QStringLiteral("Nyelv%1").arg(n - 1), QString()).isEmpty() &&
                           n != CurrentLanguageNumber();
        if (key.isEmpty() || !shown) {
            edit->clear();
            continue;
        }
        const QString caller = texts[size_t(n - 1)];
        // The caller's text wins, as it may hold changes not yet stored; the stored setting is
        // read only when that text is empty.
        edit->setText(caller.isEmpty() ? ReadCompanySetting(key, QString()) : caller);
    }
}

QString TfrmBeallitTorzsNyelv::FindLanguageControls(int languageNumber) const {
    if (languageNumber < 1 || languageNumber > 6)
        return QString();
    const QWidget* panel = pnlLAN[size_t(languageNumber - 1)];
    // By the time this is asked the dialog has closed and isVisible() would be false for every
    // row; isVisibleTo() tells whether the row itself was hidden.
    return panel->isVisibleTo(this) ? edtLAN[size_t(languageNumber - 1)]->text() : QString();
}

int TfrmBeallitTorzsNyelv::Run() {
    return modalRunner().runModal(*this);
}

void TfrmBeallitTorzsNyelv::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // Set again after the translation, which could otherwise replace the language captions made by
    // arrange.
    CaptionLanguageLabelsEx(this, QStringLiteral("lblLAN"), Msg::rsMegnevezesNagyKBetuvel.text(), true);
}

bool EditPerLanguageNames(QWidget* parent, PerLanguageNames& names, const QString& currentText) {
    // Happens before the dialog runs, so this text stays in names even after a cancel.
    names.of(CurrentLanguageNumber()) = currentText;
    TfrmBeallitTorzsNyelv editor(parent);
    editor.Open(names.baseKey, names.texts);
    if (editor.Run() != mrOk)
        return false;
    // Same condition as in Open: a language that was not offered keeps its text instead of
    // receiving the empty field.
    for (int n = 1; n <= 6; ++n)
        if (n != CurrentLanguageNumber() &&
            !ReadSystemSetting(QStringLiteral("Nyelv%1").arg(n - 1), QString()).isEmpty())
            names.of(n) = editor.FindLanguageControls(n);
    return true;
}

// The control is disabled as well as marked, so it takes no focus and its text cannot be selected.
void SetControlReadOnly(QWidget* control, bool readOnly) {
    control->setProperty("readOnly", readOnly);
    control->setEnabled(!readOnly);
}

} // namespace cv
