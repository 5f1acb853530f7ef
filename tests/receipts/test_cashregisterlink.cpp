// SPDX-License-Identifier: LicenseRef-Corvantis
// The cash-register link window with the simulated register: connecting on request, the sale that the
// product editor and the customer data sheet ask about, the closing lines and the log, the status
// window that follows it; and the serial device on a pseudo-terminal, which opens the port, writes the
// closing lines and refuses the receipt commands it does not speak.
#include "common/CashRegisterLink.h"
#include "common/CashRegisterSale.h"
#include "common/SettingsStore.h"
#include "platform/AppPaths.h"
#include "receipts/register/SerialCashRegister.h"
#include "receipts/register/SimulatedCashRegister.h"
#include "receipts/register/TPgepER420MForm.h"
#include "receipts/register/TfrmPGepStatusz.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace cv;
using cv::test::ScriptedDialogs;

// The tests drive the link window through a register made by DeviceFactory(), or, with no factory
// set, through the one that the stored link kind selects. A sale runs from BeginSale() through
// AddSaleLine() to FinishSale(); in between, the link answers which products and customer are in
// use, and an attached status window follows its state. The serial tests hold the master end of a
// pseudo-terminal and give the slave's name to the device as its port.
class TestCashRegisterLink : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    // Not owned: the factory gives the register away in a unique_ptr and keeps only this address.
    // It may be read only while the new owner still holds the register.
    SimulatedCashRegister* device = nullptr;

    void useSimulated() {
        TPgepER420MForm::DeviceFactory() = [this] {
            auto d = std::make_unique<SimulatedCashRegister>();
            device = d.get();
            return d;
        };
    }

private slots:
    // The link writes Log/penztargep.log under the data folder, so the folder is set before any
    // link is created.
    void initTestCase() { AppPaths::setDataFolder(folder.path()); }
    // Runs after every test, also a failed one. A factory left behind would hand its register to
    // the next test, and the one about the chosen link needs none set.
    void cleanup() { TPgepER420MForm::DeviceFactory() = nullptr; }

    void aSaleRunsOnTheRegisterAndTheLinkClosesWithItsClosingLines() {
        useSimulated();
        TPgepER420MForm link;
        TfrmPGepStatusz status;
        status.AttachRegister(&link);
        QCOMPARE(status.lblAllapot->text(), QStringLiteral("Nincs kapcsolat a pénztárgéppel!"));
        QVERIFY(link.Connect());
        QCOMPARE(status.lblAllapot->text(), QStringLiteral("A pénztárgép kapcsolat folyamatos."));
        QString error;
        QVERIFY(link.BeginSale(7, error));
        QVERIFY(link.AddSaleLine({3, QStringLiteral("Szék"), 2, 1270, QStringLiteral("27")}, error));
        QVERIFY(link.AddSaleLine({5, QStringLiteral("Asztal"), 1, 5080, QStringLiteral("27")}, error));
        // Product 3 is sold a second time. SendProducts() names it once, but the receipt keeps the
        // lines apart, so three are printed.
        QVERIFY(link.AddSaleLine({3, QStringLiteral("Szék"), 1, 1270, QStringLiteral("27")}, error));
        // While the receipt is open the product editor and the customer sheet are told so.
        QVERIFY(link.ReceiptInProgress());
        QStringList products;
        link.SendProducts(products);
        QCOMPARE(products, QStringList({"3", "5"}));
        QCOMPARE(link.GetCustomerProductCode(), 7);
        // These free functions are not given the link; they find the open sale by themselves,
        // which is how other windows can ask.
        QVERIFY(IsProductOnOpenCashRegisterSale(5));
        QVERIFY(!IsProductOnOpenCashRegisterSale(4));
        QVERIFY(IsCustomerOnOpenCashRegisterSale(7));
        QVERIFY(!IsCustomerOnOpenCashRegisterSale(8));
        QCOMPARE(status.lblNyugta->text(), QStringLiteral("Nyugta kiállítása folyamatban."));
        // A second sale cannot begin on top of it.
        QVERIFY(!link.BeginSale(8, error));
        QCOMPARE(error, QStringLiteral("A pénztárgépen már folyamatban van egy nyugta kiállítása!"));
        QString deviceId;
        // The lines come to 2 * 1270 + 5080 + 1270 = 8890, so 10000 covers them. The refused
        // BeginSale(8) left this sale as it was, and deviceId receives the register's number for
        // the receipt.
        QVERIFY(link.FinishSale(10000, 48, deviceId, error));
        QCOMPARE(deviceId, QStringLiteral("1"));
        QVERIFY(!link.ReceiptInProgress());
        QCOMPARE(link.GetCustomerProductCode(), 0);
        QVERIFY(!IsProductOnOpenCashRegisterSale(5));
        QCOMPARE(device->printed.size(), 1);
        QCOMPARE(device->printed[0].size(), 3);
        QCOMPARE(device->paidAmounts, QList<double>({10000}));
        link.CloseConnection();
        QVERIFY(!link.IsConnected());
        QCOMPARE(status.lblAllapot->text(), QStringLiteral("Nincs kapcsolat a pénztárgéppel!"));
        // The closing lines went to the register and into the log file.
        QFile log(folder.path() + QStringLiteral("/Log/penztargep.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY(logged.contains(QStringLiteral("A pénztárgép kapcsolat folyamatos. (szimulált)")));
        QVERIFY(logged.contains(QStringLiteral("Nyugta: 1")));
        QVERIFY(logged.contains(QStringLiteral("Kapcsolat zárása: ")));
    }

    void closingWithAnOpenReceiptCancelsIt() {
        useSimulated();
        TPgepER420MForm link;
        QString error;
        QVERIFY(link.BeginSale(0, error)); // connects on request
        QVERIFY(link.IsConnected());
        link.CloseConnection();
        QVERIFY(!link.ReceiptInProgress());
    }

    void aRegisterThatCannotBeReachedIsReported() {
        TPgepER420MForm::DeviceFactory() = [] {
            auto d = std::make_unique<SimulatedCashRegister>();
            // The next operation fails with this text. Here that is the opening done by Connect(),
            // and the dialog quotes the text in brackets.
            d->failNext(QStringLiteral("nincs papír"));
            return d;
        };
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, "MSG_PGEP_KAPCSOLODAS_HIBA")
            .saying(QStringLiteral("Nem sikerült kapcsolódni a pénztárgéphez (nincs papír)!"));
        TPgepER420MForm link;
        QVERIFY(!link.Connect());
        QVERIFY(!link.IsConnected());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void theSerialDeviceOpensThePortAndWritesTheClosingLines() {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        // The slave end cannot be opened before both calls have succeeded, so they come ahead of
        // serial.open().
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        const QString slave = QString::fromLocal8Bit(ptsname(master));
        SerialCashRegister serial(slave, 9600);
        QString error;
        QVERIFY2(serial.open(error), qPrintable(error));
        // The receipt commands of the register are not spoken by this link.
        QVERIFY(!serial.beginReceipt(error));
        QCOMPARE(error, QStringLiteral("A pénztárgép nyugtaparancsait ez a kapcsolat nem ismeri"));
        serial.close({QStringLiteral("Zárás"), QStringLiteral("Viszontlátásra")});
        QVERIFY(!serial.isOpen());
        QByteArray read;
        char buffer[256];
        // Without this, read() would block once no more bytes are waiting, and the test would hang
        // instead of failing.
        fcntl(master, F_SETFL, O_NONBLOCK);
        // The expected text is 27 bytes in UTF-8, 9 for the first line and 18 for the second, each
        // with its CR LF. The wait is bounded: at most 50 rounds with 10 ms of sleep when nothing
        // was read, about half a second.
        for (int i = 0; i < 50 && read.size() < 30; ++i) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0)
                read.append(buffer, int(n));
            else
                QThread::msleep(10);
        }
        ::close(master);
        QCOMPARE(QString::fromUtf8(read), QStringLiteral("Zárás\r\nViszontlátásra\r\n"));
    }

    // The workstation's chosen link decides the register: the simulated one, whose start the log
    // tells in the user's words, or the register on the serial port of the settings.
    void theChosenLinkDecidesTheRegister() {
        WriteCashRegisterLinkKind(CashRegisterLinkKind::Simulated);
        // The link kind is a stored setting that outlasts the test, so it is put back to None even
        // when a check returns early.
        const test::Finally none([] { WriteCashRegisterLinkKind(CashRegisterLinkKind::None); });
        {
            TPgepER420MForm link;
            QVERIFY(link.Connect());
            QVERIFY2(link.memoNaplo->toPlainText().endsWith(
                         QStringLiteral("A pénztárgép kapcsolat folyamatos. (szimulált)")),
                     qPrintable(link.memoNaplo->toPlainText()));
            link.CloseConnection();
        }
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        // Declared ahead of the checks, since a failing QVERIFY returns at once. The link below
        // lives in an inner scope, so it is gone before the master end closes.
        const test::Finally closed([master] {
            if (master >= 0)
                ::close(master);
        });
        QVERIFY(master >= 0);
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        const QString slave = QString::fromLocal8Bit(ptsname(master));
        // Port and link kind are both stored before the link is created. The slave's name at the
        // end of the log then shows that the port came from the settings.
        WriteRegistryString(QStringLiteral("Beállítások\\Pénztárgép"), QStringLiteral("Port"), slave,
                            Hive::LocalMachine);
        WriteCashRegisterLinkKind(CashRegisterLinkKind::Serial);
        {
            TPgepER420MForm link;
            QVERIFY(link.Connect());
            QVERIFY2(link.memoNaplo->toPlainText().endsWith(
                         QStringLiteral("A pénztárgép kapcsolat folyamatos. (%1)").arg(slave)),
                     qPrintable(link.memoNaplo->toPlainText()));
            link.CloseConnection();
        }
    }

    void aPortThatDoesNotExistIsNotOpened() {
        SerialCashRegister serial(QStringLiteral("/dev/nincs-ilyen-port"), 9600);
        QString error;
        QVERIFY(!serial.open(error));
        // The reason must not be empty, but its wording is left open.
        QVERIFY(!error.isEmpty());
    }
};

CV_TEST_MAIN(TestCashRegisterLink)
#include "test_cashregisterlink.moc"
