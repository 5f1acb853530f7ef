// SPDX-License-Identifier: LicenseRef-Corvantis
// The base texts of the invoice window's comments by their own language: the languages that have
// base texts are offered, the currency's language is chosen with its default text in the upper
// comment, a chosen base text fills both comments, and a new document language brings its texts.
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QTextEdit>

using namespace cv;

class TestInvoiceBaseTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;

    QStringList entries(QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        fx->setting("Nyelv0", "Magyar");
        fx->setting("Nyelv2", "Német");
        for (const auto& [kod, nyelv, name, upper, isDefault] :
             {std::tuple{1, 0, "Köszönet", "Köszönjük a vásárlást!", 1},
              std::tuple{2, 0, "Általános", "Üdvözlettel", 0},
              std::tuple{1, 2, "Dank", "Vielen Dank für Ihren Einkauf!", 1},
              std::tuple{3, 2, "Gruß", "Mit Gruß", 0}})
            fx->insert("szoalap", {{"kod", kod},
                                   {"nyelvkod", nyelv},
                                   {"megnevezes", name},
                                   {"felso", upper},
                                   {"also", QStringLiteral("alsó %1").arg(kod)},
                                   {"alapertelmezett", isDefault}});
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = QStringLiteral("Ft");
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanupTestCase() { fx.reset(); }

    // The currency's language (2) is chosen among the languages with base texts; its default text
    // fills the upper comment, and choosing another text fills both.
    void theCurrencysLanguageOffersItsBaseTexts() {
        fx->db().exec("UPDATE valuta SET nyelv = 2 WHERE valutakod = 1");
        TSzamlaKeszitesForm form(fx->dm());
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        form.show();
        QCOMPARE(entries(form.NYelvCombo), QStringList({"magyar", "német"}));
        QCOMPARE(form.NYelvCombo->currentIndex(), 1);
        QCOMPARE(entries(form.AlapSzovegCombo), QStringList({"Dank", "Gruß"}));
        QCOMPARE(form.Editor1->toPlainText(), QStringLiteral("Vielen Dank für Ihren Einkauf!"));
        form.AlapSzovegCombo->setCurrentIndex(1);
        form.AlapSzovegComboChange();
        QCOMPARE(form.Editor1->toPlainText(), QStringLiteral("Mit Gruß"));
        QCOMPARE(form.Editor2->toPlainText(), QStringLiteral("alsó 3"));
        // The base language of the document brings the base texts of language 0.
        form.Inyelvcombo->setCurrentIndex(0);
        form.INyelvcomboChange();
        QCOMPARE(form.NYelvCombo->currentIndex(), 0);
        QCOMPARE(entries(form.AlapSzovegCombo), QStringList({"Köszönet", "Általános"}));
        form.close();
    }
};

CV_TEST_MAIN(TestInvoiceBaseTexts)
#include "test_invoicebasetexts.moc"
