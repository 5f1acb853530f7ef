// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/setup/TSPrinterSetupForm.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"
#include "platform/MsgDlg.h"
#include "platform/PrinterCatalog.h"
#include "printing/PrintingWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace cv {

namespace {

// Asks for the printer, the page range and the number of copies of a print job, and prints nothing
// itself. Report, ShowCopies, WholeDocumentOnly and SelectedPrinter have to be set before Run,
// because showing the window makes FormShow read them. Accepting goes through confirm, which
// checks the input and writes the copies to Report, or to m_workstation without one. All closing
// then passes through done, where FormClose stores the chosen printer, and the caller reads
// SelectedPrinter and Pages.
QFrame* bevel(QWidget* parent, const QString& name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// The English name has to match exactly, the Hungarian one in any case, so "ALAPÉRTELMEZETT"
// counts as the default entry too.
bool isDefaultEntry(const QString& name) {
    return name == QLatin1String("Default") ||
           name.compare(QStringLiteral("Alapértelmezett"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Puts the two special entries before the installed printers; FormShow translates the first and
// leaves out the second.
TPrinterSetupData TPrinterSetupData::FromWorkstation() {
    TPrinterSetupData data;
    data.PrinterNames =
        QStringList{QStringLiteral("Default"), QStringLiteral("Screen")} + PrinterCatalog::PrinterNames();
    return data;
}

TSPrinterSetupForm::TSPrinterSetupForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SPrinterSetupForm"));
    setWindowTitle(QStringLiteral("Nyomtató beállítások"));
    DeclareTextKind(this, TextKind::Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setProperty("helpContext", 1000);

    lblPrinter = PrintingLabel(this, QStringLiteral("lblPrinter"), QStringLiteral("Nyomtató"));
    bvlPrinter = bevel(this, QStringLiteral("bvlPrinter"));
    lblPrinterName = PrintingLabel(this, QStringLiteral("lblPrinterName"), QStringLiteral("Név:"));
    cbxPrinters = new QComboBox(this);
    cbxPrinters->setObjectName(QStringLiteral("cbxPrinters"));
    cbxPrinters->setMinimumWidth(260);
    lblPageRange = PrintingLabel(this, QStringLiteral("lblPageRange"), QStringLiteral("Oldal tartomány"));
    bvlPageRange = bevel(this, QStringLiteral("bvlPageRange"));
    rdbAll = PrintingRadio(this, QStringLiteral("rdbAll"), QStringLiteral("Összes"));
    rdbAll->setChecked(true);
    rdbCurrentPage = PrintingRadio(this, QStringLiteral("rdbCurrentPage"), QStringLiteral("Aktuális lap"));
    rdbPages = PrintingRadio(this, QStringLiteral("rdbPages"), QStringLiteral("Lapok:"));
    edtPageRange = new QLineEdit(this);
    edtPageRange->setObjectName(QStringLiteral("edtPageRange"));
    // Digits, commas and hyphens only.
    edtPageRange->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,\\-]*")), this));
    lblPageRangeDescription =
        PrintingLabel(this, QStringLiteral("lblPageRangeDescription"),
                      QStringLiteral("Adja meg az oldalszámokat és/vagy az oldaltartományokat vesszővel "
                                     "elválasztva. Például: 1,3,5-12"));
    lblPageRangeDescription->setWordWrap(true);
    lblNumberOfCopies =
        PrintingLabel(this, QStringLiteral("lblNumberOfCopies"), QStringLiteral("Példányszám:"));
    edtCopies = new QLineEdit(QStringLiteral("1"), this);
    edtCopies->setObjectName(QStringLiteral("edtCopies"));
    // Three characters are enough for 999, the upper limit checked in confirm.
    edtCopies->setMaxLength(3);
    edtCopies->setMaximumWidth(60);
    btnOK = PrintingButton(this, QStringLiteral("btnOK"), QStringLiteral("O&K"));
    btnOK->setDefault(true);
    btnCancel = PrintingButton(this, QStringLiteral("btnCancel"), QStringLiteral("Mégse"));
    Button1 = PrintingButton(this, QStringLiteral("Button1"), QStringLiteral("&Nyomtat"));
    // While hidden it does nothing; once shown, it runs the same checks as OK but closes with
    // mrYes, which lets the caller tell the two apart.
    Button1->setVisible(false);

    auto* grid = new QGridLayout(this);
    auto* printerTitle = new QHBoxLayout;
    printerTitle->addWidget(lblPrinter);
    printerTitle->addWidget(bvlPrinter, 1);
    grid->addLayout(printerTitle, 0, 0, 1, 3);
    grid->addWidget(lblPrinterName, 1, 0);
    grid->addWidget(cbxPrinters, 1, 1, 1, 2);
    auto* rangeTitle = new QHBoxLayout;
    rangeTitle->addWidget(lblPageRange);
    rangeTitle->addWidget(bvlPageRange, 1);
    grid->addLayout(rangeTitle, 2, 0, 1, 3);
    grid->addWidget(rdbAll, 3, 0, 1, 3);
    grid->addWidget(rdbCurrentPage, 4, 0, 1, 3);
    grid->addWidget(rdbPages, 5, 0);
    grid->addWidget(edtPageRange, 5, 1, 1, 2);
    grid->addWidget(lblPageRangeDescription, 6, 0, 1, 3);
    grid->addWidget(lblNumberOfCopies, 7, 0);
    grid->addWidget(edtCopies, 7, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 8, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    // textEdited fires only for the user's typing, so setting the text from code does not switch
    // the page range to rdbPages.
    connect(edtPageRange, &QLineEdit::textEdited, this, [this] { edtPageRangeChange(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(Button1, &QPushButton::clicked, this, [this] { confirm(mrYes); });
    FormCreate();
}

TSPrinterSetupForm::~TSPrinterSetupForm() = default;

void TSPrinterSetupForm::FormCreate() {
    DefaultPrinterText = QStringLiteral("Default");
    SelectedPrinter.clear();
}

void TSPrinterSetupForm::FormShow() {
    TranslateComponent(this);
    ApplyDialogCaptions();
    lblNumberOfCopies->setVisible(ShowCopies);
    edtCopies->setVisible(ShowCopies);
    for (QWidget* w : std::initializer_list<QWidget*>{rdbCurrentPage, rdbPages, edtPageRange})
        w->setEnabled(!WholeDocumentOnly);
    // With rdbAll checked, a range left in the field from an earlier use is neither checked in
    // confirm nor returned by Pages.
    if (WholeDocumentOnly)
        rdbAll->setChecked(true);
    // Read again on each show, so a printer installed meanwhile appears. A given Report brings its
    // own names and copies instead.
    if (!Report)
        m_workstation = TPrinterSetupData::FromWorkstation();
    // A reference, so the change to Copies below reaches the caller's Report, even if the user
    // then cancels.
    TPrinterSetupData& setup = Report ? *Report : m_workstation;
    // The default-printer entry is shown by its translated name; the screen is no printer.
    const QString defaultText =
        DefaultPrinterText == QLatin1String("Default") ? Msg::rsAlapertelmezett.text() : DefaultPrinterText;
    cbxPrinters->clear();
    for (const QString& name : setup.PrinterNames) {
        if (name == QLatin1String("Default"))
            cbxPrinters->addItem(defaultText);
        else if (name.compare(QLatin1String("Screen"), Qt::CaseInsensitive) != 0)
            cbxPrinters->addItem(name);
    }
    // Turns a default entry into the text that was put in the list; "Default" would not be found
    // there under its translated name. The search ignores case. An empty or unknown name leaves
    // the box with no selection, and FormClose then keeps SelectedPrinter as it was.
    const QString wanted = isDefaultEntry(SelectedPrinter) ? defaultText : SelectedPrinter;
    cbxPrinters->setCurrentIndex(wanted.isEmpty() ? -1 : cbxPrinters->findText(wanted, Qt::MatchFixedString));
    if (setup.Copies == 0)
        setup.Copies = 1;
    edtCopies->setText(QString::number(setup.Copies));
}

void TSPrinterSetupForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// Text that is no number, an empty field included, gives 0, which confirm refuses; " 12 " gives
// 12.
int TSPrinterSetupForm::Copies() const {
    bool ok = false;
    const int n = edtCopies->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The result is the same empty selection for rdbAll and for rdbCurrentPage, so a caller has to
// look at rdbCurrentPage itself. A list that cannot be parsed also gives an empty selection, but
// confirm does not let such a list through.
PageSelection TSPrinterSetupForm::Pages() const {
    if (!rdbPages->isChecked())
        return {};
    return ParsePageList(edtPageRange->text()).value_or(PageSelection{});
}

void TSPrinterSetupForm::btnOKClick() {
    confirm(mrOk);
}

// Both checks return before done, so the window stays open with the focus in the refused field and
// the setup unchanged. Copies are checked only while their field is shown: 0 is refused, 1 and 999
// pass.
void TSPrinterSetupForm::confirm(int result) {
    // Refused here, before anything is printed (also by the print button).
    if (ShowCopies && (Copies() < 1 || Copies() > 999)) {
        ShowWarning(Msg::MSG_HIBAS_PELDANYSZAM.arg(edtCopies->text()));
        edtCopies->setFocus();
        return;
    }
    // Empty text gets a test of its own, so that choosing rdbPages without typing a range is
    // refused whatever ParsePageList makes of it.
    if (rdbPages->isChecked() &&
        (!ParsePageList(edtPageRange->text()) || edtPageRange->text().trimmed().isEmpty())) {
        ShowWarning(Msg::MSG_HIBAS_OLDALTARTOMANY.arg(edtPageRange->text()));
        edtPageRange->setFocus();
        return;
    }
    if (ShowCopies) {
        TPrinterSetupData& setup = Report ? *Report : m_workstation;
        setup.Copies = Copies();
    }
    done(result);
}

// Stores the text as shown, so the default printer comes back as its displayed name and not
// necessarily as "Default". Cancelling leaves the earlier choice. The focus goes to btnOK so that
// the next showing does not start in the field used last.
void TSPrinterSetupForm::FormClose(int result) {
    if ((result == mrOk || result == mrYes) && cbxPrinters->currentIndex() >= 0)
        SelectedPrinter = cbxPrinters->currentText();
    btnOK->setFocus();
}

// Runs FormClose before QDialog::done ends the modal run, so SelectedPrinter is already up to date
// when the caller gets the result.
void TSPrinterSetupForm::done(int result) {
    FormClose(result);
    QDialog::done(result);
}

// Leads Esc and the window's close button through done, so that FormClose runs for them too.
void TSPrinterSetupForm::reject() {
    done(mrCancel);
}

// Typing a range selects rdbPages; otherwise the typed text would be ignored by Pages.
void TSPrinterSetupForm::edtPageRangeChange() {
    if (!rdbPages->isChecked())
        rdbPages->setChecked(true);
}

// A help file set by the caller takes precedence over the general help context, the same number as
// in the helpContext property.
void TSPrinterSetupForm::FormHelp() {
    if (!HelpFile.isEmpty())
        ShowHelpPage(HelpFile);
    else
        ShowHelpContext(1000);
}

void TSPrinterSetupForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        FormHelp();
        return;
    }
    // Esc and Enter rely on QDialog's own handling, so keys other than F1 have to be passed on.
    QDialog::keyPressEvent(event);
}

int TSPrinterSetupForm::Run() {
    return modalRunner().runModal(*this);
}

// Hands out the shared form, so options set by one caller are still there for the next, which has
// to set those it depends on.
TSPrinterSetupForm& PrinterSetupForm() {
    return SharedWindow<TSPrinterSetupForm>();
}

} // namespace cv
