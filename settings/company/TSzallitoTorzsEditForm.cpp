// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/TSzallitoTorzsEditForm.h"

#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "settings/frame/DialogButtons.h"
#include "settings/frame/LanguageNamesPage.h"
#include "settings/frame/SettingsTexts.h"

#include <QDebug>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cv {

// Edits a supplier profile in a modal dialog and saves it through SaveSupplierProfile. The
// constructor fills the widgets from the caller's profile; btnOKClick gathers them into a copy,
// saves the copy and assigns it to the caller's object after success, so a refusal or an exception
// leaves that object as it was. The memo works with LF line ends, while the description handed to
// the save has CRLF. The connection and the profile are held by reference and must outlive the
// dialog.
TSzallitoTorzsEditForm::TSzallitoTorzsEditForm(DbConnection& db, SupplierProfile& profile,
                                               const QString& nodeText, SupplierProfileEventLog logEvent,
                                               QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_profile(profile)
    , m_logEvent(std::move(logEvent)) {
    setObjectName(QStringLiteral("SzallitoTorzsEditForm"));
    // A language number outside 1 to 6 is pulled to the nearer end, so 0 gives 1 and the name is
    // read from the column of one of the six languages.
    m_current = std::clamp(CurrentLanguageNumber(), 1, 6);
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    auto* first = new QWidget(PageControl);
    first->setObjectName(QStringLiteral("tsAlap"));
    auto* form = new QFormLayout(first);
    SorszamEdit = new QLineEdit(first);
    SorszamEdit->setObjectName(QStringLiteral("SorszamEdit"));
    SorszamEdit->setMaxLength(2);
    SorszamEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), SorszamEdit));
    // A null number shows as an empty field, and btnOKClick turns an empty field back into a null.
    SorszamEdit->setText(profile.number.isNull() ? QString() : profile.number.toString());
    SorszamEdit->setEnabled(profile.isNew);
    MegnevezesEdit = new QLineEdit(first);
    MegnevezesEdit->setObjectName(QStringLiteral("MegnevezesEdit"));
    MegnevezesEdit->setMaxLength(15);
    MegnevezesEdit->setText(
        profile.names.value(LanguageColumnFor(QStringLiteral("MEGNEVEZES"), m_current)).toString());
    DBMemo1 = new QPlainTextEdit(first);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setPlainText(profile.description);
    DBMemo1->installEventFilter(this);
    // The supplier block keeps seven lines.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText fires textChanged again, so the handler re-enters itself; the second pass
        // finds the text already limited and stops. Both sides of the comparison need LF line
        // ends, since a CRLF left in the result would count as a change. Pasted text is cut here
        // too, which the key filter does not see.
        const QString text = DBMemo1->toPlainText();
        const QString limited = LimitToSevenLines(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (limited != text)
            DBMemo1->setPlainText(limited);
    });
    form->addRow(NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("Sorszám:"), first), SorszamEdit);
    form->addRow(NewCaptionLabel(QStringLiteral("Label2"), QStringLiteral("Megnevezés:"), first),
                 MegnevezesEdit);
    form->addRow(NewCaptionLabel(QStringLiteral("Label3"), QStringLiteral("Leírás:"), first), DBMemo1);
    PageControl->addTab(first, nodeText);
    layout->addWidget(PageControl, 1);
    AddOkCancelButtons(this, layout, btnOK, btnMegse);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
    AddLanguageNamesPage(PageControl, MegnevezesEdit, 15, profile.names, QStringLiteral("MEGNEVEZES"),
                         m_languageEdits);
    setWindowTitle(SettingsText(profile.isNew ? QStringLiteral("msgCapSzallProfilUj")
                                              : QStringLiteral("msgCapSzallProfilMod")));
    PageControl->setTabText(0, nodeText);
    (profile.isNew ? SorszamEdit : MegnevezesEdit)->setFocus();
}

int TSzallitoTorzsEditForm::Run() {
    return modalRunner().runModal(*this);
}

bool TSzallitoTorzsEditForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter adds no eighth line.
    if (watched == DBMemo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // With six lines Enter passes and makes the seventh; with seven, blockCount is above 6 and
        // the key is swallowed before the memo gets it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && DBMemo1->document()->blockCount() > 6)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TSzallitoTorzsEditForm::btnOKClick() {
    btnOK->setFocus();
    // Starting from a copy keeps the values that have no widget here, such as isNew.
    SupplierProfile edited = m_profile;
    const QString number = SorszamEdit->text().trimmed();
    // An empty field is stored as null, not as 0; "07" becomes 7.
    edited.number = number.isEmpty() ? QVariant() : QVariant(number.toInt());
    ReadLanguageNames(MegnevezesEdit, m_languageEdits, QStringLiteral("MEGNEVEZES"), edited.names);
    edited.description = DBMemo1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    try {
        if (std::optional<SupplierProfileRefusal> refusal = SaveSupplierProfile(m_db, edited, m_logEvent)) {
            ShowWarning(refusal->message);
            // The number and the name are both on the first tab, which has to be in front before
            // the refused field takes the focus.
            PageControl->setCurrentIndex(0);
            (refusal->field == SupplierProfileRefusal::Number ? SorszamEdit : MegnevezesEdit)->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        // The log gets the exception's own text, the user a fixed message; the typed values stay
        // in the window for another try.
        qWarning("%s", qPrintable(ExceptionMessage(e)));
        ShowWarning(Msg::MSG_MENTES_HIBA_ADATOK_MEGVALTOZTAK);
        return;
    }
    m_profile = edited;
    done(mrOk);
}

} // namespace cv
