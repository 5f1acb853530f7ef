// SPDX-License-Identifier: LicenseRef-Corvantis
// The print templates of offers and orders: the refused saves with the sentences the user reads, the
// kind's default template as saves and deletes leave it, the events, and the window headless: a new
// template's starting state, the read-only window without the right and its Cancel.
#include "OfferFixture.h"

#include "orders/offers/OfferTargets.h"
#include "orders/offers/PrintTemplateStore.h"
#include "orders/offers/TFormAjanlatSablon.h"

#include "common/ActionRegistry.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

using namespace cv;
using cv::test::OfferFixture;
using cv::test::ScriptedDialogs;

// The tests work on two levels: they call PrintTemplateStore directly for checks, saves and
// deletes, and they drive TFormAjanlatSablon by clicking its buttons while ScriptedDialogs answers
// the messages. Both end in the same table, the same company settings and the same event list,
// which the fixture exposes and init() resets before each test. A template is addressed by kind
// and number, where number 0 means one not yet saved. The window takes its kind as a letter, J for
// offers, R for confirmations and M for supplier orders, and the tests set it before locating a
// template.
class TestOfferTemplates : public QObject {
    Q_OBJECT
    std::unique_ptr<OfferFixture> fx;

    // A small valid template. Captions and flags belong together by position, and the two lists
    // carry opposite flags, on-off and off-on, so a mix-up of headers and items shows in the
    // stored digits. isDefault is not set here; tests that need it set it themselves.
    static PrintTemplateValues values(const QString& name) {
        PrintTemplateValues v;
        v.name = name;
        v.font = QStringLiteral("Tahoma");
        v.headerCaptions = QStringList{QStringLiteral("Árajánlat"), QStringLiteral("Iktatószám")};
        v.headerFlags = {true, false};
        v.itemCaptions = QStringList{QStringLiteral("Sor."), QStringLiteral("Termékkód")};
        v.itemFlags = {false, true};
        return v;
    }
    // Runs only the check, without saving. An empty result means that the template was accepted;
    // otherwise it is the sentence as the user would read it.
    QString refusal(OrderKind kind, int number, const PrintTemplateValues& v) {
        const auto r = PrintTemplateStore(fx->db()).Check(kind, number, v);
        return r ? test::DisplayedText(r->message) : QString();
    }
    // A setting that was never written reads as 0 as well, so the tests cannot and need not tell
    // it from a kind whose default was cleared.
    QString defaultOf(const char* setting) {
        return ReadCompanySetting(QString::fromLatin1(setting), QStringLiteral("0"));
    }

private slots:
    void initTestCase() { fx = std::make_unique<OfferFixture>(); }
    void init() {
        fx->reset();
        // Grants every right again before each test, which also undoes the narrower function that
        // withoutTheRightTheWindowOnlyShows installs in the session.
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() { fx.reset(); }

    void blankOrDuplicateNamesAndLongCaptionsAreRefused() {
        PrintTemplateStore store(fx->db());
        // This saved template is the one the following names collide with.
        const int first = store.Save(OrderKind::Offer, 0, values(QStringLiteral("Alap")));
        // A name of blanks alone counts as missing.
        QCOMPARE(refusal(OrderKind::Offer, 0, values(QStringLiteral("  "))),
                 QStringLiteral("Nem adta meg a séma nevét!"));
        // Names are compared without regard to case: ALAP collides with the stored Alap.
        QCOMPARE(refusal(OrderKind::Offer, 0, values(QStringLiteral("ALAP"))),
                 QStringLiteral("Ilyen nevű séma már létezik!"));
        // The template itself may keep its name; another kind may use it.
        QCOMPARE(refusal(OrderKind::Offer, first, values(QStringLiteral("alap"))), QString());
        QCOMPARE(refusal(OrderKind::SupplierOrder, 0, values(QStringLiteral("Alap"))), QString());
        PrintTemplateValues longItems = values(QStringLiteral("Hosszú"));
        // Thirty captions of 40 characters make 1 200 characters, more with the separators. The
        // limit applies to the joined list and not to a single caption, and the headers below are
        // measured separately from the items with their own message.
        longItems.itemCaptions = QStringList(30, QString(40, QLatin1Char('x')));
        QCOMPARE(refusal(OrderKind::Offer, 0, longItems),
                 QStringLiteral(
                     "A megadott tételszövegek összmérete túl nagy. Válasszon rövidebb megnevezéseket!"));
        PrintTemplateValues longHeaders = values(QStringLiteral("Hosszú"));
        longHeaders.headerCaptions = QStringList(30, QString(40, QLatin1Char('x')));
        QCOMPARE(refusal(OrderKind::Offer, 0, longHeaders),
                 QStringLiteral(
                     "A megadott fejlécszövegek összmérete túl nagy. Válasszon rövidebb megnevezéseket!"));
        // Only the first template is in the table, so none of the checks has written anything.
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT count(*) FROM nyomtatasisablonok")).toInt(), 1);
    }

    void saveStoresCaptionsFlagsAndEvent() {
        PrintTemplateStore store(fx->db());
        // Number 0 creates a template, and Save returns the number it was given; passing that
        // number later overwrites the same template.
        const int n = store.Save(OrderKind::Confirmation, 0, values(QStringLiteral("Visszaig")));
        QSqlQuery q = fx->db().exec(
            QStringLiteral("SELECT tipus, fejlecoszlopok, fejleclathatosag, teteloszlopok, "
                           "tetellathatosag, betutipus FROM nyomtatasisablonok WHERE sorszam = ?"),
            {n});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString().trimmed(), QStringLiteral("R"));
        // Every caption is followed by a bar, the last one too, so two captions give two bars.
        QCOMPARE(q.value(1).toString(), QStringLiteral("Árajánlat|Iktatószám|"));
        // One digit for each caption in the same order: the first header is shown, the second is
        // not. The item flags below are the reverse, 01.
        QCOMPARE(q.value(2).toString(), QStringLiteral("10"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("Sor.|Termékkód|"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("01"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("Tahoma"));
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].id, 12070);
        QCOMPARE(fx->events[0].document, QStringLiteral("Visszaig"));
        // The remark leaves out the first caption of each list, Árajánlat and Sor., and gives the
        // second with its flag as Igen or Nem. Only the beginning is compared, so further text may
        // follow.
        QVERIFY2(fx->events[0].remark.startsWith(
                     QStringLiteral("Séma neve: Visszaig\r\n\r\nFejlécszövegek\r\nIktatószám: "
                                    "Nem\r\n\r\nTételszövegek\r\nTermékkód: Igen\r\n"
                                    "Betűtípus: Tahoma\r\nLegyen alapértelmezett: Nem")),
                 qPrintable(fx->events[0].remark));
        // Saving under an existing number is recorded as a change, 12073, and not as a new
        // template, 12070.
        store.Save(OrderKind::Confirmation, n, values(QStringLiteral("Visszaig 2")));
        QCOMPARE(fx->events.last().id, 12073);
    }

    void defaultTemplateFollowsSavesAndDeletes() {
        PrintTemplateStore store(fx->db());
        PrintTemplateValues v = values(QStringLiteral("Alapértelmezett"));
        v.isDefault = true;
        // Saving with isDefault writes the new template's number into the setting of its kind.
        const int n = store.Save(OrderKind::Offer, 0, v);
        QCOMPARE(defaultOf("Alapertelmezett arajanlat sablon"), QString::number(n));
        // Saved unchecked while it is the default: the kind has none.
        v.isDefault = false;
        store.Save(OrderKind::Offer, n, v);
        QCOMPARE(defaultOf("Alapertelmezett arajanlat sablon"), QStringLiteral("0"));
        // Made the default once more, so that the delete below has a setting to clear. Without
        // this the 0 would already be there and prove nothing.
        v.isDefault = true;
        store.Save(OrderKind::Offer, n, v);
        store.Delete(OrderKind::Offer, n);
        // The setting must not keep pointing at a row that no longer exists.
        QCOMPARE(defaultOf("Alapertelmezett arajanlat sablon"), QStringLiteral("0"));
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT count(*) FROM nyomtatasisablonok")).toInt(), 0);
        QCOMPARE(fx->events.last().id, 12075);
        // The event still carries the name, although the template's row is already gone.
        QCOMPARE(fx->events.last().document, QStringLiteral("Alapértelmezett"));
    }

    void newTemplateWindowStartsWithTheDefaultsAndSaves() {
        ScriptedDialogs dialogs;
        TFormAjanlatSablon form;
        form.SetTemplateKind(QStringLiteral("M"));
        // Locating 0 opens the window for a new template, filled with the default captions of the
        // kind set just before.
        form.LocateTemplate(0);
        form.show();
        QCOMPARE(form.ClbFejlec->item(0)->text(), QStringLiteral("Megrendelés"));
        QCOMPARE(form.ClbFejlec->item(3)->text(), QStringLiteral("Megrendelő"));
        QCOMPARE(form.CLBTetelOszlopok->item(2)->text(), QStringLiteral("Terméknév"));
        // No template is stored yet, and the new one is offered as the default; there is also
        // nothing to delete, so the delete button is off.
        QVERIFY(form.CBAlapErtelmezett->isChecked());
        QVERIFY(!form.BtnTorol->isEnabled());
        // Without a name the window stays open with its warning.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_HIANYZO_SEMANEV"))
            .saying(QStringLiteral("Nem adta meg a séma nevét!"));
        form.btnOK->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form.isVisible());
        form.EditSemaNev->setText(QStringLiteral("Beszállítói"));
        // Item 12 counted from zero is the thirteenth column, so the stored flags have their only
        // 0 in the thirteenth of fifteen places.
        form.CLBTetelOszlopok->item(12)->setCheckState(Qt::Unchecked);
        // The same window is used again after the refusal, which shows that a failed save leaves
        // it in a usable state.
        form.btnOK->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(
            fx->db()
                .scalar(QStringLiteral("SELECT tetellathatosag FROM nyomtatasisablonok WHERE megnevezes = "
                                       "'Beszállítói'"))
                .toString(),
            QStringLiteral("111111111111011"));
        // TemplateNumber() is no longer 0 after the save but the number of the new row, and the
        // checked box has made it the default.
        QCOMPARE(defaultOf("Alapertelmezett megrendeles sablon"), QString::number(form.TemplateNumber()));
        QCOMPARE(fx->events.last().id, 12071);
    }

    void cancelAsksOnlyAfterAChange() {
        const int n = PrintTemplateStore(fx->db()).Save(OrderKind::Offer, 0, values(QStringLiteral("Régi")));
        {
            // The inner block destroys the first window and its script before the second pair is
            // created, so the two do not mix.
            ScriptedDialogs dialogs;
            TFormAjanlatSablon form;
            form.SetTemplateKind(QStringLiteral("J"));
            form.LocateTemplate(n);
            form.show();
            QCOMPARE(form.EditSemaNev->text(), QStringLiteral("Régi"));
            form.BtnMegse->click();
            QCOMPARE(form.result(), int(QDialog::Rejected));
            // Closing an unchanged window must not ask anything; filling the fields while loading
            // must not count as a change.
            QVERIFY(dialogs.shown().isEmpty());
        }
        ScriptedDialogs dialogs;
        TFormAjanlatSablon form;
        form.SetTemplateKind(QStringLiteral("J"));
        form.LocateTemplate(n);
        form.show();
        form.EditSemaNev->setText(QStringLiteral("Új név"));
        // Answering No means the changes are kept, so the window must stay open after Cancel.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_ELVETI_A_MODOSITASOKAT"))
            .saying(QStringLiteral("Elveti a módosításokat?"))
            .answer(mrNo);
        form.BtnMegse->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form.isVisible());
    }

    void withoutTheRightTheWindowOnlyShows() {
        const int n =
            PrintTemplateStore(fx->db()).Save(OrderKind::Offer, 0, values(QStringLiteral("Csak olvas")));
        // Replaced before the window is built, so whichever step of opening it reads the right
        // sees the refusal. Only this one right is withheld.
        Session().HasRight = [](const QString& right) {
            return right != QLatin1String("BEALLITAS_CEGFUGGO");
        };
        TFormAjanlatSablon form;
        form.SetTemplateKind(QStringLiteral("J"));
        form.LocateTemplate(n);
        form.show();
        QVERIFY(!form.btnOK->isEnabled());
        QVERIFY(!form.BtnTorol->isEnabled());
        QVERIFY(!form.EditSemaNev->isEnabled());
        // With nothing to save, the button that cancels turns into one that closes.
        QCOMPARE(form.BtnMegse->text(), QStringLiteral("Bezár"));
    }

    void templateMenusOpenTheWindowOfTheirKind() {
        RegisterOfferTargets();
        // The registry is shared by the whole program. The cleanup runs on leaving the scope, also
        // when a failed check returns early, so the targets do not stay registered for other
        // tests.
        const test::Finally targets([] {
            ActionTargets().unregisterTarget(QStringLiteral("UjArajanlatSablonClick"));
            ActionTargets().unregisterTarget(QStringLiteral("AjanlatLekerd"));
        });
        const ActionTarget* target = ActionTargets().target(QStringLiteral("UjArajanlatSablonClick"));
        QVERIFY(target && target->run);
        const int n =
            PrintTemplateStore(fx->db()).Save(OrderKind::Confirmation, 0, values(QStringLiteral("Menüből")));
        // Stands in for the menu item: the target reads the number from the sender's Tag and the
        // kind from its TemplateKind.
        QObject carrier;
        carrier.setProperty("Tag", n);
        carrier.setProperty("TemplateKind", QStringLiteral("R"));
        ActionUse use;
        use.sender = &carrier;
        ScriptedDialogs dialogs;
        QString shownName;
        QString firstHeader;
        // Has to be set up before run(), which returns only after the window is closed. The
        // callback reads the fields while the window is open and then closes it with Cancel;
        // without that click the test would wait in the dialog.
        dialogs.whenShown(QStringLiteral("FormAjanlatSablon"), [&](QDialog& d) {
            auto& form = static_cast<TFormAjanlatSablon&>(d);
            shownName = form.EditSemaNev->text();
            firstHeader = form.ClbFejlec->item(0)->text();
            form.BtnMegse->click();
        });
        target->run(use);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shownName, QStringLiteral("Menüből"));
        // The caption is the one saved with the template by values(). A confirmation's own default
        // is not used once a stored template is located.
        QCOMPARE(firstHeader, QStringLiteral("Árajánlat"));
        QVERIFY(ActionTargets().hasTarget(QStringLiteral("AjanlatLekerd")));
    }

    void deleteAsksAndRemoves() {
        const int n =
            PrintTemplateStore(fx->db()).Save(OrderKind::Confirmation, 0, values(QStringLiteral("Törlendő")));
        ScriptedDialogs dialogs;
        TFormAjanlatSablon form;
        form.SetTemplateKind(QStringLiteral("R"));
        form.LocateTemplate(n);
        form.show();
        // Deleting always needs the user's Yes, so the question is queued before the click.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_TORLES_SABLON"))
            .saying(QStringLiteral("Biztos benne, hogy törli a sablont?"))
            .answer(mrYes);
        form.BtnTorol->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT count(*) FROM nyomtatasisablonok")).toInt(), 0);
        // Event 12076 is the deletion of a confirmation template; deleting an offer template gave
        // 12075 above.
        QCOMPARE(fx->events.last().id, 12076);
    }
};

CV_TEST_MAIN(TestOfferTemplates)
#include "test_offertemplates.moc"
