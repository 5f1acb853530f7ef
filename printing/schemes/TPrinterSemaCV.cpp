// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/schemes/TPrinterSemaCV.h"

#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "printing/PrintingWidgets.h"
#include "printing/schemes/TPrinterSchemeEdit.h"
#include "printing/schemes/TPrinterSemaDBGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace cv {

namespace {

// Shows the schemes of one program in a grid over an in-memory dataset and lets the user add, edit
// and delete them. A change goes to the scheme store through SchemeEdit or DeletePrinterScheme;
// then refresh reads the whole table again and puts the cursor on a row found by its key. Buttons,
// double click and keys lead to the same public methods, and the checks of m_enabled and m_busy
// sit behind those, not in the handlers. The program id selects the rows, so it has to be set
// before RefreshSchemes. Children are placed by hand, with m_gridTop and m_gridExtra following the
// caption.
const QString kWindowName = QStringLiteral("PrinterSema");
// The size at which the fixed numbers in layoutChildren apply as they stand; at other sizes the
// children are shifted or stretched by the difference.
constexpr int kBaseWidth = 401;
constexpr int kBaseHeight = 241;

// The caption text the last refresh of any panel loaded: a new panel starts with it.
QString g_loadedCaption;

// The Hungarian text holds accented letters and is therefore read as UTF-8; fromLatin1 would
// garble it. The keys are plain ASCII.
QString panelText(const char* key, const char* hungarian) {
    return PrintingFormText(kWindowName, QString::fromLatin1(key), QString::fromUtf8(hungarian));
}

} // namespace

TPrinterSemaCV::TPrinterSemaCV(QWidget* parent)
    : QFrame(parent) {
    // An owner may rename the panel, as TPrinterSemaDialogForm does; the texts are still found,
    // because panelText uses kWindowName and not the object name.
    setObjectName(QStringLiteral("PrinterSema"));
    DeclareTranslatesItself(this);
    // The children do not exist yet. Qt holds back the resize event of a hidden widget until it is
    // shown, so layoutChildren does not run here and is called at the end of the constructor.
    resize(kBaseWidth, kBaseHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    CaptionLabel = new QLabel(this);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    CaptionLabel->setAlignment(Qt::AlignCenter);
    QFont captionFont = CaptionLabel->font();
    captionFont.setPointSize(16);
    CaptionLabel->setFont(captionFont);

    const auto button = [this](const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        b->setFocusPolicy(Qt::StrongFocus);
        // Inside a QDialog a push button is auto-default unless told otherwise and would take
        // Enter as a click; here Enter has to reach handleKey through the event filter.
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    UjButton = button("UjButton", "Új", "Új nyomtatási séma felvitele(INS)");
    ModositButton = button("ModositButton", "Módosít", "A kijelölt nyomtatási séma módosítása(Space)");
    TorolButton = button("TorolButton", "Töröl", "A kijelölt nyomtatási séma törlése(DEL)");

    SemaMemData = new MemDataSet(QStringLiteral("SemaMemData"), this);
    Field& name = SemaMemData->addField(QStringLiteral("NEVE"), FieldType::String, 50);
    name.displayLabel = QStringLiteral("Séma neve");
    name.displayWidth = 20;
    Field& printer = SemaMemData->addField(QStringLiteral("PRINTERNAME"), FieldType::String, 50);
    printer.displayLabel = QStringLiteral("Nyomtató neve");
    printer.displayWidth = 24;
    // The default-printer entry is shown in the current language, whichever language stored it.
    printer.onGetText = [](const Field&, const QVariant& value) {
        const QString stored = value.toString();
        const QString upper = stored.toUpper();
        return upper == QStringLiteral("ALAPÉRTELMEZETT") || upper == QLatin1String("DEFAULT")
                   ? Msg::rsAlapertelmezett.text()
                   : stored;
    };
    SemaMemData->addField(QStringLiteral("GRAFIKUS"), FieldType::Boolean).visible = false;
    SemaMemData->addField(QStringLiteral("AZONOSITO"), FieldType::String, 50).visible = false;
    Field& kind = SemaMemData->addCalcField(QStringLiteral("TIPUSA"), FieldType::String, 20);
    kind.displayLabel = QStringLiteral("Típusa");
    kind.displayWidth = 8;
    // Reads the two texts through this at the time of the call, so rows calculated after loadTexts
    // carry the current language.
    SemaMemData->onCalcFields = [this](DataSet& ds) {
        ds.fieldByName(QStringLiteral("TIPUSA"))
            .setValue(ds.fieldByName(QStringLiteral("GRAFIKUS")).asBoolean() ? msgGrafikus : msgSzoveges);
    };
    SemaDataSource = new DataSource(QStringLiteral("SemaDataSource"), this);
    SemaDataSource->setDataSet(SemaMemData);
    SemaGrid = new TPrinterSemaDBGrid(QStringLiteral("SemaGrid"), this);
    SemaGrid->setDataSource(SemaDataSource);
    SemaGrid->setGridReadOnly(true);
    SemaGrid->ReturnCaptureEnabled = true;
    // Tab leaves the grid for the buttons, in the order set below, instead of walking through the
    // cells.
    SemaGrid->setTabKeyNavigation(false);
    SemaGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SemaGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    SemaGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SemaGrid->horizontalHeader()->setSectionsMovable(false);
    SemaGrid->onKeyPress = [this](QKeyEvent* event) { return handleKey(event->key()); };
    connect(SemaGrid, &QAbstractItemView::doubleClicked, this, [this] { EditCurrentScheme(); });

    setTabOrder(SemaGrid, UjButton);
    setTabOrder(UjButton, ModositButton);
    setTabOrder(ModositButton, TorolButton);
    connect(UjButton, &QPushButton::clicked, this, [this] { NewScheme(); });
    connect(ModositButton, &QPushButton::clicked, this, [this] { EditCurrentScheme(); });
    connect(TorolButton, &QPushButton::clicked, this, [this] { DeleteSelectedScheme(); });

    SchemeEdit = new TPrinterSchemeEdit(this);
    SchemeEdit->setVisible(false);

    msgGrafikus = QStringLiteral("Grafikus");
    msgSzoveges = QStringLiteral("Szöveges");
    msgNyomtSemaTorles = QStringLiteral("Valóban szeretné a(z) %s nevű sémát kitörölni?");
    // These calls touch the buttons, the caption and the grid, so they come after all of them are
    // created. The label is still empty here, and SetMainCaption relies on that to tell whether
    // the grid has to move.
    SetProgramStilus(m_style);
    SetMainCaption(g_loadedCaption);
    SetEnabledSemaLista(false);
    layoutChildren();
}

TPrinterSemaCV::~TPrinterSemaCV() {
    if (SemaMemData->isActive())
        SemaMemData->emptyTable();
}

// Only the cash desk style takes its button face from the palette; the other style uses white. The
// style sheet replaces the whole look of the buttons, so the disabled colour has to be given in it
// too.
void TPrinterSemaCV::SetProgramStilus(TPrinterSchemeProgramStyle style) {
    m_style = style;
    const bool cashDesk = style == TPrinterSchemeProgramStyle::psHazipenztar;
    const QColor face = cashDesk ? palette().color(QPalette::Button) : QColor(Qt::white);
    const QColor highlight = cashDesk ? QColor(0xC0, 0xC0, 0xC0) : palette().color(QPalette::Light);
    const QString sheet = QStringLiteral("QPushButton { background-color: %1; border: 1px solid #a0a0a0; "
                                         "border-radius: 4px; padding: 2px; }"
                                         "QPushButton:hover, QPushButton:focus { background-color: %2; }"
                                         "QPushButton:disabled { color: #a0a0a0; }")
                              .arg(face.name(), highlight.name());
    for (QPushButton* b : {UjButton, ModositButton, TorolButton})
        b->setStyleSheet(sheet);
    update();
}

QString TPrinterSemaCV::MainCaption() const {
    return CaptionLabel->text();
}

// The label's text is the record of whether room for a caption is reserved, so it is compared
// before it is overwritten. With a caption m_gridTop is 56 and m_gridExtra 0; without one they are
// 22 and 22. The third branch serves a new panel whose label is empty while m_gridTop is still 56.
// Setting the same kind of caption twice moves nothing.
void TPrinterSemaCV::SetMainCaption(const QString& caption) {
    const bool shown = !CaptionLabel->text().isEmpty();
    if (caption.isEmpty() && shown) {
        m_gridTop -= 34;
        m_gridExtra += 22;
    } else if (!caption.isEmpty() && !shown && m_gridTop != 56) {
        m_gridTop += 34;
        m_gridExtra -= 22;
    } else if (caption.isEmpty() && !shown && m_gridTop == 56) {
        m_gridTop -= 34;
        m_gridExtra += 22;
    }
    CaptionLabel->setText(caption);
    CaptionLabel->setVisible(!caption.isEmpty());
    layoutChildren();
}

// Only stores the id; the rows on show change with the next refresh.
void TPrinterSemaCV::SetProgramAzonosit(const QString& programId) {
    m_programId = programId;
}

// The grid stays enabled in both cases, so that a user without the right can still look through
// the list and reload it with F5.
void TPrinterSemaCV::SetEnabledSemaLista(bool enabled) {
    m_enabled = enabled;
    for (QPushButton* b : {UjButton, ModositButton, TorolButton})
        b->setEnabled(enabled);
    SemaGrid->setEnabled(true);
}

void TPrinterSemaCV::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layoutChildren();
}

// At the base size of 401 by 241 the buttons stand at 77, 165 and 253 with their top at 200, and
// the grid is 370 wide and 131 high. At a width of 501 the offset is 50, so the buttons move right
// by 50 and stay centred while the grid grows to 470.
void TPrinterSemaCV::layoutChildren() {
    const int offset = (width() - kBaseWidth) / 2;
    // The caption spans the panel, so that a longer caption (another language, a larger font) is not cut.
    CaptionLabel->setGeometry(15, 18, std::max(189, width() - 30), 31);
    const int buttonsTop = height() - (kBaseHeight - 200);
    UjButton->setGeometry(77 + offset, buttonsTop, 70, 23);
    ModositButton->setGeometry(165 + offset, buttonsTop, 70, 23);
    TorolButton->setGeometry(253 + offset, buttonsTop, 70, 23);
    SemaGrid->setGeometry(15, m_gridTop, width() - (kBaseWidth - 370),
                          height() - (kBaseHeight - 131) + m_gridExtra);
    fitColumns();
}

void TPrinterSemaCV::fitColumns() {
    // The three columns share the grid's width in the proportion of their display widths.
    const int columns = SemaGrid->model()->columnCount();
    // The scroll bar's width is taken off even when the bar is hidden, so that its appearance does
    // not cover the last column.
    const int available = SemaGrid->width() - 2 * SemaGrid->frameWidth() -
                          SemaGrid->verticalScrollBar()->sizeHint().width() - 2;
    int total = 0;
    for (int c = 0; c < columns; ++c)
        total += SemaGrid->columnWidthPixels(c);
    if (columns == 0 || total <= available)
        return;
    // No column narrower than its title; the others give up the room it keeps.
    QHeaderView* header = SemaGrid->horizontalHeader();
    QList<int> widths, titles;
    int titled = 0;
    for (int c = 0; c < columns; ++c) {
        // Example with 300 available, columns of 200, 240 and 80 and titles of 100, 110 and 60:
        // the shares are 115, 138 and 46, the last is raised to 60, and the sum becomes 313.
        titles << header->sectionSizeHint(c);
        widths << std::max(titles[c], SemaGrid->columnWidthPixels(c) * available / total);
        titled += widths[c];
    }
    // Takes the excess back from the right, but never below a title. In the example the last
    // column has nothing to spare and the middle one gives 13, ending at 115, 125 and 60. If the
    // titles alone are too wide, the sum stays above the available width.
    for (int c = columns - 1; c >= 0 && titled > available; --c) {
        const int spare = std::min(widths[c] - titles[c], titled - available);
        widths[c] -= spare;
        titled -= spare;
    }
    for (int c = 0; c < columns; ++c)
        SemaGrid->setColumnWidthPixels(c, widths[c]);
}

void TPrinterSemaCV::loadTexts() {
    msgGrafikus = panelText("msgGrafikus", "Grafikus");
    msgSzoveges = panelText("msgSzoveges", "Szöveges");
    msgNyomtSemaTorles = panelText("msgNyomtSemaTorles", "Valóban szeretné a(z) %s nevű sémát kitörölni?");
    g_loadedCaption = panelText("msgCapNyomtatasiSemak", "Nyomtatási sémák");
    ApplyDialogCaptions();
    UjButton->setText(panelText("msgUjNyomtSema", "Új"));
    UjButton->setToolTip(panelText("msgUjNyomtSemaHint", "Új nyomtatási séma felvitele(INS)"));
    ModositButton->setText(panelText("msgModosit", "Módosít"));
    ModositButton->setToolTip(panelText("msgModositHint", "A kijelölt nyomtatási séma módosítása(Space)"));
    TorolButton->setText(panelText("msgTorol", "Töröl"));
    TorolButton->setToolTip(panelText("msgTorolHint", "A kijelölt nyomtatási séma törlése(DEL)"));
    // A panel without a caption stays without one; filling the label here would bypass the grid
    // shift in SetMainCaption.
    if (!CaptionLabel->text().isEmpty())
        CaptionLabel->setText(g_loadedCaption);
    SemaMemData->fieldByName(QStringLiteral("NEVE")).displayLabel = panelText("msgSemaNeve", "Séma neve");
    SemaMemData->fieldByName(QStringLiteral("PRINTERNAME")).displayLabel =
        panelText("msgNyomtatoNeve", "Nyomtató neve");
    SemaMemData->fieldByName(QStringLiteral("TIPUSA")).displayLabel = panelText("msgTipusa", "Típusa");
}

// Remembers the key of the current row, as closing and refilling the dataset loses the cursor. An
// empty or closed dataset leaves the key empty, and the cursor then goes to the first row.
void TPrinterSemaCV::RefreshSchemes() {
    QString current;
    if (SemaMemData->isActive() && !SemaMemData->isEmpty())
        current = SemaMemData->fieldValue(QStringLiteral("AZONOSITO")).toString();
    refresh(current, !current.isEmpty());
}

// The texts are loaded first, so that the rows filled below get their type text in the current
// language.
void TPrinterSemaCV::refresh(const QString& focusKey, bool useFocusKey) {
    loadTexts();
    SemaMemData->disableControls();
    // Its destructor pairs with disableControls above and runs on every way out of refresh, an
    // exception from reading the table included; without it the grid could stay cut off from its
    // data.
    struct Restore {
        TPrinterSemaCV* panel;
        QString key;
        bool useKey;
        ~Restore() {
            // Whatever happened while reading: sorted, the cursor placed, the grid drawn again.
            MemDataSet* data = panel->SemaMemData;
            if (data->isActive()) {
                // Sorting precedes the cursor placement, so that first means the first scheme by
                // name and not the first one read.
                data->setSort(QStringLiteral("NEVE"));
                if (!useKey || !data->locate(QStringLiteral("AZONOSITO"), {key}))
                    data->first();
            }
            if (panel->SemaGrid->isVisible() && panel->SemaGrid->isEnabled())
                panel->SemaGrid->setFocus();
            data->enableControls();
            panel->fitColumns();
        }
    } restore{this, focusKey, useFocusKey};
    SemaMemData->close();
    SemaMemData->open();
    for (const TNyomtatoSemaTable& row : ReadPrinterSchemeTable(m_programId)) {
        SemaMemData->append();
        SemaMemData->fieldByName(QStringLiteral("NEVE")).setValue(row.Neve);
        SemaMemData->fieldByName(QStringLiteral("AZONOSITO")).setValue(row.Azonosito);
        SemaMemData->fieldByName(QStringLiteral("PRINTERNAME")).setValue(row.PrinterName);
        SemaMemData->fieldByName(QStringLiteral("GRAFIKUS")).setValue(row.Grafikus);
        SemaMemData->post();
    }
}

// m_busy is set for as long as the modal editor runs, so a second call arriving meanwhile does not
// open the same SchemeEdit again. The paper types and program id are handed over on each call,
// since both can change between calls.
void TPrinterSemaCV::NewScheme() {
    if (!m_enabled || m_busy)
        return;
    SchemeEdit->Lapmeretek = EngedelyezettLaptipusok;
    SchemeEdit->ProgramAzonosito = m_programId;
    SchemeEdit->PrepareEdit(QString());
    m_busy = true;
    const int result = SchemeEdit->Run();
    m_busy = false;
    // The new scheme has no row yet, so its key comes from the editor. After a cancel nothing is
    // read again.
    if (result == mrOk)
        refresh(SchemeEdit->LastSavedKey(), true);
}

void TPrinterSemaCV::EditCurrentScheme() {
    if (!m_enabled || m_busy || !SemaMemData->isActive() || SemaMemData->isEmpty())
        return;
    SchemeEdit->Lapmeretek = EngedelyezettLaptipusok;
    SchemeEdit->ProgramAzonosito = m_programId;
    SchemeEdit->PrepareEdit(SemaMemData->fieldValue(QStringLiteral("NEVE")).toString());
    m_busy = true;
    const int result = SchemeEdit->Run();
    m_busy = false;
    // The row is looked up by AZONOSITO and not by name, so a changed name does not lose the
    // cursor.
    if (result == mrOk)
        RefreshSchemes();
}

void TPrinterSemaCV::DeleteSelectedScheme() {
    if (m_enabled)
        deleteScheme();
}

void TPrinterSemaCV::DeleteCurrentScheme() {
    deleteScheme();
}

// Works without looking at m_enabled, which DeleteSelectedScheme checks before calling.
void TPrinterSemaCV::deleteScheme() {
    if (m_busy || !SemaMemData->isActive() || SemaMemData->isEmpty())
        return;
    const QString name = SemaMemData->fieldValue(QStringLiteral("NEVE")).toString();
    QString question = msgNyomtSemaTorles;
    question.replace(QLatin1String("%s"), name);
    if (AskQuestionButtons(MessageText(question), Msg::MSG_KERDES.text(), MsgButton::Yes | MsgButton::No) !=
        mrYes)
        return;
    // The cursor goes to the scheme after the deleted one, or to the one before it at the end.
    QString next;
    // Determined before deleting, while the neighbour is still in the dataset. Of three schemes,
    // deleting the second selects the third and deleting the third selects the second; deleting
    // the only one leaves next empty. The name was read earlier because the cursor moves here.
    if (SemaMemData->recNo() < SemaMemData->recordCount()) {
        SemaMemData->next();
        next = SemaMemData->fieldValue(QStringLiteral("AZONOSITO")).toString();
    } else if (SemaMemData->recNo() > 1) {
        SemaMemData->prior();
        next = SemaMemData->fieldValue(QStringLiteral("AZONOSITO")).toString();
    }
    DeletePrinterScheme(m_programId, name);
    refresh(next, !next.isEmpty());
}

// Returns true for a known key even when the method called does nothing, for instance Insert while
// the list is not editable, so the key goes no further.
bool TPrinterSemaCV::handleKey(int key) {
    switch (key) {
    case Qt::Key_Insert:
        NewScheme();
        return true;
    case Qt::Key_Delete:
        DeleteSelectedScheme();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EditCurrentScheme();
        return true;
    case Qt::Key_F5:
        RefreshSchemes();
        return true;
    default:
        return false;
    }
}

// Gives the buttons the same keys as the grid. Enter on a focused button, even on TorolButton,
// therefore opens the editor, while Space is not handled here and still clicks the button.
bool TPrinterSemaCV::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == UjButton || watched == ModositButton || watched == TorolButton) &&
        handleKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QFrame::eventFilter(watched, event);
}

} // namespace cv
