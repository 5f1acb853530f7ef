// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/pettycash/TKapcsolatForm.h"

#include "common/Dialogs.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "printing/schemes/PrinterSchemes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

namespace {

constexpr int kLinkSavedEvent = 21002;
const QString kWindowName = QStringLiteral("KapcsolatForm");

QString text(const char* key, const char* hungarian, const QObject* window) {
    return GetComponentFormTextOr(QString::fromLatin1(key), window, QString::fromUtf8(hungarian));
}

QListWidget* checkList(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setMinimumHeight(90);
    return list;
}

} // namespace

TKapcsolatForm::TKapcsolatForm(TCegesDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_link(dm) {
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("Kapcsolat a házipénztárral"));
    ReadPettyCashFlags = [] {
        if (IMainWindowServices* services = MainWindowServices())
            services->ReadPettyCashFlags();
    };
    LogEvent = [](int eventId, const QString& remark) {
        if (IMainWindowServices* services = MainWindowServices())
            services->LogEvent(0, eventId, QString(), remark, 0);
    };
    auto caption = [](QWidget* w) {
        DeclareTextKind(w, TextKind::Caption);
        return w;
    };
    auto* layout = new QVBoxLayout(this);
    KapcsolatCb = new QCheckBox(QStringLiteral("Van kapcsolat a házipénztárral"), this);
    KapcsolatCb->setObjectName(QStringLiteral("KapcsolatCb"));
    layout->addWidget(caption(KapcsolatCb));
    auto* form = new QFormLayout;
    TavoliCb = new QCheckBox(QStringLiteral("Távoli kiszolgáló használata"), this);
    TavoliCb->setObjectName(QStringLiteral("TavoliCb"));
    form->addRow(caption(TavoliCb));
    SQLNameEdit = new QLineEdit(this);
    SQLNameEdit->setObjectName(QStringLiteral("SQLNameEdit"));
    SQLNameEdit->setMaxLength(50);
    form->addRow(NewCaptionLabel(QStringLiteral("lblSQLName"), QStringLiteral("Kiszolgáló neve:"), this),
                 SQLNameEdit);
    CegnevCombo = new QComboBox(this);
    CegnevCombo->setObjectName(QStringLiteral("CegnevCombo"));
    EvCombo = new QComboBox(this);
    EvCombo->setObjectName(QStringLiteral("EvCombo"));
    PenztarCombo = new QComboBox(this);
    PenztarCombo->setObjectName(QStringLiteral("PenztarCombo"));
    for (QComboBox* c : {CegnevCombo, EvCombo, PenztarCombo})
        c->setMinimumWidth(260);
    form->addRow(NewCaptionLabel(QStringLiteral("lblCegnev"), QStringLiteral("Cégnév:"), this), CegnevCombo);
    form->addRow(NewCaptionLabel(QStringLiteral("lblEv"), QStringLiteral("Év:"), this), EvCombo);
    form->addRow(NewCaptionLabel(QStringLiteral("lblPenztar"), QStringLiteral("Pénztár:"), this),
                 PenztarCombo);
    layout->addLayout(form);
    auto* lists = new QGridLayout;
    BejovoFizmodLista = checkList(QStringLiteral("BejovoFizmodLista"), this);
    KimenoFizmodLista = checkList(QStringLiteral("KimenoFizmodLista"), this);
    lists->addWidget(
        NewCaptionLabel(QStringLiteral("lblBejovo"), QStringLiteral("Bejövő fizetési módok:"), this), 0, 0);
    lists->addWidget(
        NewCaptionLabel(QStringLiteral("lblKimeno"), QStringLiteral("Kimenő fizetési módok:"), this), 0, 1);
    lists->addWidget(BejovoFizmodLista, 1, 0);
    lists->addWidget(KimenoFizmodLista, 1, 1);
    layout->addLayout(lists);
    KeziCb = new QCheckBox(QStringLiteral("Kézi számlák kapcsolata (kimenő fizetési módokkal)"), this);
    KeziCb->setObjectName(QStringLiteral("KeziCb"));
    AzonnaliNyomtatas = new QCheckBox(QStringLiteral("Azonnali bizonylatnyomtatás"), this);
    AzonnaliNyomtatas->setObjectName(QStringLiteral("AzonnaliNyomtatas"));
    layout->addWidget(caption(KeziCb));
    layout->addWidget(caption(AzonnaliNyomtatas));
    PrinterCombo = new QComboBox(this);
    PrinterCombo->setObjectName(QStringLiteral("PrinterCombo"));
    PrinterCombo->hide();
    lblUzenet = new QLabel(this);
    lblUzenet->setObjectName(QStringLiteral("lblUzenet"));
    lblUzenet->hide();
    layout->addWidget(lblUzenet);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("O&K"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Mégse"), this);
    CancelButton->setObjectName(QStringLiteral("KilepAction"));
    buttons->addWidget(caption(OKButton));
    buttons->addWidget(caption(CancelButton));
    layout->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { KilepActionExecute(); });
    connect(KapcsolatCb, &QCheckBox::clicked, this, [this] { KapcsolatCbClick(); });
    connect(TavoliCb, &QCheckBox::clicked, this, [this] { TavoliCbClick(); });
    connect(SQLNameEdit, &QLineEdit::textEdited, this, [this] { m_serverEdited = true; });
    connect(SQLNameEdit, &QLineEdit::editingFinished, this, [this] {
        if (SQLNameEdit->text() != m_stored.server || m_serverEdited)
            ServerChanged();
    });
    connect(CegnevCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            CegnevComboExit();
    });
    connect(EvCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            EvComboExit();
    });
    connect(AzonnaliNyomtatas, &QCheckBox::clicked, this, [this] { AzonnaliNyomtatasClick(); });
}

int TKapcsolatForm::Run() {
    return modalRunner().runModal(*this);
}

void TKapcsolatForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TKapcsolatForm::selectText(QComboBox* combo, const QString& value) {
    const int index = combo->findText(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

QString TKapcsolatForm::server() const {
    return m_link.ServerFor(!TavoliCb->isChecked(), SQLNameEdit->text());
}

void TKapcsolatForm::FormShow() {
    TranslateComponent(this);
    m_resolved = false;
    m_opening = true;
    QStringList printers;
    ListPrinterNames(printers);
    PrinterCombo->clear();
    PrinterCombo->addItems(printers);
    m_link.Disconnect();
    LoadPaymentModes();
    m_stored = PettyCashLinkSettings::Read();
    KapcsolatCb->setChecked(m_stored.linked);
    KeziCb->setChecked(m_stored.manualInvoices);
    AzonnaliNyomtatas->setChecked(m_stored.printAtOnce);
    TavoliCb->setChecked(!m_stored.local);
    SQLNameEdit->setText(m_stored.server);
    UpdateEnabledState();
    SQLNameEdit->setEnabled(TavoliCb->isChecked());
    const int printer = PrinterCombo->findText(m_stored.printer);
    PrinterCombo->setCurrentIndex(printer >= 0 ? printer : 0);
    m_serverEdited = false;
    Reconnect();
    const int desk = int(m_cashDeskCodes.indexOf(m_stored.cashDesk));
    if (desk >= 0)
        PenztarCombo->setCurrentIndex(desk);
    else if (!m_cashDeskCodes.isEmpty())
        ShowInformation(MessageText::keyedText(QStringLiteral("msgPenztarNemTalalhato"),
                                               text("msgPenztarNemTalalhato",
                                                    "A korábban megadott pénztár nem található a házipénztár "
                                                    "programban, ezért az alapértelmezett "
                                                    "pénztár lett felajánlva. Válassza ki a pénztárat újból!",
                                                    this)));
    m_opening = false;
    TavoliCb->setFocus();
}

void TKapcsolatForm::LoadPaymentModes() {
    BejovoFizmodLista->clear();
    KimenoFizmodLista->clear();
    try {
        for (const PettyCashPaymentMode& mode : m_link.LoadPaymentModes()) {
            for (QListWidget* list : {BejovoFizmodLista, KimenoFizmodLista}) {
                auto* item = new QListWidgetItem(mode.name, list);
                item->setData(Qt::UserRole, mode.code);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState((list == BejovoFizmodLista ? mode.incoming : mode.outgoing)
                                        ? Qt::Checked
                                        : Qt::Unchecked);
            }
        }
        BejovoFizmodLista->setEnabled(true);
        KimenoFizmodLista->setEnabled(true);
    } catch (const std::exception&) {
        ShowWarning(Msg::MSG_HAZIKAPCSOLAT_FIZMOD_ERROR);
        BejovoFizmodLista->setEnabled(false);
        KimenoFizmodLista->setEnabled(false);
    }
}

void TKapcsolatForm::UpdateEnabledState() {
    const bool on = KapcsolatCb->isChecked();
    BejovoFizmodLista->setEnabled(on);
    KimenoFizmodLista->setEnabled(on);
    AzonnaliNyomtatas->setEnabled(on);
    KeziCb->setEnabled(on);
    PrinterCombo->setEnabled(on && AzonnaliNyomtatas->isChecked());
}

void TKapcsolatForm::KapcsolatCbClick() {
    UpdateEnabledState();
}

void TKapcsolatForm::AzonnaliNyomtatasClick() {
    PrinterCombo->setEnabled(AzonnaliNyomtatas->isChecked() && KapcsolatCb->isChecked());
}

void TKapcsolatForm::TavoliCbClick() {
    m_serverEdited = true;
    SQLNameEdit->setEnabled(TavoliCb->isChecked());
    if (!TavoliCb->isChecked())
        ServerChanged();
}

void TKapcsolatForm::ServerChanged() {
    m_stored.server = SQLNameEdit->text();
    m_stored.local = !TavoliCb->isChecked();
    m_stored.database.clear();
    m_stored.company.clear();
    m_stored.year.clear();
    m_stored.cashDesk.clear();
    Reconnect();
    m_serverEdited = false;
}

void TKapcsolatForm::Reconnect() {
    m_filling = true;
    CegnevCombo->clear();
    EvCombo->clear();
    PenztarCombo->clear();
    m_cashDeskCodes.clear();
    m_resolved = false;
    EvCombo->setEnabled(false);
    PenztarCombo->setEnabled(false);
    m_filling = false;
    lblUzenet->setText(m_stored.local || SQLNameEdit->text().isEmpty()
                           ? text("msgKapcsolodasHelyi", "Kapcsolódás a helyi kiszolgálóhoz...", this)
                           : text("msgKapcsolodasTavoli", "Kapcsolódás a következő kiszolgálóhoz: ", this) +
                                 SQLNameEdit->text() + QStringLiteral("..."));
    lblUzenet->show();
    QCoreApplication::processEvents();
    MessageText error;
    QStringList companies;
    bool connected = m_link.ConnectSystemDatabase(server(), error);
    if (connected) {
        try {
            companies = m_link.LoadCompanies();
        } catch (const std::exception&) {
            error = Msg::MSG_CEGNEVLOAD_ERROR;
            connected = false;
        }
    }
    lblUzenet->hide();
    if (!connected) {
        CegnevCombo->setEnabled(false);
        EvCombo->setEnabled(false);
        ShowWarning(error);
        LoadCashDesks();
        return;
    }
    m_filling = true;
    CegnevCombo->addItems(companies);
    CegnevCombo->setCurrentIndex(int(companies.indexOf(m_stored.company)));
    m_filling = false;
    CegnevCombo->setEnabled(true);
    if (loadYears())
        EvCombo->setEnabled(true);
    else
        ShowWarning(Msg::MSG_CEGNEVLOAD_ERROR);
}

bool TKapcsolatForm::loadYears() {
    m_filling = true;
    EvCombo->clear();
    PenztarCombo->clear();
    m_cashDeskCodes.clear();
    m_filling = false;
    try {
        const QStringList years =
            CegnevCombo->currentIndex() < 0 ? QStringList() : m_link.LoadYears(CegnevCombo->currentText());
        m_filling = true;
        EvCombo->addItems(years);
        EvCombo->setCurrentIndex(int(years.indexOf(m_stored.year)));
        m_filling = false;
        EvCombo->setEnabled(true);
    } catch (const std::exception&) {
        m_filling = false;
        CegnevCombo->setEnabled(false);
        PenztarCombo->setEnabled(false);
        return false;
    }
    EvComboExit();
    return true;
}

void TKapcsolatForm::CegnevComboExit() {
    m_stored.company = CegnevCombo->currentText();
    if (!m_link.SystemConnected()) {
        Reconnect();
        return;
    }
    if (!loadYears())
        ShowWarning(Msg::MSG_CEGNEVLOAD_ERROR);
}

void TKapcsolatForm::EvComboExit() {
    m_stored.year = EvCombo->currentText();
    m_stored.database.clear();
    m_resolved = false;
    try {
        if (CegnevCombo->currentIndex() >= 0 && EvCombo->currentIndex() >= 0)
            m_stored.database = m_link.DatabaseOf(CegnevCombo->currentText(), EvCombo->currentText());
        LoadCashDesks();
        m_resolved = !m_stored.database.isEmpty();
    } catch (const std::exception&) {
        m_resolved = false;
    }
}

void TKapcsolatForm::LoadCashDesks() {
    m_cashDeskCodes.clear();
    PenztarCombo->clear();
    const bool chosen = CegnevCombo->currentIndex() >= 0 && EvCombo->currentIndex() >= 0;
    if (!chosen || !m_link.ConnectCompanyDatabase(server(), m_stored.database)) {
        PenztarCombo->setEnabled(false);
        PenztarCombo->addItem(text("msgNemElerheto", "(nem elérhető)", this));
        return;
    }
    PenztarCombo->setEnabled(true);
    for (const auto& [code, name] : m_link.LoadCashDesks()) {
        m_cashDeskCodes.append(code);
        PenztarCombo->addItem(name);
    }
    PenztarCombo->setCurrentIndex(m_cashDeskCodes.isEmpty() ? -1 : 0);
}

QList<PettyCashPaymentMode> TKapcsolatForm::shownModes() const {
    QList<PettyCashPaymentMode> modes;
    for (int i = 0; i < BejovoFizmodLista->count(); ++i) {
        const QListWidgetItem* in = BejovoFizmodLista->item(i);
        const QListWidgetItem* out = KimenoFizmodLista->item(i);
        modes.append({in->data(Qt::UserRole).toInt(), in->text(), in->checkState() == Qt::Checked,
                      out && out->checkState() == Qt::Checked});
    }
    return modes;
}

QString TKapcsolatForm::Summary() const {
    const QString nl = QStringLiteral("\r\n");
    auto yesNo = [](bool b) { return b ? Msg::rsIgen.text() : Msg::rsNem.text(); };
    QString s = text("msgKapcsolatHazi", "Kapcsolat a házipénztárral: ", this);
    if (!KapcsolatCb->isChecked())
        return s + yesNo(false) + nl;
    s += yesNo(true) + nl + nl + text("msgBejovoFizmodok", "Bejövő fizetési módok", this) + nl;
    for (int i = 0; i < BejovoFizmodLista->count(); ++i)
        s += BejovoFizmodLista->item(i)->text() + QStringLiteral(": ") +
             yesNo(BejovoFizmodLista->item(i)->checkState() == Qt::Checked) + nl;
    s += nl + text("msgKimenoFizmodok", "Kimenő fizetési módok", this) + nl;
    for (int i = 0; i < KimenoFizmodLista->count(); ++i)
        s += KimenoFizmodLista->item(i)->text() + QStringLiteral(": ") +
             yesNo(KimenoFizmodLista->item(i)->checkState() == Qt::Checked) + nl;
    s += nl + text("msgKeziKapcsolat", "Kézi számlák kapcsolata (kimenő fizetési módokkal): ", this) +
         yesNo(KeziCb->isChecked()) + nl;
    s += text("msgAzonnaliNyomtatas", "Azonnali bizonylatnyomtatás: ", this) +
         (AzonnaliNyomtatas->isChecked() ? yesNo(true) + text("msgNyomtato", " (Nyomtató: ", this) +
                                               PrinterCombo->currentText() + QLatin1Char(')')
                                         : yesNo(false)) +
         nl;
    s += text("msgTavoliKiszolgalo", "Távoli kiszolgáló használata: ", this) + yesNo(TavoliCb->isChecked()) +
         nl;
    if (TavoliCb->isChecked())
        s += text("msgKiszolgaloNeve", "Kiszolgáló neve: ", this) + SQLNameEdit->text() + nl;
    s += text("msgCegnev", "Cégnév: ", this) + CegnevCombo->currentText() + nl;
    s += text("msgEv", "Év: ", this) + EvCombo->currentText() + nl;
    s += text("msgPenztar", "Pénztár: ", this) + PenztarCombo->currentText() + nl;
    return s;
}

void TKapcsolatForm::OKButtonClick() {
    OKButton->setFocus();
    const bool complete = !KapcsolatCb->isChecked() ||
                          (CegnevCombo->currentIndex() >= 0 && EvCombo->currentIndex() >= 0 &&
                           !m_cashDeskCodes.isEmpty() && m_resolved && !m_stored.database.isEmpty());
    if (!complete) {
        ShowWarning(Msg::MSG_HAZIKAPCSOLAT_NEM_VALASZTOTT_CEGEV);
        if (CegnevCombo->currentIndex() < 0) {
            if (CegnevCombo->isEnabled())
                CegnevCombo->setFocus();
        } else if (EvCombo->isEnabled()) {
            EvCombo->setFocus();
        }
        return;
    }
    PettyCashLinkSettings s;
    s.linked = KapcsolatCb->isChecked();
    s.manualInvoices = KeziCb->isChecked();
    s.printAtOnce = AzonnaliNyomtatas->isChecked();
    s.printer = PrinterCombo->currentText();
    s.local = !TavoliCb->isChecked();
    s.server = SQLNameEdit->text();
    s.company = CegnevCombo->currentText();
    s.year = EvCombo->currentText();
    s.database = m_stored.database;
    const int desk = PenztarCombo->currentIndex();
    s.cashDesk = m_cashDeskCodes.value(desk);
    s.cashDeskName = desk >= 0 ? PenztarCombo->currentText() : QString();
    try {
        m_link.Save(s, shownModes(), !m_cashDeskCodes.isEmpty());
    } catch (const std::exception& e) {
        m_dm.WriteExceptionLog(e);
        ShowWarning(Msg::MSG_HAZIKAPCSOLAT_FIZMOD_SAVE_ERROR);
        return;
    }
    if (ReadPettyCashFlags)
        ReadPettyCashFlags();
    if (LogEvent)
        LogEvent(kLinkSavedEvent, Summary());
    done(mrOk);
}

void TKapcsolatForm::KilepActionExecute() {
    done(mrCancel);
}

void TKapcsolatForm::FormClose() {
    m_dm.HaziRendszerConnection.close();
}

void TKapcsolatForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TKapcsolatForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        KilepActionExecute();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        ShowHelpPage(QStringLiteral("lapok_hazi.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cv
