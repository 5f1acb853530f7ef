// SPDX-License-Identifier: LicenseRef-Corvantis
// The posting wizard as the user walks it, with scripted answers: its refusals, the posting it runs
// and the event it records; and the two plugins as the host creates them.
#include "LedgerFixture.h"
#include "modules/ledgerpost/IFeladWizard.h"
#include "modules/ledgerpost/TWizardFrm.h"
#include "modules/ledgerpost/TdmCegadat.h"
#include "platform/ModuleRegistry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace cv;
using namespace cv::test;
using namespace ledgerpost;

namespace {

const QDateTime kNow(QDate(2024, 5, 6), QTime(14, 5, 9, 123));

struct LoggedEvent {
    int type;
    QString remark;
};

} // namespace

class TestLedgerWizard : public QObject {
    Q_OBJECT
private slots:
    void refusesNoKindABadRegistrationNumberAndNoFolder() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpwz1_2024"));
        LedgerInvoice g;
        g.number = QStringLiteral("G-1");
        fx.outgoing(g);
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        ScriptedDialogs dialogs;
        TWizardFrm wizard(dm, LedgerFixture::sender(), {});
        wizard.show();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("Welcome"));
        QVERIFY(!wizard.PriorBtn->isEnabled());
        wizard.NextBtnClick();
        for (QCheckBox* c : {wizard.cbGepi, wizard.cbKezi, wizard.cbBejovo})
            c->setChecked(false);
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_NINCS_TIPUS"))
            .saying(QStringLiteral("Nem választott ki egy bizonylattípust sem."));
        wizard.NextBtnClick();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("BizonylatSelect"));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Figyelmeztetés"));

        wizard.cbGepi->setChecked(true);
        wizard.cbBejovo->setChecked(true);
        wizard.NextBtnClick();
        QCOMPARE(wizard.BizLabel->text(), QStringLiteral("Gépi számlák, Bejövő számlák"));
        wizard.cbSzuro->setChecked(true);
        wizard.edNyitoIktato->setText(QStringLiteral("0"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_NYITO_IKTATO"))
            .saying(QStringLiteral("Érvénytelen nyitó iktatószámot adott meg!"));
        wizard.NextBtnClick();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("SzuroSelect"));
        wizard.edNyitoIktato->setText(QStringLiteral("x1"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_NYITO_IKTATO"));
        wizard.NextBtnClick();
        // Without the filter the fields are not read.
        wizard.cbSzuro->setChecked(false);
        wizard.NextBtnClick();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("UtvonalSelect"));
        wizard.UtvonalEdit->clear();
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_NINCS_UTVONAL"))
            .saying(QStringLiteral("Nem adott meg útvonalat!"));
        wizard.NextBtnClick();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("UtvonalSelect"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Closing before a run asks.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_LP_BEZARJA"))
            .saying(QStringLiteral("Biztosan be akarja zárni a varázslót?"))
            .answer(mrNo);
        QVERIFY(!wizard.FormCloseQuery());
    }

    void runsThePostingAndRecordsItsEvent() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpwz2_2024"));
        LedgerInvoice g;
        g.number = QStringLiteral("G-1");
        fx.outgoing(g);
        LedgerInvoice zero;
        zero.number = QStringLiteral("G-2");
        zero.items = {LedgerItem{.elolegszam = 4}};
        fx.outgoing(zero);
        QTemporaryDir folder;
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        ScriptedDialogs dialogs;
        QList<LoggedEvent> events;
        TWizardFrm wizard(dm, LedgerFixture::sender(), [&](int type, const QString& remark) {
            events.append({type, remark});
        });
        wizard.clock = [] { return kNow; };
        wizard.show();
        wizard.NextBtnClick();
        wizard.NextBtnClick();
        wizard.NextBtnClick();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("UtvonalSelect"));
        wizard.UtvonalEdit->setText(QDir::toNativeSeparators(folder.path()));
        wizard.edMegjegyzes->setText(QStringLiteral("Május"));
        wizard.NextBtnClick();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("Finish"));
        QCOMPARE(wizard.NextBtn->text(), QStringLiteral("In&dítás"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_SIKERES"))
            .containing(
                QStringLiteral("a feladás varázsló 1 ilyen, a fenti feltételek legalább egyikének megfelelő "
                               "számlát hagyott ki."));
        wizard.NextBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("Finished"));
        QVERIFY(wizard.resultLabel->text().startsWith(QStringLiteral("A feladás elkészült.")));
        QCOMPARE(wizard.CancelBtn->text(), QStringLiteral("Bezár"));
        QVERIFY(!wizard.NextBtn->isVisible());
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].type, 0);
        QVERIFY(events[0].remark.startsWith(QStringLiteral("Részletes szűrő bekapcsolva: Nem\r\n\r\n")));
        QVERIFY(
            events[0].remark.contains(QStringLiteral("Feladásra kiválasztott gépi számlák száma: 2 db.")));
        QVERIFY(events[0].remark.contains(QStringLiteral("Ténylegesen feladott számlák összesen: 1 db.")));
        QVERIFY(
            events[0].remark.contains(QStringLiteral("Kihagyva összesen (kiválasztott-feladott): 1 db.")));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Feladas_20240506_140509_123.zip"});
        // After a run the window closes without asking.
        QVERIFY(wizard.FormCloseQuery());
    }

    void thePluginsAnswerAsTheHostExpects() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpwz3_2024"));
        ModuleRegistry::selfRegister(QStringLiteral(CV_LEDGERWIZARD_PLUGIN));
        ModuleRegistry::selfRegister(QStringLiteral(CV_LEDGERPOSTED_PLUGIN));
        const ProgramVersion any{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
        std::unique_ptr<IFeladWizard> wizard = ledgerpost::CreateFeladWizard({}, any);
        QVERIFY(wizard->ModulActive());
        wizard->SetPrgID(QStringLiteral("BRENVIK-TARVIX32"));
        QCOMPARE(wizard->PrgID(), QStringLiteral("BRENVIK-GRIVO32"));
        // A company whose default currency is not the forint gets its posting tables, then the refusal.
        fx.currency(2, QStringLiteral("EUR"), 2, 2, 2, 2, 2);
        fx.db().exec(QStringLiteral("UPDATE beallit SET ertek = '2' WHERE cim = 'Alapértelmezett valuta'"));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_VALUTANEM"))
                .saying(QStringLiteral(
                    "Az alapértelmezett valutanem jelenlegi beállítása nem teszi lehetővé a feladást."));
            wizard->Show(fx.connectionText(), nullptr);
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM feladva2")), QStringList{"0"});
        wizard->DBUpgrade(fx.connectionText(), nullptr);
        int serial = 5;
        QDateTime date(QDate(2020, 1, 1), QTime(0, 0));
        wizard->TetelFeladva(fx.connectionText(), QStringLiteral("BEJOVO SZAMLA"), QString(), 31, serial,
                             date);
        QCOMPARE(serial, -1);
        QCOMPARE(date, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));

        std::unique_ptr<IFeladottTelelek> posted = ledgerpost::CreateFeladottTelelek({}, any);
        QVERIFY(!posted->ModulActive());
        ScriptedDialogs dialogs;
        QStringList shown;
        dialogs.onWindow(QStringLiteral("ftSzuroFrm"), [&](QDialog& d) {
            shown << d.windowTitle();
            return int(mrOk);
        });
        dialogs.onWindow(QStringLiteral("ftListafrm"), [&](QDialog& d) {
            shown << d.windowTitle();
            return int(mrCancel);
        });
        posted->Show(fx.connectionText(), true, nullptr);
        QCOMPARE(shown, (QStringList{"Feladott tételek", "Feladott tételek"}));
    }
};

CV_TEST_MAIN(TestLedgerWizard)
#include "test_ledgerwizard.moc"
