// SPDX-License-Identifier: LicenseRef-Corvantis
// Recording a new customer: the rows of one transaction, the checks of the fields, the question
// before a name that begins with a blank, a failed save that can be repeated, the editor without the
// right, the completion of the fields, the close question; the further-address dialog, the period
// discounts and their dialog, and the contact dialog of the data sheet.
#include "CustomersFixture.h"
#include "common/DataGrid.h"
#include "common/Language.h"
#include "common/SettingsStore.h"
#include "customers/editor/CustomerDiscounts.h"
#include "customers/editor/TCimvaltozasUzenetForm.h"
#include "customers/editor/TFRMugyfelkedvezmeny.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "customers/editor/TUgyfelTovabbiCimSzerkForm.h"
#include "customers/editor/Tcrm_KapcsTartSzerk.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {
// Drives the customer editor and its dialogs the way a user would and checks the messages, the
// state of the form and the rows written. The forms are modal, so a test hands its steps to
// ScriptedDialogs as a callback, which runs while the form is shown and has to close it again;
// only then does Run() return and the checks on the database follow. Expected messages are
// scripted just before the step that raises them. The tests share one fixture, which init() clears
// before each function and data row, together with a payment mode table that init() refills.
// Discount rules, the address dialog and the contact dialog are also tested without the editor, on
// data sets held in memory.
QString lastText(const ScriptedDialogs& dialogs) {
    return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text;
}
} // namespace

class TestCustomerEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CustomersFixture> fx;
    // Kept in the object and not in the test function, so it goes on counting over the data rows
    // of refusedInput(): the first row creates product P1, the fifth P5.
    int m_products = 0;

    DbConnection& db() { return fx->db(); }
    // The table name is joined into the statement because a placeholder can stand for a value but
    // not for a table. Callers pass fixed names only.
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    // Runs the editor and works it while it is shown; the run's result.
    int edit(ScriptedDialogs& dialogs, TUgyfelSzerkesztesForm& form, std::function<void()> work) {
        // Registered before Run(), which returns only after the form has closed, so work has to
        // end with OK, Cancel or an answered close question. Capturing work by reference is fine
        // because it outlives Run(). A QCOMPARE that fails inside work leaves only the callback,
        // not the test function.
        dialogs.whenShown(QStringLiteral("UgyfelSzerkesztesForm"), [&](QDialog&) { work(); });
        return form.Run();
    }

    // Writes straight into the editor's list and goes round the discount dialog with its checks,
    // so a test can also enter periods that overlap. The fields not set here keep the defaults of
    // DiscountRow, which makes it a discount on a product.
    void addDiscount(TUgyfelSzerkesztesForm& form, const QDate& from, const QDate& to, int product) {
        DiscountRow d;
        d.from = from;
        d.to = to;
        d.percent = 5;
        d.productId = product;
        AppendDiscountRow(*form.Kedvezmenyek, d);
    }

    // Accepts the address dialog with whatever it proposes. The dialog requires a first name line
    // and takes it from the customer, so the customer's name has to be entered before this is
    // called. The callback must be registered before UjCimExecute(), which opens the dialog.
    static void UjCim(ScriptedDialogs& dialogs, TUgyfelSzerkesztesForm& form) {
        dialogs.whenShown(QStringLiteral("UgyfelTovabbiCimSzerkForm"),
                          [](QDialog& d) { static_cast<TUgyfelTovabbiCimSzerkForm&>(d).OKBtn->click(); });
        form.UjCimExecute();
    }

private slots:
    void initTestCase() {
        // The tests type and expect numbers with a decimal comma, such as "12,34". Setting the
        // default locale makes this independent of the machine's regional settings, and it comes
        // before the fixture so that everything created later sees it.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::CustomersFixture>(QStringLiteral("cv_szamla_ugyfelszerk_2026"));
    }
    void cleanupTestCase() { fx.reset(); }

    void init() {
        fx->clear();
        // Refilled for each test because one of them changes the due days of mode 1. The 0 days of
        // the first mode matter: they let an untouched editor count as unchanged.
        db().exec(QStringLiteral("DELETE FROM fizmod"));
        db().exec(QStringLiteral(
            "INSERT INTO fizmod (kod, szoveg1, esed) VALUES (1, 'Készpénz', 0), (2, 'Átutalás', 8)"));
    }

    void newCustomerIsWrittenInOneTransaction() {
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        const int product = fx->shop.product(QStringLiteral("P1"), QStringLiteral("Program"));
        const int result = edit(dialogs, form, [&] {
            form.wwDBEdit1->setText(QStringLiteral("K-1"));
            form.wwDBEdit5->setText(QStringLiteral("Kovács Kft"));
            form.wwDBEdit2->setText(QStringLiteral("1111"));
            form.wwDBEdit3->setText(QStringLiteral("Budapest"));
            form.wwDBEdit4->setText(QStringLiteral("Fő utca 1"));
            form.wwDBEdit9->setText(QStringLiteral("info@kovacs.hu"));
            form.wwDBEdit14->setText(QStringLiteral("12,34"));
            // setText() does not move the focus, so the handler for leaving the field is called by
            // hand.
            form.wwDBEdit14Exit();
            // A further address through its dialog: it starts with the customer's name and address.
            dialogs.whenShown(QStringLiteral("UgyfelTovabbiCimSzerkForm"), [&](QDialog& d) {
                // The cast is not checked at run time; it relies on the dialog name given above
                // belonging to this class.
                auto& address = static_cast<TUgyfelTovabbiCimSzerkForm&>(d);
                QCOMPARE(address.Nev1Edit->text(), QStringLiteral("Kovács Kft"));
                QCOMPARE(address.IrszamEdit->text(), QStringLiteral("1111"));
                QCOMPARE(address.CimkodCombo->currentText(), QStringLiteral("Számlázási cím"));
                address.Nev1Edit->setText(QStringLiteral("Kovács Kft raktár"));
                // Looks the kind up by its code and not by its position, so the order of the list
                // does not matter. The 2 chosen here is the cimkod expected in ugyfel3 below.
                address.CimkodCombo->setCurrentIndex(address.CimkodCombo->findData(2));
                address.OKBtn->click();
            });
            form.UjCimExecute();
            QVERIFY(form.AddressesChanged);
            addDiscount(form, QDate(2024, 1, 1), QDate(2024, 1, 31), product);
            // OK closes the editor from within the callback, which is what lets edit() return.
            form.OKBtn->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(result, int(QDialog::Accepted));
        // The code is not typed by the user; it is known only after the save, and the checks below
        // find their rows through it.
        const int kod = form.LastSavedCode;
        QVERIFY(kod > 0);
        QCOMPARE(form.LastSavedName, QStringLiteral("Kovács Kft"));
        QCOMPARE(
            db().scalar(
                    QStringLiteral(
                        "SELECT ugyfeltermekkod || '|' || nev || '|' || varos FROM ugyfel1 WHERE kod = ?"),
                    {kod})
                .toString(),
            QStringLiteral("K-1|Kovács Kft|Budapest"));
        // The field holds the discount, the table the price percentage that remains: 100 - 12.34 =
        // 87.66. Country and ISO code were never entered, so they have to come from the editor's
        // own defaults.
        QCOMPARE(db().scalar(QStringLiteral("SELECT email || '|' || CAST(arszazalek AS text) || '|' || "
                                            "orszag || '|' || isokod FROM "
                                            "ugyfel2 WHERE kod = ?"),
                             {kod})
                     .toString(),
                 QStringLiteral("info@kovacs.hu|87.66|Magyarország|HU"));
        // The changed name and kind must arrive here, not the customer's name and the billing kind
        // the dialog started with.
        QCOMPARE(db().scalar(QStringLiteral(
                                 "SELECT nev1 || '|' || CAST(cimkod AS text) FROM ugyfel3 WHERE kod = ?"),
                             {kod})
                     .toString(),
                 QStringLiteral("Kovács Kft raktár|2"));
        QCOMPARE(
            db().scalar(QStringLiteral(
                            "SELECT count(*) FROM egyedi_engedmenyek WHERE ugyfelkod = ? AND arukod = ?"),
                        {kod, product})
                .toInt(),
            1);
        // Rows went into four tables, yet the save is reported as one event.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events.first().id, 12001);
        QCOMPARE(fx->events.first().document, QString::number(kod));
    }

    // Each row breaks one rule and names the message and the objectName of the widget that must
    // get the focus. Messages are compared in full, so the spacing inside them belongs to the
    // expected text, as in "a  név" and "a z".
    void refusedInput_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("overlap");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no name") << ""
                                 << ""
                                 << "0"
                                 << "0" << false << "Nem töltötte ki a  név mezőt."
                                 << "wwDBEdit5";
        // Equal, character for character, to the code of the customer that refusedInput() creates.
        // The quote would end an SQL literal and % and _ are LIKE wildcards, so the code has to be
        // handled as plain data to be found.
        QTest::newRow("code taken, compared literally")
            << "A'1%_*?"
            << "Új"
            << "0"
            << "0" << false << "Már létező ügyfélkódot adott meg !"
            << "wwDBEdit1";
        QTest::newRow("no due days") << ""
                                     << "Új"
                                     << ""
                                     << "0" << false << "Nem töltötte ki a z esedékesség mezőt."
                                     << "wwDBEdit13";
        QTest::newRow("no discount") << ""
                                     << "Új"
                                     << "0"
                                     << "" << false << "Nem töltötte ki a z árengedmény/felár mezőt."
                                     << "wwDBEdit14";
        // The periods meet on one day: the first ends on 31 January and the second begins on it.
        // The message names the first period, and the focus goes to the grid and not to an edit
        // field.
        QTest::newRow("discount given twice")
            << ""
            << "Új"
            << "0"
            << "0" << true
            << "Egy megadott időszak (2024.01.01.) - (2024.01.31.) engedménye többször lett rögzítve."
            << "wwDBGrid2";
    }
    void refusedInput() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, due);
        QFETCH(QString, discount);
        QFETCH(bool, overlap);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Exists in every row, but collides only where the same code is typed; an empty code does
        // not count as taken.
        fx->customer(QStringLiteral("Régi"), {{"ugyfeltermekkod", QStringLiteral("A'1%_*?")}});
        const int product =
            fx->shop.product(QStringLiteral("P%1").arg(++m_products), QStringLiteral("Program"));
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        edit(dialogs, form, [&] {
            form.wwDBEdit1->setText(code);
            form.wwDBEdit5->setText(name);
            form.wwDBEdit3->setText(QStringLiteral("Szeged"));
            form.wwDBEdit13->setText(due);
            form.wwDBEdit14->setText(discount);
            if (overlap) {
                addDiscount(form, QDate(2024, 1, 1), QDate(2024, 1, 31), product);
                addDiscount(form, QDate(2024, 1, 31), QDate(2024, 2, 15), product);
            }
            // Scripted before the click because the warning comes up inside it and click() returns
            // only after it has been answered.
            dialogs.expect(DialogKind::Warning, QString());
            form.OKBtn->click();
            QCOMPARE(lastText(dialogs), message);
            QVERIFY(form.isVisible());
            // focusWidget() is null when nothing in the form has the focus; the empty name then
            // fails the comparison without a crash.
            QCOMPARE(form.focusWidget() ? form.focusWidget()->objectName() : QString(), focus);
            // The refused input is still in the form, so closing it raises the question about
            // changes. No discards them and ends the run. Here the question is named by its
            // message key, where the warning above is checked by its text.
            dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_UGYFEL_VALTOZOTT")).answer(mrNo);
            form.reject();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The one row is the customer created before the editor opened.
        QCOMPARE(count(QStringLiteral("ugyfel1")), 1);
    }

    void similarCodeIsNoDuplicate() {
        fx->customer(QStringLiteral("Régi"), {{"ugyfeltermekkod", QStringLiteral("A'1%_*?")}});
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        edit(dialogs, form, [&] {
            // Begins like the stored code but is a different string, so it must be accepted: one
            // customer before and one new make 2.
            form.wwDBEdit1->setText(QStringLiteral("A'1x_*"));
            form.wwDBEdit5->setText(QStringLiteral("Új"));
            form.OKBtn->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(count(QStringLiteral("ugyfel1")), 2);
    }

    void nameBeginningWithABlankAsksFirst() {
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        edit(dialogs, form, [&] {
            form.wwDBEdit5->setText(QStringLiteral(" Szóköz Bt"));
            // No returns to the open form with nothing written. The next OK asks again, so the
            // question is scripted a second time, now with Yes.
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
            form.OKBtn->click();
            QCOMPARE(lastText(dialogs),
                     QStringLiteral("Az ügyfél neve szóközzel kezdődik. Biztosan így kívánja rögzíteni?"));
            QVERIFY(form.isVisible());
            QCOMPARE(count(QStringLiteral("ugyfel1")), 0);
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
            form.OKBtn->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The leading blank has to be stored as confirmed, not trimmed. The statement needs no
        // condition because this is the only customer in the table.
        QCOMPARE(db().scalar(QStringLiteral("SELECT nev FROM ugyfel1")).toString(),
                 QStringLiteral(" Szóköz Bt"));
    }

    void failedSaveRollsBackAndCanBeRepeated() {
        // Makes the server itself refuse the row in ugyfel2 while the input passes the editor's
        // own checks, so the failure happens during the save.
        db().exec(QStringLiteral("ALTER TABLE ugyfel2 ADD CONSTRAINT cv_teszt_web CHECK (web <> 'hibás')"));
        // Drops the constraint however the function is left. If it stayed, adding it again under
        // the same name would fail, and other tests would meet a rule they know nothing of.
        const test::Finally dropped(
            [this] { db().exec(QStringLiteral("ALTER TABLE ugyfel2 DROP CONSTRAINT cv_teszt_web")); });
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        edit(dialogs, form, [&] {
            form.wwDBEdit5->setText(QStringLiteral("Hiba Kft"));
            form.wwDBEdit10->setText(QStringLiteral("hibás"));
            // Gives the save a row in a further table as well, so the rollback and the repeated
            // save can be checked on ugyfel3 too.
            UjCim(dialogs, form);
            dialogs.expect(DialogKind::Error, QString());
            form.OKBtn->click();
            QVERIFY(lastText(dialogs).startsWith(QStringLiteral("Az ügyfél rögzítésekor hiba lépett fel: ")));
            QVERIFY(form.isVisible());
            // Counts cannot be negative, so a sum of 0 means both tables are empty.
            QCOMPARE(count(QStringLiteral("ugyfel1")) + count(QStringLiteral("ugyfel3")), 0);
            // The same showing saves once the cause is gone.
            form.wwDBEdit10->setText(QStringLiteral("www.hiba.hu"));
            // The address is not entered again, so it must still be in the editor's list after the
            // failed save. The counts of 1 below show that it was written once and not twice.
            form.OKBtn->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(count(QStringLiteral("ugyfel1")), 1);
        QCOMPARE(count(QStringLiteral("ugyfel3")), 1);
    }

    void withoutTheRightOnlyCancelRemains() {
        // Has to be set before the editor runs, since the state of its fields is checked as soon
        // as it is shown.
        fx->denied << QStringLiteral("UGYFEL_FELVITEL");
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        edit(dialogs, form, [&] {
            QVERIFY(!form.OKBtn->isEnabled());
            QVERIFY(!form.wwDBEdit5->isEnabled());
            // The memo is expected to be read-only and not disabled like the edit fields; a
            // read-only text can still be scrolled and selected.
            QVERIFY(form.DBMemo1->isReadOnly());
            QVERIFY(!form.btnUjCim->isEnabled());
            // With OK disabled, Enter must fall to Cancel.
            QVERIFY(form.CancelBtn->isDefault());
            form.CancelBtn->click();
        });
        QVERIFY(form.isHidden());
        QCOMPARE(count(QStringLiteral("ugyfel1")), 0);
    }

    // The stored percentage is 100 minus the discount, and a negative discount is a surcharge: -10
    // gives 110, and -99.99 gives 199.99. "12,344" is first rounded to 12.34 and then stored as
    // 87.66, so the table agrees with what the field shows.
    void discountOrSurcharge_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("percentage");
        QTest::newRow("surcharge") << "-10"
                                   << "-10,00" << 110.0;
        QTest::newRow("rounded") << "12,344"
                                 << "12,34" << 87.66;
        QTest::newRow("lowest") << "-99,99"
                                << "-99,99" << 199.99;
    }
    void discountOrSurcharge() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, percentage);
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        edit(dialogs, form, [&] {
            form.wwDBEdit5->setText(QStringLiteral("Árazott"));
            form.wwDBEdit14->setText(typed);
            form.wwDBEdit14Exit();
            // Leaving the field rewrites its text with two decimals, so the user sees the rounding
            // before saving.
            QCOMPARE(form.wwDBEdit14->text(), shown);
            form.OKBtn->click();
        });
        QCOMPARE(db().scalar(QStringLiteral("SELECT arszazalek FROM ugyfel2")).toDouble(), percentage);
    }

    // A discount beyond 100 % (or a surcharge of 100 % and more) is refused at the field with a word,
    // not made 0 without one; the customer is saved once the field holds a discount.
    void aDiscountBeyondTheLimitIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("above 100") << "120"
                                   << QString::fromUtf8("Az engedmény mértéke nem haladhatja meg a 100%-ot!");
        QTest::newRow("below the lowest")
            << "-100" << QString::fromUtf8("Az engedmény mértéke nem haladhatja meg a 100%-ot!");
        // NaN is text that a floating-point conversion can accept, and a comparison such as x >
        // 100 is false for it. It therefore needs a refusal of its own, with its own sentence.
        QTest::newRow("no number") << "NaN" << QString::fromUtf8("Érvénytelen számot (NaN) írt be.");
    }
    void aDiscountBeyondTheLimitIsRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, sentence);
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        edit(dialogs, form, [&] {
            form.wwDBEdit5->setText(QStringLiteral("Árazott"));
            form.wwDBEdit14->setText(typed);
            dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
            // False means the value was refused. The text stays as typed so that the user can
            // correct it.
            QVERIFY(!form.wwDBEdit14Exit());
            QCOMPARE(form.wwDBEdit14->text(), typed);
            // OK saves nothing while the field holds it (the refusal may be told again on leaving).
            dialogs.allow(QStringLiteral("MSG_TUL_NAGY_ENGEDMENY"), mrOk);
            dialogs.allow(QStringLiteral("MSG_ERVENYTELEN_MEZOERTEK_LEBEGO"), mrOk);
            form.OKBtn->click();
            QCOMPARE(count(QStringLiteral("ugyfel1")), 0);
            QCOMPARE(dialogs.last().text, sentence);
            // The field's exit handler is not called this time; OK has to take the new text up by
            // itself. 5 is then stored as 100 - 5 = 95.
            form.wwDBEdit14->setText(QStringLiteral("5"));
            form.OKBtn->click();
        });
        QCOMPARE(db().scalar(QStringLiteral("SELECT arszazalek FROM ugyfel2")).toDouble(), 95.0);
    }

    void untouchedEditorDependsOnTheFirstPaymentMode() {
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        // OK on an unchanged editor closes it as accepted without checking the missing name and
        // without writing a row.
        QCOMPARE(edit(dialogs, form, [&] { form.OKBtn->click(); }), int(QDialog::Accepted));
        QCOMPARE(count(QStringLiteral("ugyfel1")), 0);
        // A first payment mode with due days makes the untouched editor a changed one.
        db().exec(QStringLiteral("UPDATE fizmod SET esed = 5 WHERE kod = 1"));
        // The same form is run a second time and shows the 5 days, so the payment mode has to be
        // read on each run and not once in the constructor.
        edit(dialogs, form, [&] {
            QCOMPARE(form.wwDBEdit13->text(), QStringLiteral("5"));
            dialogs.expect(DialogKind::Warning, QString());
            form.OKBtn->click();
            QCOMPARE(lastText(dialogs), QStringLiteral("Nem töltötte ki a  név mezőt."));
            // Cancel on the close question keeps the form open; the No that follows closes it and
            // drops the input.
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrCancel);
            form.reject();
            QCOMPARE(lastText(dialogs),
                     QStringLiteral("Az ügyfél adatait megváltoztatta. Menti a változásokat?"));
            QVERIFY(form.isVisible());
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
            form.reject();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form.isHidden());
        // The result is Accepted although the changes were thrown away, so a caller must not take
        // it as proof that a customer was saved.
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(count(QStringLiteral("ugyfel1")), 0);
    }

    void closeQuestionYesSavesWithTheDiscounts() {
        const int product = fx->shop.product(QStringLiteral("PK"), QStringLiteral("Program"));
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        edit(dialogs, form, [&] {
            form.wwDBEdit5->setText(QStringLiteral("Zárás Kft"));
            addDiscount(form, QDate(2024, 1, 1), QDate(2024, 1, 31), product);
            // The discount list opened keeps the window's column titles.
            QStringList titles;
            for (const GridColumn& c : form.wwDBGrid2->columns())
                titles << c.title;
            // Only the first three titles are compared; further columns may follow.
            QCOMPARE(titles.mid(0, 3), (QStringList{QStringLiteral("Kezdete"), QStringLiteral("Vége"),
                                                    QStringLiteral("Kedvezmény")}));
            // Yes has to save just as OK does, including the discount rows, which the count for
            // LastSavedCode shows below.
            dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_UGYFEL_VALTOZOTT")).answer(mrYes);
            form.reject();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM egyedi_engedmenyek WHERE ugyfelkod = ?"),
                             {form.LastSavedCode})
                     .toInt(),
                 1);
    }

    void postalCodeAndCityCompleteEachOther() {
        // Only Pécs is added here; the pair 1111 and Budapest used first is not inserted by this
        // test.
        fx->shop.insert(QStringLiteral("irszam"),
                        {{"irszam", QStringLiteral("7622")}, {"helyseg", QStringLiteral("Pécs")}});
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        edit(dialogs, form, [&] {
            form.wwDBEdit2->setText(QStringLiteral("1111"));
            form.wwDBEdit2Exit();
            QCOMPARE(form.wwDBEdit3->text(), QStringLiteral("Budapest"));
            // The code is emptied before the city is typed, because otherwise 1111 would still be
            // there and the test would not show an empty code being filled from the city.
            form.wwDBEdit2->clear();
            form.wwDBEdit2Exit();
            form.wwDBEdit3->setText(QStringLiteral("Pécs"));
            form.wwDBEdit3Exit();
            QCOMPARE(form.wwDBEdit2->text(), QStringLiteral("7622"));
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
            form.reject();
        });
    }

    void aChangedNameOrAddressRemindsOfTheBillingAddresses() {
        // The switch is kept in the settings store, outside the database the fixture clears. An
        // empty value turns the reminder on, whatever an earlier run left behind.
        WriteRegistryString(QStringLiteral("Beállítások"), TCimvaltozasUzenetForm::SettingName(), QString());
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        QStringList seen;
        edit(dialogs, form, [&] {
            // No billing address yet: a new name says nothing.
            form.wwDBEdit5->setText(QStringLiteral("Régi Név Kft"));
            // QLineEdit does not send editingFinished on setText(), so the signal is raised by
            // hand.
            emit form.wwDBEdit5->editingFinished();
            UjCim(dialogs, form); // the dialog proposes a billing address
            // Leaving a field as it was says nothing either.
            emit form.wwDBEdit5->editingFinished();
            dialogs.whenShown(QStringLiteral("CimvaltozasUzenetForm"), [&](QDialog& d) {
                auto& warning = static_cast<TCimvaltozasUzenetForm&>(d);
                // The texts are only collected here and compared after the run, since a comparison
                // that fails inside the callback would not end the test function.
                seen << warning.windowTitle() << warning.Label1->text() << warning.Label2->text()
                     << warning.CheckBox1->text();
                warning.Button1->click();
            });
            form.wwDBEdit5->setText(QStringLiteral("Új Név Kft"));
            emit form.wwDBEdit5->editingFinished();
            CV_VERIFY_DIALOGS_DONE(dialogs);
            // Ticking the box switches the reminder off at once; clearing it again changes nothing.
            dialogs.whenShown(QStringLiteral("CimvaltozasUzenetForm"), [&](QDialog& d) {
                auto& warning = static_cast<TCimvaltozasUzenetForm&>(d);
                // The setting is read back while the reminder is still open, which shows that the
                // tick is stored by the click and not by closing the window.
                warning.CheckBox1->click();
                QCOMPARE(ReadRegistryString(QStringLiteral("Beállítások"),
                                            TCimvaltozasUzenetForm::SettingName(), QString()),
                         QStringLiteral("NINCS"));
                warning.CheckBox1->click();
                warning.Button1->click();
            });
            form.wwDBEdit4->setText(QStringLiteral("Fő utca 2"));
            emit form.wwDBEdit4->editingFinished();
            CV_VERIFY_DIALOGS_DONE(dialogs);
            // No callback is registered for this change: with the setting at "NINCS" the reminder
            // must not appear any more.
            form.wwDBEdit3->setText(QStringLiteral("Szeged"));
            emit form.wwDBEdit3->editingFinished();
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
            form.reject();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(seen, (QStringList{QStringLiteral("Figyelmeztetés!"),
                                    QStringLiteral("Az ügyfélhez számlázási címek is vannak rendelve."),
                                    QStringLiteral("Ne felejtse el itt is átírni a változtatásokat!"),
                                    QStringLiteral("Ez az üzenet ne jelenjen meg többet")}));
        // Still "NINCS", although the box was cleared again before the window closed. The value
        // stays in the store after the test, so another test that needs the reminder has to reset
        // it first, as is done at the top.
        QCOMPARE(ReadRegistryString(QStringLiteral("Beállítások"), TCimvaltozasUzenetForm::SettingName(),
                                    QString()),
                 QStringLiteral("NINCS"));
    }

    void addressKindStaysForDeliveryAndInUse() {
        // The dialog runs here without the editor around it, so the lookup of the address kinds is
        // opened by hand.
        TCegesDM::Instance().UCimkod.open();
        MemDataSet list(QStringLiteral("Cimek"));
        // The fields have to be defined before the list is opened; the dialog gets this list in
        // place of the editor's own.
        for (const char* f : {"CIMKOD", "SORSZAM"})
            list.addField(QString::fromLatin1(f), FieldType::Integer);
        for (const char* f : {"NEV1", "NEV2", "IRSZAM", "VAROS", "UTCA", "ORSZAG", "UGYINTEZO"})
            list.addField(QString::fromLatin1(f), FieldType::String, 50);
        list.open();
        TUgyfelTovabbiCimSzerkForm dialog;
        ScriptedDialogs dialogs;
        struct Case {
            int kind;
            bool inUse;
            bool changeable;
        };
        // The kind can be changed only for a billing address (1) not in use. Kind 2 is fixed even
        // when unused, and a billing address becomes fixed once it is in use.
        for (const Case c : {Case{1, false, true}, Case{2, false, false}, Case{1, true, false}}) {
            // Leaves the list in insert state with a new current row for the dialog to work on.
            // The cancel() at the end of the loop drops that row, so each case starts from an
            // empty list.
            list.append();
            list.fieldByName(QStringLiteral("CIMKOD")).setValue(c.kind);
            dialog.AddressList = &list;
            dialog.AddressInUse = c.inUse;
            dialogs.whenShown(QStringLiteral("UgyfelTovabbiCimSzerkForm"), [&](QDialog&) {
                QCOMPARE(dialog.CimkodCombo->isEnabled(), c.changeable);
                // The first name line is required.
                dialogs.expect(DialogKind::Warning, QString());
                dialog.OKBtn->click();
                QCOMPARE(lastText(dialogs), QStringLiteral("Nem töltötte ki a  név mezőt."));
                dialog.CancelBtn->click();
            });
            dialog.Run();
            list.cancel();
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void addressThatADeliveryNoteUsesIsNotDeleted() {
        const int kod = fx->customer(QStringLiteral("Szállított"));
        const int used = fx->address(kod, 2, QStringLiteral("Raktár"));
        // The delivery note names both the customer and the number of the address; the refusal
        // below depends on this row.
        fx->shop.insert(QStringLiteral("kszallito"),
                        {{"sorszam", 1}, {"celkod", kod}, {"ugyfelcimkod", used}});
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        edit(dialogs, form, [&] {
            // The editor starts with a new customer here, so the stored address is put into its
            // working list by hand. SORSZAM ties it to the row the delivery note refers to.
            DataSet& a = TCegesDM::Instance().Ugyfel3m;
            a.append();
            a.fieldByName(QStringLiteral("NEV1")).setValue(QStringLiteral("Raktár"));
            a.fieldByName(QStringLiteral("SORSZAM")).setValue(used);
            a.post();
            dialogs.expect(DialogKind::Warning, QString());
            form.CimTorlesExecute();
            QCOMPARE(lastText(dialogs),
                     QStringLiteral("A szállítási cím nem törölhető, mert történt rá könyvelés!"));
            // The refusal must leave the row in the list, not just show the warning.
            QCOMPARE(a.recordCount(), 1);
            // An address not stored yet goes without a question.
            a.edit();
            // SORSZAM 0 stands for an address without a stored row, which no document can refer
            // to. The change has to be posted before the delete action looks at the row.
            a.fieldByName(QStringLiteral("SORSZAM")).setValue(0);
            a.post();
            form.CimTorlesExecute();
            QVERIFY(a.isEmpty());
            QVERIFY(form.AddressesChanged);
            // No confirmation is scripted, although the addresses have changed: unlike reject(),
            // the Cancel button closes without the question.
            form.CancelBtn->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Both ends of a period belong to it. The first discount runs to 31 January, so a second one
    // from 31 January overlaps and one from 1 February does not. In the last row the periods share
    // days, but one discount is for a product and the other for a group.
    void overlappingDiscounts_data() {
        QTest::addColumn<bool>("groupB");
        QTest::addColumn<int>("levelB");
        QTest::addColumn<QDate>("fromB");
        QTest::addColumn<bool>("overlap");
        QTest::newRow("shared day") << false << 0 << QDate(2024, 1, 31) << true;
        QTest::newRow("next day") << false << 0 << QDate(2024, 2, 1) << false;
        QTest::newRow("product and group") << true << 1 << QDate(2024, 1, 1) << false;
    }
    void overlappingDiscounts() {
        QFETCH(bool, groupB);
        QFETCH(int, levelB);
        QFETCH(QDate, fromB);
        QFETCH(bool, overlap);
        DiscountRow a{false, QDate(2024, 1, 1), QDate(2024, 1, 31), 5, 7, 0, 0};
        DiscountRow b{groupB, fromB, QDate(2024, 2, 15), 5, groupB ? 0 : 7, levelB, 0};
        // The result is the index of the first discount of the overlapping pair, here 0, or -1
        // when there is none.
        QCOMPARE(FindOverlappingDiscount({a, b}), overlap ? 0 : -1);
        // Groups of one code on different levels are different targets.
        DiscountRow g1{true, QDate(2024, 1, 1), QDate(2024, 1, 31), 5, 0, 1, 4};
        // Same period and same group code 4, but level 2 where g1 has level 1, so the two must not
        // be taken for a repetition.
        DiscountRow g2{true, QDate(2024, 1, 1), QDate(2024, 1, 31), 5, 0, 2, 4};
        QCOMPARE(FindOverlappingDiscount({g1, g2}), -1);
    }

    // Each row leaves out or breaks one thing, and an invalid QDate stands for a date not given.
    // The limit is checked from both sides: 101 is refused as too much, while 100 in the last row
    // passes that check and gets as far as the missing product.
    void discountDialogChecks_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("product");
        QTest::addColumn<QString>("message");
        const QDate d1(2024, 1, 1), d2(2024, 1, 31);
        QTest::newRow("start") << QDate() << d2 << "5" << false << true << "Adja meg a kezdő dátumot!";
        QTest::newRow("end") << d1 << QDate() << "5" << false << true << "Adja meg a záró dátumot!";
        QTest::newRow("order") << d2 << d1 << "5" << false << true
                               << "A kezdő dátum nagyobb mint a befejező dátum!";
        QTest::newRow("zero") << d1 << d2 << "0" << false << true << "Adja meg a kedvezmény mértékét!";
        QTest::newRow("above 100 is refused")
            << d1 << d2 << "101" << false << true << "Az engedmény mértéke nem haladhatja meg a 100%-ot!";
        QTest::newRow("group") << d1 << d2 << "5" << true << false << "Meg kell adnia a \"Csoport\" értékét!";
        QTest::newRow("product") << d1 << d2 << "100" << false << false << "Kérem, adja meg a terméket!";
    }
    void discountDialogChecks() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, percent);
        QFETCH(bool, group);
        QFETCH(bool, product);
        QFETCH(QString, message);
        const int id = fx->shop.product(QStringLiteral("D1"), QStringLiteral("Kedvezményes"));
        MemDataSet list(QStringLiteral("Lista"));
        DefineDiscountListFields(list);
        list.open();
        // The dialog edits the current row of the list, so a new row has to be open before it
        // runs.
        list.append();
        TFRMugyfelkedvezmeny dialog;
        dialog.DiscountList = &list;
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("FRMugyfelkedvezmeny"), [&](QDialog&) {
            (group ? dialog.rbTermekcsoportra : dialog.rbTermekre)->setChecked(true);
            if (product)
                dialog.SetProduct(id);
            // A QDateEdit cannot be empty; its minimum date stands for "no date". An invalid date
            // from the table is therefore turned into the minimum before it is set.
            dialog.dtTol->setDate(from.isValid() ? from : dialog.dtTol->minimumDate());
            dialog.dtIg->setDate(to.isValid() ? to : dialog.dtIg->minimumDate());
            dialog.edKulcs->setText(percent);
            dialogs.expect(DialogKind::Warning, QString());
            dialog.OKBtn->click();
            QCOMPARE(lastText(dialogs), message);
            QVERIFY(dialog.isVisible());
            dialog.CancelBtn->click();
        });
        dialog.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Cancel in the dialog must also end the insert state it was given, so the caller has
        // nothing left to undo.
        QVERIFY(!list.isEditing());
    }

    void discountDialogWritesTheRow() {
        const int id = fx->shop.product(QStringLiteral("D2"), QStringLiteral("Kedvezményes"));
        MemDataSet list(QStringLiteral("Lista"));
        DefineDiscountListFields(list);
        list.open();
        AppendDiscountRow(list, DiscountRow{false, QDate(2024, 1, 1), QDate(2024, 1, 31), 5, id, 0, 0});
        TFRMugyfelkedvezmeny dialog;
        dialog.DiscountList = &list;
        ScriptedDialogs dialogs;
        // Editing and cancelling leaves the row as it was.
        list.edit();
        // The dialog must first load the product's name from the row. The 50 typed afterwards is
        // thrown away by Cancel, and the row keeps its 5.
        dialogs.whenShown(QStringLiteral("FRMugyfelkedvezmeny"), [&](QDialog&) {
            QCOMPARE(dialog.edNev->text(), QStringLiteral("Kedvezményes"));
            dialog.edKulcs->setText(QStringLiteral("50"));
            dialog.CancelBtn->click();
        });
        dialog.Run();
        QCOMPARE(list.fieldByName(QStringLiteral("KEDVEZMENY")).asFloat(), 5.0);
        // Cancelling ended the edit state, so the row is opened for editing again before the
        // second run.
        list.edit();
        dialogs.whenShown(QStringLiteral("FRMugyfelkedvezmeny"), [&](QDialog&) {
            dialog.edKulcs->setText(QStringLiteral("-7,5"));
            dialog.OKBtn->click();
        });
        QCOMPARE(dialog.Run(), int(QDialog::Accepted));
        QVERIFY(!list.isEditing());
        // OK posts the row itself. "-7,5" is read with the decimal comma and kept as a negative
        // number, which means a surcharge.
        QCOMPARE(list.fieldByName(QStringLiteral("KEDVEZMENY")).asFloat(), -7.5);
        QCOMPARE(list.fieldByName(QStringLiteral("Termeknev")).asString(), QStringLiteral("Kedvezményes"));
    }

    // A group discount shows the product level's name that the settings window stored.
    void aGroupDiscountShowsTheProductLevelsNameFromTheSettings() {
        // Run once before the test, so that no stored name hides the default, and once through the
        // guard, so that the name written here does not stay behind.
        auto forget = [this] {
            db().exec(QStringLiteral("DELETE FROM beallit WHERE cim = 'Aru 2.csoport'"));
        };
        forget();
        const test::Finally forgotten(forget);
        MemDataSet list(QStringLiteral("Lista"));
        DefineDiscountListFields(list);
        list.open();
        AppendDiscountRow(list, DiscountRow{true, QDate(2024, 1, 1), QDate(2024, 1, 31), 5, 0, 2, 1});
        // Without a setting the name is built from the level: level 2 gives "2. csoport".
        QCOMPARE(list.fieldByName(QStringLiteral("CSOPORTNEV")).asString(), QStringLiteral("2. csoport"));
        WriteCompanySetting(QStringLiteral("Aru 2.csoport"), QStringLiteral("Márkák"));
        AppendDiscountRow(list, DiscountRow{true, QDate(2024, 2, 1), QDate(2024, 2, 28), 5, 0, 2, 1});
        // The appended row is the current one, so this reads the second discount. Its name comes
        // from the setting written just before, so the lookup must not hold on to the earlier
        // answer.
        QCOMPARE(list.fieldByName(QStringLiteral("CSOPORTNEV")).asString(), QStringLiteral("Márkák"));
    }

    // The settings window names the customer groups per language; the editor's caption follows the
    // user's language.
    void groupCaptionIsTheNameOfTheUsersLanguage_data() {
        // The name without a suffix belongs to LAN1 and the one ending in LAN2 to the second
        // language. The editor adds the colon, so a stored "Regions" is shown as "Regions:".
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Hungarian") << QStringLiteral("LAN1") << QStringLiteral("Régiók:");
        QTest::newRow("English") << QStringLiteral("LAN2") << QStringLiteral("Regions:");
    }
    void groupCaptionIsTheNameOfTheUsersLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        auto forget = [this] {
            // The pattern covers both entries, with and without the language suffix, and lower()
            // makes the match independent of the case in which they were stored.
            db().exec(QStringLiteral("DELETE FROM beallit WHERE lower(cim) LIKE 'ugyfel 1.csoport%'"));
        };
        forget();
        WriteCompanySetting(QStringLiteral("Ugyfel 1.csoport"), QStringLiteral("Régiók"));
        WriteCompanySetting(QStringLiteral("Ugyfel 1.csoport LAN2"), QStringLiteral("Regions"));
        // Set before the form is constructed, so the caption is right whether it is built in the
        // constructor or when the form is shown.
        SetCurrentLanguage(language);
        ScriptedDialogs dialogs;
        TUgyfelSzerkesztesForm form;
        QString shown;
        edit(dialogs, form, [&] {
            // Only kept here and compared at the very end. A failing QCOMPARE returns at once, and
            // the language and the settings have to be put back before that can happen.
            shown = form.lblCsoport1->text();
            form.CancelBtn->click();
        });
        SetCurrentLanguage(QStringLiteral("LAN1"));
        forget();
        QCOMPARE(shown, caption);
    }

    void contactDialogAndTheDefaultContact();
};

// One dialog works through three contacts on one sheet, and each step builds on the state before:
// nothing stored, then a first default contact, then a second one that asks to replace it. The
// dialog holds on to the sheet, so the sheet is declared first and destroyed last.
void TestCustomerEditor::contactDialogAndTheDefaultContact() {
    test::ContactSheet sheet;
    Tcrm_KapcsTartSzerk dialog(sheet);
    ScriptedDialogs dialogs;
    // Opens a new row, gives it its code and runs the dialog with the name typed and the default
    // box ticked; work then has to close it. The name is captured by value, the rest by reference,
    // which holds because Run() returns before add() does.
    auto add = [&](int kod, const QString& name, std::function<void()> work) {
        sheet.contacts.append();
        sheet.contacts.fieldByName(QStringLiteral("KOD")).setValue(kod);
        dialogs.whenShown(QStringLiteral("crm_KapcsTartSzerk"), [&, name](QDialog&) {
            dialog.edNev->setText(name);
            dialog.cbAlapertelmezett->setChecked(true);
            work();
        });
        return dialog.Run();
    };
    // Without a name the dialog stays open.
    add(1, QString(), [&] {
        dialogs.expect(DialogKind::Warning, QString());
        dialog.OKBtn->click();
        QCOMPARE(lastText(dialogs), QStringLiteral("Nem adott meg nevet!"));
        // Closing by reject(), as the Esc key does, leaves this dialog open; only its Cancel
        // button ends it.
        dialog.reject();
        QVERIFY(dialog.isVisible());
        dialog.CancelBtn->click();
    });
    // Cancel must take the row opened by add() back out, not leave it half entered.
    QVERIFY(!sheet.contacts.isEditing());
    QVERIFY(sheet.contacts.isEmpty());
    // The first default contact becomes the default without a question.
    QCOMPARE(add(1, QStringLiteral("Tóth Anna"), [&] { dialog.OKBtn->click(); }), int(QDialog::Accepted));
    // The sheet takes over both the code and the name of the new default contact.
    QCOMPARE(sheet.defaultCode, 1);
    QCOMPARE(sheet.contactName, QStringLiteral("Tóth Anna"));
    // A second one asks; Cancel keeps the dialog open, No stores it but not as the default.
    add(2, QStringLiteral("Kiss Béla"), [&] {
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrCancel);
        dialog.OKBtn->click();
        QCOMPARE(lastText(dialogs),
                 QStringLiteral("Biztosan meg kívánja változtatni az alapértelmezett ügyintézőt?"));
        QVERIFY(dialog.isVisible());
        // After Cancel on the question the row is still open for editing, so the second OK can
        // finish the same entry.
        QVERIFY(sheet.contacts.isEditing());
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
        dialog.OKBtn->click();
    });
    CV_VERIFY_DIALOGS_DONE(dialogs);
    QCOMPARE(sheet.contacts.recordCount(), 2);
    // The box was ticked for the second contact, but No stores it with the flag cleared: two
    // contacts are in the list and the default is still code 1.
    QCOMPARE(sheet.defaultCode, 1);
    QVERIFY(!sheet.contacts.fieldByName(QStringLiteral("ALAPERTELMEZETT")).asBoolean());
}

CV_TEST_MAIN(TestCustomerEditor)
#include "test_customereditor.moc"
