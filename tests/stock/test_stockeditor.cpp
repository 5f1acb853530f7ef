// SPDX-License-Identifier: LicenseRef-Corvantis
// The stock document editor worked as a user works it: the kind's captions, partners and products
// taken, lines stored and posted through the confirmation, and what a refused or failed posting
// leaves: the editor with its lines.
#include "StockFixture.h"

#include "products/ProductWidgets.h"
#include "products/editor/TAruSzerkesztesForm.h"
#include "products/list/TAruForm.h"
#include "stock/ProductionStockLink.h"
#include "stock/documents/SupplierOrderReceipt.h"
#include "stock/documents/TKeszletkonyvconfirmForm.h"
#include "stock/documents/Tkeszletkonyvelesform.h"

#include "common/ActionRegistry.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/Language.h"
#include "common/NotificationHub.h"
#include "common/SessionState.h"
#include "common/TTallozForm.h"
#include "support/BadEntries.h"
#include "support/RefusingTrigger.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QValidator>

using namespace cv;
using cv::test::OtherWorkstation;
using cv::test::ScriptedDialogs;
using cv::test::StockFixture;

class TestStockEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    int alma = 0, korte = 0, service = 0, kit = 0, supplier = 0, buyer = 0;

    double value(const QString& sql, const QVariantList& p = {}) { return fx->column(sql, p); }
    std::unique_ptr<Tkeszletkonyvelesform> open(StockKind kind) {
        auto form = std::make_unique<Tkeszletkonyvelesform>();
        form->Tag = int(kind);
        form->show();
        return form;
    }
    void typeLine(Tkeszletkonyvelesform& form, const QString& code, const QString& quantity,
                  const QString& price = QString()) {
        form.DBTermekKod->setText(code);
        form.DBTermekKodExit();
        form.DBMennyiseg->setFocus();
        form.DBMennyiseg->setText(quantity);
        form.DBMennyisegExit();
        if (!price.isEmpty()) {
            form.DBEgysegAr->setFocus();
            form.DBEgysegAr->setText(price);
            form.DBEgysegArExit();
        }
    }
    // What the warehouse browser of a transfer's source (or target) shows, warehouse 2 at the other
    // end: its column titles, then its rows, the cells joined by " | ".
    QStringList browsedWarehouses(bool target) {
        fx->db().exec("UPDATE raktar SET megnevezes = 'Fő raktár', megnevezes2 = 'Main store' WHERE kod = 3");
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Transfer);
        if (!(target ? form->FOrrasMegad(2) : form->CelMegad(2)))
            return {};
        QStringList rows;
        dialogs.onWindow("TallozForm", [&](QDialog&) {
            const QAbstractItemModel* model = TallozForm().wwDBGrid1->model();
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->headerData(c, Qt::Horizontal).toString();
            rows << cells.join(" | ");
            for (int r = 0; r < model->rowCount(); ++r) {
                cells.clear();
                for (int c = 0; c < model->columnCount(); ++c)
                    cells << model->data(model->index(r, c)).toString();
                rows << cells.join(" | ");
            }
            return int(mrCancel);
        });
        if (target)
            form->ComboCelButtonClick();
        else
            form->ComboForrasButtonClick();
        return rows;
    }
    void confirmWith(ScriptedDialogs& dialogs, int answer = mrOk, const QString& remark = QString()) {
        dialogs.onWindow("KeszletkonyvconfirmForm", [answer, remark](QDialog& d) {
            if (!remark.isEmpty())
                static_cast<TKeszletkonyvconfirmForm&>(d).EditBMegjegyzes->setPlainText(remark);
            return answer;
        });
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        fx->reset();
        alma = fx->product("ALMA", "Alma",
                           {{"netto1", 150.0},
                            {"netto2", 140.0},
                            {"elszamoloar", 90.0},
                            {"merlegdb", 4.0},
                            {"merlegar", 400.0}});
        korte = fx->product("KORTE", "Körte", {{"netto1", 80.0}});
        service = fx->product("FUVAR", "Fuvar", {{"szolgaltatas", 1}});
        kit = fx->product("KESZLET", "Készlet", {{"kesztermek", 1}});
        supplier = fx->shop().customer("Szállító Kft.");
        buyer = fx->shop().customer("Vevő Bt.", {{"hasznalandoar", 1}});
        fx->stock(1, alma, 10);
        fx->shop().setting("Ar felajanlas", "Mindig nulla");
        fx->shop().setting("Egysegarnal tizedesek", "2");
        fx->shop().setting("Mennyisegnel tizedesek", "2");
    }

    // The kind decides the window's caption and the partner labels.
    void captionsFollowTheKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("receipt") << 1 << "Bevét"
                                 << "&Szállító:"
                                 << "&Raktár:";
        QTest::newRow("issue") << 2 << "Kivét"
                               << "&Raktár:"
                               << "&Vevő:";
        QTest::newRow("transfer") << 3 << "Átadás"
                                  << "&Forrásraktár:"
                                  << "&Célraktár:";
    }
    void captionsFollowTheKind() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, source);
        QFETCH(QString, target);
        ScriptedDialogs dialogs;
        auto form = open(StockKind(kind));
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(form->LabelForras->text(), source);
        QCOMPARE(form->LabelCel->text(), target);
        // The offered warehouse 1 is the document's warehouse.
        QCOMPARE(form->Draft->WarehouseCode(), 1);
        QCOMPARE(form->HasznalandoArCombo->isVisibleTo(form.get()), kind != 1);
    }

    // Mégse, Esc and the window's close box all close the editor: at once while nothing was entered,
    // after the question once a line was. No keeps the window and its line; the editor shown again
    // takes a product as a fresh one does.
    void theEditorClosesEveryWay_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("way");
        const QPair<int, const char*> kinds[] = {{1, "Bevét"}, {2, "Kivét"}, {3, "Átadás"}};
        for (const auto& [kind, name] : kinds)
            for (const char* way : {"Mégse", "Esc", "close box"})
                QTest::addRow("%s, %s", name, way) << kind << QString::fromUtf8(way);
    }
    void theEditorClosesEveryWay() {
        QFETCH(int, kind);
        QFETCH(QString, way);
        auto closeBy = [&way](Tkeszletkonyvelesform& form) {
            if (way == QLatin1String("Mégse"))
                form.MegsemBtn->click();
            else if (way == QLatin1String("Esc"))
                QTest::keyClick(&form, Qt::Key_Escape);
            else
                form.close();
        };
        ScriptedDialogs dialogs;
        auto form = open(StockKind(kind));
        closeBy(*form);
        QVERIFY(!form->isVisible());
        form->show();
        typeLine(*form, "ALMA", "2", "100");
        const QString question =
            QStringLiteral("Biztos benne, hogy elveti a tételeket és bezárja az ablakot?");
        dialogs.expect(DialogKind::Confirmation, "MSG_KESZLETKONYVELES_ABLAK_BEZARAS")
            .saying(question)
            .answer(mrNo);
        closeBy(*form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->DBTermekKod->text(), QStringLiteral("ALMA"));
        dialogs.expect(DialogKind::Confirmation, "MSG_KESZLETKONYVELES_ABLAK_BEZARAS")
            .saying(question)
            .answer(mrYes);
        closeBy(*form);
        QVERIFY(!form->isVisible());
        form->show();
        QCOMPARE(form->Draft->SegedKonyv->recordCount(), 1);
        typeLine(*form, "KORTE", "1", "50");
        QCOMPARE(form->DBTermekKod->text(), QStringLiteral("KORTE"));
        QCOMPARE(form->Draft->SegedKonyv->fieldValue(QStringLiteral("Arukod")).toInt(), korte);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT count(*) FROM bizonylat"), 0.0);
    }

    // A product recorded from the editor (F7) becomes the product of the empty line being entered. The
    // products' own action stands in here as a target that records the fixture's new product.
    void newProductGoesIntoTheEmptyLine() {
        ScriptedDialogs dialogs;
        const int fresh = fx->product("UJ", "Új áru", {{"netto1", 10.0}});
        ActionTarget target;
        target.windowName = QStringLiteral("TAruSzerkesztesForm");
        target.run = [fresh](const ActionUse&) {
            Notifications().publish(note::ProductCreated{fresh, false, false, 0});
            return true;
        };
        ActionTargets().registerTarget(QStringLiteral("ActUjtermek"), std::move(target));
        const test::Finally targets([] { ActionTargets().unregisterTarget(QStringLiteral("ActUjtermek")); });
        auto form = open(StockKind::Receipt);
        QVERIFY(form->UjAruAction->isEnabled());
        form->UjAruAction->trigger();
        QCOMPARE(form->DBTermekKod->text(), QString("UJ"));
    }

    // The product button of the line (Ctrl+F7) opens the line's product in the product editor, without
    // stepping to other products; what the editor saves comes back to the line: the name, the unit and
    // the price proposed from it, the quantity kept and the line's value computed again.
    void changedProductComesBackToTheLine() {
        // A product as the product editor keeps it: every price level and quantity bound given.
        fx->db().exec("UPDATE aru2 SET minmennyiseg = 0, optmennyiseg = 0, netto3 = 0, netto4 = 0, "
                      "brutto1 = 190.5, brutto2 = 177.8, brutto3 = 0, brutto4 = 0 WHERE kod = ?",
                      {alma});
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Issue);
        QVERIFY(!form->TermekModositAction->isEnabled());
        typeLine(*form, "ALMA", "2");
        QCOMPARE(form->DBNetto->text(), QString("300"));
        QVERIFY(form->TermekModositAction->isEnabled());
        bool stepping = true;
        dialogs.whenShown(QStringLiteral("AruSzerkesztesForm"), [&stepping](QDialog& d) {
            auto& editor = static_cast<products::TAruSzerkesztesForm&>(d);
            stepping = editor.PriorBtn->isEnabled() || editor.NextBtn->isEnabled();
            editor.MegnevezesEdit->clear();
            test::TypeText(editor.MegnevezesEdit, QStringLiteral("Alma, piros"));
            editor.MeeEdit->clear();
            test::TypeText(editor.MeeEdit, QStringLiteral("kg"));
            editor.NettoEdit[0]->setFocus();
            editor.NettoEdit[0]->setText(QStringLiteral("200"));
            editor.NettoEdit[0]->leave();
            editor.OKBtn->click();
        });
        form->TermekModositAction->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!stepping);
        QCOMPARE(value("SELECT netto1 FROM aru2 WHERE kod = ?", {alma}), 200.0);
        QCOMPARE(form->ComboTermek->text(), QString("Alma, piros"));
        QCOMPARE(form->DBMee->text(), QString("kg"));
        QCOMPARE(form->DBMennyiseg->text(), QString("2,00"));
        QCOMPARE(form->DBEgysegAr->text(), QString("200,00"));
        QCOMPARE(form->DBNetto->text(), QString("400"));
        QCOMPARE(form->OsszNettoLabel->text(), QString("400 Ft"));
    }

    // Without the right to change products the product button says so and opens nothing.
    void productDataNeedsTheRightToChangeProducts() {
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Receipt);
        typeLine(*form, "ALMA", "1", "100");
        Session().HasRight = [](const QString& right) { return right != QLatin1String("ARU_MODOSITAS"); };
        const auto granted = qScopeGuard([] { Session().HasRight = [](const QString&) { return true; }; });
        dialogs.expect(DialogKind::Warning, QString())
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a rendszergazdával!");
        form->TermekModositAction->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(form->ComboTermek->text(), QString("Alma"));
    }

    // Recording a new customer from the editor needs the customer-recording right.
    void newCustomerNeedsItsRight() {
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Issue);
        dialogs.expect(DialogKind::Warning, QString())
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a rendszergazdával!");
        Session().HasRight = [](const QString& right) { return right != QLatin1String("UGYFEL_FELVITEL"); };
        form->UjUgyfelAction->trigger();
        Session().HasRight = [](const QString&) { return true; };
        QCOMPARE(dialogs.shown().size(), 1);
    }

    // A receipt of two lines posted through the confirmation: the document is written, the editor
    // is ready for the next one.
    void receiptIsPostedAndTheEditorStartsAgain() {
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Receipt);
        QVERIFY(form->FOrrasMegad(supplier));
        typeLine(*form, "ALMA", "5", "120");
        form->UjBtnClick();
        QVERIFY(!form->ComboForras->isEnabled()); // the partners are shared by the lines
        typeLine(*form, "KORTE", "2", "75,5");
        QCOMPARE(form->OsszNettoLabel->text(), QString("751 Ft"));
        confirmWith(dialogs, mrOk, "Első szállítás");
        form->RendbenBtnClick();
        const int number = form->PostedNumber;
        QVERIFY(number > 0);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE bizonylatszam = ?", {QString::number(number)}), 2.0);
        QCOMPARE(fx->db().scalar("SELECT megjegyzes FROM bizonylat WHERE sorszam = ?", {number}).toString(),
                 QString("Első szállítás"));
        QCOMPARE(value("SELECT forras FROM bizonylat WHERE sorszam = ?", {number}), double(supplier));
        QCOMPARE(fx->stockOf(1, alma), 15.0);
        QCOMPARE(fx->events().last().id, 10008);
        // Ready for the next: one empty line, the partners open again, the next number predicted.
        QCOMPARE(form->Draft->SegedKonyv->recordCount(), 1);
        QVERIFY(form->ComboForras->isEnabled());
        QCOMPARE(form->DiszCaption1->text(), QString::number(number + 1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A posting refused inside its transaction (the warehouse hidden meanwhile) keeps the editor
    // and its lines; nothing is written.
    void refusedPostingKeepsTheLines() {
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Issue);
        typeLine(*form, "ALMA", "3", "200");
        form->UjBtnClick();
        typeLine(*form, "ALMA", "2", "200");
        fx->db().exec("UPDATE raktar SET aktiv = 1 WHERE kod = 1");
        confirmWith(dialogs);
        dialogs.expect(DialogKind::Warning, QString());
        form->RendbenBtnClick();
        QCOMPARE(
            dialogs.last().text,
            QString(
                "A raktár rejtett állapotúra lett állítva, ezért a bizonylat kiállítása nem lehetséges."));
        QCOMPARE(form->Draft->SegedKonyv->recordCount(), 2);
        QCOMPARE(value("SELECT count(*) FROM bizonylat"), 0.0);
        QVERIFY(form->isVisible());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A failure the server reports in its own words (a trigger of the site refusing the row) keeps
    // the editor and its lines; the user reads the program's sentence, and the server's words go to
    // the exception log only.
    void aServerFailureIsToldWithoutTheServersWords() {
        const test::RefusingTrigger refusing(fx->db(), QStringLiteral("bizonylat"));
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Issue);
        typeLine(*form, "ALMA", "3", "200");
        confirmWith(dialogs);
        dialogs.expect(DialogKind::Error, "MSG_BIZONYLAT_KIALLITAS_HIBA")
            .saying(
                "A bizonylat kiállítása közben hiba történt: Az adatbázis-kiszolgáló hibát jelzett, ezért "
                "a művelet nem hajtható végre. A hiba részleteit a program a hibanaplóba írta.");
        form->RendbenBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(test::ExceptionLogsText().contains(test::RefusingTrigger::Words()));
        QCOMPARE(form->Draft->SegedKonyv->recordCount(), 1);
        QCOMPARE(value("SELECT count(*) FROM bizonylat"), 0.0);
        QVERIFY(form->isVisible());
    }

    // A deadlock gets its own sentence and the editor keeps the document.
    void deadlockKeepsTheEditor() {
        fx->stock(1, korte, 10);
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Issue);
        typeLine(*form, "ALMA", "1", "200");
        form->UjBtnClick();
        typeLine(*form, "KORTE", "1", "100");
        OtherWorkstation other(fx->db().params());
        other.run([this](DbConnection& c, OtherWorkstation& self) {
            c.beginTrans();
            c.exec("UPDATE rakkesz SET mennyiseg = mennyiseg WHERE rakkod = 1 AND arukod = ?", {korte});
            self.reached();
            QThread::msleep(500);
            c.exec("UPDATE aru1 SET buildno = buildno WHERE kod = ?", {alma});
            c.commitTrans();
        });
        other.wait();
        confirmWith(dialogs);
        dialogs.expect(DialogKind::Warning, QString());
        form->RendbenBtnClick();
        other.join();
        QCOMPARE(dialogs.last().text,
                 QString("A funkció nem hajtható végre, mert a szükséges adatokat zárolta egy másik "
                         "felhasználó.\r\nFrissítse a listát, majd ismételje meg a műveletet!"));
        QCOMPARE(form->Draft->SegedKonyv->recordCount(), 2);
        QCOMPARE(value("SELECT count(*) FROM bizonylat"), 0.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Another workstation posted after this one predicted its number: the user is told both.
    void changedNumberIsTold() {
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Receipt);
        const int predicted = form->PredictedNumber;
        fx->post(StockKind::Receipt, 0, 2, {StockFixture::line(korte, 1, 10)});
        typeLine(*form, "KORTE", "1", "10");
        confirmWith(dialogs);
        dialogs.expect(DialogKind::Information, QString());
        form->RendbenBtnClick();
        QCOMPARE(dialogs.last().text,
                 QString("A bizonylat az előre jelzetthez képest más sorszámmal lett kiállítva.\r\n"
                         "\r\nA régi sorszám: %1, az új sorszám: %2.")
                     .arg(predicted)
                     .arg(predicted + 1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Cancelling the confirmation leaves the lines as they were.
    void cancelledConfirmationChangesNothing() {
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Receipt);
        typeLine(*form, "ALMA", "2", "10");
        confirmWith(dialogs, mrCancel);
        form->RendbenBtnClick();
        QCOMPARE(form->Draft->SegedKonyv->recordCount(), 1);
        QCOMPARE(form->Draft->SegedKonyv->fieldValue("Mennyiseg").toDouble(), 2.0);
        QCOMPARE(value("SELECT count(*) FROM bizonylat"), 0.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void productCodeRefusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("unknown") << "NINCS"
                                 << "Nincs ilyen termékkód!";
        QTest::newRow("service") << "FUVAR"
                                 << "Készletkönyvelésre nem vihető fel szolgáltatás!";
        QTest::newRow("finished product") << "KESZLET"
                                          << "Készletkönyvelésre nem vihető fel késztermék!";
    }
    void productCodeRefusals() {
        QFETCH(QString, code);
        QFETCH(QString, sentence);
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Receipt);
        dialogs.expect(DialogKind::Warning, QString());
        form->DBTermekKod->setText(code);
        form->DBTermekKodExit();
        QCOMPARE(dialogs.last().text, sentence);
        QCOMPARE(form->Draft->SegedKonyv->fieldValue("Arukod").toInt(), 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A transfer never offers the other warehouse.
    void transferOffersNoOtherWarehouseTwice() {
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Transfer);
        QVERIFY(!form->CelMegad(1));
        QVERIFY(form->CelMegad(2));
        QStringList offered;
        dialogs.onWindow("TallozForm", [&](QDialog&) {
            DataSet* ds = TallozForm().BrowseDataSet();
            for (ds->first(); !ds->eof(); ds->next())
                offered << ds->fieldValue("KOD").toString();
            return int(mrCancel);
        });
        form->ComboForrasButtonClick();
        QCOMPARE(offered, QStringList({"1", "3"}));
        QVERIFY(!form->FOrrasMegad(2));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The warehouse browsers of a transfer show the code and the name in the user's language (the
    // Hungarian one where the warehouse has none), without the other end's warehouse.
    void theWarehouseBrowserShowsTheNamesInTheUsersLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("target");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("source, Hungarian") << "LAN1" << false << QStringList{"1 | R1", "3 | Fő raktár"};
        QTest::newRow("source, English") << "LAN2" << false << QStringList{"1 | R1", "3 | Main store"};
        QTest::newRow("target, English") << "LAN2" << true << QStringList{"1 | R1", "3 | Main store"};
    }
    void theWarehouseBrowserShowsTheNamesInTheUsersLanguage() {
        QFETCH(QString, language);
        QFETCH(bool, target);
        QFETCH(QStringList, shown);
        SetCurrentLanguage(language);
        const QStringList rows = browsedWarehouses(target);
        SetCurrentLanguage(QStringLiteral("LAN1"));
        QCOMPARE(rows.mid(1), shown);
    }
    void theWarehouseBrowserTitlesItsColumns() {
        QCOMPARE(browsedWarehouses(false).value(0), QStringLiteral("Kód | Megnevezés"));
    }

    // Receipts propose the unit price by "Ar felajanlas".
    void receiptPriceProposal_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<double>("price");
        QTest::newRow("always zero") << "Mindig nulla" << 0.0;
        QTest::newRow("settlement") << "Elszámoló ár" << 90.0;
        QTest::newRow("last purchase") << "Utolsó beszerzési ár" << 111.0;
        QTest::newRow("computed") << "Számolt beszerzési ár" << 100.0; // 400 / 4
    }
    void receiptPriceProposal() {
        QFETCH(QString, setting);
        QFETCH(double, price);
        fx->shop().setting("Ar felajanlas", setting);
        fx->shop().ledger("B", alma, 1, 111);
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Receipt);
        typeLine(*form, "ALMA", "1");
        QCOMPARE(form->Draft->SegedKonyv->fieldValue("Egysegar").toDouble(), price);
    }

    // Issues take the customer's price kind unless the chooser is locked.
    void customerPriceKind() {
        fx->shop().insert("arszorzo", {{"nev", "Lista"}, {"szazalek", 100.0}});
        fx->shop().insert("arszorzo", {{"nev", "Nagyker"}, {"szazalek", 90.0}});
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Issue);
        form->HasznalandoArButton->setChecked(false);
        typeLine(*form, "ALMA", "1");
        QCOMPARE(form->Draft->SegedKonyv->fieldValue("Egysegar").toDouble(), 150.0);
        QVERIFY(form->CelMegad(buyer));
        QCOMPARE(form->HasznalandoArCombo->currentIndex(), 1);
        QCOMPARE(form->Draft->SegedKonyv->fieldValue("Egysegar").toDouble(), 140.0);
        form->HasznalandoArButton->setChecked(true);
        form->HasznalandoArCombo->setCurrentIndex(0);
        form->HasznalandoArComboChange(true);
        QVERIFY(form->CelMegad(buyer));
        QCOMPARE(form->HasznalandoArCombo->currentIndex(), 0);
        QCOMPARE(form->Draft->SegedKonyv->fieldValue("Egysegar").toDouble(), 150.0);
    }

    // Price-less documents show no amounts and post none.
    void pricelessDocuments() {
        fx->shop().setting("Keszletkonyveles arnelkul", "1");
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Issue);
        QVERIFY(!form->DBEgysegAr->isVisibleTo(form.get()));
        QVERIFY(!form->OsszesenPanel->isVisibleTo(form.get()));
        typeLine(*form, "ALMA", "2");
        confirmWith(dialogs);
        form->RendbenBtnClick();
        QCOMPARE(value("SELECT arnelkul FROM bizonylat"), 1.0);
        QCOMPARE(value("SELECT sum(netto) FROM konyv"), 0.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Every bad entry typed into the quantity, unit price, net or gross is refused at the field: the
    // user reads why, the field keeps the text, the line keeps its figures, OK posts nothing.
    void badNumbersAreRefusedAtTheFields_data() {
        test::AddBadTypingRows({"DBMennyiseg", "DBEgysegAr", "DBNetto", "DBBrutto"});
    }
    void badNumbersAreRefusedAtTheFields() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, sentence);
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Receipt);
        typeLine(*form, "ALMA", "2", "10");
        auto* edit = form->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->setFocus();
        edit->setText(typed);
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        emit edit->editingFinished();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(edit->text(), typed);
        QCOMPARE(form->focusWidget(), edit);
        QCOMPARE(form->Draft->SegedKonyv->fieldByName(QStringLiteral("Mennyiseg")).asFloat(), 2.0);
        QCOMPARE(form->Draft->SegedKonyv->fieldByName(QStringLiteral("Egysegar")).asFloat(), 10.0);
        form->RendbenBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT count(*) FROM bizonylat"), 0.0);
        QCOMPARE(fx->stockOf(1, alma), 10.0);
    }

    // Each kind is posted under its own right: with that right denied the posting is refused and
    // nothing is written; with the right of another kind denied it is posted.
    void eachKindIsPostedUnderItsOwnRight_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("denied");
        QTest::addColumn<bool>("posted");
        const std::pair<StockKind, const char*> kinds[] = {
            {StockKind::Receipt, "receipt"}, {StockKind::Issue, "issue"}, {StockKind::Transfer, "transfer"}};
        const char* rights[] = {"KONYVELES_BEVET", "KONYVELES_KIVET", "KONYVELES_ATADAS"};
        for (int k = 0; k < 3; ++k)
            for (int r = 0; r < 3; ++r)
                QTest::addRow("%s without %s", kinds[k].second, rights[r])
                    << int(kinds[k].first) << QString::fromLatin1(rights[r]) << (k != r);
    }
    void eachKindIsPostedUnderItsOwnRight() {
        QFETCH(int, kind);
        QFETCH(QString, denied);
        QFETCH(bool, posted);
        ScriptedDialogs dialogs;
        auto form = open(StockKind(kind));
        if (StockKind(kind) == StockKind::Receipt)
            QVERIFY(form->FOrrasMegad(supplier));
        if (StockKind(kind) == StockKind::Transfer)
            QVERIFY(form->CelMegad(2));
        typeLine(*form, "ALMA", "4", "100");
        Session().HasRight = [denied](const QString& right) { return right != denied; };
        const test::Finally rights([] { Session().HasRight = [](const QString&) { return true; }; });
        if (posted)
            confirmWith(dialogs);
        else
            dialogs.expect(DialogKind::Warning, QString())
                .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem "
                        "lépjen kapcsolatba a rendszergazdával!");
        form->RendbenBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT count(*) FROM bizonylat"), posted ? 1.0 : 0.0);
        QCOMPARE(fx->stockOf(1, alma), !posted ? 10.0 : StockKind(kind) == StockKind::Receipt ? 14.0 : 6.0);
    }

    // The user's right is asked before anything is posted.
    void badInputAndRights() {
        ScriptedDialogs dialogs;
        auto form = open(StockKind::Receipt);
        typeLine(*form, "ALMA", "1", "10");
        Session().HasRight = [](const QString& right) { return right != "KONYVELES_BEVET"; };
        dialogs.expect(DialogKind::Warning, QString());
        form->RendbenBtnClick();
        Session().HasRight = [](const QString&) { return true; };
        QCOMPARE(dialogs.last().text,
                 QString("A kiválasztott művelethez nincs engedélye. További információért, kérem "
                         "lépjen kapcsolatba a rendszergazdával!"));
        QCOMPARE(value("SELECT count(*) FROM bizonylat"), 0.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The stock beside a receipt's line is the stock the server holds, whether the line is typed or
    // came from a supplier order: ten in stock, five arriving, ten shown until the receipt is posted.
    void theLinesStockIsTheStoredStock_data() {
        QTest::addColumn<bool>("fromOrder");
        QTest::newRow("typed") << false;
        QTest::newRow("from a supplier order") << true;
    }
    void theLinesStockIsTheStoredStock() {
        QFETCH(bool, fromOrder);
        ScriptedDialogs dialogs;
        auto form = std::make_unique<Tkeszletkonyvelesform>();
        form->Tag = int(StockKind::Receipt);
        if (fromOrder) {
            fx->supplierOrder(7, supplier, {{alma, 5}});
            form->OpenedFromOrders = true;
            form->Orders.Orders = SupplierOrderReceipt::ReadOrders({7});
        }
        form->show();
        if (!fromOrder) {
            QVERIFY(form->FOrrasMegad(supplier));
            typeLine(*form, "ALMA", "5", "100");
        }
        QCOMPARE(form->DBTermekKod->text(), QStringLiteral("ALMA"));
        QCOMPARE(form->LabelKeszlet->text(), QStringLiteral("10,00"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The product list offers each stock movement of its product only with the right of that kind of
    // document.
    void theProductListsStockMovementsFollowTheirRights_data() {
        QTest::addColumn<QString>("denied");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("every right") << QString() << QStringList{"ActBevet", "ActKivet", "ActAtadas"};
        QTest::newRow("receipt") << "KONYVELES_BEVET" << QStringList{"ActKivet", "ActAtadas"};
        QTest::newRow("issue") << "KONYVELES_KIVET" << QStringList{"ActBevet", "ActAtadas"};
        QTest::newRow("transfer") << "KONYVELES_ATADAS" << QStringList{"ActBevet", "ActKivet"};
    }
    void theProductListsStockMovementsFollowTheirRights() {
        QFETCH(QString, denied);
        QFETCH(QStringList, offered);
        InstallProductionStockServices();
        fx->product("ALMA2", "Alma");
        Session().HasRight = [denied](const QString& right) { return right != denied; };
        const auto granted = qScopeGuard([] { Session().HasRight = [](const QString&) { return true; }; });
        products::TAruForm list;
        list.InitList();
        QStringList enabled;
        for (QAction* a : {list.ActBevet, list.ActKivet, list.ActAtadas})
            if (a->isEnabled())
                enabled << a->objectName();
        QCOMPARE(enabled, offered);
    }

    // The product list's stock movement: a service and a recipe product are refused in their own
    // words, a transfer needs two active warehouses, and a goods product opens the editor of the
    // kind with the product on its first line while the list waits.
    void theProductListOpensTheStockDocumentOnItsProduct() {
        InstallProductionStockServices();
        const int recipe = fx->product("RECEPT", "Receptúrás", {{"szolgaltatas", 1}, {"kesztermek", 1}});
        products::TAruForm list;
        list.InitList();
        QVERIFY(list.ActBevet->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SZOLGALTAST_NEM_ADHAT_MEG"))
            .saying(QStringLiteral("Nem adhat meg szolgáltatást!"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgRecepturasKesztermek"))
            .saying(QStringLiteral("Nem adhat meg receptúrás készterméket!"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_FUNKCOHOZ_LEGALABB_KET_RAKTAR_KELL"))
            .saying(QStringLiteral(
                "A funkció nem használható, ha a felrögzített raktárak száma kevesebb, mint kettő!"));
        QString taken;
        bool listWaited = false;
        dialogs.onWindow("keszletkonyvelesform", [&](QDialog& d) {
            auto& editor = static_cast<Tkeszletkonyvelesform&>(d);
            taken = editor.Tag == int(StockKind::Issue) ? editor.DBTermekKod->text() : QString();
            listWaited = !list.isEnabled();
            return int(mrCancel);
        });
        QVERIFY(list.AruLekQuery->locate("Kod", {service}));
        list.ActKivet->trigger();
        QVERIFY(list.AruLekQuery->locate("Kod", {recipe}));
        list.ActKivet->trigger();
        fx->db().exec("UPDATE raktar SET aktiv = 1 WHERE kod <> 1");
        QVERIFY(list.AruLekQuery->locate("Kod", {alma}));
        list.ActAtadas->trigger();
        fx->db().exec("UPDATE raktar SET aktiv = 0");
        list.ActKivet->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(taken, QStringLiteral("ALMA"));
        QVERIFY(listWaited);
        QVERIFY(list.isEnabled());
    }
};

CV_TEST_MAIN(TestStockEditor)
#include "test_stockeditor.moc"
