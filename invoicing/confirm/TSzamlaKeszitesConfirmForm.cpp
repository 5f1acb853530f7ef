// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/DocumentConfirmDialog.h"
#include "common/DocumentRoutines.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/KerekitRounding.h"
#include "invoicing/confirm/TOsszesitettEngedmenyKonfirmForm.h"
#include "invoicing/editor/InvoiceLine.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/BuildConstants.h"
#include "platform/MessageService.h"
#include "printing/schemes/PrinterSchemes.h"
#include "printing/schemes/TPrinterSemaDialogForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace cv {

namespace {

// Shows the totals, discount, guarantees and output choices of an invoice for confirmation and
// writes what the user enters back to the invoice header through Editor. Each show runs FormShow,
// which loads the delivery addresses, fills the fields from the header unless progress mode is on,
// and lets arrange hide the rows that do not fit the kind of invoice. Leaving a field stores its
// value; a changed discount is also carried into the lines, after which the totals are computed
// again. OKBtnClick makes the last checks and settles the number of copies before closing with
// mrOk.
const QString kSettings = QStringLiteral("Beállítások");

bool registryFlag(const QString& name, const QString& defaultValue) {
    return FlagTextToBool(ReadRegistryString(kSettings, name, defaultValue));
}

// Blanks around the number are accepted, so " 3 " gives 3, while an empty text or "2.5" gives the
// fallback.
int wholeNumber(const QString& text, int fallback) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// Rows of the dialog, top to bottom.
enum Row {
    // The values serve both as grid rows and as indexes into m_rows. RowProgress has to stay last,
    // since the button row is placed at RowProgress + 1.
    RowNet,
    RowVat,
    RowGross,
    RowDiscount,
    RowPerformance,
    RowRetention,
    RowDeadline,
    RowWords,
    RowAddress,
    RowPrint,
    RowNotePrint,
    RowScheme,
    RowPdf,
    RowXml,
    RowProgress
};

} // namespace

// Builds every row once, whatever the kind of invoice; which of them show is settled later in
// arrange. The signals are connected at the end, so setting up the widgets above triggers no
// handler.
TSzamlaKeszitesConfirmForm::TSzamlaKeszitesConfirmForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SzamlaKeszitesConfirmForm"));
    setWindowTitle(QStringLiteral("Számla"));
    DeclareTextKind(this, TextKind::Caption);
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* name, const QString& text) {
        return NewCaptionLabel(QLatin1String(name), text, this);
    };
    auto value = [this](const char* name) { return NewTotalValueLabel(QLatin1String(name), this); };
    lblNetto = label("lblNetto", QStringLiteral("Nettó:"));
    NettoLabel = value("NettoLabel");
    lblAfa = label("lblAfa", QStringLiteral("ÁFA:"));
    AFALabel = value("AFALabel");
    lblBrutto = label("lblBrutto", QStringLiteral("Bruttó:"));
    BruttoLabel = value("BruttoLabel");
    lblEngedmenyFelar = label("lblEngedmenyFelar", QStringLiteral("Engedmény/felár"));
    lblSzazalekban = label("lblSzazalekban", QStringLiteral("Százalékban kifejezve:"));
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(7);
    lblJoteljesites = label("lblJoteljesites", QStringLiteral("Jóteljesítési garancia:"));
    JoteljesitesEdit = new AmountEdit(QStringLiteral("JoteljesitesEdit"), this);
    lblGarancia = label("lblGarancia", QStringLiteral("Garanciális visszatartás:"));
    Garancia_osszegcombo = new AmountEdit(QStringLiteral("Garancia_osszegcombo"), this);
    lblGaranciaHatarido = label("lblGaranciaHatarido", QStringLiteral("Garanciális határidő:"));
    Garancia_hataridocombo = new QDateEdit(this);
    Garancia_hataridocombo->setObjectName(QStringLiteral("Garancia_hataridocombo"));
    Garancia_hataridocombo->setCalendarPopup(true);
    SetDateEditFormat(Garancia_hataridocombo);
    // The special text is what a QDateEdit shows at its minimum date. The minimum therefore stands
    // for "no deadline" and appears as a blank field.
    Garancia_hataridocombo->setSpecialValueText(QStringLiteral(" "));
    Garancia_hataridocombo->setMinimumDate(QDate(1900, 1, 1));
    lblSzovegesen = label("lblSzovegesen", QStringLiteral("Szövegesen:"));
    edtSzovegesen = new QLineEdit(this);
    edtSzovegesen->setObjectName(QStringLiteral("edtSzovegesen"));
    edtSzovegesen->setMaxLength(200);
    lblSzallevCim = label("lblSzallevCim", QStringLiteral("Szállítólevélen megjelenő cím"));
    cbxSzallecCim = new QComboBox(this);
    cbxSzallecCim->setObjectName(QStringLiteral("cbxSzallecCim"));
    cbxSzallecCim->setMaxVisibleItems(10);
    CheckBox1 = NewCaptionCheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Számla &nyomtatása"), this);
    lblPeldszam = label("lblPeldszam", QStringLiteral("Példányszám:"));
    EditPeldszam = new QLineEdit(QStringLiteral("1"), this);
    EditPeldszam->setObjectName(QStringLiteral("EditPeldszam"));
    CheckBox2 =
        NewCaptionCheckBox(QStringLiteral("CheckBox2"), QStringLiteral("Szállítólevél nyomtatása"), this);
    lblSzallevPeldszam = label("lblSzallevPeldszam", QStringLiteral("Példányszám:"));
    EditSzallevPeldszam = new QLineEdit(QStringLiteral("1"), this);
    EditSzallevPeldszam->setObjectName(QStringLiteral("EditSzallevPeldszam"));
    lblSema = label("lblSema", QStringLiteral("Nyomtatási séma:"));
    cbSema = new QComboBox(this);
    cbSema->setObjectName(QStringLiteral("cbSema"));
    btnSema = NewToolButton(QStringLiteral("btnSema"), QStringLiteral("..."), this);
    CheckBox3 = NewCaptionCheckBox(QStringLiteral("CheckBox3"), QStringLiteral("PDF készítése"), this);
    NyomtKepButton = NewToolButton(QStringLiteral("NyomtKepButton"), QStringLiteral("Nyomtatási kép"), this);
    CheckBox4 = NewCaptionCheckBox(QStringLiteral("CheckBox4"), QStringLiteral("XML készítése"), this);
    ProgressCaption = label("ProgressCaption", QStringLiteral("Számla készítése folyamatban..."));
    OKBtn = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    OKBtn->setDefault(true);
    CancelBtn = NewCaptionButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);

    // Puts the widgets into consecutive columns and also records them in m_rows, which lets
    // arrange hide a row as a whole. A widget added to the grid without being recorded would stay
    // visible when its row is hidden.
    auto place = [this, grid](Row row, std::initializer_list<QWidget*> widgets) {
        int column = 0;
        for (QWidget* w : widgets) {
            grid->addWidget(w, int(row), column++);
            m_rows[row].append(w);
        }
    };
    place(RowNet, {lblNetto, NettoLabel});
    place(RowVat, {lblAfa, AFALabel});
    place(RowGross, {lblBrutto, BruttoLabel});
    place(RowDiscount, {lblEngedmenyFelar, lblSzazalekban, DBEdit1});
    place(RowPerformance, {lblJoteljesites, JoteljesitesEdit});
    place(RowRetention, {lblGarancia, Garancia_osszegcombo});
    place(RowDeadline, {lblGaranciaHatarido, Garancia_hataridocombo});
    place(RowWords, {lblSzovegesen});
    // The amount in words takes the rest of its row.
    grid->addWidget(edtSzovegesen, int(RowWords), 1, 1, 2);
    // This field spans two columns and so bypasses place; it has to be recorded by hand to be
    // hidden with its label.
    m_rows[RowWords].append(edtSzovegesen);
    place(RowAddress, {lblSzallevCim, cbxSzallecCim});
    place(RowPrint, {CheckBox1, lblPeldszam, EditPeldszam});
    place(RowNotePrint, {CheckBox2, lblSzallevPeldszam, EditSzallevPeldszam});
    place(RowScheme, {lblSema, cbSema, btnSema});
    place(RowPdf, {CheckBox3, NyomtKepButton});
    place(RowXml, {CheckBox4});
    place(RowProgress, {ProgressCaption});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, RowProgress + 1, 0, 1, 3);

    memSzallevCim = new MemDataSet(QStringLiteral("memSzallevCim"), this);
    for (const char* f : {"CIMTIPUS", "NEV1", "NEV2", "IRSZAM", "VAROS", "UTCA", "ORSZAG"})
        memSzallevCim->addField(QLatin1String(f), FieldType::String, 60);
    for (const char* f : {"CIMKOD", "SORSZAM", "TIPUS", "KOD"})
        memSzallevCim->addField(QLatin1String(f), FieldType::Integer);
    EngedmenyKonfirm = new TOsszesitettEngedmenyKonfirmForm(this);

    // editingFinished comes on Enter as well as on loss of focus, so DBEditExit can run twice for
    // one entry. Its comparison with m_discountOnEntry keeps the second run from applying the same
    // discount again, unless m_discountDialogOnEveryExit is set.
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { DBEditExit(); });
    connect(JoteljesitesEdit, &AmountEdit::entered, this, [this] { JoteljesitesEditEnter(); });
    connect(JoteljesitesEdit, &AmountEdit::left, this, [this] { JoteljesitesEditExit(); });
    connect(Garancia_osszegcombo, &AmountEdit::entered, this, [this] { Garancia_osszegcomboEnter(); });
    connect(Garancia_osszegcombo, &AmountEdit::left, this, [this] { Garancia_osszegcomboExit(); });
    connect(edtSzovegesen, &QLineEdit::editingFinished, this, [this] { edtSzovegesenExit(); });
    connect(EditPeldszam, &QLineEdit::editingFinished, this, [this] { EditPeldszamExit(EditPeldszam); });
    connect(EditSzallevPeldszam, &QLineEdit::editingFinished, this,
            [this] { EditPeldszamExit(EditSzallevPeldszam); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    // The XML export and the print exclude each other from this side. setChecked does not emit
    // clicked, so CheckBox1Click is called explicitly to bring the copies field and the header in
    // line.
    connect(CheckBox4, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            CheckBox1->setChecked(false);
            CheckBox1Click();
        }
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(btnSema, &QToolButton::clicked, this, [this] { btnSemaClick(); });
    connect(NyomtKepButton, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    // Carries the deadline to the header whether the user or the code changed it. The minimum date
    // is stored as null, which is what OKBtnClick tests for a missing deadline.
    connect(Garancia_hataridocombo, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        setHeader("GARANCIALIS_HATARIDO",
                  d == Garancia_hataridocombo->minimumDate() ? QVariant() : QVariant(QDateTime(d, QTime())));
    });
}

TSzamlaKeszitesConfirmForm::~TSzamlaKeszitesConfirmForm() = default;

int TSzamlaKeszitesConfirmForm::Run() {
    return modalRunner().runModal(*this);
}

// Without an editor the result is an invalid QVariant, which the callers' conversions turn into 0
// or an empty text.
QVariant TSzamlaKeszitesConfirmForm::header(const char* field) const {
    return Editor ? Editor->ConfirmHeader().fieldValue(QLatin1String(field)) : QVariant();
}

// Puts the header into edit mode when needed and leaves it there; nothing is posted here. Without
// an editor or with a closed data set the value is dropped silently.
void TSzamlaKeszitesConfirmForm::setHeader(const char* field, const QVariant& value) {
    if (!Editor)
        return;
    DataSet& h = Editor->ConfirmHeader();
    if (!h.isActive())
        return;
    if (!h.isEditing())
        h.edit();
    h.fieldByName(QLatin1String(field)).setValue(value);
}

// The usual number of copies, kept in separate company settings for incoming and for other
// invoices, with 1 as the default.
QString TSzamlaKeszitesConfirmForm::copySetting() const {
    const bool incoming = Editor && Editor->ConfirmKind().IsIncomingInvoice();
    return ReadCompanySetting(incoming ? QStringLiteral("Bizonylat peldany")
                                       : QStringLiteral("Szamla peldany"),
                              QStringLiteral("1"));
}

void TSzamlaKeszitesConfirmForm::FormShow() {
    TranslateComponent(this);
    loadDeliveryAddresses();
    if (!Editor)
        return;
    const InvoiceKind& kind = Editor->ConfirmKind();
    // In progress mode the fields are not filled again, so a window shown anew while the invoice
    // is being made keeps the entries in them.
    if (!m_progress) {
        const bool printing = Editor->CanPrint();
        // HasRight is tested before it is called: as long as no function is set, the user counts
        // as having no right and the control stays disabled.
        btnSema->setEnabled(Session().HasRight && Session().HasRight(QStringLiteral("BEALLITAS_GEPFUGGO")));
        cbSema->setEnabled(Session().HasRight &&
                           Session().HasRight(QStringLiteral("BEALLITAS_FELHASZNALOI")));
        CheckBox2->setEnabled(DeliveryAddressSwitch);
        lblSzallevPeldszam->setEnabled(DeliveryAddressSwitch);
        CheckBox2->setChecked(
            DeliveryAddressSwitch &&
            registryFlag(QStringLiteral("Szállítólevél nyomtatás felajánlás"), QStringLiteral("0")));
        EditSzallevPeldszam->setText(
            ReadCompanySetting(QStringLiteral("Szallito peldany"), QStringLiteral("1")));
        // The window serves every invoice of the editor: what the field shows now is what leaving it
        // compares with, not what an earlier invoice held.
        m_discountOnEntry = VariantToFloat(header("ENGEDMENYSZAZALEK"));
        DBEdit1->setText(NumberText(m_discountOnEntry, 2));
        // The window is centred on the editor at an ordinary show, but not in progress mode, where
        // it stays where the user has moved it.
        if (QWidget* editor = Editor->EditorWindow())
            move(editor->geometry().center() - rect().center());
        OsszesenFrissites();
        const QString bound =
            ReadRegistryString(kSettings, QStringLiteral("Befűzött lapok száma"), QStringLiteral("0"));
        // Any setting other than "0" fixes the field at 1 and locks it. OKBtnClick recognises this
        // case by the disabled field and then writes the number from the setting to the header.
        if (bound != QLatin1String("0")) {
            EditPeldszam->setEnabled(false);
            EditPeldszam->setText(QStringLiteral("1"));
        } else {
            EditPeldszam->setEnabled(true);
            // A stored 0 is what OKBtnClick leaves after confirming without a print. It would be
            // no useful proposal, so the company setting is offered instead; a stored 3 on an
            // outgoing invoice is shown as 3.
            const int copies = header("PELDANYSZAM").toInt();
            EditPeldszam->setText(kind.IsIncomingInvoice() || copies == 0 ? copySetting()
                                                                          : QString::number(copies));
        }
        // Printing is proposed by default for outgoing invoices and not for incoming ones, each
        // with its own setting. A manual invoice, or an editor that cannot print, leaves the box
        // unchecked whatever the setting says.
        CheckBox1->setChecked(
            printing && !kind.IsManualInvoice() &&
            registryFlag(kind.IsIncomingInvoice() ? QStringLiteral("Bejövő számla nyomtatás felajánlás")
                                                  : QStringLiteral("Számla nyomtatás felajánlás"),
                         kind.IsIncomingInvoice() ? QStringLiteral("0") : QStringLiteral("1")));
        // The customer's "Számlázás xmlben" offers the export; it replaces the print.
        CheckBox4->setChecked(printing && !kind.IsManualInvoice() && !kind.IsIncomingInvoice() &&
                              CustomerWantsXmlInvoice(header("UGYFELKOD").toInt()));
        // The XML proposal wins over the print proposal. This has to follow both assignments,
        // because setChecked does not run the clicked handler that otherwise keeps the two apart.
        if (CheckBox4->isChecked())
            CheckBox1->setChecked(false);
        if (!printing) {
            DisableForLater(CheckBox4, QStringLiteral("TDMSzamlaNyomt.PrintInvoice"));
            DisableForLater(CheckBox1, QStringLiteral("TDMSzamlaNyomt.PrintInvoice"));
            DisableForLater(CheckBox3, QStringLiteral("TDMSzamlaNyomt.PrintInvoice"));
            DisableForLater(NyomtKepButton, QStringLiteral("TSzamlaKeszitesForm.NyomtKepActionExecute"));
        }
        // The discount row is hidden for incoming invoices, so a percentage left in the header
        // could not be seen or changed by the user; it is set to zero.
        if (kind.IsIncomingInvoice())
            setHeader("ENGEDMENYSZAZALEK", 0.0);
        // With a gross total of zero the discount field is locked, and OKBtnClick then skips its
        // check of that field.
        DBEdit1->setEnabled(header("BRUTTO").toDouble() != 0);
        FillPrinterSchemeCombo(build::ProgramIdentifier(), cbSema, SchemeKind::Szamla,
                               TLapmeretOptions::All(), true);
        JoteljesitesEdit->setFormat(Session().GrandTotalDecimals);
        JoteljesitesEdit->setValue(header("JOTELJESITES").toDouble());
        Garancia_osszegcombo->setFormat(Session().GrandTotalDecimals);
        Garancia_osszegcombo->setValue(header("GARANCIALIS").toDouble());
        const QVariant deadline = header("GARANCIALIS_HATARIDO");
        // A null deadline is shown as the minimum date, which the field displays as blank.
        Garancia_hataridocombo->setDate(deadline.isNull() ? Garancia_hataridocombo->minimumDate()
                                                          : deadline.toDate());
        showAmountInWords();
    }
    arrange();
    // This has to follow arrange, which decides whether the field is visible. For a manual invoice
    // the print row is hidden, so the number of copies in the header is not touched at this point.
    if (EditPeldszam->isVisible())
        applyCopies(EditPeldszam);
}

// Makes every row visible first and then hides by rule, because the window is used again for other
// kinds of invoice. Within the rules a row is only ever hidden, so they can overlap, as RowWords
// does for several kinds, and their order does not matter.
void TSzamlaKeszitesConfirmForm::arrange() {
    for (const QList<QWidget*>& row : m_rows)
        for (QWidget* w : row)
            w->setVisible(true);
    auto hide = [this](Row row) {
        for (QWidget* w : m_rows[row])
            w->setVisible(false);
    };
    const InvoiceKind kind = Editor ? Editor->ConfirmKind() : InvoiceKind();
    if (kind.IsIncomingInvoice()) {
        hide(RowXml);
        hide(RowNotePrint);
        hide(RowDiscount);
        hide(RowWords);
        hide(RowAddress);
    }
    if (kind.IsManualInvoice()) {
        hide(RowPrint);
        hide(RowNotePrint);
        hide(RowPdf);
        hide(RowXml);
        hide(RowScheme);
        hide(RowWords);
    }
    if (kind.IsAdvanceInvoice()) {
        hide(RowDiscount);
        hide(RowNotePrint);
        hide(RowRetention);
        hide(RowDeadline);
        hide(RowWords);
        hide(RowAddress);
    }
    if (kind.IsWithoutVat()) {
        hide(RowVat);
        hide(RowGross);
    }
    if (DeliveryAddressSwitch) {
        // With at most one address there is nothing to choose, so the row is left out. The count
        // comes from loadDeliveryAddresses, which FormShow therefore calls before arrange.
        if (memSzallevCim->recordCount() <= 1)
            hide(RowAddress);
    } else {
        hide(RowNotePrint);
        hide(RowAddress);
    }
    NyomtKepButton->setVisible(!kind.IsIncomingInvoice() && !kind.IsManualInvoice());
    if (!ReadCompanySettingBool(QStringLiteral("Garancialis visszatartas"), QStringLiteral("0"))) {
        hide(RowPerformance);
        hide(RowRetention);
        hide(RowDeadline);
    }
    // This label stands in the discount row but stays while either the discount or the performance
    // guarantee can be entered. isVisibleTo gives the state relative to the dialog and so also
    // works while the dialog itself is not on the screen.
    lblEngedmenyFelar->setVisible(DBEdit1->isVisibleTo(this) || JoteljesitesEdit->isVisibleTo(this));
    lblSzazalekban->setVisible(DBEdit1->isVisibleTo(this) && !kind.IsIncomingInvoice() &&
                               !kind.IsAdvanceInvoice());
    // The loop at the top has made this caption visible too, so it must be set again here from the
    // progress flag.
    ProgressCaption->setVisible(m_progress);
    adjustSize();
}

// Fills the data set and the combo box side by side, one row and one item per address. When
// delivery addresses are switched off, the data set is left open and empty, so its record count
// can still be read.
void TSzamlaKeszitesConfirmForm::loadDeliveryAddresses() {
    memSzallevCim->close();
    memSzallevCim->open();
    cbxSzallecCim->clear();
    if (!DeliveryAddressSwitch || !Editor)
        return;
    const int customer = header("UGYFELKOD").toInt();
    // The first half yields the customer's own address with type 1 and number 0, the second the
    // further addresses from ugyfel3 with type 2. The customer code is bound twice, once for each
    // half. Later code reads the columns by position, so their order has to match the columns
    // array below.
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral(
            "SELECT * FROM (SELECT 1 AS tipus, 0 AS sorszam, 0 AS cimkod, u1.nev AS nev1, '' AS nev2, "
            "u1.irszam, u1.varos, u1.utca, u2.orszag, u1.kod FROM ugyfel1 u1 LEFT JOIN ugyfel2 u2 ON "
            "u2.kod = u1.kod WHERE u1.kod = ? UNION ALL SELECT 2, u3.sorszam, u3.cimkod, u3.nev1, "
            "u3.nev2, u3.irszam, u3.varos, u3.utca, u3.orszag, u3.kod FROM ugyfel3 u3 WHERE u3.kod = ?) a "
            "ORDER BY a.tipus, a.cimkod, upper(a.nev1)"),
        {customer, customer});
    const QStringList kinds{Msg::rsAlapcim.text(), Msg::rsSzamlazasiCim.text(), Msg::rsSzallitasiCim.text(),
                            Msg::rsPostazasiCim.text()};
    QHash<int, int> counters;
    int chosen = -1, byHeader = -1;
    while (q.next()) {
        const int kindCode = q.value(2).toInt();
        // qBound keeps an unexpected code within the list of four captions. Codes 1 to 3 also get
        // a running number of their own kind, so the second address with code 2 ends in " 2"; the
        // caption for code 0 has no number.
        QString caption = kinds.value(qBound(0, kindCode, 3));
        if (kindCode >= 1 && kindCode <= 3)
            caption += QLatin1Char(' ') + QString::number(++counters[kindCode]);
        memSzallevCim->append();
        memSzallevCim->fieldByName(QStringLiteral("CIMTIPUS")).setValue(caption);
        const char* columns[] = {"TIPUS",  "SORSZAM", "CIMKOD", "NEV1",   "NEV2",
                                 "IRSZAM", "VAROS",   "UTCA",   "ORSZAG", "KOD"};
        for (int i = 0; i < 10; ++i)
            memSzallevCim->fieldByName(QLatin1String(columns[i])).setValue(q.value(i));
        memSzallevCim->post();
        // The address the invoice itself shows is named so in the choice.
        const bool onInvoice = q.value(1).toInt() == header("UGYFELCIMKOD").toInt();
        const QString shown = onInvoice ? GetComponentFormTextOr(QStringLiteral("msgSzamlanSzereplo"), this,
                                                                 QStringLiteral("Számlán szereplő cím:")) +
                                              QLatin1Char(' ') + q.value(3).toString()
                                        : caption + QStringLiteral(": ") + q.value(3).toString();
        // The address number travels as the item's data; GetDeliveryAddressCode returns it from
        // there.
        cbxSzallecCim->addItem(shown, q.value(1));
        const int index = cbxSzallecCim->count() - 1;
        // The first further address with code 2 is preselected. The test for chosen < 0 keeps
        // later ones from replacing it.
        if (chosen < 0 && q.value(0).toInt() == 2 && kindCode == 2)
            chosen = index;
        if (onInvoice)
            byHeader = index;
    }
    // Without such an address the one on the invoice is taken, and failing that the first item. On
    // an empty list the combo box stays without a selection.
    cbxSzallecCim->setCurrentIndex(chosen >= 0 ? chosen : qMax(0, byHeader));
}

// The result 0 stands for the customer's own address as well as for no selection.
int TSzamlaKeszitesConfirmForm::GetDeliveryAddressCode() const {
    return cbxSzallecCim->currentIndex() >= 0 ? cbxSzallecCim->currentData().toInt() : 0;
}

// Computes the totals from the lines and then shows them. The computation is skipped while the
// window is hidden, while the header is not in edit mode and for advance invoices; the labels then
// show what the header already holds.
void TSzamlaKeszitesConfirmForm::OsszesenFrissites() {
    if (!Editor)
        return;
    DataSet& h = Editor->ConfirmHeader();
    const InvoiceKind& kind = Editor->ConfirmKind();
    if (isVisible() && h.isEditing() && !kind.IsAdvanceInvoice()) {
        const QList<InvoiceLine> lines = ReadInvoiceLines(Editor->ConfirmItems());
        const SessionState& s = Session();
        const bool incoming = kind.IsIncomingInvoice();
        // Each line's price, net, VAT and gross rounded as the server's Kerekit rounds them, without
        // a round trip for each step.
        double totalNet = 0, totalVat = 0;
        for (const InvoiceLine& l : lines) {
            // An incoming line already carries its discounted net, whereas for other invoices the
            // unit price is reduced and rounded before it is multiplied. Unit price 100, discount
            // 10 % and quantity 3 give 90 and then a net of 270.
            const double price = RoundLikeKerekit(incoming ? s.NetDecimals : s.UnitPriceDecimals,
                                                  incoming ? l.KedvezmenyesNetto
                                                           : l.EgysegAr * (1 - l.EngedmenySzazalek / 100));
            const double net = RoundLikeKerekit(s.NetDecimals, incoming ? price : l.Mennyiseg * price);
            const double vat = RoundLikeKerekit(s.VatDecimals, net * l.Afakulcs / 100);
            const double gross = RoundLikeKerekit(s.GrossDecimals, net + vat);
            // The VAT is taken back from the rounded gross so that net and VAT add up to it. With
            // a net of 270, a rate of 27, two VAT decimals and no gross decimals, 72.90 leads to a
            // gross of 343 and so to a VAT of 73.
            const double lineVat = RoundLikeKerekit(s.VatDecimals, gross - net);
            totalNet += net;
            bool numeric = false;
            // VAT counts only under a code that is a positive whole number; a code with letters
            // adds its net but no VAT. Incoming lines contribute their stored VAT value instead of
            // the computed one.
            if (l.Afakod.trimmed().toInt(&numeric) > 0 && numeric)
                totalVat += incoming ? l.KedvezmenyesAfaErtek : lineVat;
        }
        const QList<double> totals{RoundLikeKerekit(s.NetDecimals, totalNet),
                                   RoundLikeKerekit(s.VatDecimals, totalVat)};
        setHeader("NETTO", totals.value(0));
        setHeader("AFA", totals.value(1));
        // On an incoming invoice the stored gross is kept and not derived from the lines.
        if (!incoming)
            setHeader("BRUTTO", totals.value(0) + totals.value(1));
    }
    const QString currency = header("VALUTANEM").toString();
    const SessionState& s = Session();
    NettoLabel->setText(FormatAmountPlain(s.NetDecimals, header("NETTO").toDouble()) + QLatin1Char(' ') +
                        currency);
    AFALabel->setText(FormatAmountPlain(s.VatDecimals, header("AFA").toDouble()) + QLatin1Char(' ') +
                      currency);
    BruttoLabel->setText(FormatAmountPlain(s.GrossDecimals, header("BRUTTO").toDouble()) + QLatin1Char(' ') +
                         currency);
}

void TSzamlaKeszitesConfirmForm::DBEdit1Enter() {
    m_discountOnEntry = VariantToFloat(header("ENGEDMENYSZAZALEK"));
}

// Takes over the typed discount: checks it, asks how to apply it, changes the lines and
// recalculates. Returns false when the entry was refused, and true when it was applied, was
// unchanged or the question was cancelled.
bool TSzamlaKeszitesConfirmForm::DBEditExit() {
    if (!Editor)
        return true;
    // A text that is no number, or a discount beyond 100 %, is refused at the field.
    double percent = 0;
    if (!TakeTypedDiscount(DBEdit1, percent, m_discountDialogOnEveryExit ? -99.99 : -100))
        return false;
    DBEdit1->setText(NumberText(percent, 2));
    if (percent == m_discountOnEntry && !m_discountDialogOnEveryExit) {
        OsszesenFrissites();
        return true;
    }
    const InvoiceKind& kind = Editor->ConfirmKind();
    const double kept = Editor->KeptHeaderDiscount();
    // Takes the header, the field and the comparison value back together. If m_discountOnEntry
    // were left out, the next exit would take the restored percentage for a new entry and ask
    // again.
    auto restore = [this, kept] {
        setHeader("ENGEDMENYSZAZALEK", kept);
        DBEdit1->setText(NumberText(kept, 2));
        m_discountOnEntry = kept;
    };
    if (EngedmenyKonfirm->Run(percent, kind.IsIncomingInvoice() || kind.IsManualInvoice()) != mrOk) {
        restore();
        OsszesenFrissites();
        return true;
    }
    const TOsszesitettEngedmenyKonfirmForm::Mode mode = EngedmenyKonfirm->ChosenMode();
    // A kept discount of 60 and a typed 50 would make 110, which is refused before the header or a
    // line is touched.
    if (mode == TOsszesitettEngedmenyKonfirmForm::Added && !m_discountDialogOnEveryExit &&
        (percent + kept > 100 || percent + kept < -100)) {
        ShowWarning(Msg::MSG_TUL_NAGY_ENGEDMENY);
        restore();
        DBEdit1->setFocus();
        return false;
    }
    setHeader("ENGEDMENYSZAZALEK", percent);
    DataSet& items = Editor->ConfirmItems();
    const bool applied = Editor->ChangeEveryItem([&] {
        InvoiceLine l = ReadInvoiceLine(items);
        // Lines with an Elolegszam or a Sablonszam leave before anything is written, so their
        // discount is not changed here.
        if (l.Elolegszam != 0 || l.Sablonszam != 0)
            return false;
        double discount = percent;
        if (mode == TOsszesitettEngedmenyKonfirmForm::FurtherDiscount) {
            if (l.EgysegAr != 0) {
                // Takes the percentage off the already discounted price and expresses the result
                // as one discount on the unit price. For a unit price of 200, discounted to 180, a
                // typed 5 gives 171 and so 14.5 %; adding would give 15 % and replacing 5 %.
                const double discounted = RoundOnServer(Session().UnitPriceDecimals,
                                                        l.KedvezmenyesEgysegar * (100 - percent) / 100);
                discount = (1 - discounted / l.EgysegAr) * 100;
            } else {
                // A unit price of zero cannot serve as the divisor above, so the line gets no
                // discount.
                discount = 0;
            }
        } else if (mode == TOsszesitettEngedmenyKonfirmForm::Added) {
            discount = l.EngedmenySzazalek + percent;
        }
        items.fieldByName(QStringLiteral("EngedmenySzazalek")).setValue(discount);
        Editor->RecalculateCurrentLine();
        return true;
    });
    if (!applied) {
        // The lines stay as they were; the refusal was told by the line that gave it.
        restore();
        Editor->RecalculateTotals();
        OsszesenFrissites();
        DBEdit1->setFocus();
        return false;
    }
    Editor->RecalculateTotals();
    // From here on the new percentage counts as unchanged. Otherwise leaving the field again could
    // put a further discount on the lines a second time.
    m_discountOnEntry = percent;
    askAmountInWords();
    OsszesenFrissites();
    return true;
}

// The words of the amount show whole ("harmincnyolcezer-egyszáz"): the field is at least as wide
// as its text.
void TSzamlaKeszitesConfirmForm::showAmountInWords() {
    edtSzovegesen->setText(header("SZOVEGESEN").toString());
    const QFontMetrics metrics(edtSzovegesen->font());
    edtSzovegesen->setMinimumWidth(metrics.horizontalAdvance(edtSzovegesen->text()) +
                                   2 * metrics.averageCharWidth() + 12);
}

// Asks before the words are replaced, since the user may have edited them. After a yes the field
// is filled again from the header, which the editor has updated.
void TSzamlaKeszitesConfirmForm::askAmountInWords() {
    if (Editor && Editor->CanWriteAmountInWords() &&
        AskQuestion(Msg::MSG_FRISSITI_AZ_ERTEK_SZOVEGES_LEIRASAT) == mrYes) {
        Editor->UpdateAmountInWords();
        showAmountInWords();
    }
}

// Both guarantee fields share m_guaranteeOnEntry. That works because only one of them can have the
// focus, and entering a field sets the value before leaving it compares.
void TSzamlaKeszitesConfirmForm::JoteljesitesEditEnter() {
    m_guaranteeOnEntry = JoteljesitesEdit->value();
}

void TSzamlaKeszitesConfirmForm::Garancia_osszegcomboEnter() {
    m_guaranteeOnEntry = Garancia_osszegcombo->value();
}

namespace {

// A guarantee on a payment settled at once must end in 0 or 5.
bool settledAtOnce(const QVariant& paymentMode) {
    return DataModule()
               .CompanyConnection()
               .scalar(QStringLiteral("SELECT coalesce(kiegyenlitheto, 0) FROM fizmod WHERE kod = ?"),
                       {paymentMode})
               .toInt() != 0;
}

} // namespace

void TSzamlaKeszitesConfirmForm::JoteljesitesEditExit() {
    double amount = JoteljesitesEdit->value();
    // The cheap comparison stands first, so the payment mode is looked up only for an amount that
    // does not already end in 0 or 5: 1005 passes without a query, 1003 needs one.
    if (RoundToFive(amount) != amount && settledAtOnce(header("FIZETESIMOD"))) {
        ShowInformation(Msg::msgJoteljesitesOtreVegzodik);
        amount = RoundToFive(amount);
        JoteljesitesEdit->setValue(amount);
    }
    // The amount is stored in its rounded form, and before the question about the words, so that
    // an update of the words finds it in the header.
    setHeader("JOTELJESITES", amount);
    if (amount != m_guaranteeOnEntry)
        askAmountInWords();
}

void TSzamlaKeszitesConfirmForm::Garancia_osszegcomboExit() {
    double amount = Garancia_osszegcombo->value();
    if (RoundToFive(amount) != amount && settledAtOnce(header("FIZETESIMOD"))) {
        ShowInformation(Msg::msgGaranciaOtreVegzodik);
        amount = RoundToFive(amount);
        Garancia_osszegcombo->setValue(amount);
    }
    setHeader("GARANCIALIS", amount);
    // The deadline follows the amount: twelve months after KELT for an amount other than zero,
    // none for zero. Setting the date is enough, because the dateChanged handler writes it to the
    // header.
    if (amount != 0)
        Garancia_hataridocombo->setDate(header("KELT").toDate().addMonths(12));
    else
        Garancia_hataridocombo->setDate(Garancia_hataridocombo->minimumDate());
    if (amount != m_guaranteeOnEntry)
        askAmountInWords();
}

void TSzamlaKeszitesConfirmForm::edtSzovegesenExit() {
    setHeader("SZOVEGESEN", edtSzovegesen->text());
}

// Brings the typed number into range, shows it and, for the invoice, stores it. An unreadable text
// becomes 1 in both fields; a 0 becomes 1 for the invoice but is kept for the delivery note, where
// only a negative number is replaced.
void TSzamlaKeszitesConfirmForm::applyCopies(QLineEdit* edit) {
    int copies = wholeNumber(edit->text(), 1);
    if (edit == EditPeldszam && copies < 1)
        copies = 1;
    if (edit == EditSzallevPeldszam && copies < 0)
        copies = 1;
    edit->setText(QString::number(copies));
    // Only the invoice's copies have a place in the header. While printing is off, the company
    // setting is stored there instead of the number in the field.
    if (edit == EditPeldszam)
        setHeader("PELDANYSZAM", CheckBox1->isChecked() ? copies : copySetting().toInt());
}

void TSzamlaKeszitesConfirmForm::EditPeldszamExit(QLineEdit* edit) {
    applyCopies(edit);
}

void TSzamlaKeszitesConfirmForm::CheckBox1Click() {
    const bool bound = ReadRegistryString(kSettings, QStringLiteral("Befűzött lapok száma"),
                                          QStringLiteral("0")) != QLatin1String("0");
    // The number can be edited only while printing is on and no bound sheets are set. applyCopies
    // then runs in either case, because the value it stores depends on the check box.
    EditPeldszam->setEnabled(CheckBox1->isChecked() && !bound);
    applyCopies(EditPeldszam);
}

void TSzamlaKeszitesConfirmForm::CheckBox2Click() {
    EditSzallevPeldszam->setEnabled(DeliveryAddressSwitch && CheckBox2->isChecked());
    if (EditSzallevPeldszam->text().isEmpty())
        EditSzallevPeldszam->setText(
            ReadCompanySetting(QStringLiteral("Szallito peldany"), QStringLiteral("1")));
}

void TSzamlaKeszitesConfirmForm::OKBtnClick() {
    // A discount the field cannot take keeps the window open and says why.
    if (Editor && DBEdit1->isVisibleTo(this) && DBEdit1->isEnabled()) {
        double percent = 0;
        // This only checks that the text is acceptable; carrying the discount into the lines is
        // left to DBEditExit.
        if (!TakeTypedDiscount(DBEdit1, percent, -100))
            return;
    }
    // A retention above zero needs a deadline. Nothing is asked when its row is hidden, as on
    // advance invoices or with the company setting off.
    if (Garancia_osszegcombo->isVisibleTo(this) && header("GARANCIALIS").toDouble() > 0 &&
        header("GARANCIALIS_HATARIDO").isNull()) {
        ShowWarning(MessageText::keyedText(
            QStringLiteral("msgHianyzoGarancialisHatIdo"),
            GetComponentFormTextOr(QStringLiteral("msgHianyzoGarancialisHatIdo"), this,
                                   QStringLiteral("Meg kell adnia a garanciális határidőt!"))));
        Garancia_hataridocombo->setFocus();
        return;
    }
    applyCopies(EditPeldszam);
    applyCopies(EditSzallevPeldszam);
    // Has to follow applyCopies, which has just stored its own number. With printing on, a
    // disabled field means bound sheets, and their number from the setting is stored; with
    // printing off, 0 is.
    if (CheckBox1->isChecked() && !EditPeldszam->isEnabled()) {
        setHeader("PELDANYSZAM",
                  wholeNumber(ReadRegistryString(kSettings, QStringLiteral("Befűzött lapok száma"),
                                                 QStringLiteral("0")),
                              1));
    } else if (!CheckBox1->isChecked()) {
        setHeader("PELDANYSZAM", 0);
    }
    // The editor window is still disabled when Run returns with mrOk; the refusals above return
    // before this point and leave it usable.
    if (Editor && Editor->EditorWindow())
        Editor->EditorWindow()->setEnabled(false);
    done(mrOk);
}

void TSzamlaKeszitesConfirmForm::CancelBtnClick() {
    // Cancelling puts the usual number of copies back into the header in place of the one entered
    // here. Other header values already changed in the dialog are not reverted by this method.
    setHeader("PELDANYSZAM", copySetting().toInt());
    done(mrCancel);
}

QString TSzamlaKeszitesConfirmForm::ChosenPrinterScheme() const {
    return cbSema->currentIndex() >= 0 ? cbSema->currentText() : QString();
}

void TSzamlaKeszitesConfirmForm::btnSemaClick() {
    ShowPrinterSchemeDialog();
    // The list is filled again because schemes may have been changed in the dialog just closed.
    FillPrinterSchemeCombo(build::ProgramIdentifier(), cbSema, SchemeKind::Szamla, TLapmeretOptions::All(),
                           true);
}

void TSzamlaKeszitesConfirmForm::SpeedButton3Click() {
    const double discount = VariantToFloat(header("ENGEDMENYSZAZALEK"));
    // The destructor writes the remembered discount back however PreviewInvoice ends, even by an
    // exception.
    struct Restore {
        TSzamlaKeszitesConfirmForm* form;
        double value;
        ~Restore() { form->setHeader("ENGEDMENYSZAZALEK", value); }
    } restore{this, discount};
    if (Editor)
        Editor->PreviewInvoice();
}

// Switches between the confirmation and the display shown while the invoice is being made. The
// whole window is disabled meanwhile, so no field can change the header.
void TSzamlaKeszitesConfirmForm::SetProgressMode(bool on) {
    m_progress = on;
    NyomtKepButton->setVisible(!on);
    OKBtn->setVisible(!on);
    CancelBtn->setVisible(!on);
    ProgressCaption->setVisible(on);
    setEnabled(!on);
    // Qt hides a visible window when its flags change, so it has to be shown again afterwards.
    // That show runs FormShow, which is why m_progress is set first.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

// The base class runs first; FormShow follows at each show, which lets one window serve several
// invoices.
void TSzamlaKeszitesConfirmForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TSzamlaKeszitesConfirmForm::done(int result) {
    QDialog::done(result);
}

} // namespace cv
