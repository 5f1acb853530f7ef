// SPDX-License-Identifier: LicenseRef-Corvantis
// The proposal of the next invoice number: the opening serial of a company without invoices and of a
// new year, the next serial of the year, prefix and the foreign-currency suffix, and the refusal
// while the last valid invoice is dated after today.
#include "common/DocumentNumbering.h"
#include "common/ShopFixture.h"
#include "invoicing/editor/InvoiceNumbering.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::ScriptedDialogs;

class TestInvoiceNumbering : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    QStringList dialogs;
    const QDate today{2012, 5, 2};

    void invoice(int serial, int year, const QDate& issued, int voided = 0, const char* type = "1") {
        fx->insert("kimeno", {{"szamlaszam", FormatDocumentNumber(serial, year)},
                              {"szamlasorszam", serial},
                              {"szamlaev", year},
                              {"tipus", type},
                              {"kelt", issued.toString(Qt::ISODate)},
                              {"rontott", voided}});
    }
    QString propose(bool foreign = false, bool showMessages = false) {
        InvoiceNumberProposal p;
        if (!InvoiceNumbering::Propose(showMessages, true, false, InvoiceNumberParts::Read(foreign), today,
                                       p))
            return QStringLiteral("refused");
        return p.number;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        SetOpeningSerialDialog([this](const QString& suffix) { dialogs << suffix; });
    }
    void cleanupTestCase() {
        SetOpeningSerialDialog(nullptr);
        fx.reset();
    }
    void init() {
        fx->clear({"kimeno", "beallit"});
        dialogs.clear();
    }

    void theFirstInvoiceTakesTheOpeningSerial() {
        QCOMPARE(propose(), QStringLiteral("1/2012"));
        fx->setting("Nyito szamlaszam", "100");
        fx->setting("Szamlaszam elotag", "SZ-");
        QCOMPARE(propose(), QStringLiteral("SZ-100/2012"));
        // The opening-serial dialog comes only for a new year without invoices.
        QCOMPARE(propose(false, true), QStringLiteral("SZ-100/2012"));
        QVERIFY(dialogs.isEmpty());
        fx->setting("Uj ev", "1");
        QCOMPARE(propose(false, true), QStringLiteral("SZ-100/2012"));
        QCOMPARE(dialogs, QStringList{QString()});
    }

    void aNewYearStartsAgain() {
        invoice(57, 2011, {2011, 12, 30});
        QCOMPARE(propose(), QStringLiteral("1/2012"));
        QCOMPARE(propose(true, true), QStringLiteral("1/2012/V"));
        QCOMPARE(dialogs, QStringList{QStringLiteral("/V")});
        invoice(1, 2012, {2012, 1, 2});
        invoice(2, 2012, {2012, 1, 3}, 0, "4");
        QCOMPARE(propose(), QStringLiteral("3/2012"));
    }

    void aLastInvoiceDatedAfterTodayRefuses() {
        invoice(15, 2012, today);
        QCOMPARE(propose(), QStringLiteral("16/2012"));
        // A voided one dated tomorrow does not refuse, but its serial counts.
        invoice(16, 2012, today.addDays(1), 1);
        QCOMPARE(propose(), QStringLiteral("17/2012"));
        invoice(17, 2012, today.addDays(1));
        ScriptedDialogs messages;
        messages.expect(DialogKind::Warning, "MSG_SZAMLA_ROSSZ_DATUM");
        QCOMPARE(propose(false, true), QStringLiteral("refused"));
        QCOMPARE(messages.last().text,
                 QStringLiteral("A számítógépen beállított rendszerdátum korábbi dátumot mutat "
                                "a legutóbb kiállított számla kelténél. A számlázás nem "
                                "lehetséges."));
        CV_VERIFY_DIALOGS_DONE(messages);
    }
};

CV_TEST_MAIN(TestInvoiceNumbering)
#include "test_invoicenumbering.moc"
