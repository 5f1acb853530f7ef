// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/register/TPgepER420MForm.h"

#include "common/CashRegisterLink.h"
#include "common/CashRegisterSale.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/AppPaths.h"
#include "platform/MessageService.h"
#include "receipts/ReceiptWindowTexts.h"
#include "receipts/register/SerialCashRegister.h"
#include "receipts/register/SimulatedCashRegister.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSerialPortInfo>

namespace cv {

namespace {

// Runs the link to the cash register and the one sale that may be open on it. Connect builds a
// device through makeDevice and opens it; BeginSale, AddSaleLine and FinishSale then pass each
// step to that device and change the window's own sale state only after the device has accepted
// it. Signals around the device calls let other windows follow the connection, the traffic and the
// sale. CloseConnection undoes all of this in order: sale, device, log file. The settings shown in
// the window reach a device only through the stored values, which makeDevice reads anew for each
// connection.
const QString kSettings = QStringLiteral("Beállítások\\Pénztárgép");

QPointer<TPgepER420MForm>& instance() {
    // The guarded pointer becomes null by itself when the window is destroyed, so Existing never
    // returns a dangling window. Constructing another window replaces the entry.
    static QPointer<TPgepER420MForm> form;
    return form;
}

} // namespace

TPgepER420MForm* TPgepER420MForm::Existing() {
    return instance().data();
}

std::function<std::unique_ptr<ICashRegisterDevice>()>& TPgepER420MForm::DeviceFactory() {
    static std::function<std::unique_ptr<ICashRegisterDevice>()> factory;
    return factory;
}

TPgepER420MForm::TPgepER420MForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PgepER420MForm"));
    setWindowTitle(QStringLiteral("Pénztárgép beállítása"));
    DeclareTextKind(this, TextKind::Caption);
    lblPort = NewCaptionLabel(QStringLiteral("lblPort"), QStringLiteral("Soros port:"), this);
    cbPort = new QComboBox(this);
    cbPort->setObjectName(QStringLiteral("cbPort"));
    cbPort->setEditable(true);
    lblPort->setBuddy(cbPort);
    lblSebesseg = NewCaptionLabel(QStringLiteral("lblSebesseg"), QStringLiteral("Sebesség:"), this);
    cbSebesseg = new QComboBox(this);
    cbSebesseg->setObjectName(QStringLiteral("cbSebesseg"));
    // Each item carries its speed as an int in the item data. FormShow finds the stored speed by
    // that value and saveSettings writes it back, so the visible text plays no part.
    for (int baud : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        cbSebesseg->addItem(QString::number(baud), baud);
    lblSebesseg->setBuddy(cbSebesseg);
    cbSzimulal = new QCheckBox(QStringLiteral("Szimulált pénztárgép"), this);
    cbSzimulal->setObjectName(QStringLiteral("cbSzimulal"));
    DeclareTextKind(cbSzimulal, TextKind::Caption);
    lblAllapot = new QLabel(this);
    lblAllapot->setObjectName(QStringLiteral("lblAllapot"));
    lblAllapot->setWordWrap(true);
    memoNaplo = new QPlainTextEdit(this);
    memoNaplo->setObjectName(QStringLiteral("memoNaplo"));
    memoNaplo->setReadOnly(true);
    btnKapcsolodas = NewCaptionButton(QStringLiteral("btnKapcsolodas"), QStringLiteral("&Kapcsolódás"), this);
    btnBontas = NewCaptionButton(QStringLiteral("btnBontas"), QStringLiteral("Kapcsolat &bontása"), this);
    OKBtn = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = NewCaptionButton(QStringLiteral("CancelBtn"), QStringLiteral("Mé&gsem"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblPort, 0, 0);
    layout->addWidget(cbPort, 0, 1);
    layout->addWidget(lblSebesseg, 1, 0);
    layout->addWidget(cbSebesseg, 1, 1);
    layout->addWidget(cbSzimulal, 2, 0, 1, 2);
    layout->addWidget(lblAllapot, 3, 0, 1, 2);
    layout->addWidget(memoNaplo, 4, 0, 1, 2);
    auto* link = new QHBoxLayout;
    link->addWidget(btnKapcsolodas);
    link->addWidget(btnBontas);
    link->addStretch();
    layout->addLayout(link, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, 6, 0, 1, 2);
    connect(btnKapcsolodas, &QPushButton::clicked, this, [this] { btnKapcsolodasClick(); });
    connect(btnBontas, &QPushButton::clicked, this, [this] { btnBontasClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    resize(460, 360);
    instance() = this;
    // The product editor asks whether a product is on the open sale.
    QPointer<TPgepER420MForm> self(this);
    // These callbacks may be called after the window is gone, so each tests the guarded pointer
    // first and then answers as if there were no sale: false, an empty list or 0.
    SetCashRegisterSaleSource({[self] { return self && self->ReceiptInProgress(); },
                               [self] { return self ? self->saleProducts() : QList<int>(); },
                               [self] { return self ? self->GetCustomerProductCode() : 0; }});
}

TPgepER420MForm::~TPgepER420MForm() {
    // Closing logs, updates labels and emits signals, so it must run here, while the members and
    // child widgets still exist.
    CloseConnection();
    SetCashRegisterSaleSource({});
}

std::unique_ptr<ICashRegisterDevice> TPgepER420MForm::makeDevice() const {
    // An installed factory comes before the stored settings, which are then not read at all.
    if (DeviceFactory())
        return DeviceFactory()();
    // The workstation's chosen link: only a register on the serial port opens a port.
    if (ReadCashRegisterLinkKind() != CashRegisterLinkKind::Serial)
        return std::make_unique<SimulatedCashRegister>();
    const QString port = ReadRegistryString(kSettings, QStringLiteral("Port"), QString(), Hive::LocalMachine);
    const int baud =
        ReadRegistryString(kSettings, QStringLiteral("Sebesség"), QStringLiteral("9600"), Hive::LocalMachine)
            .toInt();
    // Text that is not a number converts to 0, so a stored "abc" gives 9600, as does a missing
    // value or a negative one.
    return std::make_unique<SerialCashRegister>(port, baud > 0 ? baud : 9600);
}

bool TPgepER420MForm::IsConnected() const {
    return m_device && m_device->isOpen();
}

void TPgepER420MForm::log(const QString& line) {
    const QString stamped = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")) +
                            QStringLiteral(" ") + line;
    // The list and the memo get the line before the file is tried, so a log file that cannot be
    // opened loses nothing on screen. The file is opened by the first line that needs it, and
    // after a failure the next line tries again.
    m_logLines << stamped;
    memoNaplo->appendPlainText(stamped);
    if (!m_logFile.isOpen()) {
        const QString folder = AppPaths::dataFolder() + QStringLiteral("/Log");
        QDir().mkpath(folder);
        m_logFile.setFileName(folder + QStringLiteral("/penztargep.log"));
        if (!m_logFile.open(QIODevice::Append | QIODevice::Text))
            return;
    }
    m_logFile.write(stamped.toUtf8() + '\n');
    // Flushed after each line so that the entry does not wait in the buffer until the file is
    // closed.
    m_logFile.flush();
}

bool TPgepER420MForm::Connect() {
    if (IsConnected())
        return true;
    m_device = makeDevice();
    QString error;
    emit portActivity(true);
    const bool ok = m_device->open(error);
    emit portActivity(false);
    if (!ok) {
        log(Msg::MSG_PGEP_KAPCSOLODAS_HIBA.arg(error).text());
        ShowError(Msg::MSG_PGEP_KAPCSOLODAS_HIBA.arg(error));
        // The failed device is dropped before the signal, so listeners that ask IsConnected get
        // false and the next attempt builds a new device from the settings of that moment.
        m_device.reset();
        showState();
        emit connectionChanged(false);
        return false;
    }
    // The simulated register's name() is a fixed word, so the log uses a translatable text for it;
    // another device is logged under its own name, such as the port.
    const QString device =
        dynamic_cast<const SimulatedCashRegister*>(m_device.get())
            ? ReceiptWindowText(this, "msgSzimulaltPenztargep", QStringLiteral("szimulált"))
            : m_device->name();
    log(Msg::MSG_PGEP_ALLAPOT_FOLYAMATOS.text() + QStringLiteral(" (") + device + QLatin1Char(')'));
    showState();
    emit connectionChanged(true);
    return true;
}

QStringList TPgepER420MForm::ClosingLines() const {
    return {ReceiptWindowText(this, "msgKapcsolatZarasa", QStringLiteral("Kapcsolat zárása: %1"))
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")))};
}

void TPgepER420MForm::CloseConnection() {
    // The sale goes first because cancelReceipt needs the device, which is released further down.
    if (m_saleOpen)
        CancelSale();
    if (m_device && m_device->isOpen()) {
        // Taken once, so that the device and the log get the same time stamp; a second call could
        // return a later second.
        const QStringList closing = ClosingLines();
        m_device->close(closing);
        for (const QString& line : closing)
            log(line);
        emit connectionChanged(false);
    }
    m_device.reset();
    // Must follow the log calls above, since log would open the file again. A later connection
    // reopens it by its first line.
    m_logFile.close();
    showState();
}

bool TPgepER420MForm::BeginSale(int customerCode, QString& error) {
    // Tested before the connection, so a second begin leaves the running sale, its customer and
    // its products untouched.
    if (m_saleOpen) {
        error = Msg::MSG_PGEP_NYUGTA_FOLYAMATBAN.text();
        return false;
    }
    // Connects on demand. Connect has already logged and shown the detailed reason; the caller
    // gets the general "no connection" text.
    if (!IsConnected() && !Connect()) {
        error = Msg::MSG_PGEP_ALLAPOT_NINCS_KAPCSOLAT.text();
        return false;
    }
    emit portActivity(true);
    const bool ok = m_device->beginReceipt(error);
    emit portActivity(false);
    if (!ok) {
        log(error);
        return false;
    }
    // Set only after the register has accepted the receipt, so a refusal leaves no sale open here.
    m_saleOpen = true;
    m_saleCustomer = customerCode;
    m_saleProducts.clear();
    m_notedProducts.clear();
    emit saleChanged(true);
    return true;
}

bool TPgepER420MForm::AddSaleLine(const CashRegisterLine& line, QString& error) {
    if (!m_saleOpen || !m_device)
        return false;
    emit portActivity(true);
    const bool ok = m_device->sellLine(line, error);
    emit portActivity(false);
    if (!ok) {
        log(error);
        return false;
    }
    // Lines without a positive product id are sold but not remembered, and repeats count once:
    // lines for products 7, 7 and 0 leave only 7.
    if (line.productId > 0 && !m_saleProducts.contains(line.productId))
        m_saleProducts << line.productId;
    return true;
}

bool TPgepER420MForm::FinishSale(double paid, int paymentCode, QString& deviceId, QString& error) {
    if (!m_saleOpen || !m_device)
        return false;
    emit portActivity(true);
    const bool ok = m_device->finishReceipt(paid, paymentCode, deviceId, error);
    emit portActivity(false);
    // After a refusal the sale stays open with its products, so the caller can call again or use
    // CancelSale.
    if (!ok) {
        log(error);
        return false;
    }
    log(ReceiptWindowText(this, "msgNyugtaNaplo", QStringLiteral("Nyugta: %1")).arg(deviceId));
    m_saleOpen = false;
    m_saleCustomer = 0;
    m_saleProducts.clear();
    m_notedProducts.clear();
    emit saleChanged(false);
    return true;
}

void TPgepER420MForm::CancelSale() {
    // Without an open sale nothing is sent or emitted, so repeated calls are harmless.
    if (!m_saleOpen)
        return;
    if (m_device)
        m_device->cancelReceipt();
    m_saleOpen = false;
    m_saleCustomer = 0;
    m_saleProducts.clear();
    m_notedProducts.clear();
    emit saleChanged(false);
}

void TPgepER420MForm::NoteSale(int customerCode, const QList<int>& products) {
    // The first note opens the sale, connecting if need be. If that fails, the note is dropped and
    // the error text is not passed on.
    if (!m_saleOpen) {
        QString error;
        if (!BeginSale(customerCode, error))
            return;
    }
    m_saleCustomer = customerCode;
    // Replaces the whole list, so products removed in the editor disappear here too. It must come
    // after BeginSale, which clears the notes.
    m_notedProducts = products;
}

void TPgepER420MForm::SendProducts(QStringList& list) const {
    list.clear();
    if (!m_saleOpen)
        return;
    for (int id : saleProducts())
        list << QString::number(id);
}

QList<int> TPgepER420MForm::saleProducts() const {
    // Noted products come first, then sold ones not among them: notes 5, 7 and sold 7, 9 give 5,
    // 7, 9.
    QList<int> all = m_notedProducts;
    for (int id : m_saleProducts)
        if (!all.contains(id))
            all << id;
    return all;
}

void TPgepER420MForm::showState() {
    lblAllapot->setText(IsConnected() ? Msg::MSG_PGEP_ALLAPOT_FOLYAMATOS.text()
                                      : Msg::MSG_PGEP_ALLAPOT_NINCS_KAPCSOLAT.text());
    btnKapcsolodas->setEnabled(!IsConnected());
    btnBontas->setEnabled(IsConnected() && !m_saleOpen);
}

void TPgepER420MForm::FormShow() {
    TranslateComponent(this);
    cbPort->clear();
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        cbPort->addItem(info.portName());
    // The box is editable, so a stored port that is not among those present now is still shown and
    // kept on saving.
    cbPort->setCurrentText(
        ReadRegistryString(kSettings, QStringLiteral("Port"), QString(), Hive::LocalMachine));
    const int baud = cbSebesseg->findData(
        ReadRegistryString(kSettings, QStringLiteral("Sebesség"), QStringLiteral("9600"), Hive::LocalMachine)
            .toInt());
    // A stored speed that is not in the list selects 9600: for 14400 findData returns -1.
    cbSebesseg->setCurrentIndex(baud >= 0 ? baud : cbSebesseg->findData(9600));
    cbSzimulal->setChecked(ReadCashRegisterLinkKind() != CashRegisterLinkKind::Serial);
    showState();
}

void TPgepER420MForm::btnKapcsolodasClick() {
    // Saved first because makeDevice reads the stored settings, not the controls. Cancelling the
    // window afterwards does not take them back.
    saveSettings();
    Connect();
}

void TPgepER420MForm::btnBontasClick() {
    CloseConnection();
}

// The settings take effect with the next connection.
void TPgepER420MForm::saveSettings() {
    WriteRegistryString(kSettings, QStringLiteral("Port"), cbPort->currentText().trimmed(),
                        Hive::LocalMachine);
    WriteRegistryString(kSettings, QStringLiteral("Sebesség"), cbSebesseg->currentData().toString(),
                        Hive::LocalMachine);
    WriteCashRegisterLinkKind(cbSzimulal->isChecked() ? CashRegisterLinkKind::Simulated
                                                      : CashRegisterLinkKind::Serial);
}

void TPgepER420MForm::OKBtnClick() {
    // An existing connection keeps running with its old settings.
    saveSettings();
    done(mrOk);
}

void TPgepER420MForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Reads the stored values again at each show, so edits that were cancelled do not come back.
    FormShow();
}

} // namespace cv
