// SPDX-License-Identifier: LicenseRef-Corvantis
// Every window of the order lists opens offscreen and shows its texts in English and German from the
// language source (lang/orders): each component that carries a text has its row and the window takes
// it. With CV_SCREENSHOT_DIR set, the windows are also saved as pictures per language.
#include "OrderListFixture.h"

#include "orders/orderlist/TAktivalasDateForm.h"
#include "orders/orderlist/TMegrendelesKivetitForm.h"
#include "orders/orderlist/TMegrendelesSzuresForm.h"
#include "orders/orderlist/TMegrendeleslekerdform.h"
#include "orders/orderlist/TTermekenkentRendelForm.h"
#include "orders/orderlist/TTermekenkentRendelSzuresForm.h"
#include "orders/orderlist/TTermekenkentiRendelesekForm.h"

#include "common/DataModule.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "support/LanguageSource.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"

#include <QLabel>
#include <QTextDocumentFragment>

using namespace cv;
using cv::test::LanguageRow;

namespace {

// The texts the windows set at run time from their 'D' rows or from messages: the captions by the
// mode and the row count, the actions captioned by the mode, the date, partner and group labels of the view
// and the activation dialog's prompt.
const QStringList kCaptionedByCode{
    QStringLiteral("Megrendeleslekerdform/Megrendeleslekerdform"),
    QStringLiteral("Megrendeleslekerdform/ActKivetit"),
    QStringLiteral("Megrendeleslekerdform/ActRont"),
    QStringLiteral("Megrendeleslekerdform/ActNyomt"),
    QStringLiteral("Megrendeleslekerdform/ActMasolas"),
    QStringLiteral("Megrendeleslekerdform/ActAktivalas"),
    QStringLiteral("MegrendelesKivetitForm/MegrendelesKivetitForm"),
    QStringLiteral("MegrendelesKivetitForm/LabelMasodikDatum"),
    QStringLiteral("MegrendelesKivetitForm/LabelKelt"),
    QStringLiteral("MegrendelesKivetitForm/LabelUgyfel"),
    QStringLiteral("MegrendelesKivetitForm/LabelCsoport"),
    QStringLiteral("AktivalasDateForm/Label1"),
    QStringLiteral("TermekenkentRendelForm/TermekenkentRendelForm"),
    QStringLiteral("TermekenkentRendelSzuresForm/TermekenkentRendelSzuresForm")};

} // namespace

class TestOrderListTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::OrderListFixture> fx;
    QList<LanguageRow> m_rows;
    int alma = 0;

    std::vector<std::unique_ptr<QWidget>> windows() {
        std::vector<std::unique_ptr<QWidget>> w;
        for (bool confirmations : {true, false}) {
            auto list = std::make_unique<TMegrendeleslekerdform>();
            list->SetConfirmationMode(confirmations);
            list->InitList();
            w.push_back(std::move(list));
        }
        w.push_back(std::make_unique<TMegrendelesSzuresForm>());
        w.push_back(std::make_unique<TAktivalasDateForm>());
        auto view = std::make_unique<TMegrendelesKivetitForm>();
        view->FejlecDS = &fx->shop().dm().MEgrendelesLekerd;
        w.push_back(std::move(view));
        auto perProduct = std::make_unique<TTermekenkentRendelForm>();
        perProduct->InitList();
        w.push_back(std::move(perProduct));
        w.push_back(std::make_unique<TTermekenkentRendelSzuresForm>());
        auto productOrders = std::make_unique<TTermekenkentiRendelesekForm>();
        productOrders->ShowProduct(alma, QStringLiteral("Alma"), true);
        w.push_back(std::move(productOrders));
        return w;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::OrderListFixture>();
        Session().HasRight = [](const QString&) { return true; };
        fx->reset();
        alma = fx->stock().product(QStringLiteral("ALMA"), QStringLiteral("Alma"));
        fx->confirmation(1, QStringLiteral("Vevő Kft."), {{alma, 2}});
        fx->supplierOrder(2, QStringLiteral("Szállító Bt."), {{alma, 2}});
        m_rows = test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/orders")});
        QVERIFY(!m_rows.isEmpty());
        test::LoadLanguageRows(DataModule().SystemConnection(),
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)}));
    }
    void cleanupTestCase() {
        test::UseLanguage(QStringLiteral("LAN1"));
        Session().HasRight = nullptr;
        fx.reset();
    }

    void everyTextOfEveryWindowHasItsRows() {
        test::ScriptedDialogs dialogs;
        QStringList missing;
        test::ForEachShownWindow(windows(), [&](QWidget* w) {
            // The product's orders window hosts the per-product list, whose rows are its own and are
            // checked with it.
            if (w->objectName() != QLatin1String("TermekenkentiRendelesekForm"))
                missing << test::WithoutComponents(test::MissingLanguageRows(w, m_rows), kCaptionedByCode);
        });
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // The texts the windows set from code come from their rows too.
    void windowTextsHaveTheirRows() {
        for (const LanguageRow& r : m_rows) {
            if (r.type != QLatin1String("D"))
                continue;
            QVERIFY2(!r.hu.isEmpty() && !r.en.isEmpty() && !r.de.isEmpty(), qPrintable(r.form + "/" + r.key));
            QCOMPARE(GetFormTextInColumn(r.form, r.key, QStringLiteral("LAN3")), r.de);
        }
    }

    // The list in English reads its caption, columns and sort choices in English.
    void theListSpeaksEnglish() {
        test::UseLanguage(QStringLiteral("LAN2"));
        {
            TMegrendeleslekerdform w;
            w.SetSupplierOrderMode(true);
            w.InitList();
            w.show();
            QCoreApplication::processEvents();
            QCOMPARE(w.windowTitle(), QStringLiteral("Supplier orders - 1 item(s) listed"));
            QCOMPARE(w.ActAktivalas->text(), QStringLiteral("Activate"));
            w.close();
        }
        test::UseLanguage(QStringLiteral("LAN1"));
    }

    // Opened from the list, the view's links read the list's actions in the language.
    void theViewsLinksInEachLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("magyar") << 0
                                << QStringList{"Módosítás", "Rontás", "Szállítói megrendelés nyomtatása"};
        QTest::newRow("English") << 1 << QStringList{"Modify", "Void", "Print the supplier order"};
        QTest::newRow("Deutsch") << 2 << QStringList{"Ändern", "Stornieren", "Lieferantenbestellung drucken"};
    }
    void theViewsLinksInEachLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        test::UseLanguage(language);
        test::ScriptedDialogs dialogs;
        TMegrendeleslekerdform list;
        list.SetSupplierOrderMode(true);
        list.InitList();
        list.show();
        QCoreApplication::processEvents();
        TMegrendelesKivetitForm& view = *list.Kivetit;
        view.FejlecDS = list.MEgrendelesLekerd;
        view.ConfirmationMode = false;
        view.SupplierOrderMode = true;
        view.Opener = QStringLiteral("MegrendelesLekerdForm");
        view.ActionLinks = [&list] { return list.SingleOrderActions(); };
        view.show();
        QCoreApplication::processEvents();
        QStringList captions;
        for (QLabel* link : view.Links)
            captions << QTextDocumentFragment::fromHtml(link->text()).toPlainText();
        test::SavePictures(&view, QStringLiteral("Links_") + CurrentLanguage());
        view.close();
        list.close();
        test::UseLanguage(QStringLiteral("LAN1"));
        for (const QString& caption : expected)
            QVERIFY2(captions.contains(caption), qPrintable(captions.join(", ")));
    }

    void windowsShowTheirTextsInEachLanguage_data() { test::AddLanguageRows(); }
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(int, language);
        test::UseLanguage(language);
        test::ScriptedDialogs dialogs;
        const QStringList wrong =
            test::UntranslatedComponentsOfShownWindows(windows(), m_rows, language, kCaptionedByCode);
        test::UseLanguage(QStringLiteral("LAN1"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

CV_TEST_MAIN(TestOrderListTexts)
#include "test_orderlisttexts.moc"
