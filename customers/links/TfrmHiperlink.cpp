// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/links/TfrmHiperlink.h"

#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "customers/CustomerWidgets.h"
#include "customers/links/TfrmHiperlinkInput.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/ProcessRunner.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace cv {

namespace {

// Used by both SaveLinks and QueueSaveLinks. The parameters are kind, then owner, the reverse of
// the order in which the links are inserted.
const QString kDeleteLinks = QStringLiteral("DELETE FROM hiperlinkek WHERE tipus = ? AND azonosito = ?");

// The guarded pointer turns null when the panel is destroyed, so Current() gives null instead of a
// dangling pointer. Each new panel takes the place of the one before.
QPointer<TfrmHiperlink>& current() {
    static QPointer<TfrmHiperlink> panel;
    return panel;
}

QIcon iconOf(const QString& link) {
    if (TfrmHiperlink::IsWebLink(link))
        return QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon);
    static QFileIconProvider provider;
    return provider.icon(QFileInfo(link));
}

// With a preset the dialog opens at that file, otherwise in the folder. Cancelling gives an empty
// string, which the callers test for.
QString defaultChooseFile(QWidget* owner, const QString& folder, const QString& preset) {
    const QString start = preset.isEmpty() ? folder : preset;
    return QFileDialog::getOpenFileName(owner, QString(), start, QStringLiteral("Minden fájl (*)"));
}

} // namespace

TfrmHiperlink::TfrmHiperlink(DbConnection& connection, QWidget* parent)
    : QWidget(parent)
    , ChooseFile(defaultChooseFile)
    , m_db(connection) {
    setObjectName(QStringLiteral("frmHiperlink"));
    DeclareTranslatesItself(this);
    current() = this;
    grdLinkek = new QTableWidget(0, 2, this);
    grdLinkek->setObjectName(QStringLiteral("grdLinkek"));
    grdLinkek->horizontalHeader()->hide();
    grdLinkek->verticalHeader()->hide();
    grdLinkek->setShowGrid(false);
    grdLinkek->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLinkek->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLinkek->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLinkek->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grdLinkek->setIconSize(QSize(32, 32));
    grdLinkek->setColumnWidth(0, 36);
    grdLinkek->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    btnUj = NewButton(QStringLiteral("btnUj"), QStringLiteral("Új fájl..."), this);
    btnUjHiperlink = NewButton(QStringLiteral("btnUjHiperlink"), QStringLiteral("Új hivatkozás..."), this);
    btnModosit = NewButton(QStringLiteral("btnModosit"), QStringLiteral("Módosítás..."), this);
    btnTorol = NewButton(QStringLiteral("btnTorol"), QStringLiteral("Törlés"), this);
    btnMegnyit = NewButton(QStringLiteral("btnMegnyit"), QStringLiteral("Megnyitás"), this);
    QHBoxLayout* buttons = ButtonRow({btnUj, btnUjHiperlink, btnModosit, btnTorol, btnMegnyit});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdLinkek, 1);
    layout->addLayout(buttons);
    connect(btnUj, &QPushButton::clicked, this, [this] { btnUjClick(); });
    connect(btnUjHiperlink, &QPushButton::clicked, this, [this] { btnUjHiperlinkClick(); });
    connect(btnModosit, &QPushButton::clicked, this, [this] { btnModositClick(); });
    connect(btnTorol, &QPushButton::clicked, this, [this] { btnTorolClick(); });
    connect(btnMegnyit, &QPushButton::clicked, this, [this] { btnMegnyitClick(); });
    connect(grdLinkek, &QTableWidget::cellDoubleClicked, this, [this] { btnMegnyitClick(); });
}

TfrmHiperlink::~TfrmHiperlink() = default;

TfrmHiperlink* TfrmHiperlink::Current() {
    return current();
}

void TfrmHiperlink::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
}

void TfrmHiperlink::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The text column takes what the 36-pixel icon column and a small margin leave, but at least
    // 300: a panel 500 wide gives 460, one 320 wide gives 300.
    grdLinkek->setColumnWidth(1, qMax(300, width() - 40));
}

// The dialog is created at first use and then used again for later questions.
TfrmHiperlinkInput& TfrmHiperlink::input() {
    if (!m_input)
        m_input = new TfrmHiperlinkInput(this);
    return *m_input;
}

// The scheme may stand anywhere in the text, not just at its start, and the comparison is
// case-sensitive. Anything without one of the three schemes is treated as a file path, including
// an address typed without a scheme.
bool TfrmHiperlink::IsWebLink(const QString& link) {
    return link.contains(QLatin1String("http://")) || link.contains(QLatin1String("https://")) ||
           link.contains(QLatin1String("ftp://"));
}

// The table takes ownership of the items and deletes the ones they replace, so this serves new
// rows and changed rows alike.
void TfrmHiperlink::setRow(int row, const QString& link) {
    auto* icon = new QTableWidgetItem;
    icon->setIcon(iconOf(link));
    auto* text = new QTableWidgetItem(link);
    text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdLinkek->setItem(row, 0, icon);
    grdLinkek->setItem(row, 1, text);
}

void TfrmHiperlink::appendRow(const QString& link) {
    const int row = grdLinkek->rowCount();
    grdLinkek->insertRow(row);
    setRow(row, link);
    SetCurrentRow(row);
}

// Relies on each row having a text item in column 1. Rows must therefore be added through
// appendRow, which fills a row right after inserting it.
QStringList TfrmHiperlink::Links() const {
    QStringList links;
    for (int r = 0; r < grdLinkek->rowCount(); ++r)
        links << grdLinkek->item(r, 1)->text();
    return links;
}

int TfrmHiperlink::CurrentRow() const {
    return grdLinkek->currentRow();
}

void TfrmHiperlink::SetCurrentRow(int row) {
    grdLinkek->setCurrentCell(row, 1);
}

// Empties the table on screen only; the database and Changed stay as they are.
void TfrmHiperlink::ReopenLinks() {
    grdLinkek->setRowCount(0);
}

// LinkKind and OwnerId must be set before the call, since they select the links.
void TfrmHiperlink::LoadLinks() {
    Changed = false;
    ReopenLinks();
    QSqlQuery q = m_db.exec(
        QStringLiteral("SELECT hiperlink FROM hiperlinkek WHERE tipus = ? AND azonosito = ? ORDER BY kod"),
        {LinkKind, OwnerId});
    while (q.next())
        appendRow(q.value(0).toString());
    // appendRow selects each row it adds, so after the loop the last one is current; this moves
    // the selection back to the first.
    if (grdLinkek->rowCount() > 0)
        SetCurrentRow(0);
}

// Replaces the stored links as a whole: all links of this kind and owner are deleted and the rows
// of the table inserted. The savepoint makes that one step, so a failed insert brings the old
// links back. Changed is not reset here.
void TfrmHiperlink::SaveLinks() {
    grdLinkek->setUpdatesEnabled(false);
    Savepoint sp(m_db);
    try {
        m_db.exec(kDeleteLinks, {LinkKind, OwnerId});
        for (const QString& link : Links())
            m_db.exec(
                QStringLiteral("INSERT INTO hiperlinkek (azonosito, tipus, hiperlink) VALUES (?, ?, ?)"),
                {OwnerId, LinkKind, link});
        sp.release();
    } catch (...) {
        // The rollback comes before the exception is passed on, and screen updates are switched on
        // again on this path too, or the table would stay frozen after an error.
        sp.rollback();
        grdLinkek->setUpdatesEnabled(true);
        throw;
    }
    grdLinkek->setUpdatesEnabled(true);
}

// The same replacement as SaveLinks, but only queued: it takes effect when the batch is run. The
// delete has to be queued before the inserts, or it would remove the new rows.
void TfrmHiperlink::QueueSaveLinks(DbBatch& batch) const {
    batch.add(kDeleteLinks, {LinkKind, OwnerId});
    QList<QVariantList> rows;
    for (const QString& link : Links())
        rows << QVariantList{OwnerId, LinkKind, link};
    // With an empty table only the delete is queued, which removes all stored links of the owner.
    // The values in each row must follow the order of the column names given here.
    if (!rows.isEmpty())
        batch.addRows(QStringLiteral("hiperlinkek"),
                      {QStringLiteral("azonosito"), QStringLiteral("tipus"), QStringLiteral("hiperlink")},
                      rows);
}

void TfrmHiperlink::btnUjClick() {
    // The last folder is remembered separately for each LinkKind; until one is stored, the
    // documents folder is used.
    const QString folder =
        ReadRegistryString(QStringLiteral("Beállítások\\"), LinkKind,
                           QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString file = ChooseFile(this, folder, QString());
    if (file.isEmpty() || !QFileInfo(file).exists())
        return;
    // The path is kept with the platform's own separators; btnMegnyitClick converts it back before
    // building the URL.
    appendRow(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
    Changed = true;
    WriteRegistryString(QStringLiteral("Beállítások\\"), LinkKind, QFileInfo(file).absolutePath());
}

void TfrmHiperlink::btnUjHiperlinkClick() {
    TfrmHiperlinkInput& dialog = input();
    // Cancelling and confirming an empty text both leave the list unchanged.
    if (!dialog.Ask(QStringLiteral("http://"), QString()) || dialog.LinkText().isEmpty())
        return;
    appendRow(dialog.Scheme() + dialog.LinkText());
    Changed = true;
}

void TfrmHiperlink::btnModositClick() {
    const int row = CurrentRow();
    if (row < 0)
        return;
    const QString link = grdLinkek->item(row, 1)->text();
    if (IsWebLink(link)) {
        // The scheme is everything up to the first "://"; the rest of the link stays as it is.
        const qsizetype cut = link.indexOf(QLatin1String("://")) + 3;
        TfrmHiperlinkInput& dialog = input();
        if (!dialog.Ask(link.left(cut), link.mid(cut)))
            return;
        setRow(row, dialog.Scheme() + dialog.LinkText());
    } else {
        // The chooser opens at the file the row names now; cancelling leaves the row and Changed
        // as they were.
        const QString file = ChooseFile(this, QFileInfo(link).absolutePath(), link);
        if (file.isEmpty())
            return;
        setRow(row, QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
    }
    Changed = true;
}

void TfrmHiperlink::btnTorolClick() {
    const int row = CurrentRow();
    // The row is -1 when nothing is selected, as in an empty table.
    if (row < 0)
        return;
    // Only the table changes here; the stored link goes when the links are next saved.
    grdLinkek->removeRow(row);
    Changed = true;
}

void TfrmHiperlink::btnMegnyitClick() {
    const int row = CurrentRow();
    if (row < 0)
        return;
    const QString link = grdLinkek->item(row, 1)->text();
    const QUrl url = IsWebLink(link)
                         ? QUrl(link.mid(link.indexOf(QRegularExpression(QStringLiteral("(https?|ftp)://")))))
                         : QUrl::fromLocalFile(QDir::fromNativeSeparators(link));
    // An invalid URL is not handed to the process runner at all. Both failures end in the same
    // exception, whose message names the link as it stands in the row.
    if (!url.isValid() || !processRunner().openUrl(url))
        throw ECorvantis(Msg::MSG_HIPERLINK_NEM_NYITHATO.arg(link));
}

} // namespace cv
