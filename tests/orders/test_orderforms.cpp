// SPDX-License-Identifier: LicenseRef-Corvantis
// The official forms of the offer list and of the two order lists: the forms the module offers for
// orders stand at the end of the list's print menu, once also when the list is shown again, and a
// form's action hands the listed documents to the module's window through its document table (the
// customer from its mailing address or master record, else from the document's own address text;
// the issuer from the company's profile).
#include "OfferFixture.h"

#include "modules/formprint/TNyomtatvanyClass.h"
#include "orders/offers/TAjanlatLekerdForm.h"
#include "orders/orderlist/TMegrendeleslekerdform.h"

#include "common/SqlDataSet.h"
#include "platform/AppPaths.h"
#include "support/QuietMainWindowServices.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

using namespace cv;
using cv::test::OfferFixture;

namespace {

// The forms module as the program has it, its issue window replaced by what a test reads: the
// table's rows at the moment the window would open, the form and the calling list.
struct RecordingForms : formprint::TNyomtatvanyClass {
    DbConnection* db = nullptr;
    QStringList rows;
    QString formId, caller;
    void KiallitAblak(QWidget*, const QString& table, const QString& id, const QString& module) override {
        formId = id;
        caller = module;
        QSqlQuery q = db->exec(
            QStringLiteral(
                "SELECT szamlaszam, ugyfel_kod, ugyfel_nev, ugyfel_irszam, ugyfel_varos, ugyfel_utca, "
                "cimzettbankszamlaszam, szallito_nev, CAST(CAST(kelt AS date) AS text), "
                "coalesce(CAST(CAST(teljesites AS date) AS text), '-'), brutto1, brutto2, brutto3, "
                "kihagyva FROM %1 ORDER BY szamlaszam")
                .arg(table));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 14; ++i)
                cells << q.value(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
    }
};

struct FormServices : test::QuietMainWindowServices {
    INyomtatvanyClass* forms = nullptr;
    INyomtatvanyClass* FormPrint() override { return forms; }
};

QStringList printMenu(const QWidget& list) {
    QStringList texts;
    if (auto* menu = list.findChild<QMenu*>(QStringLiteral("Nyomtatas1")))
        for (QAction* a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

} // namespace

class TestOrderForms : public QObject {
    Q_OBJECT
    std::unique_ptr<OfferFixture> fx;
    QTemporaryDir data;
    RecordingForms forms;

    DbConnection& db() { return fx->db(); }

private slots:
    void initTestCase() {
        fx = std::make_unique<OfferFixture>();
        AppPaths::setDataFolder(data.path());
        QFile ini(QDir(data.path()).filePath(QStringLiteral("nyomtatvany.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Index]\nNyomtatványok=SZAMLAS;UTALAS;BORITEK\n\n"
                                 "[SZAMLAS]\nNév=Csak számlához\n\n"
                                 "[UTALAS]\nNév=Átutalási megbízás\nMegrendelés=1\n\n"
                                 "[BORITEK]\nNév=Boríték\nMegrendelés=1\n")
                      .toUtf8());
        ini.close();
        forms.db = &db();
        forms.SetADOConnection(&db());
        forms.SetAdatokUtvonal(data.path());
        db().exec("UPDATE ugyfel1 SET irszam = '6720', varos = 'Szeged', utca = 'Tisza Lajos körút 2.' "
                  "WHERE kod = ?",
                  {fx->customer});
        db().exec("UPDATE ugyfel2 SET bankszamla = '11111111-22222222-33333333' WHERE kod = ?",
                  {fx->customer});
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->reset();
        forms.rows.clear();
    }

    void theListedDocumentsGoToTheChosenForm_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fulfilled");
        QTest::newRow("offers") << int(OrderKind::Offer) << QStringLiteral("-");
        QTest::newRow("confirmations") << int(OrderKind::Confirmation) << QStringLiteral("2024-03-19");
        QTest::newRow("supplier orders") << int(OrderKind::SupplierOrder) << QStringLiteral("2024-03-15");
    }
    void theListedDocumentsGoToTheChosenForm() {
        QFETCH(int, kind);
        QFETCH(QString, fulfilled);
        const auto k = OrderKind(kind);
        fx->document(k, 1, {{"brutto", 1270.0}});
        // No customer record: the document's own text, its bank account cut to 30 characters first.
        fx->document(k, 2,
                     {{"ugyfelkod", 0},
                      {"brutto", 2540.0},
                      {"egyedicim", "Kis Pál\r\nPécs\r\nKirály u. 3.\r\n7621\r\n\r\n\r\n"
                                    "11111111-22222222-33333333-44444444"}});
        FormServices services;
        services.forms = &forms;
        std::unique_ptr<QWidget> list;
        QList<QAction*> actions;
        if (k == OrderKind::Offer) {
            auto* offers = new TAjanlatLekerdForm;
            list.reset(offers);
            offers->InitList();
            offers->show();
            offers->hide();
            offers->show();
            actions = offers->OfficialFormActions();
        } else {
            auto* orders = new TMegrendeleslekerdform;
            list.reset(orders);
            orders->SetConfirmationMode(k == OrderKind::Confirmation);
            orders->InitList();
            orders->show();
            orders->hide();
            orders->show();
            actions = orders->OfficialFormActions();
        }
        // The forms for orders, once each, after a separator at the end of the print menu.
        const QStringList menu = printMenu(*list);
        QCOMPARE(menu.mid(menu.size() - 3), (QStringList{"-", "Átutalási megbízás", "Boríték"}));
        QCOMPARE(menu.count(QStringLiteral("Boríték")), 1);
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[1]->objectName(), QStringLiteral("actNyomtatvany1"));
        QVERIFY(actions[1]->isEnabled());
        actions[1]->trigger();
        QCOMPARE(forms.formId, QStringLiteral("BORITEK"));
        QCOMPARE(forms.caller, QStringLiteral("CVZ/Megrendelés"));
        QCOMPARE(forms.rows,
                 (QStringList{QStringLiteral(
                                  "1|%1|Vevő Kft.|6720|Szeged|Tisza Lajos körút 2.|111111112222222233333333|"
                                  "Ajánló Kft.|2024-03-05|%2|1270|0|0|0")
                                  .arg(fx->customer)
                                  .arg(fulfilled),
                              QStringLiteral("2|0|Kis Pál|7621|Pécs|Király u. 3.|111111112222222233333333444|"
                                             "Ajánló Kft.|2024-03-05|%1|2540|0|0|0")
                                  .arg(fulfilled)}));
        list->close();
    }

    // Without the forms module the print menu offers no form.
    void withoutTheModuleNoFormIsOffered() {
        test::QuietMainWindowServices none;
        TAjanlatLekerdForm offers;
        offers.InitList();
        offers.show();
        QVERIFY(offers.OfficialFormActions().isEmpty());
        QVERIFY(!printMenu(offers).contains(QStringLiteral("Boríték")));
        offers.close();
    }
};

CV_TEST_MAIN(TestOrderForms)
#include "test_orderforms.moc"
