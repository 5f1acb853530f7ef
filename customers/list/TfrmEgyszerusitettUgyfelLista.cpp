// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/list/TfrmEgyszerusitettUgyfelLista.h"

#include "common/Dialogs.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "customers/list/TUgyfelForm.h"
#include "platform/MessageService.h"
#include "platform/Timer.h"
#include "platform/XlsxWorkbook.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cv {

namespace {
enum Role { CustomerRole = Qt::UserRole + 1, ContractRole };
} // namespace

std::function<void(int, int)>& TfrmEgyszerusitettUgyfelLista::ContractEditor() {
    static std::function<void(int, int)> editor;
    return editor;
}

TfrmEgyszerusitettUgyfelLista::TfrmEgyszerusitettUgyfelLista(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmEgyszerusitettUgyfelLista"));
    setWindowTitle(QStringLiteral("Egyszerűsített ügyfél lista"));
    DeclareTextKind(this, TextKind::Caption);
    auto* tools = new QHBoxLayout;
    btnExport = NewButton(QStringLiteral("btnExport"), QStringLiteral("Exportálás"), this);
    btnOsszecsuk = NewButton(QStringLiteral("btnOsszecsuk"), QStringLiteral("Összecsuk"), this);
    btnKinyit = NewButton(QStringLiteral("btnKinyit"), QStringLiteral("Kinyit"), this);
    SetHint(btnExport, QStringLiteral("Lista exportálása MS Excel-be"));
    for (QPushButton* b : {btnExport, btnOsszecsuk, btnKinyit})
        tools->addWidget(b);
    tools->addStretch();
    cxGrid1 = new QTreeWidget(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumnCount(2);
    cxGrid1->setHeaderLabels({QStringLiteral("Áru megnevezés"), QStringLiteral("Lejárat")});
    cxGrid1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->installEventFilter(this);
    cxGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* sheet =
        NewAction(QStringLiteral("mnuAdatlap"), QStringLiteral("Ügyfél adatlap megnyitás"), this);
    QAction* contract =
        NewAction(QStringLiteral("mnuSzerzodes"), QStringLiteral("Szerződés megnyitása"), this);
    connect(sheet, &QAction::triggered, this, [this] { AdatlapClick(); });
    connect(contract, &QAction::triggered, this, [this] { SzerzodesClick(); });
    PopupMenu1->addAction(sheet);
    PopupMenu1->addAction(contract);
    connect(cxGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(cxGrid1->viewport()->mapToGlobal(p)); });
    auto* search = new QHBoxLayout;
    edKereses = NewEdit(QStringLiteral("edKereses"), 0, this);
    btnBezar = NewButton(QStringLiteral("btnBezar"), QStringLiteral("Bezár"), this);
    search->addWidget(
        NewFieldLabel(QStringLiteral("lblKereses"), QStringLiteral("Ügyfél &keresés:"), edKereses));
    search->addWidget(edKereses, 1);
    search->addWidget(btnBezar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(cxGrid1, 1);
    layout->addLayout(search);
    resize(640, 480);
    Timer1 = new Timer(QStringLiteral("Timer1"), 800, this);
    Timer1->setSingleShot(true);
    connect(Timer1, &Timer::timeout, this, [this] { Timer1Timer(); });
    connect(edKereses, &QLineEdit::textChanged, this, [this] { Timer1->start(); });
    connect(btnOsszecsuk, &QPushButton::clicked, cxGrid1, &QTreeWidget::collapseAll);
    connect(btnKinyit, &QPushButton::clicked, cxGrid1, &QTreeWidget::expandAll);
    connect(btnBezar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
}

int TfrmEgyszerusitettUgyfelLista::Run() {
    return modalRunner().runModal(*this);
}

void TfrmEgyszerusitettUgyfelLista::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    TranslateComponent(this);
    cxGrid1->setHeaderLabels({Msg::msgGDLAruMegnevezes.text(), Msg::msgGDLLejarat.text()});
    LoadList();
}

void TfrmEgyszerusitettUgyfelLista::LoadList() {
    WaitCursor wait;
    cxGrid1->setUpdatesEnabled(false);
    cxGrid1->clear();
    QSqlQuery q = TCegesDM::Instance().ADOConnection1.exec(QStringLiteral(
        "SELECT t.kod AS rowid, s.kod, s.ugyfelkod, u.nev, t.arumegnevezes, s.lejarat, "
        "s.ervenytelenites IS NOT NULL AS ervenytelen FROM ugyfel1 u JOIN crm_szerzodes s ON s.ugyfelkod = "
        "u.kod JOIN crm_szerzodestetel t ON t.szerzodeskod = s.kod ORDER BY u.nev, t.arumegnevezes NULLS "
        "FIRST, t.kod"));
    QTreeWidgetItem* group = nullptr;
    const QDate today = QDate::currentDate();
    while (q.next()) {
        const QString name = q.value(3).toString();
        if (!group || group->text(0) != name) {
            group = new QTreeWidgetItem(cxGrid1, {name});
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
        }
        const QVariant product = q.value(4);
        const QDate expiry = q.value(5).toDate();
        auto* row = new QTreeWidgetItem(
            group, {product.isNull() ? Msg::msgNincsTermek.text() : product.toString(), DateText(expiry)});
        row->setData(0, CustomerRole, q.value(2).toInt());
        row->setData(0, ContractRole, q.value(1).toInt());
        if (expiry.isValid() && expiry <= today)
            for (int c = 0; c < 2; ++c)
                row->setForeground(c, Qt::red);
    }
    cxGrid1->expandAll();
    cxGrid1->setUpdatesEnabled(true);
    if (cxGrid1->topLevelItemCount() > 0)
        cxGrid1->setCurrentItem(cxGrid1->topLevelItem(0));
}

bool TfrmEgyszerusitettUgyfelLista::eventFilter(QObject* watched, QEvent* event) {
    // A key typed into the grid goes to the search box.
    if (watched == cxGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            edKereses->setFocus();
            edKereses->insert(key->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmEgyszerusitettUgyfelLista::Timer1Timer() {
    const QString text = edKereses->text();
    if (text.isEmpty())
        return;
    for (int i = 0; i < cxGrid1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = cxGrid1->topLevelItem(i);
        if (group->text(0).startsWith(text, Qt::CaseInsensitive)) {
            cxGrid1->setCurrentItem(group);
            cxGrid1->scrollToItem(group, QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

QTreeWidgetItem* TfrmEgyszerusitettUgyfelLista::currentDataRow() const {
    QTreeWidgetItem* item = cxGrid1->currentItem();
    return item && item->parent() ? item : nullptr;
}

void TfrmEgyszerusitettUgyfelLista::AdatlapClick() {
    QTreeWidgetItem* row = currentDataRow();
    if (!row)
        return;
    const int customer = row->data(0, CustomerRole).toInt();
    DbConnection& db = TCegesDM::Instance().ADOConnection1;
    if (db.scalar(QStringLiteral("SELECT count(*) FROM ugyfel1 WHERE kod = ?"), {customer}).toInt() == 0) {
        ShowWarning(MessageText(Msg::MSG_KIVALASZTOTT_UGYFEL_NEM_TALALHATO.text() + QLatin1Char(' ') +
                                Msg::MSG_ADATOK_MAS3.text()));
        return;
    }
    if (!TUgyfelForm::CustomerDataSheet()) {
        ShowInformation(Msg::MSG_FUNKCIO_NEM_ELERHETO.arg(QStringLiteral("Tcrm_ugyfelszerk")));
        return;
    }
    TCegesDM::Instance().SetCustomerDatasetsActive(true);
    TUgyfelForm::CustomerDataSheet()({customer, false});
    TCegesDM::Instance().SetCustomerDatasetsActive(false);
}

void TfrmEgyszerusitettUgyfelLista::SzerzodesClick() {
    QTreeWidgetItem* row = currentDataRow();
    if (!row)
        return;
    const int contract = row->data(0, ContractRole).toInt();
    if (TCegesDM::Instance()
            .ADOConnection1
            .scalar(QStringLiteral("SELECT count(*) FROM crm_szerzodes WHERE kod = ?"), {contract})
            .toInt() == 0) {
        ShowWarning(Msg::MSG_ADATOK_MAS2);
        return;
    }
    if (!Session().HasRight || !Session().HasRight(QStringLiteral("SZERZODES_MODOSITAS"))) {
        ShowNoRightMessage();
        return;
    }
    if (!ContractEditor()) {
        ShowInformation(Msg::MSG_FUNKCIO_NEM_ELERHETO.arg(QStringLiteral("TCRM_Szerzodesrogzites")));
        return;
    }
    ContractEditor()(row->data(0, CustomerRole).toInt(), contract);
}

QString TfrmEgyszerusitettUgyfelLista::text(const char* key, const char* hungarian) const {
    return GetComponentFormTextOr(QLatin1String(key), this, QString::fromUtf8(hungarian));
}

void TfrmEgyszerusitettUgyfelLista::btnExportClick() {
    QFileDialog dialog(this, text("msgExportalasXlsFajlba", "Exportálás xls fájlba"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({text("msgExcelFajlok", "Microsoft Excel fájlok (*.xlsx)"),
                           text("msgMindenFajl", "Minden fájl (*)")});
    if (modalRunner().runModal(dialog) != QDialog::Accepted)
        return;
    QString file = dialog.selectedFiles().value(0);
    if (file.isEmpty())
        return;
    // A name without an extension is an Excel workbook.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".xlsx");
    if (QFileInfo::exists(file) &&
        AskQuestionWithCaption(MessageText(text("msgFajlLetezikFelulirja",
                                                "Ilyen néven már létezik fájl. Bizos, hogy felülírja")),
                               text("msgMegerosites", "Megerősítés")) != mrYes)
        return;
    try {
        WriteWorkbook(file);
    } catch (const std::exception& e) {
        ShowError(UserMessage(e));
        return;
    }
    ShowInformation(MessageText(text("msgExportalasSikeres", "Az exportálás sikeresen fejeződött be")));
}

void TfrmEgyszerusitettUgyfelLista::WriteWorkbook(const QString& fileName) const {
    XlsxWorkbook book(fileName, windowTitle().left(31));
    XlsxFormat bold;
    bold.bold = true;
    book.writeText(0, 0, text("msgUgyfelNev", "Ügyfél név"), bold);
    book.writeText(0, 1, cxGrid1->headerItem()->text(0), bold);
    book.writeText(0, 2, cxGrid1->headerItem()->text(1), bold);
    book.setColumnWidth(0, 40);
    book.setColumnWidth(1, 40);
    book.setColumnWidth(2, 14);
    int row = 1;
    for (int g = 0; g < cxGrid1->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = cxGrid1->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i, ++row) {
            book.writeText(row, 0, group->text(0));
            book.writeText(row, 1, group->child(i)->text(0));
            book.writeText(row, 2, group->child(i)->text(1));
        }
    }
    book.close();
}

} // namespace cv
