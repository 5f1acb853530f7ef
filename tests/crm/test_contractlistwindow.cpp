// SPDX-License-Identifier: LicenseRef-Corvantis
// The contract list window and its filter on a real schema: the inquiry made from a contract (in the
// pop-up and "Egyéb" menus, of the contract's customer), the quick search of a typed key, the filter's
// period buttons and the product browse of its name field, and the CRM filters' bounds kept between
// showings.
#include "../orders/BrowserChoice.h"
#include "CrmFixture.h"
#include "CrmListKeys.h"
#include "common/DataGrid.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "crm/contracts/Tcrm_szerzodeslekerd.h"
#include "crm/contracts/Tcrm_szerzodesszures.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "crm/inquiries/Tcrm_megkeresesszures.h"
#include "crm/reports/TfrmCRMMegkerEredmSzures.h"
#include "crm/reports/TfrmCRMSzerzTetelesSzures.h"
#include "support/GridFooterChecks.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestContractListWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    int customer = 0;

    DbConnection& db() { return fx->db(); }
    // The texts of a menu's entries, sub-menus by their own caption.
    static QStringList entries(const QMenu* menu) {
        QStringList out;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    }
    static QMenu* menuOf(QMenuBar* bar, const QString& caption) {
        for (QAction* a : bar->actions())
            if (a->text() == caption)
                return a->menu();
        return nullptr;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_szerzlistablak_2026"));
        fx->loginIsSystemUser();
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_szerzodes_hiperlinkek"), QStringLiteral("crm_szerzodestipus"),
                        QStringLiteral("crm_megkereses"), QStringLiteral("crm_ugyintezo"),
                        QStringLiteral("aru1"), QStringLiteral("aru2"), QStringLiteral("aru3")});
        fx->clerk(1, QStringLiteral("TESZT"), 1, 1, 1, 5);
        fx->everyCrmRight({5});
        customer = fx->customer(QStringLiteral("Szerződő Kft."));
        fx->shop.insert(QStringLiteral("crm_szerzodes"),
                        {{"kod", 7},
                         {"evszam", 2026},
                         {"ugyfelkod", customer},
                         {"tipus", 1},
                         {"azonosito", QStringLiteral("7/2026")},
                         {"ertek", 100},
                         {"kelt", QDateTime(QDate(2026, 3, 2), QTime(10, 0))},
                         {"lejarat", QDate(2026, 12, 31)}});
    }

    // The list's "Egyéb" menu and its grid's pop-up menu offer the inquiry from the selected contract.
    void theInquiryFromAContractStandsInTheMenus() {
        Tcrm_szerzodeslekerd list;
        list.InitList();
        list.ResetFilter();
        list.show();
        list.RunQuery();
        const QString entry = QStringLiteral("Megkeresés készítése szerződés alapján");
        QVERIFY(entries(menuOf(list.MainMenu, QStringLiteral("Egyéb"))).contains(entry));
        QVERIFY(entries(list.PopupMenu1).contains(entry));
        QVERIFY(list.actMegkereses->isEnabled());
        QCOMPARE(list.actMegkereses->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
        list.close();
    }

    // Ctrl+M opens the inquiry editor on a new inquiry of the contract's customer, which it cannot
    // change.
    void theInquiryIsOfTheContractsCustomer() {
        Tcrm_szerzodeslekerd list;
        list.InitList();
        list.ResetFilter();
        list.show();
        list.RunQuery();
        ScriptedDialogs dialogs;
        QString caption, name;
        bool customerFixed = false;
        dialogs.whenShown(QStringLiteral("crm_megkeresesszerk"), [&](QDialog& d) {
            auto& editor = static_cast<Tcrm_megkeresesszerk&>(d);
            caption = editor.windowTitle();
            name = editor.VevoCombo->text();
            customerFixed = !editor.VevoCombo->isEnabled() && !editor.VevoComboButton->isEnabled();
            editor.done(QDialog::Rejected);
        });
        list.actMegkereses->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(caption, QStringLiteral("Megkeresés rögzítése"));
        QCOMPARE(name, QStringLiteral("Szerződő Kft."));
        QVERIFY(customerFixed);
        QVERIFY(!InquiryEditorWindow().FromContract);
        list.close();
    }

    // A user without the right to record inquiries reads why nothing opens.
    void theInquiryNeedsTheRightToRecord() {
        Tcrm_szerzodeslekerd list;
        list.InitList();
        list.ResetFilter();
        list.show();
        list.RunQuery();
        const auto was = Session().HasRight;
        const test::Finally rights([was] { Session().HasRight = was; });
        Session().HasRight = [](const QString& right) { return right != QLatin1String("MEGKER_KIALLITAS"); };
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("A kiválasztott művelethez nincs engedélye. További információért, kérem "
                                   "lépjen kapcsolatba a rendszergazdával!"));
        list.actMegkereses->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        list.close();
    }

    // The net total of the listed contracts stands in the grid's footer under their value.
    void theNetTotalStandsUnderTheValues() {
        Tcrm_szerzodeslekerd list;
        list.InitList();
        list.ResetFilter();
        list.resize(1000, 500);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.RunQuery();
        QTRY_VERIFY(list.NettoOsszesen->text().startsWith(QStringLiteral("100")));
        QTRY_COMPARE(test::FooterCellPlacement(list.dbgMain, list.NettoOsszesen, QStringLiteral("Nettó")),
                     QString());
        list.close();
    }

    // A letter typed on the customer's name sorts the list by the name and opens the quick search with
    // the letter.
    void aKeyTypedOnTheGridSearchesItsColumn() {
        Tcrm_szerzodeslekerd list;
        list.InitList();
        list.ResetFilter();
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.RunQuery();
        list.dbgMain->setSelectedField(QStringLiteral("nev"));
        QCOMPARE(test::TypeOnGrid(list.dbgMain, 'S'), QStringLiteral("S"));
        QCOMPARE(list.RendezettsegCombo->currentText(), QStringLiteral("Ügyfél neve"));
        list.close();
    }

    // Each date range's period button fills both of its dates with the period chosen, this year.
    void thePeriodButtonsFillTheirRange_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        const int year = QDate::currentDate().year();
        QTest::newRow("conclusion, a quarter") << "SpeedButton1"
                                               << "1. negyedév" << QDate(year, 1, 1) << QDate(year, 3, 31);
        QTest::newRow("expiry, a month") << "SpeedButton3"
                                         << "Március" << QDate(year, 3, 1) << QDate(year, 3, 31);
    }
    void thePeriodButtonsFillTheirRange() {
        QFETCH(QString, button);
        QFETCH(QString, period);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        Tcrm_szerzodesszures w;
        w.LoadCriteria();
        test::ChoosePeriod(w.findChild<QPushButton*>(button), period);
        const bool conclusion = button == QLatin1String("SpeedButton1");
        QCOMPARE((conclusion ? w.KeltTolPicker : w.LejaratTolPicker)->date(), from);
        QCOMPARE((conclusion ? w.KeltIgPicker : w.LejaratIgPicker)->date(), to);
        QCOMPARE(w.SpeedButton1->shortcut(), QKeySequence(QStringLiteral("Alt+1")));
    }

    // The name field's browse button chooses a product: its code and name fill both fields and the
    // list narrows to the contracts with that product.
    void theNameFieldBrowsesProducts() {
        const int product = fx->shop.product(QStringLiteral("KARB-1"), QStringLiteral("Karbantartás"));
        fx->shop.product(QStringLiteral("MAS-1"), QStringLiteral("Más termék"));
        fx->shop.insert(QStringLiteral("crm_szerzodestetel"),
                        {{"szerzodeskod", 7},
                         {"arukod", product},
                         {"arumegnevezes", QStringLiteral("Karbantartás")},
                         {"mennyiseg", 1},
                         {"mee", QStringLiteral("db")},
                         {"egysegar", 100},
                         {"netto", 100},
                         {"afakod", 1},
                         {"kegysegar", 2},
                         {"knetto", 0},
                         {"kmennyiseg", 0}});
        Tcrm_szerzodesszures w;
        w.LoadCriteria();
        ScriptedDialogs dialogs;
        test::ChooseInBrowser(dialogs, QStringLiteral("megnevezes"), QStringLiteral("Karbantartás"));
        w.findChild<QToolButton*>(QStringLiteral("TermekNevButton"))->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(w.TermekKodEdit->text(), QStringLiteral("KARB-1"));
        QCOMPARE(w.TermekNevEdit->text(), QStringLiteral("Karbantartás"));
        w.SaveCriteria();
        QCOMPARE(w.Criteria.termekSorszam, product);
        QVERIFY(w.Criteria.termekKodSzerint);
    }

    // Each criterion's caption names it with its letter, and Alt with the letter moves there.
    void theFilterCaptionsLeadToTheirFields_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<char>("letter");
        QTest::addColumn<QString>("field");
        QTest::newRow("conclusion") << "lblKelt"
                                    << "Sz&erződés kelte:" << 'e' << "KeltTolPicker";
        QTest::newRow("expiry") << "lblLejarat"
                                << "S&zerződés lejárta:" << 'z' << "LejaratTolPicker";
        // The code's letter is not the one of OK.
        QTest::newRow("product code") << "lblTermekKod"
                                      << "Te&rmékkód:" << 'r' << "TermekKodEdit";
        QTest::newRow("product") << "lblTermekNev"
                                 << "Ter&mék:" << 'm' << "TermekNevEdit";
    }
    void theFilterCaptionsLeadToTheirFields() {
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(char, letter);
        QFETCH(QString, field);
        Tcrm_szerzodesszures w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.findChild<QLabel*>(label)->text(), caption);
        QCOMPARE(w.CancelBtn->text(), QStringLiteral("Mé&gse"));
        QTest::keyClick(&w, letter, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                     field);
        w.hide();
    }

    // A code typed after a choice empties the name: the typed code alone is the criterion.
    void aTypedCodeEmptiesTheName() {
        Tcrm_szerzodesszures w;
        w.TermekNevEdit->setText(QStringLiteral("Karbantartás"));
        test::TypeText(w.TermekKodEdit, QStringLiteral("K"));
        QCOMPARE(w.TermekNevEdit->text(), QString());
    }

    // Every CRM filter offers a customer marked deleted too: the records of such a customer are still
    // listed.
    void theFiltersOfferDeletedCustomers_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("contracts") << 0;
        QTest::newRow("inquiries") << 1;
        QTest::newRow("contract items") << 2;
        QTest::newRow("inquiry results") << 3;
    }
    void theFiltersOfferDeletedCustomers() {
        QFETCH(int, window);
        db().exec(QStringLiteral("UPDATE ugyfel1 SET torolt = 1 WHERE kod = ?"), {customer});
        ScriptedDialogs dialogs;
        test::ChooseInBrowser(dialogs, QStringLiteral("nev"), QStringLiteral("Szerződő Kft."));
        QString shown;
        if (window == 0) {
            Tcrm_szerzodesszures w;
            w.ChooseCustomer();
            shown = w.VevoEdit->text();
        } else if (window == 1) {
            Tcrm_megkeresesszures w;
            w.ChooseCustomer();
            shown = w.UgyfelEdit->text();
        } else if (window == 2) {
            TfrmCRMSzerzTetelesSzures w;
            w.ChooseCustomer();
            shown = w.edtUgyfel->text();
        } else {
            TfrmCRMMegkerEredmSzures w;
            w.ChooseCustomer();
            shown = w.edtUgyfel->text();
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shown, QStringLiteral("Szerződő Kft."));
    }

    // Each CRM filter opens again as large as the user left it; the inquiry-result filter keeps one
    // size per mode.
    void theFiltersKeepTheirBounds_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("contracts") << 0;
        QTest::newRow("inquiries") << 1;
        QTest::newRow("contract items") << 2;
        QTest::newRow("inquiry results per contact") << 3;
        QTest::newRow("inquiry results per customer") << 4;
    }
    void theFiltersKeepTheirBounds() {
        QFETCH(int, window);
        const auto make = [window]() -> std::unique_ptr<QDialog> {
            switch (window) {
            case 0:
                return std::make_unique<Tcrm_szerzodesszures>();
            case 1:
                return std::make_unique<Tcrm_megkeresesszures>();
            case 2:
                return std::make_unique<TfrmCRMSzerzTetelesSzures>();
            default: {
                auto w = std::make_unique<TfrmCRMMegkerEredmSzures>();
                w->Mode = window == 3 ? InquiryResultMode::PerClerk : InquiryResultMode::PerCustomer;
                return w;
            }
            }
        };
        const QSize left(700 + 10 * window, 520 + 10 * window);
        {
            std::unique_ptr<QDialog> w = make();
            w->show();
            w->resize(left);
            w->reject();
        }
        std::unique_ptr<QDialog> again = make();
        again->show();
        QCOMPARE(again->size(), left);
        again->reject();
    }
};

CV_TEST_MAIN(TestContractListWindow)
#include "test_contractlistwindow.moc"
