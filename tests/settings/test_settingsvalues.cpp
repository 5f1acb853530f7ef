// SPDX-License-Identifier: LicenseRef-Corvantis
// Every kind of setting the settings window moves, stored, shown and written back: a stored value is
// put into BEALLIT or the user's settings, the window is opened, the control shows it, OK writes it
// back through the window's one save. Also the date formats a document language offers.
#include "SettingsFixture.h"
#include "common/Language.h"
#include "common/Translation.h"
#include "settings/currency/DateFormats.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"

#include <QComboBox>
#include <QLocale>
#include <QPushButton>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::SettingsFixture;
using cv::test::ShownText;

// Most of the work is in one table and one test that runs each row through the same circle: store
// a value, open the window, compare the control, press OK without touching anything, and read the
// value back. As nothing is edited, a difference between stored and written comes from the
// window's own reading and writing. The colour sample and the date formats have tests of their
// own, as they need more than one value or no window at all.
class TestSettingsValues : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsFixture> fx;

private slots:
    // The Hungarian default locale matters to the expected texts, which use the decimal comma. It
    // is set before the fixture is built, once for all tests.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<SettingsFixture>(QStringLiteral("cv_szamla_ertekek_2026"));
    }
    void cleanupTestCase() { fx.reset(); }
    // Called before every row too, so a setting stored for one row is not meant to be found by the
    // next.
    void init() { fx->Reset(); }

    // "shown" and "written" are separate columns because they often differ from the stored value:
    // a control may translate it, limit it or replace it. A new kind of setting needs only a new
    // row, as long as its control can be found by object name and ShownText() can read it.
    void storedShownWritten_data() {
        QTest::addColumn<QString>("subkey"); // empty: a company setting
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        // Left empty on purpose: it fills the subkey column of the company settings and keeps
        // those rows short.
        const QString c;
        const QString settings = QStringLiteral("Beállítások");
        QTest::newRow("flag") << c << "Cegnev nyomtatasa"
                              << "0"
                              << "LAN1"
                              << "CBCegnevNyomt"
                              << "[ ]"
                              << "0";
        // "I" is read as yes just as "1" is, but OK writes "1", so a value in the other form
        // changes to this one at the first save.
        QTest::newRow("flag read from I") << c << "Suly"
                                          << "I"
                                          << "LAN1"
                                          << "CBSuly"
                                          << "[x]"
                                          << "1";
        // The apostrophe would end a quoted SQL text if the value were pasted into a statement;
        // the row checks that it survives both storing and reading.
        QTest::newRow("text with an apostrophe") << c << "Listara irando elso sor"
                                                 << "O'Brien Kft."
                                                 << "LAN1"
                                                 << "ElsoSor"
                                                 << "O'Brien Kft."
                                                 << "O'Brien Kft.";
        QTest::newRow("choice") << c << "Szallitolevel egysegar"
                                << "Bruttó egységár"
                                << "LAN1"
                                << "SzallitoEgysegarCombo"
                                << "Bruttó egységár"
                                << "Bruttó egységár";
        // The stored text matches no entry the combo offers, so nothing is chosen. OK then writes
        // the empty choice over the stored text, and the old value is not kept.
        QTest::newRow("choice left unchosen is written empty") << c << "Bejovo Datum felajanlas"
                                                               << "Ismeretlen kelte"
                                                               << "LAN1"
                                                               << "BejovoKelteAjanlCombo"
                                                               << ""
                                                               << "";
        QTest::newRow("valuation") << c << "Keszletertek szamitasa"
                                   << "FIFO"
                                   << "LAN1"
                                   << "SzamitCombo"
                                   << "FIFO"
                                   << "FIFO";
        // The edit adds the unit "%/nap" for display only, and it must not get into the stored
        // value. The next row stores the same number with a point: it is shown in the same way and
        // comes back with the comma.
        QTest::newRow("decimal number with a comma") << c << "Napi kamatlab"
                                                     << "0,026"
                                                     << "LAN1"
                                                     << "KamatLabEdit"
                                                     << "0,026 %/nap"
                                                     << "0,026";
        QTest::newRow("decimal number with a point") << c << "Napi kamatlab"
                                                     << "0.026"
                                                     << "LAN1"
                                                     << "KamatLabEdit"
                                                     << "0,026 %/nap"
                                                     << "0,026";
        // The key ends in LAN2 while the control is plainly Ucsopnev1: the same edit serves every
        // language, and the language in use picks the key it reads and writes.
        QTest::newRow("group name in language 2") << c << "Ugyfel 1.csoport LAN2"
                                                  << "Wholesale"
                                                  << "LAN2"
                                                  << "Ucsopnev1"
                                                  << "Wholesale"
                                                  << "Wholesale";
        // "x" cannot be read as a number and counts as index 0, the first entry. OK then stores
        // "0", which replaces the unreadable value.
        QTest::newRow("item index that is no number reads as the default")
            << c << "Fixaras"
            << "x"
            << "LAN1"
            << "Fixarascombo"
            << "Átszámítás az alapértelmezett valutából"
            << "0";
        // The stored value is a position in the list of thirteen formats, counted from 0, so 12 is
        // the last one. With separator 0, the point, that is "h.n.éééé".
        QTest::newRow("date format of its separator") << c << "Datumformatum2"
                                                      << "12"
                                                      << "LAN1"
                                                      << "FormatumEdit2"
                                                      << "h.n.éééé"
                                                      << "12";
        // The same position as in the row above gives the same format, with the letters of the
        // language: h, n and é become m, d and y. The stored number does not depend on the
        // language.
        QTest::newRow("date format in English") << c << "Datumformatum2"
                                                << "12"
                                                << "LAN2"
                                                << "FormatumEdit2"
                                                << "m.d.yyyy"
                                                << "12";
        // Position 1 is the second format, "éééé.hh.nn" in Hungarian, here with the German letters
        // j, m and t.
        QTest::newRow("date format in German") << c << "Datumformatum2"
                                               << "1"
                                               << "LAN3"
                                               << "FormatumEdit2"
                                               << "jjjj.mm.tt"
                                               << "1";
        // A name equal to the Hungarian default counts as not given: the window shows the default
        // of its own language, and OK writes an empty value instead of storing the English text as
        // if the company had chosen it.
        QTest::newRow("currency price name left at the Hungarian default, in English")
            << c << "Valutas eladasi ar 2"
            << "Valutás eladási ár 2"
            << "LAN2"
            << "EditVeladar2"
            << "Currency selling price 2"
            << "";
        // A name that is not the default is the company's own, so it is neither translated nor
        // emptied, whatever the language.
        QTest::newRow("currency price name of the company's own, in German") << c << "Valutas eladasi ar 3"
                                                                             << "Export"
                                                                             << "LAN3"
                                                                             << "EditVeladar3"
                                                                             << "Export"
                                                                             << "Export";
        QTest::newRow("decimal places") << c << "Sulynal tizedesek"
                                        << "4"
                                        << "LAN1"
                                        << "STizedCombo"
                                        << "4"
                                        << "4";
        // The combo shows a caption, with the accent, but the setting holds the code without it.
        // Writing the caption back would leave a value that no longer matches the code.
        QTest::newRow("code of a column") << settings << "Áru oszlop felajánlás"
                                          << "Cikkszam"
                                          << "LAN1"
                                          << "ComboAruAjanlo"
                                          << "Cikkszám"
                                          << "Cikkszam";
        // The control raises 3 to its lower limit of 5, and OK stores the limit, so an
        // out-of-range margin is corrected by simply opening and saving. The next row does the
        // same at the upper end, where 60 becomes 50.
        QTest::newRow("left margin below its range") << settings << "SzámlaMargóBal"
                                                     << "3"
                                                     << "LAN1"
                                                     << "UpDownSzamlaBal"
                                                     << "5"
                                                     << "5";
        QTest::newRow("top margin above its range") << settings << "SzámlaMargóFelső"
                                                    << "60"
                                                    << "LAN1"
                                                    << "UpDownSzamlaFelso"
                                                    << "50"
                                                    << "50";
        // The stored number keeps red in its lowest byte: 255 is 0x0000FF and means full red,
        // which Qt writes the other way round as "#ff0000". Passing the number to Qt unchanged
        // would give blue.
        QTest::newRow("colour") << settings << "StornoFontColor"
                                << "255"
                                << "LAN1"
                                << "StornoLabel"
                                << "#ff0000"
                                << "255";
        // The setting is an index into the combo, and 1 selects "Számlázási cím". The index is
        // written back, not the text.
        QTest::newRow("address index") << settings << "Visszaigazolásnál ügyfélcím"
                                       << "1"
                                       << "LAN1"
                                       << "cbVisszaigCim"
                                       << "Számlázási cím"
                                       << "1";
        // The stored flag says what not to show while the box says what to show, so 1 appears as
        // an empty box. The value read back must still be 1; a box saved without turning it round
        // would give 0.
        QTest::newRow("inverse flag unchanged is not written") << "Beállítások\\NoShow"
                                                               << "NeJelenjenMegRosszBrutto"
                                                               << "1"
                                                               << "LAN1"
                                                               << "chkShowBruttoNetto"
                                                               << "[ ]"
                                                               << "1";
    }
    void storedShownWritten() {
        QFETCH(QString, subkey);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, language);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        // The program in the row's language, its texts too; Hungarian again when the row ends.
        const auto hungarian = fx->InLanguage(language);
        // The subkey decides where the value goes: without one it is a company setting, with one
        // it belongs to the user. The last check of the test has to choose in the same way, or it
        // would read from the wrong place.
        if (subkey.isEmpty())
            fx->SetSetting(key, stored);
        else
            fx->SetUserValue(subkey, key, stored);
        // What a format position looks like depends on the separator, so the rows for the date
        // format fix it at 0, the point. It has to be stored before Run, as the window reads its
        // settings on opening.
        if (key == QLatin1String("Datumformatum2"))
            fx->SetSetting(QStringLiteral("Datumelvalaszt2"), QStringLiteral("0"));
        ScriptedDialogs dialogs;
        const int result = fx->Run(dialogs, [&](TBeallitform& form) {
            // The search goes through all pages, so the table does not have to say which page a
            // control is on. The check after it puts the control's name into the failure message
            // and leaves the lambda before a null pointer is used.
            QWidget* w = form.findChild<QWidget*>(control);
            QVERIFY2(w, qPrintable(control));
            // ShownText() turns each kind of control into a text, which lets one column hold them
            // all: "[x]" or "[ ]" for a box, the colour as "#ff0000", the number with its unit.
            QCOMPARE(ShownText(w), shown);
            // OK is pressed with nothing changed, so what is stored next is the control's reading
            // of the old value.
            form.Button1->click();
        });
        QCOMPARE(result, int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Read after Run has returned, when OK has done its saving.
        QCOMPARE(subkey.isEmpty() ? fx->Setting(key) : fx->UserValue(subkey, key), written);
    }

    // The colour sample shows the stored colour.
    void colourSampleShowsTheStoredColour() {
        // Uses the same number as the row "colour" above, but here the colour is the background of
        // a panel, so it is read from the palette instead of from a text.
        fx->SetUserValue(QStringLiteral("Beállítások"), QStringLiteral("RontottHáttérColor"),
                         QStringLiteral("255"));
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            const QWidget* panel = form.findChild<QWidget*>(QStringLiteral("RontottPanel"));
            QCOMPARE(panel->palette().color(QPalette::Window), QColor(255, 0, 0));
            form.Button2->click();
        });
    }

    // Each separator gives thirteen formats; the first keeps blanks after its separators.
    void dateFormatsOfEverySeparator_data() {
        // The order of each list is part of what is tested: the settings store a position in it,
        // so moving an entry would give every stored format after it another meaning.
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("formats");
        // The first entry also ends with its separator, "éééé. hh. nn.", while the other twelve
        // have separators only between the parts. The four rows hold the same thirteen patterns in
        // the same order, which is what allows a position to be kept when the separator changes.
        QTest::newRow(".") << "." << QStringList{"éééé. hh. nn.", "éééé.hh.nn", "nn.hh.éééé", "hh.nn.éééé",
                                                 "éééé.h.nn",     "nn.h.éééé",  "h.nn.éééé",  "éééé.hh.n",
                                                 "n.hh.éééé",     "hh.n.éééé",  "éééé.h.n",   "n.h.éééé",
                                                 "h.n.éééé"};
        QTest::newRow("-") << "-" << QStringList{"éééé- hh- nn-", "éééé-hh-nn", "nn-hh-éééé", "hh-nn-éééé",
                                                 "éééé-h-nn",     "nn-h-éééé",  "h-nn-éééé",  "éééé-hh-n",
                                                 "n-hh-éééé",     "hh-n-éééé",  "éééé-h-n",   "n-h-éééé",
                                                 "h-n-éééé"};
        QTest::newRow("/") << "/" << QStringList{"éééé/ hh/ nn/", "éééé/hh/nn", "nn/hh/éééé", "hh/nn/éééé",
                                                 "éééé/h/nn",     "nn/h/éééé",  "h/nn/éééé",  "éééé/hh/n",
                                                 "n/hh/éééé",     "hh/n/éééé",  "éééé/h/n",   "n/h/éééé",
                                                 "h/n/éééé"};
        QTest::newRow(":") << ":" << QStringList{"éééé: hh: nn:", "éééé:hh:nn", "nn:hh:éééé", "hh:nn:éééé",
                                                 "éééé:h:nn",     "nn:h:éééé",  "h:nn:éééé",  "éééé:hh:n",
                                                 "n:hh:éééé",     "hh:n:éééé",  "éééé:h:n",   "n:h:éééé",
                                                 "h:n:éééé"};
    }
    void dateFormatsOfEverySeparator() {
        QFETCH(QString, separator);
        QFETCH(QStringList, formats);
        // Calls the function directly, without a window or a language change, so the letters
        // expected are the Hungarian ones.
        QCOMPARE(DateFormatEntries(separator), formats);
    }

    // Changing a language's separator rebuilds its list and keeps the chosen entry.
    void separatorChangeKeepsTheChosenFormat() {
        // Only the format is stored, not the separator. The window then opens with the point, as
        // the first comparison shows: position 1 reads "éééé.hh.nn".
        fx->SetSetting(QStringLiteral("Datumformatum2"), QStringLiteral("1"));
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            auto* separator = form.findChild<QComboBox*>(QStringLiteral("ElvalasztEdit2"));
            auto* format = form.findChild<QComboBox*>(QStringLiteral("FormatumEdit2"));
            QCOMPARE(format->currentText(), QStringLiteral("éééé.hh.nn"));
            // Entry 2 of the separator combo is the slash. The format list is rebuilt within this
            // call, so the next line can read it at once: still position 1, now "éééé/hh/nn".
            separator->setCurrentIndex(2);
            QCOMPARE(format->currentText(), QStringLiteral("éééé/hh/nn"));
            form.Button1->click();
        });
        // Both settings are stored as positions: the new separator as 2 and the format as the same
        // 1 it started from. A rebuild that lost the choice would show up here as another number,
        // even if the text had looked right.
        QCOMPARE(fx->Setting(QStringLiteral("Datumelvalaszt2")), QStringLiteral("2"));
        QCOMPARE(fx->Setting(QStringLiteral("Datumformatum2")), QStringLiteral("1"));
    }
};

// The program's entry point. The .moc file below it carries the meta-object code of the Q_OBJECT
// class defined in this .cpp, through which Qt Test finds the private slots.
CV_TEST_MAIN(TestSettingsValues)
#include "test_settingsvalues.moc"
