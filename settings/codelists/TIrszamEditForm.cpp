// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/codelists/TIrszamEditForm.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NumberEntry.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "settings/frame/DialogButtons.h"
#include "settings/frame/SettingsTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace cv {

namespace {

// Builds an edit window for one code-list row from its CodeListDef and saves the row through
// SaveCodeListRow. The constructor creates the fields that the definition and the table name call
// for, fills them from edit.row and registers them by column in m_edits. That map ties the class
// together: readControls walks it to copy the values back into the row, and btnOKClick uses it to
// find fields to check or to focus after a refusal. Checks against the opening values come before
// readControls, which overwrites the caller's row. A null column is shown as empty text, and an
// empty line edit goes back as null.
QString shown(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// The edit and the context are kept by reference and must outlive the dialog. A further field
// needs its control and an entry in m_edits; readControls understands line edits, check boxes,
// memos and combo boxes, and would write an empty value for another widget type.
TIrszamEditForm::TIrszamEditForm(CodeListEdit& edit, CodeListContext& context, const QString& nodeText,
                                 QWidget* parent)
    : QDialog(parent)
    , m_edit(edit)
    , m_context(context) {
    const CodeListDef& d = edit.def;
    setObjectName(QStringLiteral("IrszamEditForm"));
    setWindowTitle(SettingsText(edit.isNew ? d.captionNew : d.captionModify));
    auto* layout = new QVBoxLayout(this);
    auto* page = new QGroupBox(nodeText, this);
    page->setObjectName(QStringLiteral("tsLap"));
    auto* form = new QFormLayout(page);
    edtKod = new QLineEdit(this);
    edtKod->setObjectName(QStringLiteral("edtKod"));
    edtKod->setMaxLength(d.keyLength);
    // The pattern limits typing to digits but the code stays text, so a leading zero as in 0123 is
    // kept. Empty text also passes.
    if (d.keyDigits)
        edtKod->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtKod));
    // A list without a key column gets a hidden code edit that is left out of m_edits, so
    // readControls writes no key for it.
    if (!d.keyColumn.isEmpty()) {
        form->addRow(NewCaptionLabel(QStringLiteral("lblKod"), QStringLiteral("Kód:"), this), edtKod);
        edtKod->setText(shown(edit.row.value(d.keyColumn)));
        // The code can be typed only for a new row; a stored row keeps the one it was opened with.
        edtKod->setEnabled(edit.isNew);
        m_edits.insert(d.keyColumn, edtKod);
    } else {
        edtKod->hide();
    }
    // For a multilingual list this is the column of the current language. The language group
    // further down skips it, since m_edits holds one widget per column.
    const QString nameColumn = d.multilingual ? CurrentLanguageColumn(d.nameBase) : d.nameBase;
    edtMegnevezes = new QLineEdit(this);
    edtMegnevezes->setObjectName(QStringLiteral("edtMegnevezes"));
    edtMegnevezes->setMaxLength(d.nameLength);
    edtMegnevezes->setText(shown(edit.row.value(nameColumn)));
    form->addRow(NewCaptionLabel(QStringLiteral("lblMegnevezes"), SettingsText(d.nameLabel), this),
                 edtMegnevezes);
    m_edits.insert(nameColumn, edtMegnevezes);
    // From here each block serves one table. The control members of the other tables stay nullptr,
    // and btnOKClick relies on that when it tests ValutaLookup.
    if (d.table == QLatin1String("RAKTAR")) {
        cbAktiv = new QCheckBox(SettingsText(QStringLiteral("msgRejtettRaktar")), this);
        cbAktiv->setObjectName(QStringLiteral("cbAktiv"));
        cbAktiv->setChecked(edit.row.value(QStringLiteral("AKTIV")).toInt() != 0);
        form->addRow(QString(), cbAktiv);
        m_edits.insert(QStringLiteral("AKTIV"), cbAktiv);
    }
    if (d.table == QLatin1String("SZALLITOALAP")) {
        MegjegyzesMemo = new QPlainTextEdit(this);
        MegjegyzesMemo->setObjectName(QStringLiteral("MegjegyzesMemo"));
        MegjegyzesMemo->setPlainText(shown(edit.row.value(QStringLiteral("LEIRAS"))));
        form->addRow(NewCaptionLabel(QStringLiteral("lblLeiras"),
                                     SettingsText(QStringLiteral("msgLeirasCimke")), this),
                     MegjegyzesMemo);
        m_edits.insert(QStringLiteral("LEIRAS"), MegjegyzesMemo);
    }
    if (d.table == QLatin1String("ARLISTA")) {
        ValutaLookup = new QComboBox(this);
        ValutaLookup->setObjectName(QStringLiteral("ValutaLookup"));
        QSqlQuery q =
            context.db.exec(QStringLiteral("SELECT valutakod, valutanem FROM valuta ORDER BY valutakod"));
        while (q.next())
            ValutaLookup->addItem(q.value(1).toString(), q.value(0));
        // The opening currency is kept so that btnOKClick can detect a change and put it back. A
        // null currency gives 0; if no item carries 0, nothing is selected and currentData also
        // reads as 0, so it does not count as a change.
        m_priceListCurrency = edit.row.value(QStringLiteral("VALUTAKOD")).toInt();
        ValutaLookup->setCurrentIndex(ValutaLookup->findData(m_priceListCurrency));
        form->addRow(NewCaptionLabel(QStringLiteral("lblValuta"),
                                     SettingsText(QStringLiteral("msgValutanemCimke")), this),
                     ValutaLookup);
        m_edits.insert(QStringLiteral("VALUTAKOD"), ValutaLookup);
    }
    if (d.table == QLatin1String("NOMENKLATURA")) {
        auto* unit = new QLineEdit(this);
        unit->setObjectName(QStringLiteral("DBMEEEdit"));
        unit->setMaxLength(10);
        m_openedUnit = shown(edit.row.value(QStringLiteral("MEE")));
        unit->setText(m_openedUnit);
        form->addRow(NewCaptionLabel(QStringLiteral("lblMee"),
                                     SettingsText(QStringLiteral("msgMennyisegiEgys")), this),
                     unit);
        m_edits.insert(QStringLiteral("MEE"), unit);
    }
    if (d.table == QLatin1String("ARSZORZO")) {
        auto* percent = new QLineEdit(this);
        percent->setObjectName(QStringLiteral("edtSzazalek"));
        percent->setMaxLength(6);
        // Both separators may be typed, and the pattern also lets a lone comma or an empty field
        // through. Whether the text is a number is decided on OK by TakeTypedNumber.
        percent->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*[,.]?[0-9]*")), percent));
        // The value is shown with a decimal comma: 12.5 appears as 12,5. readControls turns the
        // text back into a number.
        percent->setText(
            shown(edit.row.value(QStringLiteral("SZAZALEK"))).replace(QLatin1Char('.'), QLatin1Char(',')));
        percent->setEnabled(!edit.firstLevel);
        form->addRow(
            NewCaptionLabel(QStringLiteral("lblSzazalek"), SettingsText(QStringLiteral("msgSzazalek")), this),
            percent);
        m_edits.insert(QStringLiteral("SZAZALEK"), percent);
    }
    if (d.table == QLatin1String("FIZMOD")) {
        // The names in the five document languages, whatever languages the program speaks: an
        // invoice prints the mode in the language of its currency.
        for (int n = 2; n <= 6; ++n) {
            auto* name = new QLineEdit(this);
            name->setObjectName(QStringLiteral("edtSzoveg%1").arg(n));
            name->setMaxLength(15);
            name->setText(shown(edit.row.value(QStringLiteral("SZOVEG%1").arg(n))));
            form->addRow(CompanyLanguageName(n) + QLatin1Char(' ') +
                             SettingsText(QStringLiteral("msgMegnevezesKisKBetuvel")) + QLatin1Char(':'),
                         name);
            m_edits.insert(QStringLiteral("SZOVEG%1").arg(n), name);
        }
        edtEsed = new QLineEdit(this);
        edtEsed->setObjectName(QStringLiteral("edtEsed"));
        edtEsed->setMaxLength(3);
        // With three characters and an optional minus sign, the numbers that fit run from -99 to
        // 999.
        edtEsed->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), edtEsed));
        edtEsed->setText(shown(edit.row.value(QStringLiteral("ESED"))));
        form->addRow(
            NewCaptionLabel(QStringLiteral("lblEsed"), SettingsText(QStringLiteral("msgEsedekesseg")), this),
            edtEsed);
        m_edits.insert(QStringLiteral("ESED"), edtEsed);
        // Settled at once, and cash amounts rounded to five.
        const auto flag = [&](const char* name, const char* column, const char* key) {
            auto* box = new QCheckBox(SettingsText(QString::fromLatin1(key)), this);
            box->setObjectName(QString::fromLatin1(name));
            box->setChecked(edit.row.value(QString::fromLatin1(column)).toInt() != 0);
            form->addRow(QString(), box);
            m_edits.insert(QString::fromLatin1(column), box);
        };
        flag("cbKiegyenlitheto", "KIEGYENLITHETO", "msgAzonnaliKiegyenlites");
        flag("cbKerekit05", "KEREKIT05", "msg5ForintraKerekites");
    }
    layout->addWidget(page);
    // The names in the other configured languages.
    if (d.multilingual && CountConfiguredLanguages() > 1) {
        tsFelhasznaloiFelulet = new QGroupBox(SettingsText(QStringLiteral("msgFelhasznaloiFelulet")), this);
        tsFelhasznaloiFelulet->setObjectName(QStringLiteral("tsFelhasznaloiFelulet"));
        auto* languages = new QFormLayout(tsFelhasznaloiFelulet);
        // One edit for each configured language, at most six, except the one already shown as the
        // main name. With three languages and the second one current, edtLAN1 and edtLAN3 are
        // created.
        for (int n = 1; n <= CountConfiguredLanguages() && n <= 6; ++n) {
            const QString column = LanguageColumnFor(d.nameBase, n);
            if (column == nameColumn)
                continue;
            auto* name = new QLineEdit(this);
            name->setObjectName(QStringLiteral("edtLAN%1").arg(n));
            name->setMaxLength(d.nameLength);
            name->setText(shown(edit.row.value(column)));
            // The caption's last character is cut off so that the language can go before a new
            // colon: "Name:" becomes "Name (language):". The caption therefore has to end in a
            // single closing mark.
            languages->addRow(SettingsText(d.nameLabel).chopped(1) +
                                  QStringLiteral(" (%1):").arg(CompanyLanguageName(n)),
                              name);
            m_edits.insert(column, name);
        }
        layout->addWidget(tsFelhasznaloiFelulet);
    }
    if (edit.namesLocked) {
        edtMegnevezes->setReadOnly(true);
        // Lists without these columns get nullptr from the map, and qobject_cast passes it on as
        // nullptr, so the loop does nothing for them.
        for (int n = 2; n <= 6; ++n)
            if (auto* name = qobject_cast<QLineEdit*>(m_edits.value(QStringLiteral("SZOVEG%1").arg(n))))
                name->setReadOnly(true);
    }
    AddOkCancelButtons(this, layout, btnOK, btnMegse);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
    setMinimumWidth(420);
    TranslateComponent(this);
    (edit.isNew && edtKod->isVisible() ? edtKod : edtMegnevezes)->setFocus();
}

int TIrszamEditForm::Run() {
    return modalRunner().runModal(*this);
}

// Overwrites only the columns that have a control; the other columns of the row keep their values.
// m_edit.old is not touched, so the state before editing remains available.
void TIrszamEditForm::readControls() {
    for (auto it = m_edits.begin(); it != m_edits.end(); ++it) {
        QVariant value;
        if (auto* line = qobject_cast<QLineEdit*>(it.value()))
            value = line->text().isEmpty() ? QVariant() : QVariant(line->text());
        else if (auto* box = qobject_cast<QCheckBox*>(it.value()))
            value = box->isChecked() ? 1 : 0;
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(it.value()))
            value = memo->toPlainText();
        else if (auto* combo = qobject_cast<QComboBox*>(it.value()))
            value = combo->currentData();
        // The percentage goes into the row as a number, not as text: 12,5 becomes 12.5. An empty
        // field is skipped here and stays null. btnOKClick has passed the text through
        // TakeTypedNumber before this runs.
        if (it.key() == QLatin1String("SZAZALEK") && value.isValid()) {
            double percent = 0;
            ParseTypedNumber(value.toString(), percent);
            value = percent;
        }
        m_edit.row.insert(it.key(), value);
    }
}

// The early returns all come before readControls, so stopping at one of them writes nothing to the
// row during that click. Once the row has been read, a refused or failed save leaves the typed
// values in it, and only mrOk tells the caller that they were stored.
void TIrszamEditForm::btnOKClick() {
    btnOK->setFocus();
    // A used price list keeps its currency.
    if (ValutaLookup && !m_edit.isNew && ValutaLookup->currentData().toInt() != m_priceListCurrency &&
        m_context.db
            .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM aruarlista WHERE arlistakod = ?)"),
                    {m_edit.row.value(QStringLiteral("KOD"))})
            .toBool()) {
        ShowWarning(SettingsMessage(QStringLiteral("msgArlistaHasznalatban")));
        // The opening currency is put back, so the next OK passes this check unless the user
        // changes it again.
        ValutaLookup->setCurrentIndex(ValutaLookup->findData(m_priceListCurrency));
        ValutaLookup->setFocus();
        return;
    }
    // A nomenclature code already invoiced changes its unit only when the user confirms it.
    if (auto* unit = qobject_cast<QLineEdit*>(m_edits.value(QStringLiteral("MEE")));
        unit && !m_edit.isNew && unit->text() != m_openedUnit &&
        NomenclatureInvoicedCount(m_context.db, m_edit.old.value(QStringLiteral("KOD")), m_openedUnit) > 0 &&
        AskQuestionWithCaption(SettingsMessage(QStringLiteral("msgBiztosanMegvaltAMeet")),
                               Msg::MSG_KERDES.text()) != mrYes) {
        // The typed unit stays in the field, so the next OK asks again unless the opening unit is
        // restored. The comparison is exact: a change of letter case alone counts as a new unit.
        unit->setFocus();
        return;
    }
    // A percentage that is no number is refused at its field before anything is read.
    if (auto* percent = qobject_cast<QLineEdit*>(m_edits.value(QStringLiteral("SZAZALEK")))) {
        // The parsed number is not used here; the call only decides whether to go on, and
        // readControls parses the text again.
        double typed = 0;
        if (!TakeTypedNumber(percent, typed))
            return;
    }
    readControls();
    CodeListRefusal refusal;
    switch (SaveCodeListRow(m_edit, m_context, &refusal)) {
    case CodeListSaveResult::Saved:
        done(mrOk);
        return;
    case CodeListSaveResult::Failed:
        // Nothing was stored; the row stays on screen for another try or Cancel.
        return;
    case CodeListSaveResult::Refused:
        // A refusal for a column without a control finds nullptr in the map; the window then stays
        // open with the focus unchanged.
        if (QWidget* field = m_edits.value(refusal.column))
            field->setFocus();
        return;
    }
}

void TIrszamEditForm::keyPressEvent(QKeyEvent* event) {
    // F1 ends here and is not passed on. Other keys must reach QDialog, which handles Escape and
    // Enter.
    if (event->key() == Qt::Key_F1) {
        ShowHelpPage(m_edit.def.helpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cv
