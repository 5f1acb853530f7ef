// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/productfee/TfrmSzamlaKTOsszetevok.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/DisplayFormat.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

namespace cv {

namespace {

// One row's panel; the scroll box moves by one panel per wheel notch.
constexpr int kPanelHeight = 84;
// The scroll box is made 22 pixels wider than this for its frame and vertical bar; FormShow later
// stretches the panels to the viewport's real width.
constexpr int kPanelWidth = 774;
// Sets the height of the scroll box, 3 * 84 + 4 = 256 pixels; further rows are reached by
// scrolling.
constexpr int kVisibleRows = 3;
const QString kPayableFormat = QStringLiteral("###,###0.00");
// Stands in the first row's code edit until AddComponentRow fills that row from a line.
const QString kNoCode = QStringLiteral("00");

QLineEdit* readOnlyEdit(const QString& name, const QRect& geometry, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setReadOnly(true);
    return edit;
}

QLabel* headerLabel(const QString& name, const QString& text, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    DeclareTextKind(label, TextKind::Caption);
    return label;
}

// Panels are stacked by index without a layout: index 0 sits at y = 0, index 2 at y = 168. The
// caller has to make the scroll box's content tall enough for them.
QFrame* infoPanel(const QString& name, int index, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setGeometry(0, index * kPanelHeight, kPanelWidth, kPanelHeight);
    return panel;
}

// The twin of a first-row control: same kind, place, size and enabled state, named for its row.
template <class T> T* twin(const T* first, int number, QWidget* panel) {
    auto* control = new T(panel);
    // The first row's names end in the single digit 1, which is cut off and replaced by the row
    // number: "edtHulladek1" gives "edtHulladek2" for row 2 and "edtHulladek10" for row 10. Pass
    // first-row controls here, as a name ending in two digits would keep one of them.
    QString name = first->objectName();
    name.chop(1);
    control->setObjectName(name + QString::number(number));
    // The geometry is relative to the panel, so the same numbers fit in every row; the panel's own
    // offset puts the row in its place.
    control->setGeometry(first->geometry());
    control->setEnabled(first->isEnabled());
    // The tag is the zero-based index into m_rows, one less than the number in the name. rowOf
    // reads it to get from a control back to its row.
    control->setProperty("tag", number - 1);
    return control;
}

} // namespace

// Builds the whole form in code, including the first row, which exists even when there is no line
// to show. Later rows are copied from that row's controls by appendRow, so a change to its
// geometry, alignment or tooltip reaches them too.
TfrmSzamlaKTOsszetevok::TfrmSzamlaKTOsszetevok(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmSzamlaKTOsszetevok"));
    setWindowTitle(QStringLiteral("Termék termékdíjköteles termékei"));
    m_payableFormat = kPayableFormat;

    // Column headings above the rows, aligned with the first row's edits.
    constexpr int left = 9; // the scroll box's place and frame
    // Headings lie on the dialog while the edits lie on a panel inside the scroll box, hence the
    // shift by left: this heading starts at 9 + 8 = 17, which is where the edit at x = 8 of its
    // panel appears. Move a heading and its edit together.
    lblHulladek = headerLabel(QStringLiteral("lblHulladek"), QStringLiteral("Hulladékkód"),
                              QRect(left + 8, 4, 84, 34), this);
    lblAnyagazonosito = headerLabel(QStringLiteral("lblAnyagazonosito"), QStringLiteral("Anyagazonosító"),
                                    QRect(left + 96, 4, 104, 34), this);
    lblUgyletkod = headerLabel(QStringLiteral("lblUgyletkod"), QStringLiteral("Ügyletkód"),
                               QRect(left + 204, 4, 94, 34), this);
    lblSzarmazas = headerLabel(QStringLiteral("lblSzarmazas"), QStringLiteral("Származási kód"),
                               QRect(left + 302, 4, 94, 34), this);
    lblMennyiseg = headerLabel(QStringLiteral("lblMennyiseg"), QStringLiteral("Mennyiség"),
                               QRect(left + 400, 4, 124, 34), this);
    lblFizetendo = headerLabel(QStringLiteral("lblFizetendo"), QStringLiteral("Fizetendő díj"),
                               QRect(left + 528, 4, 124, 34), this);

    sbxTetelek = new QScrollArea(this);
    sbxTetelek->setObjectName(QStringLiteral("sbxTetelek"));
    sbxTetelek->setGeometry(8, 40, kPanelWidth + 22, kVisibleRows * kPanelHeight + 4);
    sbxTetelek->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always present keeps the viewport equally wide whether there is one row or
    // many, so the rows need no new width when the bar would otherwise appear.
    sbxTetelek->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sbxTetelek->verticalScrollBar()->setSingleStep(kPanelHeight);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it. The area does not resize its content by itself, so each change in the number of
    // rows has to resize this widget.
    sbxTetelekContent = new QWidget;
    sbxTetelekContent->setObjectName(QStringLiteral("sbxTetelekContent"));
    sbxTetelekContent->resize(kPanelWidth, kPanelHeight);
    sbxTetelek->setWidget(sbxTetelekContent);
    // Wheel events are delivered to the viewport, not to the scroll area, so the filter has to sit
    // there for eventFilter to replace the normal scrolling.
    sbxTetelek->viewport()->installEventFilter(this);

    // The first row: the design-time controls.
    panInfo1 = infoPanel(QStringLiteral("panInfo1"), 0, sbxTetelekContent);
    lblKTKodMegnev1 = new QLabel(panInfo1);
    lblKTKodMegnev1->setObjectName(QStringLiteral("lblKTKodMegnev1"));
    lblKTKodMegnev1->setGeometry(8, 10, kPanelWidth - 16, 20);
    QFont bold = lblKTKodMegnev1->font();
    bold.setBold(true);
    lblKTKodMegnev1->setFont(bold);
    edtHulladek1 = readOnlyEdit(QStringLiteral("edtHulladek1"), QRect(8, 38, 80, 24), panInfo1);
    edtAnyagazonosito1 = readOnlyEdit(QStringLiteral("edtAnyagazonosito1"), QRect(96, 38, 100, 24), panInfo1);
    edtUgyletkod1 = readOnlyEdit(QStringLiteral("edtUgyletkod1"), QRect(204, 38, 90, 24), panInfo1);
    edtUgyletkod1->setText(kNoCode);
    edtUgyletkod1->setToolTip(
        QStringLiteral("Az ügyletkódot a gombbal vagy az F4 billentyűvel választhatja ki."));
    // Called after the edit has its name and geometry, since the button's name and place are
    // derived from them.
    setUpTransactionCodeEdit(edtUgyletkod1);
    edtSzarmazas1 = readOnlyEdit(QStringLiteral("edtSzarmazas1"), QRect(302, 38, 90, 24), panInfo1);
    edtMennyiseg1 = readOnlyEdit(QStringLiteral("edtMennyiseg1"), QRect(400, 38, 120, 24), panInfo1);
    edtFizetendo1 = readOnlyEdit(QStringLiteral("edtFizetendo1"), QRect(528, 38, 120, 24), panInfo1);
    for (QLineEdit* amount : {edtMennyiseg1, edtFizetendo1})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    chkKTOsszAlk1 = new QCheckBox(QStringLiteral("Alkalmazás"), panInfo1);
    chkKTOsszAlk1->setObjectName(QStringLiteral("chkKTOsszAlk1"));
    chkKTOsszAlk1->setGeometry(656, 40, 112, 20);
    DeclareTextKind(chkKTOsszAlk1, TextKind::Caption);
    // Tag 0 ties these controls to the first entry of m_rows. Until AddComponentRow has added that
    // entry, rowOf still answers -1 for them.
    for (QWidget* control :
         std::initializer_list<QWidget*>{edtHulladek1, edtAnyagazonosito1, edtUgyletkod1, edtSzarmazas1,
                                         edtMennyiseg1, edtFizetendo1, chkKTOsszAlk1, lblKTKodMegnev1})
        control->setProperty("tag", 0);

    // The buttons are placed from the scroll box's edges. Its bottom is 40 + 256 - 1 = 295, so
    // they start at y = 306; a change to the panel height or the number of visible rows moves them
    // along.
    const int buttonsTop = sbxTetelek->geometry().bottom() + 11;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    const int cancelLeft = sbxTetelek->geometry().right() - 83;
    btnOK->setGeometry(cancelLeft - 8 - 84, buttonsTop, 84, 26);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Mégse"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(cancelLeft, buttonsTop, 84, 26);
    actKilep = new QAction(QStringLiteral("Kilépés"), this);
    actKilep->setObjectName(QStringLiteral("actKilep"));
    actKilep->setShortcut(QKeySequence(Qt::Key_Escape));
    // The shortcut works only once the action belongs to a widget, so without this line Escape
    // would not trigger it.
    addAction(actKilep);
    for (QObject* o : std::initializer_list<QObject*>{btnOK, btnCancel, actKilep})
        DeclareTextKind(o, TextKind::Caption);

    // Created without a connection or SQL; both are set at each browse, because the statement
    // depends on the row's fee category. The fields are declared here so that the browse gets
    // their labels and widths.
    qryUgyletkod = new SqlDataSet(QStringLiteral("qryUgyletkod"), nullptr, this);
    Field& code = qryUgyletkod->addField(QStringLiteral("UGYLETKOD"), FieldType::String, 2);
    code.displayLabel = QStringLiteral("Ügyletkód");
    code.displayWidth = 18;
    Field& name = qryUgyletkod->addField(QStringLiteral("MEGNEVEZES"), FieldType::String, 100);
    name.displayLabel = QStringLiteral("Megnevezés");
    name.displayWidth = 60;
    qryUgyletkod->addField(QStringLiteral("MAGYARAZAT"), FieldType::Memo).visible = false;

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(actKilep, &QAction::triggered, this, [this] { actKilepExecute(); });

    setFixedWidth(sbxTetelek->geometry().right() + 9);
    resize(width(), btnOK->y() + btnOK->height() + 15);
}

int TfrmSzamlaKTOsszetevok::Run() {
    return modalRunner().runModal(*this);
}

// Makes an edit the entry to the code browse: a button inside its right end and an event filter
// for its keys. Used for the first row and again for each appended row, as twin copies neither.
void TfrmSzamlaKTOsszetevok::setUpTransactionCodeEdit(QLineEdit* edit) {
    edit->setStyleSheet(QStringLiteral("QLineEdit:focus { background-color: #bfffbf; }"));
    // Keeps the text clear of the 20-pixel button laid over the right end of the edit.
    edit->setTextMargins(0, 0, 20, 0);
    auto* button = new QToolButton(edit);
    button->setObjectName(edit->objectName() + QStringLiteral("Button"));
    button->setText(QStringLiteral("…"));
    button->setCursor(Qt::ArrowCursor);
    // The focus stays in the edit when the button is clicked, so its focus colour and its F4 key
    // keep working.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(edit->width() - 21, 1, 20, edit->height() - 2);
    // The button is a child of the edit, so the edit captured here exists for as long as the
    // button can be clicked.
    connect(button, &QToolButton::clicked, this, [this, edit] { edtUgyletkodButtonClick(edit); });
    edit->installEventFilter(this);
}

// --- filling -----------------------------------------------------------------------------------

void TfrmSzamlaKTOsszetevok::SetItems(DataSet& items) {
    m_items = &items;
}

// Fills the rows from the dataset by moving its cursor over all lines; AddComponentRow reads
// whichever line is current and picks out those of ItemKtid, which therefore has to be set first.
// Existing rows are not removed: a line with a known key refreshes its row.
void TfrmSzamlaKTOsszetevok::ProcessAll() {
    if (!m_items || !m_items->isActive())
        return;
    DataSet& items = *m_items;
    const Bookmark mark = items.bookmark();
    // Stops bound controls from following the walk. It has to be paired with enableControls, after
    // the cursor is back at its old line.
    items.disableControls();
    for (items.first(); !items.eof(); items.next())
        AddComponentRow();
    if (mark && items.bookmarkValid(mark))
        items.gotoBookmark(mark);
    items.enableControls();
}

// Takes over the dataset's current line. A line of another item is ignored; otherwise the row with
// the same four codes is overwritten, or a new one appended, so two lines with equal codes share
// one row and the later one sets its quantity and amount.
void TfrmSzamlaKTOsszetevok::AddComponentRow() {
    if (!m_items)
        return;
    const DataSet& line = *m_items;
    auto text = [&line](const char* field) { return line.fieldByName(QLatin1String(field)).asString(); };
    auto number = [&line](const char* field) { return line.fieldByName(QLatin1String(field)).asFloat(); };
    if (line.fieldByName(QStringLiteral("KTID")).asInteger() != ItemKtid)
        return;
    const QString kt1 = text("KT1"), kt2 = text("KT2"), kt3 = text("KT3"), kt4 = text("KT4");

    TCtrlRec* row = nullptr;
    if (m_rows.isEmpty()) {
        // The first component gets the controls built in the constructor instead of new ones, so
        // the number of entries in m_rows matches the panels in use.
        TCtrlRec first;
        first.panInfo = panInfo1;
        first.edtHulladek = edtHulladek1;
        first.edtAnyagazonosito = edtAnyagazonosito1;
        first.edtUgyletkod = edtUgyletkod1;
        first.edtSzarmazas = edtSzarmazas1;
        first.edtMennyiseg = edtMennyiseg1;
        first.edtFizetendo = edtFizetendo1;
        first.chkKTOsszAlk = chkKTOsszAlk1;
        first.lblKTKodMegnev = lblKTKodMegnev1;
        m_rows.append(first);
        row = &m_rows.last();
    } else {
        for (TCtrlRec& candidate : m_rows)
            if (candidate.KT1 == kt1 && candidate.KT2 == kt2 && candidate.KT3 == kt3 &&
                candidate.KT4 == kt4) {
                row = &candidate;
                break;
            }
        // The pointer leads into m_rows and holds only until the next append, so it must not be
        // kept beyond this call.
        if (!row)
            row = &appendRow();
    }

    row->edtHulladek->setText(kt1);
    row->edtAnyagazonosito->setText(kt2);
    row->edtUgyletkod->setText(kt3);
    row->edtSzarmazas->setText(kt4);
    // The numbers are kept as read; the edits get formatted text from showValues, and ApplyChanges
    // writes these numbers, not the rounded text.
    row->Mennyiseg = number("MENNYISEG");
    row->Fizetendo = number("FIZETENDO_DIJ");
    row->lblKTKodMegnev->setText(text("MEGNEVEZES"));
    row->chkKTOsszAlk->setChecked(line.fieldByName(QStringLiteral("HASZNALATBAN")).asBoolean());
    const int category = line.fieldByName(QStringLiteral("DIJTETEL_TIPUS")).asInteger();
    // The category indexes the rate arrays, so a value outside FeeOther to FeeK must not get
    // through. The row then keeps the rates it had, while Tipus still takes the value for the
    // browse.
    if (category >= FeeOther && category <= FeeK) {
        row->Rates.DIJTETEL[category] = number("DIJTETEL");
        row->Rates.KEDVEZMENYMERTEK[category] = number("KEDVEZMENYMERTEK");
        row->Rates.MENTESSEGMERTEK[category] = number("MENTESSEGMERTEK");
    }
    row->Tipus = category;
    // These four hold the codes as they stand in the dataset. A code chosen later changes only the
    // edit, so ApplyChanges can still find the line by its old key.
    row->KT1 = kt1;
    row->KT2 = kt2;
    row->KT3 = kt3;
    row->KT4 = kt4;
    showValues(*row);
}

// Adds a panel below the last one and returns its entry in m_rows; the reference is valid until
// the next append. With two rows present, index is 2, the panel sits at y = 168 and its controls
// end in 3. The widgets are owned by the panel, the list holds just pointers.
TfrmSzamlaKTOsszetevok::TCtrlRec& TfrmSzamlaKTOsszetevok::appendRow() {
    const int index = int(m_rows.size());
    const int number = index + 1;
    TCtrlRec row;
    row.panInfo = infoPanel(QStringLiteral("panInfo%1").arg(number), index, sbxTetelekContent);
    row.panInfo->setProperty("tag", index);
    row.lblKTKodMegnev = twin(lblKTKodMegnev1, number, row.panInfo);
    // twin copies place, name and enabled state but not the font; the same goes for read-only
    // state, alignment, tooltip and caption, set one by one below.
    row.lblKTKodMegnev->setFont(lblKTKodMegnev1->font());
    row.edtHulladek = twin(edtHulladek1, number, row.panInfo);
    row.edtAnyagazonosito = twin(edtAnyagazonosito1, number, row.panInfo);
    row.edtUgyletkod = twin(edtUgyletkod1, number, row.panInfo);
    row.edtSzarmazas = twin(edtSzarmazas1, number, row.panInfo);
    row.edtMennyiseg = twin(edtMennyiseg1, number, row.panInfo);
    row.edtFizetendo = twin(edtFizetendo1, number, row.panInfo);
    for (QLineEdit* edit : {row.edtHulladek, row.edtAnyagazonosito, row.edtUgyletkod, row.edtSzarmazas,
                            row.edtMennyiseg, row.edtFizetendo})
        edit->setReadOnly(true);
    row.edtMennyiseg->setAlignment(edtMennyiseg1->alignment());
    row.edtFizetendo->setAlignment(edtFizetendo1->alignment());
    row.edtUgyletkod->setToolTip(edtUgyletkod1->toolTip());
    setUpTransactionCodeEdit(row.edtUgyletkod);
    row.chkKTOsszAlk = twin(chkKTOsszAlk1, number, row.panInfo);
    row.chkKTOsszAlk->setText(chkKTOsszAlk1->text());
    DeclareTextKind(row.chkKTOsszAlk, TextKind::Caption);
    // Widgets added to a parent that is already visible stay hidden until shown. Showing the panel
    // last brings up its controls with it.
    row.panInfo->show();
    sbxTetelekContent->resize(kPanelWidth, number * kPanelHeight);
    m_rows.append(row);
    return m_rows.last();
}

// Uses the larger of the two decimal settings so that neither a weight nor a piece quantity loses
// digits: 3 and 2 give three decimals.
QString TfrmSzamlaKTOsszetevok::quantityFormat() const {
    const SessionState& session = Session();
    return DecimalDisplayFormat(qMax(session.WeightDecimals, session.QuantityDecimals)) + QLatin1Char(' ');
}

void TfrmSzamlaKTOsszetevok::showValues(TCtrlRec& row) {
    row.edtMennyiseg->setText(FormatFloat(quantityFormat(), row.Mennyiseg));
    row.edtFizetendo->setText(FormatFloat(m_payableFormat, row.Fizetendo));
}

// Gives the index in m_rows, or -1 for a null control, one without a tag, or a tag beyond the
// list. The last case covers the first row's controls while the item has no component.
int TfrmSzamlaKTOsszetevok::rowOf(const QObject* control) const {
    bool ok = false;
    const int index = control ? control->property("tag").toInt(&ok) : -1;
    return ok && index >= 0 && index < m_rows.size() ? index : -1;
}

// --- writing back ------------------------------------------------------------------------------

bool TfrmSzamlaKTOsszetevok::ApplyChanges() {
    if (!m_items || !m_items->isActive())
        return true;
    DataSet& items = *m_items;
    const Bookmark mark = items.bookmark();
    // Covers both passes below, as each moves the cursor and posts lines.
    items.disableControls();
    // The current item's lines, found first: a line whose code changes may move in a sorted dataset.
    QList<Bookmark> lines;
    for (items.first(); !items.eof(); items.next())
        if (items.fieldByName(QStringLiteral("KTID")).asInteger() == ItemKtid)
            lines << items.bookmark();
    // Runs one change as a full edit and post. If the dataset refuses to edit, the change is not
    // run; if the post fails, cancel takes the line out of edit mode before the cursor moves on.
    auto write = [&items](const std::function<void()>& change) {
        if (!items.edit())
            return;
        change();
        if (!items.post())
            items.cancel();
    };
    // Clears the mark on all the item's lines before any is written, so that a mark left from an
    // earlier run cannot make the second pass skip a line.
    for (Bookmark line : lines)
        if (items.gotoBookmark(line))
            write([&items] { items.fieldByName(QStringLiteral("FRISSITVE")).setValue(false); });
    for (Bookmark line : lines) {
        if (!items.gotoBookmark(line))
            continue;
        // All rows are tried even after a match. Example: row A changes from code 01 to 02 while
        // row B, otherwise equal, was loaded with 02. Once written, A's line carries B's old key,
        // and without the mark B's values would overwrite it.
        for (const TCtrlRec& row : std::as_const(m_rows)) {
            // FRISSITVE keeps a line from being written twice after its code has changed.
            if (row.KT1 + row.KT2 + row.KT3 + row.KT4 !=
                    items.fieldByName(QStringLiteral("KTKOD")).asString() ||
                items.fieldByName(QStringLiteral("FRISSITVE")).asBoolean())
                continue;
            write([&items, &row] {
                auto set = [&items](const char* field, const QVariant& value) {
                    items.fieldByName(QLatin1String(field)).setValue(value);
                };
                // The chosen code comes from the edit, the other three from the loaded codes. KT3
                // and KTKOD are written together because KTKOD is the joined key that the
                // comparison above relies on.
                const QString kt3 = row.edtUgyletkod->text();
                set("HASZNALATBAN", row.chkKTOsszAlk->isChecked());
                set("KT3", kt3);
                set("KTKOD", row.KT1 + row.KT2 + kt3 + row.KT4);
                set("MENNYISEG", row.Mennyiseg);
                // The rates come from the slot of the line's own category, not from row.Tipus. An
                // out-of-range category leaves the line's rates as they are.
                const int category = items.fieldByName(QStringLiteral("DIJTETEL_TIPUS")).asInteger();
                if (category >= FeeOther && category <= FeeK) {
                    set("DIJTETEL", row.Rates.DIJTETEL[category]);
                    set("KEDVEZMENYMERTEK", row.Rates.KEDVEZMENYMERTEK[category]);
                    set("MENTESSEGMERTEK", row.Rates.MENTESSEGMERTEK[category]);
                }
                set("FRISSITVE", true);
            });
        }
    }
    if (mark && items.bookmarkValid(mark))
        items.gotoBookmark(mark);
    items.enableControls();
    return true;
}

// --- handlers ----------------------------------------------------------------------------------

void TfrmSzamlaKTOsszetevok::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Brings the rows up to date at each show. Translation comes first, because the later rows take
// their texts from the first row's controls.
void TfrmSzamlaKTOsszetevok::FormShow() {
    m_closing = false;
    TranslateComponent(this);
    // Rows made before the translation take the first row's texts.
    for (const TCtrlRec& row : std::as_const(m_rows)) {
        row.chkKTOsszAlk->setText(chkKTOsszAlk1->text());
        row.edtUgyletkod->setToolTip(edtUgyletkod1->toolTip());
    }
    // Formats the numbers again, so the session's decimal settings at the time of showing apply to
    // rows filled earlier.
    for (TCtrlRec& row : m_rows)
        showValues(row);
    // The rows fill the scroll box's width.
    const int rowWidth = sbxTetelek->viewport()->width();
    // At least one panel's height is kept, so the first row stays visible, empty, when there is no
    // component.
    sbxTetelekContent->resize(rowWidth, qMax<int>(1, int(m_rows.size())) * kPanelHeight);
    // Direct children only: QLabel is a QFrame too, and a deep search would stretch the name
    // labels inside the panels to panel size.
    for (QFrame* panel : sbxTetelekContent->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
        panel->resize(rowWidth, kPanelHeight);
    // Nothing to switch on or to choose a code for while the item has no product-fee line.
    const bool any = !m_rows.isEmpty();
    chkKTOsszAlk1->setEnabled(any);
    if (auto* button = edtUgyletkod1->findChild<QToolButton*>())
        button->setEnabled(any);
    resize(width(), btnOK->y() + btnOK->height() + 15);
}

void TfrmSzamlaKTOsszetevok::FormClose() {
    qryUgyletkod->close();
}

// Both accept and reject end here, so the query is closed whichever way the dialog is left. The
// flag makes FormClose run once per showing; FormShow resets it.
void TfrmSzamlaKTOsszetevok::done(int result) {
    if (!m_closing) {
        m_closing = true;
        FormClose();
    }
    QDialog::done(result);
}

// The dataset is written before the dialog ends. Until then the chosen codes and check marks live
// in the controls and in m_rows, so Cancel and Escape leave the dataset untouched.
void TfrmSzamlaKTOsszetevok::btnOKClick() {
    ApplyChanges();
    accept();
}

void TfrmSzamlaKTOsszetevok::btnCancelClick() {
    reject();
}

void TfrmSzamlaKTOsszetevok::actKilepExecute() {
    reject();
}

// Lets the user pick a code from the list for the row's fee category, then reloads the rates for
// it. The dataset is not touched here; ApplyChanges writes the code and rates. The row reference
// survives the modal browse as long as no row is appended meanwhile.
void TfrmSzamlaKTOsszetevok::edtUgyletkodButtonClick(QLineEdit* edit) {
    const int index = rowOf(edit);
    if (index < 0)
        return; // the item has no component
    TCtrlRec& row = m_rows[index];
    qryUgyletkod->close();
    qryUgyletkod->setConnection(&DataModule().CompanyConnection());
    qryUgyletkod->sql = ProductFeeTransactionCodeSql(row.Tipus);
    qryUgyletkod->open();
    // Puts the browse on the code the row already has; if it is not in the list, the browse opens
    // all the same.
    qryUgyletkod->locate(QStringLiteral("UGYLETKOD"), {edit->text()});

    TTallozForm& browser = TallozForm();
    browser.wwDataSource1->setDataSet(qryUgyletkod);
    browser.BrowseKey = QStringLiteral("ÜgyletkódTallóz");
    const bool chosen = browser.Run() == 1 && !qryUgyletkod->isEmpty();
    // The code is read before the query is closed below, and the shared browser is detached from
    // the query first so that it does not keep pointing at this form's dataset.
    const QString code =
        chosen ? qryUgyletkod->fieldByName(QStringLiteral("UGYLETKOD")).asString() : QString();
    browser.wwDataSource1->setDataSet(nullptr);
    qryUgyletkod->close();
    if (!chosen)
        return;
    edit->setText(code);
    // The component's rates under the codes the row shows now.
    LoadProductFeeComponentRates(DataModule().CompanyConnection(), row.edtHulladek->text(),
                                 row.edtAnyagazonosito->text(), code, row.edtSzarmazas->text(), row.Rates);
}

// True lets the key through to the edit: keys without text, such as the arrows, then Tab and "(".
// The edit is read-only, so these do not alter the code. Everything else is swallowed by
// eventFilter, including Enter, which therefore does not press the default button from here.
bool TfrmSzamlaKTOsszetevok::edtUgyletkodKeyPress(QKeyEvent* event) {
    // The code changes only through the browse.
    const QString typed = event->text();
    return typed.isEmpty() || typed == QLatin1String("\t") || typed == QLatin1String("(");
}

void TfrmSzamlaKTOsszetevok::sbxTetelekMouseWheel(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // Qt reports 120 per wheel notch. A delta of 240 gives 2 notches, or 168 pixels upwards; a
    // fine step of -40 divides to 0 and is raised to one notch down, so small movements still
    // scroll by a whole row.
    const int notches = delta / 120 != 0 ? delta / 120 : (delta < 0 ? -1 : 1);
    QScrollBar* bar = sbxTetelek->verticalScrollBar();
    // A positive delta means the wheel was turned away from the user, so it is subtracted to
    // scroll up. The bar itself limits the value to its range.
    bar->setValue(bar->value() - notches * bar->singleStep());
    event->accept();
}

// Serves two kinds of watched object: the scroll box's viewport, for its wheel, and the code
// edits, for their keys. Returning true ends the event, so the viewport does not scroll a second
// time and a refused key never reaches the edit.
bool TfrmSzamlaKTOsszetevok::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sbxTetelek->viewport() && event->type() == QEvent::Wheel) {
        sbxTetelekMouseWheel(static_cast<QWheelEvent*>(event));
        return true;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keyboard's way to the browse.
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
            // Tested before the general key check, which would pass F4 and Alt+Down on to the edit
            // because they carry no text.
            edtUgyletkodButtonClick(edit);
            return true;
        }
        return !edtUgyletkodKeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
