// SPDX-License-Identifier: LicenseRef-Corvantis
// Message constants and run-time translation against a real LANGUAGE table in the system schema.
#include "common/ColumnTitle.h"
#include "common/DateFormat.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/TextHelpers.h"
#include "common/Translation.h"
#include "platform/MsgDlg.h"
#include "support/CompanyFixture.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace cv;
using cv::test::CompanyFixture;

namespace {

// A small window built as the windows of the program are: components named after the documented
// names, each declaring how its caption row applies.
struct SampleWindow {
    // Top of the ownership tree: the layout and the parent arguments make the other widgets its
    // descendants, and it deletes them. The pointers below are plain shortcuts that own nothing.
    QWidget window;
    QLabel* lblNev;
    QLabel* lblUres;
    QPushButton* btnOK;
    QLineEdit* edNev;
    QLineEdit* edKod;
    QGroupBox* gbAdatok;
    QTabWidget* pcLapok;
    QWidget* tsAlap;
    QAction* actMentes;
    QToolButton* agbMentes;
    QComboBox* cbNyelv;
    QListWidget* clbOpciok;
    QTreeWidget* tvMenu;
    QWidget* frmBeagyazott;
    QLabel* lblKeret;

    // Sets the Hungarian texts and object names; the names are the keys under which the rows of
    // the table are found, with "frmTeszt" as the window.
    SampleWindow() {
        window.setObjectName(QStringLiteral("frmTeszt"));
        window.setWindowTitle(QStringLiteral("Teszt ablak"));
        auto* layout = new QVBoxLayout(&window);
        // Names a widget, declares which of its texts a caption row fills, and puts it in the
        // layout. The generic parameter keeps the widget's own type, so the result can be assigned
        // to its member without a cast.
        auto make = [&](auto* w, const char* name, TextKind kind) {
            w->setObjectName(QString::fromLatin1(name));
            DeclareTextKind(w, kind);
            layout->addWidget(w);
            return w;
        };
        lblNev = make(new QLabel(QStringLiteral("Név:")), "lblNev", TextKind::Caption);
        // Its English cell is left empty in the switching test, to show what an empty cell does to
        // a window text.
        lblUres = make(new QLabel(QStringLiteral("Megjegyzés:")), "lblUres", TextKind::Caption);
        btnOK = make(new QPushButton(QStringLiteral("Rendben")), "btnOK", TextKind::Caption);
        // For an edit the translated text is its content, not a caption.
        edNev = make(new QLineEdit(QStringLiteral("minta")), "edNev", TextKind::Text);
        // A data-aware edit: its caption row does not apply, its hint row does.
        edKod = make(new QLineEdit(QStringLiteral("K-1")), "edKod", TextKind::None);
        gbAdatok = make(new QGroupBox(QStringLiteral("Adatok")), "gbAdatok", TextKind::Caption);
        pcLapok = make(new QTabWidget, "pcLapok", TextKind::None);
        // Does not go through make, since a page belongs to the tab widget and not to the layout.
        // Its caption is the text on its tab.
        tsAlap = new QWidget;
        tsAlap->setObjectName(QStringLiteral("tsAlap"));
        DeclareTextKind(tsAlap, TextKind::Caption);
        pcLapok->addTab(tsAlap, QStringLiteral("Alapadatok"));
        actMentes = new QAction(QStringLiteral("Mentés"), &window);
        actMentes->setObjectName(QStringLiteral("actMentes"));
        DeclareTextKind(actMentes, TextKind::Caption);
        agbMentes = make(new QToolButton, "agbMentes", TextKind::RibbonButton);
        // The button takes over the action's text here, yet it has a row of its own: in English
        // the action becomes "Save" and the button "Save record".
        agbMentes->setDefaultAction(actMentes);
        cbNyelv = make(new QComboBox, "cbNyelv", TextKind::None);
        // The items start as message keys, which TranslateStrings replaces by the texts of those
        // messages.
        cbNyelv->addItems({QStringLiteral("rsNyelvekMagyar"), QStringLiteral("rsNyelvekAngol")});
        clbOpciok = make(new QListWidget, "clbOpciok", TextKind::None);
        // Keys again, replaced by TranslateCheckListItems.
        clbOpciok->addItems({QStringLiteral("rsIgen"), QStringLiteral("rsNem")});
        tvMenu = make(new QTreeWidget, "tvMenu", TextKind::None);
        tvMenu->setHeaderLabels({QStringLiteral("Menü")});
        // Ties column 0 of the header to the key "colMenu", as a header section has no object name
        // to look up. The window is its parent and deletes it.
        new ColumnTitle(tvMenu->model(), 0, QStringLiteral("colMenu"), &window);
        auto* node = new QTreeWidgetItem(tvMenu, {QStringLiteral("Ügyfelek")});
        // A node is looked up by this value and not by its visible text: "UGYFEL" belongs to the
        // row "TREE_UGYFEL".
        node->setData(0, Qt::UserRole, QStringLiteral("UGYFEL"));
        // An embedded frame translates itself: the window leaves its parts alone.
        frmBeagyazott = make(new QWidget, "frmBeagyazott", TextKind::None);
        DeclareTranslatesItself(frmBeagyazott);
        // Parented to the frame directly, so it lies inside the window's tree and would be reached
        // if the frame were not skipped.
        lblKeret = new QLabel(QStringLiteral("Keret"), frmBeagyazott);
        lblKeret->setObjectName(QStringLiteral("lblKeret"));
        DeclareTextKind(lblKeret, TextKind::Caption);
    }

    // The visible texts in a fixed order. The expected lists in the tests are compared by
    // position, so a text added here must be added at the same place in each of them; the hint of
    // edKod, for example, is at index 6.
    QStringList texts() const {
        return {window.windowTitle(),
                lblNev->text(),
                lblUres->text(),
                btnOK->text(),
                edNev->text(),
                edKod->text(),
                edKod->toolTip(),
                gbAdatok->title(),
                pcLapok->tabText(0),
                actMentes->text(),
                agbMentes->text(),
                cbNyelv->itemText(0),
                cbNyelv->itemText(1),
                clbOpciok->item(0)->text(),
                tvMenu->topLevelItem(0)->text(0),
                lblKeret->text(),
                btnOK->toolTip(),
                tvMenu->headerItem()->text(0)};
    }
};

} // namespace

// A part of the catalogue of the test's own, added as a business folder adds its part.
#define CV_FOLDER_MESSAGES "tests/common/TranslationTestMessages.inc"
#include "common/FolderMessageDefinitions.inc"

// One company fixture serves the whole class, while init empties the table and resets the
// languages before each test. That reset matters because the message constants are global and keep
// whatever the test before loaded.
class TestTranslation : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyFixture> fx;

    // The connection that holds the LANGUAGE table. Usable once initTestCase has made the fixture.
    DbConnection& sys() { return fx->dm().RendszerConnection; }

    // Adds one row and pads the language cells to six with empty text: {"Hiba", "", "Fehler"}
    // fills lan1 and lan3 and leaves the rest empty. The kinds used here are M for messages, D for
    // a window's or data module's texts, N for captions and H for hints.
    void addRow(const QString& kind, const QString& frm, const QString& key, const QStringList& texts) {
        QVariantList params{key, kind, frm};
        for (int i = 0; i < 6; ++i)
            params << (i < texts.size() && !texts[i].isNull() ? QVariant(texts[i]) : QVariant(QString()));
        sys().exec(
            QStringLiteral("INSERT INTO language (str_key, o_type, frm, lan1, lan2, lan3, lan4, lan5, lan6) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            params);
        // Rows already read are kept by the open queries, so these must be closed for the new row
        // to be seen.
        CloseLanguageQueries();
    }
    // Takes the rows kept by open queries away as well, not just those in the table.
    void clearRows() {
        sys().exec(QStringLiteral("DELETE FROM language"));
        CloseLanguageQueries();
    }
    // Selects the language and then fills the constants from the table. Tests that use nothing but
    // look-ups call SetCurrentLanguage alone.
    void useLanguage(const char* code) {
        SetCurrentLanguage(QString::fromLatin1(code));
        LoadTranslatedMessages();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<CompanyFixture>();
        // A language code names its column, LAN1 to LAN6, so a code beyond these has no cell to
        // read.
        sys().exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS language (id int GENERATED BY DEFAULT AS IDENTITY, "
                           "str_key varchar(50), o_type char(1), frm varchar(50), lan1 text, lan2 text, "
                           "lan3 text, lan4 text, lan5 text, lan6 text)"));
    }
    void cleanupTestCase() { fx.reset(); }
    // Qt Test runs this before each test function and before each of its data rows.
    void init() {
        clearRows();
        // A test may leave another base language behind, as messageLookups does with LAN3.
        SetBaseLanguage(QStringLiteral("LAN1"));
        // Comes after the rows are gone: loading from an empty table puts every constant back to
        // its Hungarian default.
        useLanguage("LAN1");
    }

    // Walks the whole catalogue once, counting by kind and counting start-up texts separately.
    void catalogueHoldsEveryKindInLoadOrder() {
        QHash<MessageKind, int> counts;
        int startup = 0;
        for (const MessageConstant* c : AllMessageConstants()) {
            ++counts[c->kind()];
            startup += c->isStartupText() ? 1 : 0;
            // Names the key of a constant without a default, as the count alone would not tell
            // which one it is.
            QVERIFY2(!c->defaultText().isEmpty(), qPrintable(c->key()));
        }
        // The system's own keys (database, settings, module and window layers) come with the messages;
        // the business folders add theirs to the groups of their kind.
        QVERIFY(counts[MessageKind::Message] >= 522 + 12);
        // Kinds to which business folders add are checked with a lower bound, so a new part does
        // not break the test. The part added above, for instance, brings a message and a caption.
        QVERIFY(counts[MessageKind::FilterDescription] >= 97);
        QVERIFY(counts[MessageKind::Caption] >= 375);
        QVERIFY(counts[MessageKind::ListColumn] >= 176);
        // From here the counts are exact: a constant added to or taken from one of these kinds
        // needs its number changed here.
        QCOMPARE(counts[MessageKind::PrintTemplate], 61);
        QCOMPARE(counts[MessageKind::UndoName], 5);
        QCOMPARE(counts[MessageKind::CalendarName], 38);
        QCOMPARE(counts[MessageKind::DialogCaption], 22);
        QCOMPARE(counts[MessageKind::DataModuleText], 39);
        // The start-up texts: the catalogue's own, the system layers' (with the lost connection and
        // the three refusals of an encrypted connection, and work that could not go on after a
        // reconnection) and the application shell's, the program lock's and the language file's
        // refusals, and the modules' (the e-mail library's refused login and the seven sentences of a
        // failed send).
        QCOMPARE(startup, 59 + 23 + 8 + 14 + 1 + 7);
        // The load order is visible in the first key, which belongs to the program's own
        // catalogue.
        QCOMPARE(AllMessageConstants().first()->key(), QStringLiteral("rsTetellistazva"));
        QCOMPARE(Msg::rsNyS_SzerzDatum.kind(), MessageKind::PrintTemplate);
    }

    void defaultTexts_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("unit price column") << "rvEgysegAr"
                                           << "Egységár";
        QTest::newRow("invoice number column") << "rvSzamlaszam"
                                               << "Számlaszám";
        // The same key has a second Hungarian text among the start-up texts, "Min&det", which
        // startupTexts checks.
        QTest::newRow("loaded default differs") << "sMsgAll"
                                                << "Min&d";
        // text() returns the placeholder unfilled; format() is what replaces it.
        QTest::newRow("gatekeeper default") << "MSG_GATEKEEPER_HIBA"
                                            << "GATEKEEPER.DLL hiba: %s";
        // The line break is a line feed followed by a carriage return, the reverse of the usual
        // pair, and must stay that way.
        QTest::newRow("lf cr pair")
            << "MSG_SZAMLAZAS_VAN_VISSZAIG"
            << "A kiválasztott termék foglalt készlete: %s. A számla kiállításával\n\r"
               "nem marad elegendő készlet a rendelés(ek) kielégítésére.";
        QTest::newRow("three new-number texts 1") << "MSG_AJANLAT_UJ_AZONOSITO"
                                                  << "A régi azonosító: %s, az új azonosító: %s.";
        QTest::newRow("no-right") << "MSG_HOZZAFERES_MEGTAGADVA"
                                  << "Hozzáférés megtagadva";
        QTest::newRow("contract sentence") << "rsNyS_SzerzMasreszrol"
                                           << "másrészről:";
        QTest::newRow("undo name") << "unAthelyezes"
                                   << ": áthelyezés";
        QTest::newRow("long day 1") << "gcHosszuNapNevek_V"
                                    << "Vasárnap";
        QTest::newRow("short month 9") << "gcRovidHonapNevek_Szep"
                                       << "Szept";
    }
    void defaultTexts() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        // The look-up returns a pointer, so a missing key has to end the test before the next line
        // dereferences it.
        QVERIFY(FindMessageConstant(key));
        // Before this row init loaded from an empty table, so the current text is the default.
        QCOMPARE(FindMessageConstant(key)->text(), text);
    }

    void formattedDefaults() {
        QCOMPARE(Msg::frTermekNevBetuvel.format(QStringLiteral("K")),
                 QStringLiteral("terméknév: \"K\" betűvel kezdődik"));
        // Numbers are right-aligned to a width of three: 7 gets two spaces in front of it and 12
        // gets one.
        QCOMPARE(Msg::rsSorOszlop.format(7, 12), QStringLiteral("Sor:   7  Oszlop:  12"));
        // Compares the end alone, which is enough to show that the old and the new number land in
        // the right order.
        QVERIFY(Msg::MSG_PBLOKK_UJ_AZONOSITO.format(3, 4).endsWith(
            QStringLiteral("\r\n\r\nA régi sorszám: 3, az új sorszám: 4.")));
    }

    void startupTexts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("question");
        QTest::newRow("Hungarian") << "LAN1"
                                   << "&Igen"
                                   << "Kérdés";
        QTest::newRow("English") << "LAN2"
                                 << "&Yes"
                                 << "Question";
        QTest::newRow("German") << "LAN3"
                                << "&Ja"
                                << "Frage";
        // A language without built-in texts of its own shows the Hungarian ones at start-up.
        QTest::newRow("further language") << "LAN5"
                                          << "&Igen"
                                          << "Kérdés";
    }
    void startupTexts() {
        QFETCH(QString, code);
        QFETCH(QString, yes);
        QFETCH(QString, question);
        // The language is set first, because LoadBuiltInMessages chooses the texts by the current
        // code.
        SetCurrentLanguage(code);
        LoadBuiltInMessages();
        QCOMPARE(Msg::sMsgYes.text(), yes);
        QCOMPARE(Msg::MSG_KERDES.text(), question);
        // The start-up Hungarian may differ from the loaded default.
        if (code == QLatin1String("LAN1"))
            QCOMPARE(Msg::sMsgAll.text(), QStringLiteral("Min&det"));
        // The texts of the system's own layers are start-up texts too.
        if (code == QLatin1String("LAN3"))
            QCOMPARE(Msg::MSG_ADATBAZIS_NEM_LETEZIK.format(QStringLiteral("cv_x")),
                     QStringLiteral("Die Datenbank \"cv_x\" ist auf dem Server nicht vorhanden."));
        // An unknown code keeps what the constants hold.
        SetCurrentLanguage(QStringLiteral("lan2"));
        // Codes are case-sensitive: "lan2" is not LAN2, so in the German row the button still says
        // "&Ja" and not "&Yes".
        LoadBuiltInMessages();
        QCOMPARE(Msg::sMsgYes.text(), yes);
    }

    // Start-up texts are used before the table can be read; the full load that follows must
    // replace them, even where the table has no row.
    void fullLoadOverwritesStartupTexts() {
        SetCurrentLanguage(QStringLiteral("LAN2"));
        LoadBuiltInMessages();
        // The dialogs keep captions of their own, so these follow a load after this call and not
        // by themselves.
        ApplyDialogCaptions();
        QCOMPARE(MsgDlgButtonCaption(0), QStringLiteral("&Yes"));
        // With an empty table every constant, the start-up texts too, shows its Hungarian default.
        LoadTranslatedMessages();
        // Needed again after the second load, otherwise button 0 would still show "&Yes".
        ApplyDialogCaptions();
        QCOMPARE(Msg::sMsgYes.text(), QStringLiteral("&Igen"));
        QCOMPARE(MsgDlgButtonCaption(0), QStringLiteral("&Igen"));
    }

    // Follows one message through look-up, loading, kept rows, a closed connection and a missing
    // table. The blocks build on each other: the text changed to "Removal" halfway is what the
    // last checks expect.
    void messageLookups() {
        addRow("M", {}, "MSG_HIBA", {"Hiba", "", "Fehler"});
        addRow("M", {}, "MSG_TORLES", {"Törlés", "Delete", "Löschen"});
        // The key exists, but in a window row and not in a message row, so the message look-up
        // must not find it.
        addRow("D", "frmTeszt", "MSG_NINCS", {"Csak ablakszöveg", "Window text only"});
        SetCurrentLanguage(QStringLiteral("LAN2"));
        QCOMPARE(GetMessageText(QStringLiteral("MSG_TORLES")), QStringLiteral("Delete"));
        // An empty cell falls back to the Hungarian cell; a key without a message row gives nothing.
        QCOMPARE(GetMessageText(QStringLiteral("MSG_HIBA")), QStringLiteral("Hiba"));
        QCOMPARE(GetMessageText(QStringLiteral("MSG_NINCS")), QString());
        // Names the column outright, so the current language, English here, does not matter.
        QCOMPARE(GetMessageTextInColumn(QStringLiteral("MSG_TORLES"), QStringLiteral("LAN3")),
                 QStringLiteral("Löschen"));
        // There is no such column, and the answer is an empty text instead of a database error.
        QCOMPARE(GetMessageTextInColumn(QStringLiteral("MSG_TORLES"), QStringLiteral("LAN7")), QString());
        // The base language is separate from the current one: the next look-up answers in German
        // while the current language stays English.
        SetBaseLanguage(QStringLiteral("LAN3"));
        QCOMPARE(GetBaseLanguageMessageText(QStringLiteral("MSG_TORLES")), QStringLiteral("Löschen"));

        // The loaded constants: a translated key, an empty cell (the Hungarian cell wins over the
        // built-in default), and a key without a row in Hungarian while the others speak English.
        LoadTranslatedMessages();
        QCOMPARE(Msg::MSG_TORLES.text(), QStringLiteral("Delete"));
        QCOMPARE(Msg::MSG_HIBA.text(), QStringLiteral("Hiba"));
        QCOMPARE(Msg::MSG_KERDES.text(), QStringLiteral("Kérdés"));

        // The message rows are read once: a row added meanwhile is seen after the queries close.
        sys().exec(QStringLiteral("UPDATE language SET lan2='Removal' WHERE str_key='MSG_TORLES'"));
        // The table already says "Removal", but the rows read earlier still answer.
        QCOMPARE(GetMessageText(QStringLiteral("MSG_TORLES")), QStringLiteral("Delete"));
        CloseLanguageQueries();
        QCOMPARE(GetMessageText(QStringLiteral("MSG_TORLES")), QStringLiteral("Removal"));

        // A closed system connection gives the empty text, and the constants their defaults.
        {
            // The kept rows are dropped first; otherwise they could answer although the connection
            // is closed.
            CloseLanguageQueries();
            fx->dm().RendszerConnection.close();
            // Runs at the end of the block, also when a failed check returns early, so the later
            // tests find the connection open.
            const test::Finally reconnected([this] { fx->dm().ReconnectSystemConnections(); });
            QCOMPARE(GetMessageText(QStringLiteral("MSG_TORLES")), QString());
            LoadTranslatedMessages();
            // Loading without a connection does not leave the English text standing: the constant
            // goes from "Delete" back to its default.
            QCOMPARE(Msg::MSG_TORLES.text(), QStringLiteral("Törlés"));
        }

        // Without the table every constant keeps its default; each later look-up asks the server
        // again, so the texts come back with the table, without the queries being closed.
        {
            sys().exec(QStringLiteral("ALTER TABLE language RENAME TO language_x"));
            // Puts the table back at the end of the block even after a failed check, since every
            // later test needs it.
            const test::Finally renamedBack(
                [this] { sys().exec(QStringLiteral("ALTER TABLE language_x RENAME TO language")); });
            // Without this the rows read before the renaming would still answer, and the missing
            // table would go unnoticed.
            CloseLanguageQueries();
            LoadTranslatedMessages();
            QCOMPARE(Msg::MSG_TORLES.text(), QStringLiteral("Törlés"));
        }
        // The queries are not closed between the renaming and this look-up, so the failure was not
        // remembered.
        QCOMPARE(GetMessageText(QStringLiteral("MSG_TORLES")), QStringLiteral("Removal"));
        // The constants do not follow the table by themselves; they hold the default from the
        // failed load until this call.
        LoadTranslatedMessages();
        QCOMPARE(Msg::MSG_TORLES.text(), QStringLiteral("Removal"));
    }

    void folderPartsAreLoadedLikeTheProgramsMessages() {
        // A folder's part comes after the program's catalogue, its groups as it names them.
        QCOMPARE(AllMessageConstants().first()->key(), QStringLiteral("rsTetellistazva"));
        // The part's constant is found through the same key look-up as those of the program.
        QCOMPARE(FindMessageConstant(QStringLiteral("MSG_TESZTRESZ_UZENET"))->text(),
                 QStringLiteral("A teszt saját üzenete."));
        QCOMPARE(Msg::MSG_TESZTRESZ_UZENET.kind(), MessageKind::Message);
        QCOMPARE(Msg::rsTesztreszFelirat.kind(), MessageKind::Caption);
        QCOMPARE(Msg::MSG_TESZTRESZ_UZENET.text(), QStringLiteral("A teszt saját üzenete."));
        // The German cell is left empty on purpose, for the fallback to the Hungarian cell below.
        addRow("M", {}, "MSG_TESZTRESZ_UZENET", {"A teszt saját üzenete.", "The test's own message.", ""});
        addRow("M", {}, "rsTesztreszFelirat", {"Saját felirat", "Own caption", "Eigene Beschriftung"});
        useLanguage("LAN2");
        QCOMPARE(Msg::MSG_TESZTRESZ_UZENET.text(), QStringLiteral("The test's own message."));
        QCOMPARE(Msg::rsTesztreszFelirat.text(), QStringLiteral("Own caption"));
        // The two constants part here: the message has no German cell and shows Hungarian, the
        // caption has one and shows it.
        useLanguage("LAN3");
        QCOMPARE(Msg::MSG_TESZTRESZ_UZENET.text(), QStringLiteral("A teszt saját üzenete."));
        QCOMPARE(Msg::rsTesztreszFelirat.text(), QStringLiteral("Eigene Beschriftung"));
    }

    // Window texts differ from messages: an empty cell stays empty and the Hungarian cell does not
    // step in.
    void formTextsHaveNoFallback() {
        addRow("D", "frmTeszt", "UZENET", {"Magyar szöveg", "", "Deutscher Text"});
        addRow("N", "frmTeszt", "lblNev", {"Név:", "Name:"});
        SetCurrentLanguage(QStringLiteral("LAN2"));
        QCOMPARE(GetFormText(QStringLiteral("frmTeszt"), QStringLiteral("UZENET")), QString());
        // Shows that the row itself was found and that its English cell alone was empty.
        QCOMPARE(
            GetFormTextInColumn(QStringLiteral("frmTeszt"), QStringLiteral("UZENET"), QStringLiteral("LAN3")),
            QStringLiteral("Deutscher Text"));
        // Caption rows are asked for with a function of their own, which sees kind N, while
        // GetFormText sees kind D.
        QCOMPARE(GetNameText(QStringLiteral("frmTeszt"), QStringLiteral("lblNev")), QStringLiteral("Name:"));
        // Alternating kinds of one window reopen the query; each still answers from its own rows.
        QCOMPARE(GetFormText(QStringLiteral("frmTeszt"), QStringLiteral("lblNev")), QString());
        // The same key under another window name finds nothing, as rows belong to one window.
        QCOMPARE(GetFormText(QStringLiteral("frmMas"), QStringLiteral("UZENET")), QString());
        // The window name is a value, never SQL.
        QCOMPARE(GetFormText(QStringLiteral("x' OR '1'='1"), QStringLiteral("UZENET")), QString());
    }

    // Works backwards from a Hungarian text to its message row, then returns the cell of the
    // current language.
    void reverseLookupOfHungarianTexts() {
        addRow("M", {}, "rsNyelvekMagyar", {"Magyar", "Hungarian", "Ungarisch"});
        addRow("M", {}, "rsNyelvekNyelv", {"Nyelv", "Language", "Sprache"});
        SetCurrentLanguage(QStringLiteral("LAN2"));
        // Upper and lower case do not count in the search.
        QCOMPARE(TranslateBaseLanguageText(QStringLiteral("mAGyar")), QStringLiteral("Hungarian"));
        // A number at the end is set aside for the search and put back afterwards: "Nyelv3" is
        // found as "Nyelv", gives "Language" and becomes "Language3".
        QCOMPARE(TranslateBaseLanguageText(QStringLiteral("Nyelv3")), QStringLiteral("Language3"));
        // A text without a row comes back unchanged, not empty.
        QCOMPARE(TranslateBaseLanguageText(QStringLiteral("Szlovák")), QStringLiteral("Szlovák"));
        // A text that only contains the word is looked up as it stands.
        QCOMPARE(TranslateBaseLanguageText(QStringLiteral("Nyelvek")), QStringLiteral("Nyelvek"));
        // The query is shared by the data module, so the look-up must leave it closed for its next
        // user.
        QVERIFY(!fx->dm().EmptyRendszerQuery.isOpen());
    }

    void windowSwitchesLanguageAndBack() {
        // The texts expected after the switch back to Hungarian, in the order of texts(). They are
        // not the starting texts: the combo box and the list begin with keys.
        const QStringList hungarian{"Teszt ablak", "Név:",   "Megjegyzés:", "Rendben",    "minta",
                                    "K-1",         "",       "Adatok",      "Alapadatok", "Mentés",
                                    "Mentés",      "Magyar", "Angol",       "Igen",       "Ügyfelek",
                                    "Keret",       "",       "Menü"};
        // Shorthand for the rows of this window, captions unless another kind is given.
        auto rows = [&](const char* key, QStringList texts, const char* kind = "N") {
            addRow(kind, "frmTeszt", key, texts);
        };
        rows("frmTeszt", {"Teszt ablak", "Test window", "Testfenster"});
        rows("lblNev", {"Név:", "Name:", "Name:"});
        rows("lblUres", {"Megjegyzés:", "", "Bemerkung:"});
        rows("btnOK", {"Rendben", "OK", "Gut"});
        rows("edNev", {"minta", "sample", "Muster"});
        // A caption row that must have no effect, because edKod is declared without a translated
        // text. Its content stays "K-1" throughout.
        rows("edKod", {"nem ez", "not this", "nicht das"});
        rows("gbAdatok", {"Adatok", "Data", "Daten"});
        rows("tsAlap", {"Alapadatok", "Basic data", "Grunddaten"});
        rows("actMentes", {"Mentés", "Save", "Speichern"});
        rows("agbMentes", {"Mentés", "Save record", "Satz speichern"});
        // Stands under the outer window's name, while the label is inside the frame that
        // translates itself. The label must keep "Keret" when the window is translated.
        rows("lblKeret", {"Keret", "Frame", "Rahmen"});
        rows("colMenu", {"Menü", "Menu", "Menü (de)"});
        rows("edKod", {"", "Product code", "Artikelnummer"}, "H");
        rows("btnOK", {"", "Saves and closes", "Speichert und schließt"}, "H");
        rows("TREE_UGYFEL", {"Ügyfelek", "Customers", "Kunden"}, "D");
        addRow("M", {}, "rsNyelvekMagyar", {"Magyar", "Hungarian", "Ungarisch"});
        addRow("M", {}, "rsNyelvekAngol", {"Angol", "English", "Englisch"});
        addRow("M", {}, "rsIgen", {"Igen", "Yes", "Ja"});

        SampleWindow w;
        // TranslateComponent covers the captions, hints and column titles. The items of the combo
        // box, the list and the tree are data, so they have calls of their own.
        auto translate = [&](const char* code) {
            SetCurrentLanguage(QString::fromLatin1(code));
            TranslateComponent(&w.window);
            TranslateStrings(w.cbNyelv);
            TranslateCheckListItems(w.clbOpciok);
            TranslateTreeNodes(w.tvMenu, &w.window);
        };
        translate("LAN2");
        // The third text is empty because the English cell of lblUres is: the Hungarian text does
        // not stay.
        QCOMPARE(w.texts(), (QStringList{"Test window", "Name:", "", "OK", "sample", "K-1", "Product code",
                                         "Data", "Basic data", "Save", "Save record", "Hungarian", "English",
                                         "Yes", "Customers", "Keret", "Saves and closes", "Menu"}));
        translate("LAN3");
        // The combo box shows "Hungarian" by now, not its key, and still becomes "Ungarisch", so a
        // second switch does not depend on the visible text being a key.
        QCOMPARE(w.texts(),
                 (QStringList{"Testfenster", "Name:", "Bemerkung:", "Gut", "Muster", "K-1", "Artikelnummer",
                              "Daten", "Grunddaten", "Speichern", "Satz speichern", "Ungarisch", "Englisch",
                              "Ja", "Kunden", "Keret", "Speichert und schließt", "Menü (de)"}));
        translate("LAN1");
        // Both hints end up empty again, since the Hungarian cells of the H rows are empty and are
        // applied as such.
        QCOMPARE(w.texts(), hungarian);
        // The embedded frame translates itself under its own name.
        addRow("N", "frmBeagyazott", "lblKeret", {"Keret", "Frame"});
        SetCurrentLanguage(QStringLiteral("LAN2"));
        // Translating the frame as the root makes its own object name the window name for the
        // look-up, so the row under "frmBeagyazott" applies and not the one under "frmTeszt".
        TranslateComponent(w.frmBeagyazott);
        QCOMPARE(w.lblKeret->text(), QStringLiteral("Frame"));
        // The window rows' query stays open: the rows read on it serve the next translation.
        QVERIFY(fx->dm().DynamicLanguageQuery.isOpen());
    }

    // A missing row is different from an empty cell: the text on the window is kept instead of
    // being cleared.
    void windowWithoutRowsKeepsItsTexts() {
        SampleWindow w;
        const QStringList before = w.texts();
        SetCurrentLanguage(QStringLiteral("LAN2"));
        TranslateComponent(&w.window);
        QCOMPARE(w.texts(), before);
        // Closed before the connection, so that no rows kept from the first translation can serve
        // the second.
        CloseLanguageQueries();
        fx->dm().RendszerConnection.close();
        TranslateComponent(&w.window); // a closed system connection does nothing
        QCOMPARE(w.texts(), before);
        // The next test's init deletes rows through this connection and needs it open.
        fx->dm().ReconnectSystemConnections();
    }

    // A document can be printed in a language other than the program's, so the print texts alone
    // are loaded from the given column while the current language stays Hungarian.
    void printTemplateCaptionsInAnotherLanguage() {
        addRow("M", {}, "rsNyS_Sor", {"Sor.", "Line", "Zeile"});
        addRow("M", {}, "rvSorszam", {"Sorszám", "Number", "Nummer"});
        LoadPrintTemplateTextsInColumn(QStringLiteral("LAN3"));
        QCOMPARE(Msg::rsNyS_Sor.text(), QStringLiteral("Zeile"));
        // Has a German cell too, but is not a print template text, so the load passes it by.
        QCOMPARE(Msg::rvSorszam.text(), QStringLiteral("Sorszám"));
        // A print text without a row shows its default.
        QCOMPARE(Msg::rsNyS_Kelte.text(), QStringLiteral("Kelte"));
    }

    void languageSwitchReloadsOnlyOnChange() {
        addRow("M", {}, "gcHosszuHonapNevek_Jan", {"Január", "January", "Januar"});
        addRow("M", {}, "gcHosszuNapNevek_H", {"Hétfő", "Monday", "Montag"});
        addRow("M", {}, "unTorles", {": törlés", ": delete", ": Löschen"});
        addRow("M", {}, "rsArajanlatNagyKBetuvel", {"Árajánlat", "Price offer", "Angebot"});
        // A Monday in January, so that the one day name and the one month name added above are
        // enough.
        const QDate monday(2026, 1, 5);
        // The names come from the message constants, which init has just loaded in Hungarian.
        QCOMPARE(FormatDateText(QStringLiteral("yyyy. mmmm d. dddd"), monday),
                 QStringLiteral("2026. Január 5. Hétfő"));
        // The result tells whether the texts were loaded again, which is the case here because the
        // current language changes from LAN1.
        QVERIFY(ApplyLanguageCodes(QStringLiteral("LAN2"), QStringLiteral("LAN1"), false));
        QCOMPARE(FormatDateText(QStringLiteral("dddd, mmmm d, yyyy"), monday),
                 QStringLiteral("Monday, January 5, 2026"));
        // Names are found by action number: number 2 is the deletion, and number 0 has no name.
        QCOMPARE(UndoActionNames().value(2), QStringLiteral(": delete"));
        QCOMPARE(UndoActionNames().value(0), QString());
        // Saving the same language again reloads nothing.
        addRow("M", {}, "gcHosszuHonapNevek_Feb", {"Február", "February"});
        QVERIFY(!ApplyLanguageCodes(QStringLiteral("LAN2"), QStringLiteral("LAN1"), false));
        // The row for February was added after the switch, so the old name proves that nothing was
        // read again.
        QCOMPARE(LongMonthName(2), QStringLiteral("Február"));
        // The last argument forces a load although neither code has changed.
        QVERIFY(ApplyLanguageCodes(QStringLiteral("LAN2"), QStringLiteral("LAN1"), true));
        QCOMPARE(LongMonthName(2), QStringLiteral("February"));
        // The working document-kind names follow only when asked for.
        QCOMPARE(WorkingOfferName(), QStringLiteral("Árajánlat"));
        // The working names are copies made at this call, so a change of language alone leaves
        // them in the old one.
        InitWorkingTexts();
        QCOMPARE(WorkingOfferName(), QStringLiteral("Price offer"));
        QVERIFY(ApplyLanguageCodes(QStringLiteral("LAN1"), QStringLiteral("LAN1"), false));
        InitWorkingTexts();
        QCOMPARE(WorkingOfferName(), QStringLiteral("Árajánlat"));
    }

    void dateFormatPatterns_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("numbers") << "yyyy.mm.dd"
                                 << "2026.09.06";
        // The names come in their short forms, and a single d or m adds no leading zero: the 6th
        // stays "6".
        QTest::newRow("short names") << "ddd, d mmm yy"
                                     << "V, 6 Szept 26";
        // The same "mm" that gives the month 09 in the first row gives the minutes 07 here,
        // because an hour stands before it.
        QTest::newRow("time, m after hour is minutes") << "hh:mm:ss"
                                                       << "08:07:03";
        // Text between quotation marks is copied as it is, and the quotation marks themselves
        // disappear.
        QTest::newRow("quoted literal") << "yyyy\". év\" m"
                                        << "2026. év 9";
    }
    void dateFormatPatterns() {
        QFETCH(QString, format);
        QFETCH(QString, text);
        // Month, day, hour, minute and second are all single digits and all different, so both a
        // missing zero and a mixed-up part would show.
        QCOMPARE(FormatDateTimeText(format, QDateTime(QDate(2026, 9, 6), QTime(8, 7, 3))), text);
    }

    void dataModuleTexts() {
        // The data module's texts are stored like a window's, with its object name in place of the
        // window name.
        addRow("D", fx->dm().objectName(), "msgKimSzallLev", {"", "Outgoing delivery note (%s)"});
        addRow("M", {}, "msgFeladvaPandornekKisKBetuvel", {"feladva a Pandornek", "posted to Pandor"});
        // This text is looked up among the messages, so a row under the data module's name must be
        // ignored.
        addRow("D", fx->dm().objectName(), "msgFeladvaPandornekNagyKBetuvel", {"", "not a message"});
        SetCurrentLanguage(QStringLiteral("LAN2"));
        // The texts are read at this call, so the rows and the language have to be set before it.
        fx->dm().LoadDocumentKindTexts();
        QCOMPARE(fx->dm().Text(QStringLiteral("msgKimSzallLev")),
                 QStringLiteral("Outgoing delivery note (%s)"));
        QCOMPARE(fx->dm().Text(QStringLiteral("msgFeladvaPandornekKisKBetuvel")),
                 QStringLiteral("posted to Pandor"));
        QCOMPARE(fx->dm().Text(QStringLiteral("msgFeladvaPandornekNagyKBetuvel")),
                 QStringLiteral("Feladva a Pandornek"));
        // Without a row the built-in Hungarian text remains.
        QCOMPARE(fx->dm().Text(QStringLiteral("msgGyartas")), QStringLiteral("Gyártás"));
    }

    void marginPromptsAreLookedUpOnce() {
        addRow("M", {}, "msgHKTermek", {"A termék árai frissüljenek?", "Update the product prices?"});
        SetCurrentLanguage(QStringLiteral("LAN2"));
        LoadMarginPromptTexts();
        // The Hungarian cell is used although the current language is English.
        QCOMPARE(MarginPromptText(MarginPrompt::Product), QStringLiteral("A termék árai frissüljenek?"));
        // A prompt without a row is empty, and is not yet counted as looked up.
        QCOMPARE(MarginPromptText(MarginPrompt::IncomingInvoice), QString());
        addRow("M", {}, "msgHKBSzamla", {"A bejövő számla árai?"});
        // Changes the row behind a prompt that has already been found.
        sys().exec(QStringLiteral("UPDATE language SET lan1='más' WHERE str_key='msgHKTermek'"));
        CloseLanguageQueries();
        LoadMarginPromptTexts();
        // The second load does not read a prompt that has its text, so the change in the table is
        // not seen.
        QCOMPARE(MarginPromptText(MarginPrompt::Product), QStringLiteral("A termék árai frissüljenek?"));
        // The prompt that was empty before is looked up again and finds the row added meanwhile.
        QCOMPARE(MarginPromptText(MarginPrompt::IncomingInvoice), QStringLiteral("A bejövő számla árai?"));
    }
};

CV_TEST_MAIN(TestTranslation)
#include "test_translation.moc"
