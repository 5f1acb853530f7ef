// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM's print templates through their window: a new contract template with the default captions
// becoming the kind's default, the name checks, a stored template whose item list no longer fits the
// defaults, the inquiry sheet's window without items, the delete that detaches the contracts using
// the template, and the window without the right to change templates.
#include "CrmFixture.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "crm/contracts/TfrmCRMNyomtSablon.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestPrintTemplates : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    DbConnection& db() { return fx->db(); }

    std::unique_ptr<TfrmCRMNyomtSablon> open(int kind, int number = 0) {
        auto w = std::make_unique<TfrmCRMNyomtSablon>();
        w->SetTemplateKind(kind);
        w->LocateTemplate(number);
        w->show();
        return w;
    }
    int stored(const QString& name, const QString& kind, const QString& items, const QString& itemFlags,
               const QString& headers, const QString& headerFlags) {
        // The flag columns take no NULL: an empty list is an empty text.
        const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
        return fx->shop
            .insert(QStringLiteral("nyomtatasisablonok"),
                    {{"megnevezes", name},
                     {"tipus", kind},
                     {"nyelvkod", 0},
                     {"alapszovegkod", 0},
                     {"betutipus", QStringLiteral("Arial")},
                     {"betumeret", 12},
                     {"teteloszlopok", text(items)},
                     {"tetellathatosag", text(itemFlags)},
                     {"fejlecoszlopok", text(headers)},
                     {"fejleclathatosag", text(headerFlags)},
                     {"vonalak", 1},
                     {"arnyekok", 0}},
                    QStringLiteral("sorszam"))
            .toInt();
    }
    static QStringList ticked(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << (list->item(i)->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
        return out;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_nyomtsablon_2026"));
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("nyomtatasisablonok"), QStringLiteral("crm_szerzodes")});
        WriteCompanySetting(QStringLiteral("Alapertelmezett szerzodes sablon"), QString());
        WriteCompanySetting(QStringLiteral("Alapertelmezett megkereses sablon"), QString());
        Session().HasRight = [](const QString&) { return true; };
    }

    // A new contract template takes the 19 header and 10 item captions, all ticked, and, the kind
    // having no default yet, becomes its default.
    void newContractTemplateBecomesTheDefault() {
        auto w = open(1);
        QCOMPARE(w->lbxColsOfHeader->count(), 19);
        QCOMPARE(w->lbxColsOfHeader->item(3)->text(), QStringLiteral("Amely létrejött egyrészről:"));
        QCOMPARE(w->lbxColsOfDetails->count(), 10);
        QCOMPARE(w->lbxColsOfDetails->item(8)->text(), QStringLiteral("Tételes megjegyzés"));
        QVERIFY(w->chkSetDefault->isChecked());
        w->edtPrintSchemaName->setText(QStringLiteral("Bérleti szerződés"));
        w->lbxColsOfDetails->item(3)->setCheckState(Qt::Unchecked);
        w->btnOkClick();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(fx->shop.rows(
                     QStringLiteral("SELECT megnevezes, trim(tipus), tetellathatosag, betumeret, vonalak, "
                                    "arnyekok FROM nyomtatasisablonok")),
                 QStringList{QStringLiteral("Bérleti szerződés C 1110111111 10 1 1")});
        QCOMPARE(ReadCompanySetting(QStringLiteral("Alapertelmezett szerzodes sablon"), QString()),
                 QString::number(w->TemplateNumber()));
    }

    // Refused names keep the window open and write nothing.
    void badNamesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("blank") << "   "
                               << "Nem adta meg a séma nevét!";
        QTest::newRow("taken in other letters") << "ALAP"
                                                << "Ilyen nevű séma már létezik!";
        QTest::newRow("vertical bar")
            << "Alap|2"
            << "A séma neve és az oszlopszövegek nem tartalmazhatnak függőleges vonalat (|).";
    }
    void badNamesAreRefused() {
        QFETCH(QString, name);
        QFETCH(QString, sentence);
        stored(QStringLiteral("Alap"), QStringLiteral("C"), QString(), QString(), QString(), QString());
        auto w = open(1);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        w->edtPrintSchemaName->setText(name);
        w->btnOkClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(w->isVisible());
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM nyomtatasisablonok")).toInt(), 1);
    }

    // The same name under the other kind is another template.
    void theSameNameUnderTheOtherKindIsAccepted() {
        stored(QStringLiteral("Alap"), QStringLiteral("F"), QString(), QString(), QString(), QString());
        auto w = open(1);
        w->edtPrintSchemaName->setText(QStringLiteral("alap"));
        w->btnOkClick();
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM nyomtatasisablonok")).toInt(), 2);
    }

    // A stored item list of 9 captions no longer matches the 10 defaults: they come back, all ticked;
    // the header list of 19 stays, a caption beyond its flags unticked.
    void aStoredListThatNoLongerFitsGivesWayToTheDefaults() {
        QString headers, items;
        for (int i = 1; i <= 19; ++i)
            headers += QStringLiteral(" Fejléc %1 |").arg(i);
        for (int i = 1; i <= 9; ++i)
            items += QStringLiteral("Tétel %1|").arg(i);
        const int n = stored(QStringLiteral("Régi"), QStringLiteral("C"), items, QStringLiteral("000000000"),
                             headers, QStringLiteral("10"));
        auto w = open(1, n);
        QCOMPARE(w->edtPrintSchemaName->text(), QStringLiteral("Régi"));
        QCOMPARE(w->lbxColsOfDetails->count(), 10);
        QCOMPARE(w->lbxColsOfDetails->item(0)->text(), QStringLiteral("Sor."));
        QCOMPARE(ticked(w->lbxColsOfDetails).join(QString()), QStringLiteral("1111111111"));
        QCOMPARE(w->lbxColsOfHeader->item(0)->text(), QStringLiteral("Fejléc 1"));
        QCOMPARE(ticked(w->lbxColsOfHeader).mid(0, 3), (QStringList{"1", "0", "0"}));
        QVERIFY(!w->chkSetDefault->isChecked());
        QVERIFY(w->btnDel->isEnabled());
    }

    void inquirySheetHasNoItemTexts() {
        auto w = open(0);
        QCOMPARE(w->lbxColsOfHeader->count(), 16);
        QCOMPARE(w->lbxColsOfHeader->item(2)->text(), QStringLiteral("Kapcsolattartó:"));
        QVERIFY(!w->gbDetails->isVisible());
    }

    // An inquiry sheet's template has no item columns: it is saved with an empty item list and flags.
    void anInquirySheetTemplateIsSavedWithoutItems() {
        auto w = open(0);
        w->edtPrintSchemaName->setText(QStringLiteral("Megkeresőlap"));
        w->btnOkClick();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(fx->shop.rows(QStringLiteral(
                     "SELECT megnevezes, trim(tipus), fejleclathatosag, '[' || tetellathatosag || ']' "
                     "FROM nyomtatasisablonok")),
                 QStringList{QStringLiteral("Megkeresőlap F 1111111111111111 []")});
    }

    // Deleting the default template of contracts leaves its contracts without a template and the kind
    // without a default.
    void deleteDetachesTheContractsUsingIt() {
        const int n = stored(QStringLiteral("Törlendő"), QStringLiteral("C"), QString(), QString(), QString(),
                             QString());
        WriteCompanySetting(QStringLiteral("Alapertelmezett szerzodes sablon"), QString::number(n));
        const int customer = fx->customer(QStringLiteral("Vevő Kft."));
        fx->shop.insert(QStringLiteral("crm_szerzodes"), {{"kod", 1},
                                                          {"evszam", 2026},
                                                          {"ugyfelkod", customer},
                                                          {"azonosito", QStringLiteral("1/2026")},
                                                          {"tipus", 1},
                                                          {"ertek", 0},
                                                          {"kelt", QDate(2026, 3, 2)},
                                                          {"lejarat", QDate(2026, 12, 31)},
                                                          {"sablonkod", n}});
        auto w = open(1, n);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_TORLES_SABLON"))
            .saying(QStringLiteral("Biztos benne, hogy törli a sablont?"))
            .answer(mrYes);
        w->btnDelClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(
            fx->shop.rows(QStringLiteral("SELECT (SELECT count(*) FROM nyomtatasisablonok), "
                                         "(SELECT count(*) FROM crm_szerzodes WHERE sablonkod IS NULL)")),
            QStringList{QStringLiteral("0 1")});
        // The kind has no default: a new template offers itself as the default.
        QVERIFY(open(1)->chkSetDefault->isChecked());
    }

    void withoutTheRightTheWindowOnlyShows() {
        const int n =
            stored(QStringLiteral("Alap"), QStringLiteral("C"), QString(), QString(), QString(), QString());
        Session().HasRight = [](const QString& right) {
            return right != QLatin1String("BEALLITAS_CEGFUGGO");
        };
        auto w = open(1, n);
        QVERIFY(!w->btnOk->isEnabled());
        QVERIFY(!w->btnDel->isEnabled());
        QVERIFY(!w->edtPrintSchemaName->isEnabled());
        QCOMPARE(w->btnCancel->text(), QStringLiteral("Bezár"));
        w->btnCancelClick();
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }

    // Cancel after a change asks; No keeps the window.
    void cancelAfterAChangeAsks() {
        auto w = open(1);
        w->edtPrintSchemaName->setText(QStringLiteral("Új"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString())
            .saying(QStringLiteral("Elveti a módosításokat?"))
            .answer(mrNo);
        w->btnCancelClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(w->isVisible());
    }
};

CV_TEST_MAIN(TestPrintTemplates)
#include "test_printtemplates.moc"
