// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/preview/TSPreviewForm1.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "platform/Errors.h"
#include "platform/ProcessRunner.h"
#include "printing/PdfExport.h"
#include "printing/PrintHelpers.h"
#include "printing/preview/ReportViewer.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"
#include "printing/setup/TSPrinterSetupForm.h"
#include "printing/textmode/TTextViewCV.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace cv {

namespace {

// NoFocus leaves the keyboard focus where it was when a button is clicked, so the window's
// single-letter keys keep working afterwards.
QToolButton* toolButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    DeclareTextKind(b, TextKind::Caption);
    return b;
}

} // namespace

// Builds both page views into the same layout; SetTextMode later shows one and hides the other.
// The signals are connected last, so setting the start values triggers no command while the views
// do not exist yet.
TSPreviewForm1::TSPreviewForm1(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SPreviewForm1"));
    setWindowTitle(QStringLiteral("Nyomtatási előkép"));
    DeclareTextKind(this, TextKind::Caption);
    setWindowFlags(Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowSystemMenuHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);

    ToolBarPanel = new QFrame(this);
    ToolBarPanel->setObjectName(QStringLiteral("ToolBarPanel"));
    ToolBar1 = new QWidget(ToolBarPanel);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(2, 1, 2, 1);
    bar->setSpacing(2);
    ToolButton9 = toolButton(QStringLiteral("ToolButton9"), QStringLiteral("Nyomtató"),
                             QStringLiteral("Nyomtató beállítások (B)"), ToolBar1);
    ToolButton1 = toolButton(QStringLiteral("ToolButton1"), QStringLiteral("Nyomtatás"),
                             QStringLiteral("Nyomtatás (N)"), ToolBar1);
    PDFNyomtBtn = toolButton(QStringLiteral("PDFNyomtBtn"), QStringLiteral("PDF export (P)"),
                             QStringLiteral("PDF export (P)"), ToolBar1);
    ExcelNyomtButton = toolButton(QStringLiteral("ExcelNyomtButton"), QStringLiteral("Excel export (X)"),
                                  QStringLiteral("Excel export (X)"), ToolBar1);
    EmailBtn = toolButton(QStringLiteral("EmailBtn"), QStringLiteral("E-mail (M)"),
                          QStringLiteral("Küldés e-mailben (M)"), ToolBar1);
    ToolButton2 = toolButton(QStringLiteral("ToolButton2"), QStringLiteral("Egész lap"),
                             QStringLiteral("Egész lap (E)"), ToolBar1);
    ToolButton3 = toolButton(QStringLiteral("ToolButton3"), QStringLiteral("Lap szélesség"),
                             QStringLiteral("Lap szélesség (L)"), ToolBar1);
    TrackBar1 = new QSlider(Qt::Horizontal, ToolBar1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setToolTip(QStringLiteral("Finomállítás (+/-)"));
    // These limits hold for every zoom of the window, because Zoom() clamps to the track bar's
    // range: a whole-page zoom calculated as 30 is shown at 40.
    TrackBar1->setRange(40, 150);
    TrackBar1->setSingleStep(1);
    TrackBar1->setValue(100);
    TrackBar1->setFocusPolicy(Qt::NoFocus);
    TrackBar1->setMinimumWidth(120);
    MaskEdit1 = new QLineEdit(QStringLiteral("100%"), ToolBar1);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setReadOnly(true);
    MaskEdit1->setEnabled(false);
    MaskEdit1->setFixedWidth(MaskEdit1->fontMetrics().horizontalAdvance(QStringLiteral("1000%")) + 12);
    ToolButton4 = toolButton(QStringLiteral("ToolButton4"), QStringLiteral("Első"),
                             QStringLiteral("Első lap (Home)"), ToolBar1);
    ToolButton5 = toolButton(QStringLiteral("ToolButton5"), QStringLiteral("Előző"),
                             QStringLiteral("Előző lap (PgUp)"), ToolBar1);
    ToolButton6 = toolButton(QStringLiteral("ToolButton6"), QStringLiteral("Következő"),
                             QStringLiteral("Következő lap (PgDn)"), ToolBar1);
    ToolButton7 = toolButton(QStringLiteral("ToolButton7"), QStringLiteral("Utolsó"),
                             QStringLiteral("Utolsó lap (End)"), ToolBar1);
    lblOldal = new QLabel(ToolBar1);
    lblOldal->setObjectName(QStringLiteral("lblOldal"));
    lblOldal->hide();
    SpeedButton1 = new QPushButton(QStringLiteral("Bezár"), ToolBar1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Ablak bezárása (Esc)"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    DeclareTextKind(SpeedButton1, TextKind::Caption);
    for (QWidget* w : {static_cast<QWidget*>(ToolButton9), static_cast<QWidget*>(ToolButton1),
                       static_cast<QWidget*>(PDFNyomtBtn), static_cast<QWidget*>(ExcelNyomtButton),
                       static_cast<QWidget*>(EmailBtn), static_cast<QWidget*>(ToolButton2),
                       static_cast<QWidget*>(ToolButton3), static_cast<QWidget*>(TrackBar1),
                       static_cast<QWidget*>(MaskEdit1), static_cast<QWidget*>(ToolButton4),
                       static_cast<QWidget*>(ToolButton5), static_cast<QWidget*>(ToolButton6),
                       static_cast<QWidget*>(ToolButton7), static_cast<QWidget*>(lblOldal)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(SpeedButton1);
    auto* panelLayout = new QVBoxLayout(ToolBarPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(ToolBar1);

    // Takes the focus after every zoom change, so that the track bar never keeps it.
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // The button lies outside the window's visible area instead of being hidden, because a hidden
    // widget cannot hold the focus.
    Button1->setGeometry(-200, -200, 10, 10);

    ppViewer1 = new ReportViewer(QStringLiteral("ppViewer1"), this);
    TextView1 = new TTextViewCV(this);
    TextView1->setObjectName(QStringLiteral("TextView1"));
    TextView1->SetPageWidth(210);
    TextView1->SetPageHeight(297);
    TextView1->SetZoom(100);
    TextView1->setBackgroundRole(QPalette::Dark);
    TextView1->setAutoFillBackground(true);
    TextView1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBarPanel);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(TextView1, 1);
    resize(1000, 760);

    connect(ppViewer1, &ReportViewer::pageChanged, this, [this] { updatePageText(); });
    // The user's drag and a setValue() from code both arrive here, so Zoom() is the one place
    // where a percentage reaches the views.
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int v) { Zoom(v); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { WholePage(); });
    connect(ToolButton3, &QToolButton::clicked, this, [this] { PageWidth(); });
    connect(ToolButton4, &QToolButton::clicked, this, [this] { FirstPage(); });
    connect(ToolButton5, &QToolButton::clicked, this, [this] { PriorPage(); });
    connect(ToolButton6, &QToolButton::clicked, this, [this] { NextPage(); });
    connect(ToolButton7, &QToolButton::clicked, this, [this] { LastPage(); });
    connect(ToolButton9, &QToolButton::clicked, this, [this] { PrinterSetup(); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { Print(); });
    connect(PDFNyomtBtn, &QToolButton::clicked, this, [this] { SavePdf(); });
    connect(ExcelNyomtButton, &QToolButton::clicked, this, [this] { ExportSpreadsheet(); });
    connect(EmailBtn, &QToolButton::clicked, this, [this] { SendMail(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { reject(); });
}

// The flag and the visible view must change together: paging, zoom and page text all pick their
// view by m_textMode.
void TSPreviewForm1::SetTextMode(bool value) {
    m_textMode = value;
    TextView1->setVisible(value);
    ppViewer1->setVisible(!value);
}

void TSPreviewForm1::FirstPage() {
    m_textMode ? TextView1->ShowPage(1) : ppViewer1->firstPage();
}

void TSPreviewForm1::PriorPage() {
    m_textMode ? TextView1->PriorPage() : ppViewer1->priorPage();
}

void TSPreviewForm1::NextPage() {
    m_textMode ? TextView1->NextPage() : ppViewer1->nextPage();
}

void TSPreviewForm1::LastPage() {
    m_textMode ? TextView1->ShowPage(TextView1->PageCount()) : ppViewer1->lastPage();
}

int TSPreviewForm1::CurrentPage() const {
    return m_textMode ? TextView1->CurrentPage() : ppViewer1->currentPage();
}

// Portrait and landscape keep separate stored zooms. Without a report the portrait key is used.
// FormShow reads and FormClose writes under the same key, so the report's orientation should not
// change between the two.
QString TSPreviewForm1::zoomKey() const {
    const bool landscape = m_document.report && m_document.report->isLandscape();
    return landscape ? QStringLiteral("Preview_Fekvő") : QStringLiteral("Preview_Álló");
}

// Keeps a copy of the description, but the report in it is a plain pointer: the caller must keep
// the report alive until this modal call returns. The text mode is set before FormShow, which
// branches on it.
void TSPreviewForm1::ShowDocument(const PreviewDocument& document) {
    m_document = document;
    SetTextMode(document.textMode);
    FormShow();
    modalRunner().runModal(*this);
}

// Brings the window into the state of the new document: printer settings, offered commands,
// content and zoom. The window object outlives a single showing, so whatever depends on the
// document has to be set here again, or it would carry over from the previous one.
void TSPreviewForm1::FormShow() {
    TranslateComponent(this);
    Report* report = m_document.report;
    // Every show starts with all pages; the printer and copies are the report's.
    m_setup = report ? report->printerSetup : ReportPrinterSetup();
    m_setup.pages = PageSelection{};
    // A report without a copy count still prints once.
    if (m_setup.copies < 1)
        m_setup.copies = 1;
    ExcelNyomtButton->setVisible(bool(m_document.spreadsheetExport));
    EmailBtn->setVisible(bool(m_document.mail));
    // Every show starts the printer setup with all pages.
    PrinterSetupForm().rdbAll->setChecked(true);
    if (m_textMode) {
        // The print module has put its text pages into the view.
        TextView1->ShowPage(1);
        // Text mode takes the zoom from the track bar as it stands; no stored percentage is read
        // for it, and FormClose stores none.
        Zoom(TrackBar1->value());
    } else if (report) {
        report->device = ReportDevice::Screen;
        ppViewer1->setDocument(GenerateReport(*report));
        const bool landscape = report->isLandscape();
        // The default is 66 for landscape and 96 for portrait when nothing is stored. Stored text
        // that is not a number reads as 0 and becomes 96, and a value outside the track bar's
        // range is cut, so 200 opens at 150.
        const int zoom = ReadRegistryString(zoomKey(), QStringLiteral("PreviewSzázalék"),
                                            landscape ? QStringLiteral("66") : QStringLiteral("96"))
                             .toInt();
        TrackBar1->setValue(std::clamp(zoom > 0 ? zoom : 96, TrackBar1->minimum(), TrackBar1->maximum()));
        // setValue() emits valueChanged only when the value differs. If the stored zoom equals the
        // track bar's position, nothing would reach the viewer without this direct call.
        Zoom(TrackBar1->value());
    }
    ToolButton1->setEnabled(true);
    ToolButton1->setVisible(m_document.printEnabled);
    ToolButton9->setVisible(m_document.printEnabled);
    // The PDF copy is made from the report, so it is not offered for text pages. It does not
    // depend on an installed printer, unlike the two buttons disabled below.
    PDFNyomtBtn->setVisible(m_document.printEnabled && m_document.pdfExport && !m_textMode);
    lblOldal->setVisible(m_document.pageIndicator);
    // Needed here because the viewer's setDocument() sends no pageChanged, so the indicator would
    // still show the previous document's pages.
    updatePageText();
    // Without a real printer both buttons stay visible but disabled. Print() and PrinterSetup()
    // test this enabled state, so it also stops the N and B keys and a module's own print
    // function.
    const bool printer = HasRealPrinter(ReportPrinterNames());
    ToolButton1->setEnabled(printer);
    ToolButton9->setEnabled(printer);
}

// Stores the zoom of a report under its orientation's key and re-enables the print button that
// Print() switched off. It uses m_document.report, so the report must still exist when the window
// closes.
void TSPreviewForm1::FormClose() {
    m_document.useReportPrinter = false;
    if (!m_textMode && m_document.report)
        WriteRegistryString(zoomKey(), QStringLiteral("PreviewSzázalék"),
                            QString::number(ppViewer1->zoomPercent()));
    ToolButton1->setEnabled(true);
}

// accept(), reject() and the window's close button all end in done(), so the zoom is stored
// whichever way the preview is closed.
void TSPreviewForm1::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TSPreviewForm1::updateZoomText() {
    MaskEdit1->setText(QString::number(m_textMode ? TrackBar1->value() : ppViewer1->zoomPercent()) +
                       QLatin1Char('%'));
}

// Runs on each page change and once per show; CurrentPage() and the count come from the same view,
// giving for example "2 / 5".
void TSPreviewForm1::updatePageText() {
    if (!m_document.pageIndicator)
        return;
    const int count = m_textMode ? TextView1->PageCount() : ppViewer1->pageCount();
    lblOldal->setText(QStringLiteral("%1 / %2").arg(CurrentPage()).arg(count));
}

// Works in two passes through the track bar. With the bar at 100, Zoom(200) clamps to 150 and sets
// the bar; valueChanged calls Zoom(150), which now finds the bar in place and applies the zoom.
// The outer call returns at once, otherwise the page would be drawn twice.
void TSPreviewForm1::Zoom(int percent) {
    const int p = std::clamp(percent, TrackBar1->minimum(), TrackBar1->maximum());
    if (TrackBar1->value() != p) {
        TrackBar1->setValue(p);
        return;
    }
    if (m_textMode)
        TextView1->SetZoom(quint16(p));
    else
        ppViewer1->setZoomPercent(p);
    updateZoomText();
    Button1->setFocus();
}

// Text mode uses a fixed percentage here and in PageWidth(), while a report's percentage is
// calculated from the view's present size. Resizing the window later does not recalculate it.
void TSPreviewForm1::WholePage() {
    Zoom(m_textMode ? 44 : ppViewer1->wholePagePercent());
}

void TSPreviewForm1::PageWidth() {
    Zoom(m_textMode ? 98 : ppViewer1->pageWidthPercent());
}

// Lends the dialog a local data block, runs it, and builds new settings from the answers. They
// replace m_setup only after the page check has passed. The enabled test is needed because the B
// key calls this without going through the button.
void TSPreviewForm1::PrinterSetup() {
    if (!m_document.printEnabled || !ToolButton9->isEnabled())
        return;
    TSPrinterSetupForm& dialog = PrinterSetupForm();
    TPrinterSetupData data;
    data.PrinterNames = ReportPrinterNames();
    data.Copies = std::max(1, m_setup.copies);
    dialog.Report = &data;
    dialog.ShowCopies = m_document.showCopies;
    dialog.WholeDocumentOnly = m_document.lockPageRange;
    dialog.SelectedPrinter = m_setup.printerName;
    dialog.HelpFile = m_document.helpPage;
    // The dialog's own print button is offered only if this window shows one; it is hidden again
    // after the run because the dialog object stays in existence.
    dialog.Button1->setVisible(ToolButton1->isVisible());
    const int result = dialog.Run();
    // data lives on this function's stack, so the dialog must not keep the pointer after the run.
    dialog.Report = nullptr;
    dialog.Button1->setVisible(false);
    // mrOk keeps the settings, mrYes keeps them and prints; any other result leaves m_setup as it
    // was.
    if (result != mrOk && result != mrYes)
        return;
    ReportPrinterSetup next = m_setup;
    // The dialog keeps its chosen printer on OK only; its print button chooses the printer too.
    if (dialog.cbxPrinters->currentIndex() >= 0)
        next.printerName = TranslatePrinterDefaultName(dialog.cbxPrinters->currentText());
    next.copies = data.Copies;
    // Starts from all pages and narrows only when the page range is not locked. With page 3 shown,
    // the current-page choice becomes the single range 3 to 3.
    next.pages = PageSelection{};
    if (!m_document.lockPageRange && dialog.rdbCurrentPage->isChecked())
        next.pages = PageSelection{false, {{CurrentPage(), CurrentPage()}}};
    else if (!m_document.lockPageRange && dialog.rdbPages->isChecked())
        next.pages = dialog.Pages();
    try {
        // The page count checked against is the report viewer's, which says nothing about text
        // pages, so text mode skips the check.
        if (!m_textMode)
            CheckPages(next.pages, ppViewer1->pageCount());
    } catch (const ECorvantis& e) {
        // Nothing of a refused choice stays: the next print keeps the settings it had.
        ShowError(e.messageText());
        return;
    }
    m_setup = next;
    // Must follow the assignment above, because Print() reads m_setup.
    if (result == mrYes && ToolButton1->isVisible())
        Print();
}

// Adds the copies on a line of their own below the module's remark: the remark "Lista" with 2
// copies is recorded as "Lista", a line break and "Példányszám: 2". With an empty remark the
// copies line stands alone.
void TSPreviewForm1::logPrint(int copies) {
    if (m_document.printEvent == 0)
        return;
    QString remark = m_document.printRemark;
    if (!remark.isEmpty())
        remark += QStringLiteral("\r\n");
    // The word comes from the base language, not from the language of the window, so the log reads
    // the same for users of different languages. The built-in text steps in when the base language
    // has no entry.
    QString copiesWord = GetBaseLanguageMessageText(Msg::rsPeldanyszam.key());
    if (copiesWord.isEmpty())
        copiesWord = Msg::rsPeldanyszam.defaultText();
    remark += copiesWord + QLatin1Char(' ') + QString::number(copies);
    RecordPrintEvent(m_document.printEvent, m_document.documentNumber, remark);
}

// Prints with the settings in m_setup, either through the module's function or from the report,
// and closes the window. Only a print error keeps it open.
void TSPreviewForm1::Print() {
    if (!m_document.printEnabled || !ToolButton1->isEnabled())
        return;
    // Disabled before the work starts, so a second click or N key during the print returns at the
    // test above. FormClose enables the button again.
    ToolButton1->setEnabled(false);
    if (m_document.print) {
        // No logPrint() on this path: the module records its own prints, and a second event would
        // count the same print twice. It comes before the report test, so such a module may leave
        // the report null.
        m_document.print(m_setup);
        accept();
        return;
    }
    if (!HasRealPrinter(ReportPrinterNames()) || !m_document.report) {
        ShowWarning(Msg::MSG_NINCS_NYOMTATO);
        accept();
        return;
    }
    try {
        PrintReport(*m_document.report, m_setup);
    } catch (const ECorvantis& e) {
        ShowError(e.messageText());
        // After a failed print the window stays and the button works again, so the user can choose
        // another printer and retry. No event is recorded.
        ToolButton1->setEnabled(true);
        return;
    }
    // Reached only when PrintReport returned without an exception, so failed prints leave no
    // entry.
    logPrint(m_setup.copies);
    accept();
}

// Repeats the conditions under which the button is shown, because the P key gets here even when
// the button is hidden.
void TSPreviewForm1::SavePdf() {
    if (!m_document.printEnabled || !m_document.pdfExport || m_textMode || !m_document.report)
        return;
    const QString title =
        m_document.pdfTitle.isEmpty() ? m_document.report->documentName : m_document.pdfTitle;
    SaveReportAsPdf(*m_document.report, title, this);
    accept();
}

void TSPreviewForm1::SendMail() {
    if (!m_document.mail)
        return;
    // A scoped object: the wait cursor stays until the function ends, which covers the whole mail
    // call.
    const WaitCursor wait;
    m_document.mail();
}

void TSPreviewForm1::ExportSpreadsheet() {
    if (!m_document.spreadsheetExport)
        return;
    // The report's document name is used only if the module gave no name and there is a report;
    // otherwise the module's name is taken, even an empty one.
    QString name = m_document.spreadsheetName.isEmpty() && m_document.report ? m_document.report->documentName
                                                                             : m_document.spreadsheetName;
    // A slash would be read as a folder separator in the suggested file name; the document name
    // "12/345" becomes "12-345".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    QFileDialog dialog(this, Msg::rsExcelFajlNevenekMegadasa.text(), PdfFolder());
    dialog.setObjectName(QLatin1String(kSpreadsheetDialogName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({Msg::rsExcelFajlok.text() + QStringLiteral(" (*.xlsx)")});
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.selectFile(name + QStringLiteral(".xlsx"));
    if (modalRunner().runModal(dialog) != QDialog::Accepted)
        return;
    // value(0) gives an empty string for an empty selection instead of failing, and the next test
    // ends the export.
    const QString file = dialog.selectedFiles().value(0);
    if (file.isEmpty())
        return;
    // The old file is removed before the module writes. If that fails, for instance because
    // another program holds the file open, the export stops with the preview still open and the
    // old file in place.
    if (QFile::exists(file) && !QFile::remove(file)) {
        ShowError(Msg::MSG_HIBA_EXCEL_TORLES);
        return;
    }
    // The question is asked only after a successful export, since && stops at a false result. The
    // window closes afterwards whatever the result or the answer; only the returns above leave it
    // open.
    if (m_document.spreadsheetExport(file) && AskQuestion(Msg::MSG_XLS_MEGJELENITESE) == mrYes)
        processRunner().openUrl(QUrl::fromLocalFile(file));
    accept();
}

void TSPreviewForm1::keyPressEvent(QKeyEvent* event) {
    // The window's keys: the keypad's + and - zoom by one percent, the others run a command of the
    // tool bar (the printer setup only where the document may be printed).
    struct Command {
        int key;
        void (TSPreviewForm1::*run)();
    };
    static constexpr Command kCommands[] = {
        {Qt::Key_E, &TSPreviewForm1::WholePage},       {Qt::Key_L, &TSPreviewForm1::PageWidth},
        {Qt::Key_Home, &TSPreviewForm1::FirstPage},    {Qt::Key_PageUp, &TSPreviewForm1::PriorPage},
        {Qt::Key_PageDown, &TSPreviewForm1::NextPage}, {Qt::Key_End, &TSPreviewForm1::LastPage},
        {Qt::Key_B, &TSPreviewForm1::PrinterSetup},    {Qt::Key_N, &TSPreviewForm1::Print},
        {Qt::Key_P, &TSPreviewForm1::SavePdf},         {Qt::Key_X, &TSPreviewForm1::ExportSpreadsheet},
        {Qt::Key_M, &TSPreviewForm1::SendMail},        {Qt::Key_Escape, &TSPreviewForm1::reject},
        {Qt::Key_F1, &TSPreviewForm1::showHelp},
    };
    const int key = event->key();
    // Only the keypad's keys carry KeypadModifier; plus and minus of the main keyboard go on to
    // QDialog. Zoom() clamps, so plus at 150 changes nothing.
    if ((key == Qt::Key_Plus || key == Qt::Key_Minus) && (event->modifiers() & Qt::KeypadModifier))
        return Zoom(TrackBar1->value() + (key == Qt::Key_Plus ? 1 : -1));
    // Only the key code is compared, so Shift+N prints just as N does. A key found in the table
    // ends here and never reaches QDialog, even if its command declines to run.
    for (const Command& command : kCommands) {
        if (command.key != key)
            continue;
        if (key != Qt::Key_B || m_document.printEnabled)
            (this->*command.run)();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSPreviewForm1::showHelp() {
    ShowHelpPage(m_document.helpPage);
}

// Callers get a reference to a window that outlives the call; text pages must be put into its
// TextView1 before ShowDocument() runs.
TSPreviewForm1& SPreviewForm1() {
    return SharedWindow<TSPreviewForm1>();
}

} // namespace cv
