// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/basetexts/TSzamlaalapSzovegForm.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/TRichEditPanel.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/BuildConstants.h"
#include "platform/Errors.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "settings/frame/DialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows one base text at a time with its code, name, default mark and two rich texts, and leaves
// the rules and the storing to BaseTextEditing. showRecord() copies the current record into the
// controls and readRecord() copies them back, so readRecord() has to run before a language switch
// or a save, or the latest typing is lost. While m_loading is set, the language handler does
// nothing. OK closes the window only when Save() neither refuses nor throws; Cancel, and Escape in
// a text editor, close it without saving.
const QString kWindowName = QStringLiteral("SzamlaalapSzovegForm");

} // namespace

// The editing object keeps the mode by reference, so the mode must outlive the window. A null code
// opens a new text, any other code a stored one.
TSzamlaalapSzovegForm::TSzamlaalapSzovegForm(DbConnection& db, const BaseTextMode& mode, int startLanguage,
                                             const QVariant& code, BaseTextEventLog logEvent, QWidget* parent)
    : QDialog(parent)
    , m_editing(std::make_unique<BaseTextEditing>(db, mode))
    , m_logEvent(std::move(logEvent)) {
    m_loading = true;
    setObjectName(kWindowName);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    KodEdit = new QLineEdit(this);
    KodEdit->setObjectName(QStringLiteral("KodEdit"));
    KodEdit->setMaxLength(4);
    // Together with the length limit this allows codes up to 9999. An empty field passes the
    // validator and is refused later by Check().
    KodEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), KodEdit));
    MegnevezesEdit = new QLineEdit(this);
    MegnevezesEdit->setObjectName(QStringLiteral("MegnevezesEdit"));
    MegnevezesEdit->setMaxLength(30);
    ComboSzoalapNyelv = new QComboBox(this);
    ComboSzoalapNyelv->setObjectName(QStringLiteral("ComboSzoalapNyelv"));
    Label3 = NewCaptionLabel(QStringLiteral("Label3"), QStringLiteral("Nyelv:"), this);
    form->addRow(NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("Kód:"), this), KodEdit);
    form->addRow(NewCaptionLabel(QStringLiteral("Label2"), QStringLiteral("Megnevezés:"), this),
                 MegnevezesEdit);
    form->addRow(Label3, ComboSzoalapNyelv);
    cbAlapertelmezett = new QCheckBox(QStringLiteral("Alapértelmezett felső szöveg"), this);
    cbAlapertelmezett->setObjectName(QStringLiteral("cbAlapertelmezett"));
    DeclareTextKind(cbAlapertelmezett, TextKind::Caption);
    form->addRow(QString(), cbAlapertelmezett);
    layout->addLayout(form);
    Panel = new TRichEditPanel(2, this);
    Panel->setObjectName(QStringLiteral("Panel"));
    layout->addWidget(Panel, 1);
    AddOkCancelButtons(this, layout, OKBtn, CancelBtn);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // The window watches both editors so that it sees Escape before they do.
    for (int i = 0; i < 2; ++i)
        Panel->Editor(i)->installEventFilter(this);
    TranslateComponent(this);

    // Set after TranslateComponent(), so the mode's own caption is the one that stays; the
    // built-in caption serves when no translated text is found.
    const QString caption = GetFormText(kWindowName, mode.captionKey);
    setWindowTitle(caption.isEmpty() ? mode.captionDefault : caption);
    if (mode.zeroRow) {
        Panel->SetEditorCaption(0, Msg::rsMegjegyzesNullanap.text());
        Panel->SetEditorCaption(1, Msg::rsMegjegyzesNemNullanap.text());
    } else {
        Panel->SetEditorCaption(0, Msg::rsMegjegyzesFelso.text());
        Panel->SetEditorCaption(1, Msg::rsMegjegyzesAlso.text());
    }
    KodEdit->setEnabled(!mode.zeroRow);
    MegnevezesEdit->setEnabled(!mode.zeroRow);
    cbAlapertelmezett->setVisible(!mode.zeroRow);
    // The document languages: the base language and the five further ones of the company.
    for (int n = 0; n < 6; ++n)
        ComboSzoalapNyelv->addItem(BaseTextLanguageName(n), n);
    // Keeps a start language outside the list within it: 7 opens language 5 and -1 opens language
    // 0.
    ComboSzoalapNyelv->setCurrentIndex(std::clamp(startLanguage, 0, 5));
    Label3->setVisible(build::IsHungarianBuild());
    // Hiding the box does not change its index, so the start language holds in the other builds
    // too.
    ComboSzoalapNyelv->setVisible(build::IsHungarianBuild());
    // The items were added in the order of the language numbers, so the index is the language.
    // ComboSzoalapNyelvChange() relies on this as well.
    const int language = ComboSzoalapNyelv->currentIndex();
    // A stored text that is no longer there leaves m_open false, and showRecord() then shows a
    // blank record.
    if (code.isNull())
        m_editing->OpenNew(language);
    else
        m_open = m_editing->OpenStored(language, code);
    showRecord();
    // Connected only now, so that choosing the start language above does not count as a switch by
    // the user.
    connect(ComboSzoalapNyelv, &QComboBox::currentIndexChanged, this, [this] { ComboSzoalapNyelvChange(); });
    Panel->Editor1Enter(1);
    Panel->Editor1Enter(0);
    if (code.isNull())
        (KodEdit->isEnabled() ? static_cast<QWidget*>(KodEdit) : MegnevezesEdit)->setFocus();
    else
        Panel->Editor(0)->setFocus();
    resize(760, 620);
    m_loading = false;
}

TSzamlaalapSzovegForm::~TSzamlaalapSzovegForm() = default;

int TSzamlaalapSzovegForm::Run() {
    return modalRunner().runModal(*this);
}

void TSzamlaalapSzovegForm::showRecord() {
    // The earlier value is put back at the end, not simply false, so that the call from the
    // constructor leaves the flag set until the constructor is done.
    const bool loading = m_loading;
    m_loading = true;
    const BaseTextRecord& r = m_editing->Current();
    KodEdit->setText(r.code.isNull() ? QString() : r.code.toString());
    MegnevezesEdit->setText(r.name);
    cbAlapertelmezett->setChecked(r.isDefault);
    Panel->SetText(0, r.upper);
    Panel->SetText(1, r.lower);
    m_loading = loading;
}

void TSzamlaalapSzovegForm::readRecord() {
    BaseTextRecord& r = m_editing->Current();
    const QString code = KodEdit->text().trimmed();
    // An empty field becomes null and not 0, so that Check() can tell a missing code from a wrong
    // one; "007" becomes 7.
    r.code = code.isEmpty() ? QVariant() : QVariant(code.toInt());
    if (m_editing->Mode().zeroRow)
        r.code = 0;
    r.name = MegnevezesEdit->text();
    // A box that is not visible counts as not ticked, as with the code-0 remarks.
    r.isDefault = cbAlapertelmezett->isVisible() && cbAlapertelmezett->isChecked();
    // An editor without characters may still give rich text with formatting in it. Storing an
    // empty string instead lets SwitchLanguage() and Save() recognise a language without a text.
    r.upper = Panel->Editor(0)->toPlainText().isEmpty() ? QString() : Panel->Text(0);
    r.lower = Panel->Editor(1)->toPlainText().isEmpty() ? QString() : Panel->Text(1);
}

void TSzamlaalapSzovegForm::refuse(const BaseTextRefusal& refusal) {
    ShowWarning(refusal.message);
    (refusal.field == BaseTextRefusal::Code ? KodEdit : MegnevezesEdit)->setFocus();
}

void TSzamlaalapSzovegForm::ComboSzoalapNyelvChange() {
    if (m_loading)
        return;
    // Must come before the switch, while Current() is still the record of the language being left.
    readRecord();
    const std::optional<BaseTextRefusal> refusal =
        m_editing->SwitchLanguage(ComboSzoalapNyelv->currentIndex());
    // The switch takes place even with a refusal, so the new language is on screen before the
    // warning appears and the focus goes to one of its fields.
    showRecord();
    if (refusal)
        refuse(*refusal);
    else if (KodEdit->isEnabled() && KodEdit->text().isEmpty())
        KodEdit->setFocus();
}

void TSzamlaalapSzovegForm::OKBtnClick() {
    readRecord();
    try {
        // After a refusal the window stays open with everything typed, and the focus goes to the
        // field at fault.
        if (std::optional<BaseTextRefusal> refusal = m_editing->Save(m_logEvent)) {
            refuse(*refusal);
            return;
        }
    } catch (const std::exception& e) {
        // Nothing was stored; the texts stay on screen for another try.
        qWarning("%s", qPrintable(ExceptionMessage(e)));
        ShowWarning(Msg::MSG_MENTES_HIBA_ADATOK_MEGVALTOZTAK);
        return;
    }
    done(mrOk);
}

void TSzamlaalapSzovegForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // F1 ends here even for a mode without a help page, so QDialog does not get the key.
        if (!m_editing->Mode().helpTopic.isEmpty())
            ShowHelpPage(m_editing->Mode().helpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TSzamlaalapSzovegForm::eventFilter(QObject* watched, QEvent* event) {
    // Escape ends the dialog as Cancel does, and returning true keeps the key from the editor.
    // Other events go on as usual.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
