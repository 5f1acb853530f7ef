// SPDX-License-Identifier: LicenseRef-Corvantis
// The receipt editor on a company schema: lines entered by product code, an unknown code refused, the
// confirmation asking the amount paid, the receipt saved with its number; with the simulated cash
// register the receipt is printed there and its number stored, the sale counts as open while the
// editor holds lines, and a register that fails is asked about before the receipt is recorded.
#include "common/CashRegisterSale.h"
#include "common/DataSet.h"
#include "common/Language.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "platform/AppPaths.h"
#include "receipts/editor/TpblokkesziteskonfirmForm.h"
#include "receipts/editor/Tpblokkkeszitesform.h"
#include "receipts/register/SimulatedCashRegister.h"
#include "receipts/register/TPgepER420MForm.h"
#include "support/BadEntries.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestReceiptEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    QTemporaryDir folder;
    int chair = 0;
    SimulatedCashRegister* device = nullptr;

    DbConnection& db() { return fx->db(); }
    void enter(Tpblokkkeszitesform& form, const QString& code, const QString& quantity) {
        form.edtKod->setText(code);
        form.edtMennyiseg->setText(quantity);
        form.btnHozzaad->click();
    }
    void useSimulated() {
        TPgepER420MForm::DeviceFactory() = [this] {
            auto d = std::make_unique<SimulatedCashRegister>();
            device = d.get();
            return d;
        };
    }
    // The confirmation answered with the amount paid.
    void pay(ScriptedDialogs& dialogs, Tpblokkkeszitesform& form, const QString& paid) {
        dialogs.whenShown("pblokkkesziteskonfirmForm", [&form, paid](QDialog&) {
            form.Konfirm->edtBefizetett->setText(paid);
            form.Konfirm->OKBtn->click();
        });
    }

private slots:
    void initTestCase() {
        AppPaths::setDataFolder(folder.path());
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clear({"penztargep_blokk", "konyv", "konyv2", "rakkesz", "alkatreszek", "aru1", "aru2", "aru3"});
        chair = fx->product("SZEK", "Szék", {{"netto1", 1000}, {"mennyiseg", 10}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 10}});
        TPgepER420MForm::DeviceFactory() = nullptr;
    }

    void aReceiptIsEnteredByCodeConfirmedAndSaved() {
        Tpblokkkeszitesform form;
        form.show();
        enter(form, "szek", "2");
        QCOMPARE(form.Lines.size(), 1);
        QCOMPARE(form.OsszesenErtek->text(), QStringLiteral("2,540 Ft"));
        ScriptedDialogs dialogs;
        pay(dialogs, form, "3000");
        form.RendbenBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form.LastSavedNumber, 1);
        QCOMPARE(fx->rows("SELECT brutto, kpfizetve, raktar FROM penztargep_blokk"),
                 QStringList({"2540 3000 1"}));
        QCOMPARE(db().scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 8.0);
        // The editor starts the next receipt.
        QVERIFY(form.Lines.isEmpty());
        QVERIFY(!form.RendbenBtn->isEnabled());
    }

    // Esc closes the window from an empty field and from one typed into, as "Mégsem" does, and ends
    // the register's open sale with the lines.
    void escapeClosesTheWindowEmptyOrTypedInto() {
        for (const bool typed : {false, true}) {
            Tpblokkkeszitesform form;
            form.show();
            if (typed) {
                enter(form, "szek", "1");
                QTest::keyClicks(form.edtKod, "sz");
            }
            QVERIFY(form.isVisible());
            QTest::keyClick(form.edtKod, Qt::Key_Escape);
            QVERIFY2(!form.isVisible(), typed ? "typed into" : "empty");
            QVERIFY(form.Lines.isEmpty());
        }
        QCOMPARE(db().scalar("SELECT count(*) FROM penztargep_blokk").toInt(), 0);
    }

    // A product named only in the company's first language keeps that name on the receipt's line
    // when the program runs in German or English, as its invoice line does.
    void aLineShowsTheFirstNameOfAProductUnnamedInTheLanguage() {
        db().exec("UPDATE aru3 SET megnevezes2 = '', megnevezes3 = '' WHERE kod = ?", {chair});
        for (const char* language : {"LAN2", "LAN3"}) {
            SetCurrentLanguage(QString::fromLatin1(language));
            Tpblokkkeszitesform form;
            form.show();
            enter(form, "SZEK", "1");
            SetCurrentLanguage(QStringLiteral("LAN1"));
            QCOMPARE(form.Tetelek->recordCount(), 1);
            QCOMPARE(form.Tetelek->fieldValue(QStringLiteral("MEGNEVEZES")).toString(),
                     QStringLiteral("Szék"));
        }
    }

    // A line is checked against the stock as it is entered, with the lines already on the receipt; a
    // kit through its components.
    void aLineBeyondTheStockIsRefusedAtEntry() {
        const int kit =
            fx->product("GARNITURA", "Garnitúra", {{"netto1", 5000}, {"kesztermek", 1}, {"szolgaltatas", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", chair}, {"mennyiseg", 4}});
        Tpblokkkeszitesform form;
        form.show();
        enter(form, "SZEK", "7");
        QCOMPARE(form.Lines.size(), 1);
        ScriptedDialogs dialogs;
        for (const auto& [code, quantity] : {std::pair{"GARNITURA", "1"}, std::pair{"SZEK", "4"}}) {
            dialogs.expect(DialogKind::Warning, "MSG_KONYVELHETO_MENNYISEG")
                .saying("Könyvelhető mennyiség: 3");
            enter(form, QString::fromLatin1(code), QString::fromLatin1(quantity));
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form.Lines.size(), 1);
        enter(form, "SZEK", "3");
        QCOMPARE(form.Lines.size(), 2);
    }

    // With "Számla a nyugtáról" ticked the stored receipt goes on to the invoice window; unticked, no
    // invoice is started. Without the invoice window the box names it.
    void aTickedInvoiceBoxHandsTheSavedReceiptToTheInvoiceWindow() {
        QList<QList<int>> invoiced;
        Tpblokkkeszitesform::InvoiceFromReceipts() = [&invoiced](const QList<int>& r) { invoiced << r; };
        const test::Finally noHook([] { Tpblokkkeszitesform::InvoiceFromReceipts() = nullptr; });
        Tpblokkkeszitesform form;
        form.show();
        ScriptedDialogs dialogs;
        for (const bool tick : {false, true}) {
            enter(form, "szek", "1");
            form.chkSzamla->setChecked(tick);
            pay(dialogs, form, "");
            form.RendbenBtn->click();
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(invoiced, (QList<QList<int>>{{2}}));
        QVERIFY(!form.chkSzamla->isChecked());
        Tpblokkkeszitesform::InvoiceFromReceipts() = nullptr;
        Tpblokkkeszitesform waiting;
        waiting.show();
        QVERIFY(!waiting.chkSzamla->isEnabled());
        QCOMPARE(waiting.chkSzamla->property("cvWaitsFor").toString(), QStringLiteral("TSzamlaKeszitesForm"));
    }

    void anUnknownCodeAndTooLittlePaidAreRefused() {
        Tpblokkkeszitesform form;
        form.show();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_KIVALASZTOTT_ARU_NEM_TALALHATO")
            .saying("A kiválasztott termék nem található.");
        enter(form, "NINCS", "1");
        QVERIFY(form.Lines.isEmpty());
        enter(form, "SZEK", "1");
        dialogs.expect(DialogKind::Warning, "MSG_NYUGTA_KEVES_BEFIZETES")
            .saying("A befizetett összeg kevesebb a fizetendő összegnél!");
        dialogs.whenShown("pblokkkesziteskonfirmForm", [&](QDialog&) {
            form.Konfirm->edtBefizetett->setText("1000");
            form.Konfirm->OKBtn->click();
            QVERIFY(form.Konfirm->isVisible());
            form.Konfirm->CancelBtn->click();
        });
        form.RendbenBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(db().scalar("SELECT count(*) FROM penztargep_blokk").toInt(), 0);
        QCOMPARE(form.Lines.size(), 1);
    }

    // Every bad entry typed as the quantity or as the amount paid is refused at its field: the user
    // reads why, no line is added, no receipt written.
    void badNumbersAreRefusedAtTheFields_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sentence");
        for (const test::BadTyping& b : test::BadTypings())
            QTest::newRow(b.tag) << b.typed << b.sentence;
    }
    void badNumbersAreRefusedAtTheFields() {
        QFETCH(QString, typed);
        QFETCH(QString, sentence);
        Tpblokkkeszitesform form;
        form.show();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        enter(form, "SZEK", typed);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form.Lines.isEmpty());
        QCOMPARE(form.edtMennyiseg->text(), typed);
        enter(form, "SZEK", "1");
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        dialogs.whenShown("pblokkkesziteskonfirmForm", [&](QDialog&) {
            form.Konfirm->edtBefizetett->setText(typed);
            form.Konfirm->OKBtn->click();
            QVERIFY(form.Konfirm->isVisible());
            form.Konfirm->CancelBtn->click();
        });
        form.RendbenBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(db().scalar("SELECT count(*) FROM penztargep_blokk").toInt(), 0);
        QCOMPARE(db().scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 10.0);
    }

    void aQuantityBeyondStockIsRefusedAndNothingIsWritten() {
        Tpblokkkeszitesform form;
        form.show();
        enter(form, "SZEK", "8");
        // Another workstation takes the stock meanwhile: the save checks it again.
        db().exec("UPDATE rakkesz SET mennyiseg = 5 WHERE arukod = ?", {chair});
        ScriptedDialogs dialogs;
        pay(dialogs, form, "");
        dialogs.expect(DialogKind::Warning, "MSG_NYUGTA_RAKTAR_MINUSZ")
            .saying(
                "A nyugta nem állítható ki, mert egy vagy több termék raktármennyisége mínuszba menne.\nA "
                "funkció újbóli elindításával állíthatja ki ismét a nyugtát.");
        form.RendbenBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(db().scalar("SELECT count(*) FROM penztargep_blokk").toInt(), 0);
        QCOMPARE(db().scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        QCOMPARE(form.Lines.size(), 1);
    }

    void withTheRegisterTheReceiptIsPrintedThereAndItsNumberKept() {
        useSimulated();
        TPgepER420MForm link;
        QVERIFY(link.Connect());
        Tpblokkkeszitesform form;
        form.show();
        QVERIFY(!link.ReceiptInProgress());
        enter(form, "SZEK", "1");
        // The product of the line being sold may not be changed meanwhile.
        QVERIFY(link.ReceiptInProgress());
        QVERIFY(IsProductOnOpenCashRegisterSale(chair));
        ScriptedDialogs dialogs;
        pay(dialogs, form, "");
        form.RendbenBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!link.ReceiptInProgress());
        QCOMPARE(device->printed.size(), 1);
        QCOMPARE(device->printed[0][0].name, QStringLiteral("Szék"));
        QCOMPARE(device->printed[0][0].unitGross, 1270.0);
        QCOMPARE(db().scalar("SELECT azonosito FROM penztargep_blokk").toString(), QStringLiteral("1"));
    }

    void aRegisterThatFailsIsAskedAboutBeforeTheReceiptIsRecorded_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("saved");
        QTest::newRow("record it") << int(mrYes) << 1;
        QTest::newRow("keep editing") << int(mrNo) << 0;
    }
    void aRegisterThatFailsIsAskedAboutBeforeTheReceiptIsRecorded() {
        QFETCH(int, answer);
        QFETCH(int, saved);
        useSimulated();
        TPgepER420MForm link;
        QVERIFY(link.Connect());
        Tpblokkkeszitesform form;
        form.show();
        enter(form, "SZEK", "1");
        device->failNext(QStringLiteral("papír elfogyott"));
        ScriptedDialogs dialogs;
        pay(dialogs, form, "");
        dialogs.expect(DialogKind::Confirmation, "MSG_PBLOKK_PGEP_HIBA")
            .saying("Hiba történt a pénztárgépes nyugta nyomtatása közben (papír elfogyott). Kívánja, hogy a "
                    "nyugta "
                    "itt rögzítésre kerüljön?")
            .answer(answer);
        form.RendbenBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(db().scalar("SELECT count(*) FROM penztargep_blokk").toInt(), saved);
        QCOMPARE(form.Lines.size(), 1 - saved);
    }
};

CV_TEST_MAIN(TestReceiptEditor)
#include "test_receipteditor.moc"
