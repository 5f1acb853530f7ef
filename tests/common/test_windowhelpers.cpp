// SPDX-License-Identifier: LicenseRef-Corvantis
// The shared grid, window and ribbon routines, the exchange-rate look-up and the small shared windows:
// progress window, paragraph dialog, wrapping check box and the issuer-profile picker.
#include "common/DataGrid.h"
#include "common/ExchangeRates.h"
#include "common/GridHelpers.h"
#include "common/IListTabHost.h"
#include "common/Messages.h"
#include "common/RibbonButton.h"
#include "common/RibbonHelpers.h"
#include "common/RibbonPager.h"
#include "common/RibbonToolBar.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TBrenvikCheckBox.h"
#include "common/TParagraphForm.h"
#include "common/TProgressBarForm.h"
#include "common/TTallozSzallitoForm.h"
#include "common/WindowFit.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "support/CompanyFixture.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlockFormat>

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {

// The main window's side of the tab routines.
class Host : public IListTabHost {
public:
    // A member held by value, so Host must outlive whatever is docked in its tabs. Destroying it
    // deletes the tab pages together with their child widgets.
    QTabWidget pages;
    QStringList statusLines;
    // The welcome page takes index 0, which is why the first list tab is expected at index 1 and
    // the count at 2. The tab widget takes ownership of the page.
    Host() { pages.addTab(new QWidget, QStringLiteral("Üdvözlő")); }
    QTabWidget* PageControl() override { return &pages; }
    // Leaves a mark on the tab as a dynamic property, so that a test can read back that the
    // docking routine handed the new tab to the host.
    void PrepareListTab(QWidget* tab) override { tab->setProperty("prepared", true); }
    // The count is read at the moment of the call, so a dataset opened without rows gives "0 tétel
    // listázva".
    void ListDataSetOpened(QWidget*, DataSet& ds) override {
        statusLines << Msg::rsTetellistazva.format(ds.recordCount());
    }
    void ListWindowClosed(QWidget*) override {}
};

// A list window with a grid and a menu bar, as the ribbon page is built from it.
struct ListWindow {
    // Members are destroyed in reverse order: source goes first, then rows, and window last,
    // taking its children grid and menu with it.
    QWidget window;
    MemDataSet rows{QStringLiteral("UgyfelQuery")};
    DataSource source{QStringLiteral("dsUgyfel")};
    DataGrid* grid;
    QMenuBar* menu;
    // Owned by the Nezet1 menu. It is kept here so that a test can look up the ribbon button from
    // the action it was built from.
    QAction* further = nullptr;
    explicit ListWindow(const char* name) {
        window.setObjectName(QString::fromLatin1(name));
        window.setWindowTitle(QStringLiteral("Ügyfelek"));
        // The order of the fields sets the order of the grid's columns: KOD is column 0 and NEV
        // column 1, which the column tests count on.
        rows.addField(QStringLiteral("KOD"), FieldType::Integer);
        rows.addField(QStringLiteral("NEV"), FieldType::String, 30);
        source.setDataSet(&rows);
        grid = new DataGrid(QStringLiteral("wwDBGrid1"), &window);
        grid->setDataSource(&source);
        menu = new QMenuBar(&window);
        QMenu* list = menu->addMenu(QStringLiteral("&Lista"));
        list->setObjectName(QStringLiteral("Lista1"));
        // Seven entries are enough to fill the ribbon layout once: one large first button and two
        // full columns of three small ones.
        for (int i = 0; i < 7; ++i)
            list->addAction(QStringLiteral("Elem %1").arg(i))->setObjectName(QStringLiteral("Elem%1").arg(i));
        list->addSeparator();
        QAction* close = list->addAction(QStringLiteral("Bezár"));
        close->setShortcut(Qt::Key_Escape);
        // The mnemonic marks are part of the test. The tool bar's caption gives N and "&További
        // adatok" gives T, which together make the key tip "NT", and the ampersand must not show
        // in the button's text.
        QMenu* view = menu->addMenu(QStringLiteral("&Nézet"));
        view->setObjectName(QStringLiteral("Nezet1"));
        further = view->addAction(QStringLiteral("&További adatok"));
        further->setObjectName(QStringLiteral("TovabbiCb"));
        QMenu* sub = view->addMenu(QStringLiteral("Nyomtatás"));
        // For a sub-menu the name is set on its menu action, not on the QMenu. The ribbon derives
        // "Nyomtatasbutton" and "Nyomtataspopup" from it. A top-level menu is named on the QMenu
        // itself, as with Lista1, which becomes "advtbLista1".
        sub->menuAction()->setObjectName(QStringLiteral("Nyomtatas"));
        QAction* def = sub->addAction(QStringLiteral("Lista"));
        sub->setDefaultAction(def);
        sub->addAction(QStringLiteral("Címke"));
        QMenu* hidden = menu->addMenu(QStringLiteral("Rejtett"));
        // A menu is hidden through its menu action. It must give no tool bar, so three menus lead
        // to two bars.
        hidden->menuAction()->setVisible(false);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The tests share one process, so a test that
// sets a process-wide hook or setting puts it back through a Finally object, even when a failed
// check returns early.
class TestWindowHelpers : public QObject {
    Q_OBJECT
private slots:
    // A document window opens over four fifths of the screen each way, never smaller than it was made:
    // the invoice view made 900 x 560 shows its lines on a 1600 x 1000 screen.
    void aDocumentWindowOpensOverMostOfTheScreen_data() {
        // The column names and types must match the QFETCH calls in the test, since they are
        // looked up by name at run time.
        QTest::addColumn<QSize>("made");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("opened");
        // Each dimension is the larger of the size made and four fifths of the room: 1600 gives
        // 1280 and 1000 gives 800, both above 900 and 560.
        QTest::newRow("a large screen") << QSize(900, 560) << QSize(1600, 1000) << QSize(1280, 800);
        // Four fifths of 1366 x 768 is about 1092 x 614, below 1100 x 760 both ways, so the size
        // made is kept.
        QTest::newRow("a laptop screen") << QSize(1100, 760) << QSize(1366, 768) << QSize(1100, 760);
        // Width and height are decided apart: 1300 beats 1280 and stays, while 500 gives way to
        // 800.
        QTest::newRow("wider than four fifths, lower")
            << QSize(1300, 500) << QSize(1600, 1000) << QSize(1300, 800);
        // Four fifths is 640 x 480, so the result stays 900 x 560 although the room is only 800 x
        // 600. This routine does not cut a window down to the screen; the window placement does
        // that.
        QTest::newRow("a small screen") << QSize(900, 560) << QSize(800, 600) << QSize(900, 560);
    }
    void aDocumentWindowOpensOverMostOfTheScreen() {
        QFETCH(QSize, made);
        QFETCH(QSize, room);
        QFETCH(QSize, opened);
        QCOMPARE(ScreenShareSize(made, room), opened);
    }

    void keyTipsAndColours_data() {
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("tip");
        QTest::newRow("Ö") << "Ö"
                           << "O";
        QTest::newRow("é") << "é"
                           << "e";
        QTest::newRow("K") << "K"
                           << "K";
        QTest::newRow("Ű") << "Ű"
                           << "U";
    }
    void keyTipsAndColours() {
        QFETCH(QString, c);
        QFETCH(QString, tip);
        // The accent is dropped but the case is kept, so "é" gives "e" and not "E". A null
        // character gives an empty string.
        QCOMPARE(KeyTipLetter(c.at(0)), tip);
        QCOMPARE(KeyTipLetter(QChar()), QString());
        // Colours are numbers with red in the lowest byte, so 0xFF is red. A colour with a name
        // gives that name, and another gives "$" and eight hex digits. These checks do not depend
        // on the data row and simply repeat for each one.
        QCOMPARE(ColorToText(0xFF), QStringLiteral("clPiros"));
        QCOMPARE(ColorToText(0x123456), QStringLiteral("$00123456"));
        QCOMPARE(ColorToCaption(0x80000005), QStringLiteral("Automatikus"));
        QCOMPARE(ColorToCaption(0x8000), QStringLiteral("Sötétzöld"));
        QCOMPARE(WindowsColor(16185078), QColor(0xF6, 0xF6, 0xF6));
    }

    // Every window opens inside the screen's free area: one nobody placed opens centred, one placed
    // or grown past an edge comes back in, one larger than the area shrinks to it.
    void windowsOpenInsideTheScreensFreeArea() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The unique_ptr deletes the placement object when this test ends, so the tests that
        // follow show their windows without it.
        std::unique_ptr<QObject> placement(InstallWindowPlacement(qApp));
        {
            QDialog unplaced;
            // Only a size is given and no position, which is what makes this window count as one
            // nobody placed.
            unplaced.resize(300, 200);
            unplaced.show();
            QCOMPARE(unplaced.frameGeometry().center(), area.center());
        }
        {
            QDialog pastTheEdge;
            // The right edge lies 199 pixels and the bottom edge 149 pixels outside the area. The
            // window fits as a whole, so it has to be moved and must keep its 300 x 200.
            pastTheEdge.setGeometry(area.right() - 100, area.bottom() - 50, 300, 200);
            pastTheEdge.show();
            QVERIFY(area.contains(pastTheEdge.frameGeometry()));
            QCOMPARE(pastTheEdge.size(), QSize(300, 200));
        }
        {
            QDialog tooLarge;
            // Too wide by 475 and also shifted right by 402, so shrinking alone is not enough: the
            // window must go back to the left edge too. The frame is measured, not the client
            // area, because the frame has to fit as well.
            tooLarge.setGeometry(area.left() + 402, area.top(), area.width() + 475, 200);
            tooLarge.show();
            QVERIFY(area.contains(tooLarge.frameGeometry()));
            QCOMPARE(tooLarge.frameGeometry().width(), area.width());
        }
        {
            QDialog growing;
            growing.resize(300, 200);
            growing.show();
            // A resize keeps the top left corner, so a centred window grows over the right edge.
            // In an area 1000 wide it starts at 350 and becomes 800 wide, reaching 1150, and has
            // to be moved back after it was already shown.
            growing.resize(area.width() / 2 + 300, 200);
            QVERIFY(area.contains(growing.frameGeometry()));
        }
    }

    void smallControlRoutines() {
        QWidget page;
        auto* a = new QFrame(&page);
        a->resize(10, 40);
        auto* b = new QFrame(&page);
        b->resize(10, 25);
        // The page itself is not shown yet, so isVisible() is false for both frames. The sum of 40
        // therefore has to come from each frame's own hidden flag: 40 counts and the hidden 25
        // does not.
        b->hide();
        auto* edit = new QLineEdit(QStringLiteral("abc"), &page);
        auto* upDown = new QSpinBox(&page);
        upDown->setRange(1, 5);
        QCOMPARE(SumVisiblePanelHeights(&page), 40);
        // Text that is not a number goes to the upper limit, so "abc" becomes 5. A number below
        // the range goes to the lower limit, so -3 becomes 1.
        ClampEditToUpDown(edit, upDown);
        QCOMPARE(edit->text(), QStringLiteral("5"));
        edit->setText(QStringLiteral("-3"));
        ClampEditToUpDown(edit, upDown);
        QCOMPARE(edit->text(), QStringLiteral("1"));
        edit->setObjectName(QStringLiteral("EditNev"));
        // Names are compared without regard to case. An index of 0 is a valid hit, so callers must
        // test for -1 and not for zero.
        QVERIFY(FindComponentIndex(&page, QStringLiteral("editnev")) >= 0);
        QCOMPARE(FindComponentIndex(&page, QStringLiteral("nincs")), -1);
        QWidget control;
        control.resize(101, 50);
        // The vertical extent comes before the horizontal one: 600 is the height and 800 the
        // width. Then y is (600 - 50) / 2 = 275, and x is (800 - 101) / 2 = 349.5, which comes out
        // as 350.
        CenterControlInRect(0, 0, 600, 800, &control);
        QCOMPARE(control.pos(), QPoint(350, 275));
        // A hidden or disabled parent keeps a control from showing.
        page.show();
        QVERIFY(IsControlShowing(edit));
        DisableTabSheetControls(&page);
        QVERIFY(!edit->isEnabled());
        EnableChildControls(&page);
        QVERIFY(IsControlShowing(edit));
        // Here only the page is disabled. The edit was not touched itself but inherits the state,
        // and this must be enough for it to count as not showing.
        page.setEnabled(false);
        QVERIFY(!IsControlShowing(edit));
        QVERIFY(HasRealPrinter({QStringLiteral("Default"), QStringLiteral("HP")}));
        // "Default" and "Screen" do not count as printers, so a list with nothing else gives
        // false.
        QVERIFY(!HasRealPrinter({QStringLiteral("Default"), QStringLiteral("Screen")}));
        QStringList trace;
        // The sink writes into a local list by reference. The Finally object is declared after
        // that list and so runs before it is destroyed, which keeps the sink from outliving what
        // it writes to.
        SetTraceSink([&](const QString& line) { trace << line; });
        const test::Finally sink([] { SetTraceSink(nullptr); });
        // QPointer turns null when its widget is deleted. It is checked right after the call with
        // no event loop in between, so FreeFormLogged has to delete at once and not through
        // deleteLater.
        QPointer<QWidget> window = new QWidget;
        window->setObjectName(QStringLiteral("AruForm"));
        FreeFormLogged(window);
        QVERIFY(!window);
        QCOMPARE(trace, QStringList{QStringLiteral("AruForm felszabadítása rendben megtörtént")});
    }

    void listDocksAsTabPerOpener() {
        // Must be declared before the list. Docking makes the list's window a child of a tab page,
        // and the window is a member, not a heap object. Being destroyed first, it leaves its tab;
        // the other way round the tab would delete it as a child.
        Host host;
        SetListTabHost(&host);
        const test::Finally tabs([] { SetListTabHost(nullptr); });
        ListWindow list("UgyfelForm");
        QAction customers(QStringLiteral("Ügyfelek"));
        QAction suppliers(QStringLiteral("Szállítók"));
        // The opening action, not the window, decides which tab is used. The window is handed to
        // the new tab as its child.
        ShowFormInTab(&list.window, host, &customers);
        QCOMPARE(host.pages.count(), 2);
        QWidget* tab = host.pages.widget(1);
        QVERIFY(tab->property("prepared").toBool());
        QCOMPARE(host.pages.tabText(1), QStringLiteral("Ügyfelek"));
        QCOMPARE(list.window.parentWidget(), tab);
        // The same list from the same action activates its tab.
        host.pages.setCurrentIndex(0);
        ShowFormInTab(&list.window, host, &customers);
        QCOMPARE(host.pages.count(), 2);
        QCOMPARE(host.pages.currentWidget(), tab);
        // A second action gets a tab of its own; the list moves there and back.
        ShowFormInTab(&list.window, host, &suppliers);
        QCOMPARE(host.pages.count(), 3);
        QCOMPARE(list.window.parentWidget(), host.pages.widget(2));
        // Coming back finds the first tab again, and the suppliers tab stays behind without the
        // list, so the count remains 3.
        ShowFormInTab(&list.window, host, &customers);
        QCOMPARE(list.window.parentWidget(), tab);
        QCOMPARE(host.pages.count(), 3);
        // Opening the docked list's dataset writes the status line.
        list.rows.open();
        QCOMPARE(host.statusLines, QStringList{QStringLiteral("0 tétel listázva")});
    }

    void ribbonPageFromTheListMenu() {
        ListWindow list("UgyfelForm");
        // Declared after the list, so the pager and the buttons built from the menu's actions are
        // destroyed while those actions still exist.
        RibbonPager pager(QStringLiteral("AdvToolBarPager1"));
        auto* page = new RibbonPage(QStringLiteral("advPageListaEszkozok"), QStringLiteral("Lista eszközök"));
        pager.addPage(page);
        BuildFormRibbonPage(page, &list.window);
        const QList<RibbonToolBar*> bars = page->toolBars();
        QCOMPARE(bars.size(), 2);
        QCOMPARE(bars[0]->objectName(), QStringLiteral("advtbLista1"));
        QCOMPARE(bars[0]->caption(), QStringLiteral("Lista"));
        // Seven buttons: the separator and the Escape item give none.
        QCOMPARE(bars[0]->buttons().size(), 7);
        // The group is at least as wide as its first button and two columns of three small buttons,
        // and wider where its captions need it: no button is narrower than its caption.
        QVERIFY(bars[0]->minimumSizeHint().width() >= 365);
        // The least width is 65 for the large first button plus 300 for the two columns of small
        // ones, 365 in all. One button alone needs just the 65.
        QCOMPARE(bars[0]->leastWidth(), 365);
        QCOMPARE(RibbonToolBarWidth(1), 65);
        pager.resize(1200, 130);
        pager.show();
        // Geometry is final only after the pending layout events have run, so they are processed
        // before positions and sizes are read.
        QCoreApplication::processEvents();
        const QList<RibbonButton*> buttons = bars[0]->buttons();
        QVERIFY(buttons[0]->width() >= 65);
        QCOMPARE(buttons[0]->height(), 70);
        for (int i = 1; i < buttons.size(); ++i) {
            QVERIFY2(buttons[i]->width() >= buttons[i]->sizeHint().width(), qPrintable(buttons[i]->text()));
            // The first button's last pixel column is x + width - 1, so a small button may start
            // directly beside it but not on top of it.
            QVERIFY2(buttons[i]->x() > buttons[0]->x() + buttons[0]->width() - 1,
                     qPrintable(QStringLiteral("%1 at %2, first %3 wide")
                                    .arg(buttons[i]->text())
                                    .arg(buttons[i]->x())
                                    .arg(buttons[0]->width())));
            QVERIFY(bars[0]->rect().contains(buttons[i]->geometry()));
        }
        // Three small buttons to a column.
        QCOMPARE(buttons[1]->x(), buttons[3]->x());
        QVERIFY(buttons[1]->y() < buttons[2]->y() && buttons[2]->y() < buttons[3]->y());
        QVERIFY(buttons[4]->x() > buttons[1]->x());
        // The item of the toggle table is a toggle; a sub-menu becomes a drop-down.
        RibbonButton* further = page->findChild<RibbonButton*>(QStringLiteral("TovabbiCbbutton"));
        QVERIFY(further && further->isCheckable());
        QCOMPARE(further->text(), QStringLiteral("További adatok"));
        RibbonButton* print = page->findChild<RibbonButton*>(QStringLiteral("Nyomtatasbutton"));
        QVERIFY(print && print->menu());
        QCOMPARE(print->menu()->objectName(), QStringLiteral("Nyomtataspopup"));
        QCOMPARE(print->menu()->actions().size(), 2);
        QCOMPARE(FindRibbonControlForAction(page, list.further), further);
        // Key tips: the page's first letter, the tool bar's and the button's first letters.
        LocalizeRibbonPages(&pager, -1);
        QCOMPARE(page->keyTip, QStringLiteral("L"));
        QCOMPARE(further->keyTip, QStringLiteral("NT"));
        SetRibbonFontSize(&pager, 11);
        QCOMPARE(further->font().pointSize(), 11);
        // Building again replaces the page's tool bars.
        BuildFormRibbonPage(page, &list.window);
        QCOMPARE(page->toolBars().size(), 2);
    }

    // The German confirmation list's menus on a 1 280-pixel window: groups whose captions need more
    // than their usual width get it, and the page scrolls rather than drawing buttons over each other.
    void longCaptionsWidenTheirGroupsAndNeverOverlap() {
        QWidget window;
        window.setObjectName(QStringLiteral("Megrendeleslekerdform"));
        auto* menu = new QMenuBar(&window);
        const QList<QPair<QString, QStringList>> menus = {
            {QStringLiteral("&Liste"),
             {"&Aktualisieren", "&Filter", "&Vollständige Liste", "&Neu", "Anzeigen", "&Suchen", "Ändern",
              "Neue Auftragsbestätigung aus dieser", "Auftragsbestätigung abschließen", "&Stornieren"}},
            {QStringLiteral("&Drucken"),
             {"&Liste drucken", "&Auftragsbestätigung drucken", "Produktetiketten"}},
            {QStringLiteral("Sonstiges"),
             {"&Rechnung aus der Auftragsbestätigung", "Rechnung aus der Liste",
              "&Lieferschein aus der Auftragsbestätigung", "Lieferschein aus der Liste",
              "Lieferanten&bestellung aus der Auftragsbestätigung", "Lieferantenbestellung aus der &Liste",
              "Lieferantenbestellung abschließen", "&Wareneingangsbeleg aus der Lieferantenbestellung",
              "Eingangsrechnung aus der Lieferantenbestellung"}},
        };
        // One counter runs through menus and items alike, giving Menu1, Item2 to Item11, Menu12
        // and so on. The names are therefore unique, which matters because the ribbon names its
        // buttons after them.
        int n = 0;
        for (const auto& [title, items] : menus) {
            QMenu* m = menu->addMenu(title);
            m->setObjectName(QStringLiteral("Menu%1").arg(++n));
            for (const QString& item : items)
                m->addAction(item)->setObjectName(QStringLiteral("Item%1").arg(++n));
        }
        RibbonPager pager(QStringLiteral("AdvToolBarPager1"));
        auto* page =
            new RibbonPage(QStringLiteral("advPageListaEszkozok"), QStringLiteral("Listenwerkzeuge"));
        pager.addPage(page);
        BuildFormRibbonPage(page, &window);
        pager.resize(1280, 130);
        pager.show();
        QCoreApplication::processEvents();
        QList<QPair<RibbonButton*, QRect>> placed;
        for (RibbonToolBar* bar : page->toolBars()) {
            QVERIFY2(bar->width() >= bar->leastWidth(), qPrintable(bar->caption()));
            for (RibbonButton* b : bar->buttons()) {
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(QStringLiteral("%1: %2 of %3")
                                                                             .arg(b->text())
                                                                             .arg(b->width())
                                                                             .arg(b->sizeHint().width())));
                QVERIFY2(bar->rect().contains(b->geometry()), qPrintable(b->text()));
                // A button's geometry is relative to its own tool bar. Mapping it to the page
                // gives one common coordinate system, so that buttons of different groups can be
                // compared.
                placed.append({b, QRect(b->mapTo(page, QPoint(0, 0)), b->size())});
            }
        }
        // Starting j at i + 1 compares each pair once and never a button with itself. Rectangles
        // that merely touch do not intersect and pass.
        for (int i = 0; i < placed.size(); ++i)
            for (int j = i + 1; j < placed.size(); ++j)
                QVERIFY2(
                    !placed[i].second.intersects(placed[j].second),
                    qPrintable(placed[i].first->text() + QStringLiteral(" / ") + placed[j].first->text()));

        // Narrower than the page, the pager grows by the sideways scroll bar, which then stands
        // below the groups' captions; wide enough again, it takes its own height back.
        pager.SetBaseHeight(128);
        // 40 pixels more than the content needs, so no scroll bar appears and the height settles
        // at the base height.
        pager.resize(page->ContentWidth() + 40, pager.height());
        QCoreApplication::processEvents();
        QCOMPARE(pager.height(), 128);
        // The current height is passed on unchanged, so the growth measured afterwards comes from
        // the pager and not from this resize.
        pager.resize(700, pager.height());
        QCoreApplication::processEvents();
        auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("qt_ribbon_scroll"));
        QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(pager.height(), 128 + scroll->horizontalScrollBar()->sizeHint().height());
        // The bottom edge of each group is mapped into the scroll viewport. It must not lie below
        // the viewport's end, or the scroll bar would cover the caption.
        for (RibbonToolBar* bar : page->toolBars())
            QVERIFY2(bar->mapTo(scroll->viewport(), QPoint(0, bar->height())).y() <=
                         scroll->viewport()->height(),
                     qPrintable(bar->caption()));
        // pager.height() still includes the scroll bar here, so the return to 128 has to be the
        // pager's own doing.
        pager.resize(page->ContentWidth() + 40, pager.height());
        QCoreApplication::processEvents();
        QCOMPARE(pager.height(), 128);
    }

    void gridColumnsAndRows() {
        ListWindow list("UgyfelForm");
        list.rows.open();
        // Gives record numbers 1 to 3 the keys 10, 20 and 30, which the neighbour and renumbering
        // checks below rely on.
        for (int k : {10, 20, 30}) {
            list.rows.append();
            list.rows.fieldByName(QStringLiteral("KOD")).setValue(k);
            list.rows.fieldByName(QStringLiteral("NEV")).setValue(QStringLiteral("n%1").arg(k));
            list.rows.post();
        }
        DataGrid* g = list.grid;
        QCOMPARE(FindGridColumn(g, QStringLiteral("nev")), 1);
        // The two look-ups are not interchangeable: for the same grid and field this one finds
        // nothing.
        QCOMPARE(FindDBGridColumn(g, QStringLiteral("nev")), -1);
        // Adding a column that is already there is refused with false, as is removing one that is
        // gone. A position past the end is accepted and means last, so 99 puts KOD behind NEV at
        // index 1.
        QVERIFY(!AddGridColumn(g, QStringLiteral("NEV"), 0));
        QVERIFY(RemoveGridColumn(g, QStringLiteral("KOD")));
        QVERIFY(!RemoveGridColumn(g, QStringLiteral("KOD")));
        QVERIFY(AddGridColumn(g, QStringLiteral("KOD"), 99));
        QCOMPARE(FindGridColumn(g, QStringLiteral("KOD")), 1);
        SetGridColumnTitle(g, QStringLiteral("KOD"), QStringLiteral("Kód"));
        QCOMPARE(GetGridColumnTitle(g, 1), QStringLiteral("Kód"));
        QCOMPARE(GetGridColumnTitle(g, 5), QString());
        // Item grids colour the even rows.
        PaintAlternateDbGridRow(g, Qt::yellow);
        // Even counts from one: model row 1 is the second row and gets the colour, while model row
        // 0 keeps its own.
        QCOMPARE(g->gridModel()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
        QVERIFY(g->gridModel()->index(0, 0).data(Qt::BackgroundRole).value<QColor>() != QColor(Qt::yellow));

        // The neighbour of a deleted row: the next one, the previous one at the end.
        list.rows.setRecNo(3);
        // Looking up the neighbour must leave the dataset where it was, since the caller still has
        // to delete the current row. From the last row, key 30, the answer is 20; from the middle
        // row, key 20, it is 30.
        QCOMPARE(GetAdjacentRecordKey(list.rows, true, 30).toInt(), 20);
        QCOMPARE(list.rows.recNo(), 3);
        list.rows.setRecNo(2);
        QCOMPARE(GetAdjacentRecordKey(list.rows, true, 20).toInt(), 30);
        QCOMPARE(list.rows.fieldByName(QStringLiteral("KOD")).asInteger(), 20);

        // Renumbering keeps the position and restores the caller's flags.
        bool loading = false, other = false;
        // Runs at each post during the renumbering and checks that both flags are raised at that
        // moment, so that handlers depending on them can tell these posts from a user's edits. It
        // refers to local variables and is removed right after use.
        list.rows.beforePost = [&](DataSet&) { QVERIFY(loading && other); };
        // The number passed in is the last one already taken, not the first to assign: starting
        // from 100, three rows end at 103.
        RenumberMemoryDataField(100, list.rows, QStringLiteral("KOD"), loading, other);
        list.rows.beforePost = nullptr;
        QVERIFY(!loading && !other);
        QCOMPARE(list.rows.recNo(), 2);
        QCOMPARE(list.rows.valueAt(2, list.rows.fieldByName(QStringLiteral("KOD"))).toInt(), 103);

        // A cloned cursor in the grid walks the rows; the list's own row stays.
        AttachGridToClone(g, 0);
        QVERIFY(GridClone(0));
        // Moves only the clone in slot 0. Detaching must both give the grid its original data
        // source back and empty the slot.
        GridClone(0)->last();
        QCOMPARE(list.rows.recNo(), 2);
        DetachGridFromClone(g, 0);
        QCOMPARE(g->dataSource(), &list.source);
        QVERIFY(!GridClone(0));

        // Number formats by the field's kind.
        MemDataSet items(QStringLiteral("MemoTetel"));
        // The field's tag picks its format. Tag 2 takes the first number passed (2 decimals), tag
        // 3 the second (3 decimals) and tag 1 the third (0 decimals) with the currency text. With
        // no decimals the point stays in the mask, giving "###,###0. Ft". The edit format has no
        // thousands separator.
        items.addField(QStringLiteral("NETTO"), FieldType::Float).tag = 1;
        items.addField(QStringLiteral("EGYSEGAR"), FieldType::Float).tag = 2;
        items.addField(QStringLiteral("MENNYISEG"), FieldType::Float).tag = 3;
        ApplyFloatFieldFormats(items, 2, 3, 0, QStringLiteral("Ft"));
        QCOMPARE(items.fieldByName(QStringLiteral("NETTO")).displayFormat, QStringLiteral("###,###0. Ft"));
        QCOMPARE(items.fieldByName(QStringLiteral("EGYSEGAR")).editFormat, QStringLiteral("0.00"));
        QCOMPARE(items.fieldByName(QStringLiteral("MENNYISEG")).displayFormat,
                 QStringLiteral("###,###0.000"));
    }

    void exchangeRates() {
        test::CompanyFixture company;
        company.CreateSettingsTables();
        DbConnection& db = company.dm().ADOConnection1;
        db.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS ARFOLYAM (DATUM timestamp(0) NOT NULL, VALUTAKOD integer "
            "NOT NULL, ARFOLYAM double precision NOT NULL)"));
        db.exec(QStringLiteral(
            "INSERT INTO ARFOLYAM VALUES ('2026-03-02', 2, 390.5), ('2026-03-09 10:00', 2, 392.25), "
            "('2026-04-01', 3, 360)"));
        QDate day(2026, 3, 10);
        // The date goes in as the latest day wanted and comes back as the day of the rate found:
        // asked for 10 March, it returns the rate of 9 March.
        QCOMPARE(GetLastExchangeRate(2, day), 392.25);
        QCOMPARE(day, QDate(2026, 3, 9));
        // That rate is stored at 10:00. It must still count for its own day, so the comparison
        // goes by date; against midnight the older 390.5 would be found.
        day = QDate(2026, 3, 9);
        QCOMPARE(GetLastExchangeRate(2, day), 392.25);
        // A currency whose first rate comes later has none; the base currency and code 0 give 1.
        day = QDate(2026, 3, 31);
        QCOMPARE(GetLastExchangeRate(3, day), -1.0);
        QVERIFY(!day.isValid());
        // The failed look-up before this left the date invalid, so it has to be set again. For
        // code 0 the date comes back untouched.
        day = QDate(2026, 1, 1);
        QCOMPARE(GetLastExchangeRate(0, day), 1.0);
        QCOMPARE(day, QDate(2026, 1, 1));
        // Makes currency 2 the base currency, which the next call already honours. On 1 January
        // 2026 it has no stored rate yet, so without the base currency rule the answer would be
        // -1.
        WriteCompanySetting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("2"));
        QCOMPARE(GetLastExchangeRate(2, day), 1.0);
        SetExchangeRatePrecision(4);
        // The precision is shared by the whole process, so it is set back to 4 for the tests that
        // follow.
        const test::Finally precision([] { SetExchangeRatePrecision(4); });
        QCOMPARE(GetRateDisplayFormat(), QStringLiteral("###,###0.0000"));
        SetExchangeRatePrecision(0);
        QCOMPARE(GetRateDisplayFormat(), QStringLiteral("###,###0."));
    }

    void progressWindow() {
        TProgressBarForm form;
        bool batchStopped = false;
        // A static callback that writes to a local variable. The Finally object clears it before
        // that variable goes out of scope.
        TProgressBarForm::StopInvoiceBatch = [&] { batchStopped = true; };
        const test::Finally stop([] { TProgressBarForm::StopInvoiceBatch = nullptr; });
        // KeepOpen decides what Cancel does: when set, the running loop is left to read the
        // Cancelled flag and close the window itself.
        form.KeepOpen = true;
        form.show();
        form.SetMax(3);
        form.StepIt();
        QCOMPARE(form.GetPosition(), 1);
        // Cancelled in a loop that keeps the window: the window stays, the loop sees the flag.
        form.Button1->click();
        QVERIFY(form.Cancelled);
        QVERIFY(form.isVisible());
        QVERIFY(!batchStopped);
        form.KeepOpen = false;
        form.hide();
        // Showing the window again clears the flag, so an earlier cancel does not stop the next
        // run. With KeepOpen off, Cancel calls the batch callback and hides the window.
        form.show();
        QVERIFY(!form.Cancelled);
        form.Button1->click();
        QVERIFY(batchStopped);
        QVERIFY(!form.isVisible());
    }

    void paragraphDialog_data() {
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("rule");
        // A spacing of 0 stands for single line height, while a positive value becomes a minimum
        // height, so larger text can still stretch the line.
        QTest::newRow("single") << 0 << int(QTextBlockFormat::SingleHeight);
        QTest::newRow("at least") << 12 << int(QTextBlockFormat::MinimumHeight);
    }
    void paragraphDialog() {
        QFETCH(int, spacing);
        QFETCH(int, rule);
        ScriptedDialogs dialogs;
        QTextBlockFormat format;
        format.setLeftMargin(5);
        // The handler is registered before the call because EditParagraphAttributes does not
        // return until the dialog is closed. It finds the left margin of 5 already filled in.
        dialogs.whenShown(QStringLiteral("ParagraphForm"), [&](QDialog& d) {
            auto& f = static_cast<TParagraphForm&>(d);
            QCOMPARE(f.LeftIndent->value(), 5);
            QCOMPARE(f.LineSpacing->singleStep(), 5);
            f.LineSpacing->setValue(spacing);
            f.AlignCenter->setChecked(true);
            f.OKBtn->click();
        });
        QVERIFY(EditParagraphAttributes(format));
        QCOMPARE(int(format.lineHeightType()), rule);
        // The alignment value can also carry vertical flags, so only its horizontal part is
        // compared.
        QCOMPARE(format.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // Cancelled, the attributes stay.
        dialogs.whenShown(QStringLiteral("ParagraphForm"), [](QDialog& d) {
            static_cast<TParagraphForm&>(d).RightIndent->setValue(9);
            static_cast<TParagraphForm&>(d).CancelBtn->click();
        });
        QVERIFY(!EditParagraphAttributes(format));
        QCOMPARE(format.rightMargin(), 0.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void wrappingCheckBox() {
        TBrenvikCheckBox box(QStringLiteral("cbHosszu"));
        box.setText(
            QStringLiteral("Egy nagyon hosszú felirat, amely több sorba tördelődik, ha keskeny a mező"));
        QVERIFY(!box.hasHeightForWidth());
        // Even without wrapping the box can be asked for a height. It serves as the measure for
        // the wrapped height at the same width of 120.
        const int oneLine = box.heightForWidth(120);
        box.SetWordWrap(true);
        box.SetTextHorizontalAlignment(TTextHorizontalAlignment::thaRight);
        box.SetTextVerticalAlignment(TTextVerticalAlignment::tvaTop);
        QVERIFY(box.heightForWidth(120) > oneLine);
        QVERIFY(box.TextFlags() & Qt::TextWordWrap);
        QVERIFY(box.TextFlags() & Qt::AlignRight);
        QVERIFY(box.TextFlags() & Qt::AlignTop);
        box.resize(120, box.heightForWidth(120));
        box.show();
        // Clicks at x 100 of 120, far from the left edge where a left-to-right style draws the
        // indicator, so the caption area has to toggle the box too.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(100, 5));
        QVERIFY(box.isChecked());
    }

    void issuerProfilePicker() {
        test::CompanyFixture company;
        company.CreateLanguageTable();
        DbConnection& db = company.dm().ADOConnection1;
        db.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS SZALLITOTORZS (SORSZAM integer PRIMARY KEY, MEGNEVEZES "
            "varchar(15), LEIRAS text, MEGNEVEZES2 varchar(15), MEGNEVEZES3 varchar(15), "
            "MEGNEVEZES4 varchar(15), MEGNEVEZES5 varchar(15), MEGNEVEZES6 varchar(15))"));
        // The table may already exist with rows in it. The fixed numbers inserted next are primary
        // keys and would collide with them.
        db.exec(QStringLiteral("DELETE FROM SZALLITOTORZS"));
        db.exec(
            QStringLiteral("INSERT INTO SZALLITOTORZS (SORSZAM, MEGNEVEZES, LEIRAS) VALUES "
                           "(1, 'Központ', 'Budapest'), (2, 'Telephely', 'Győr'), (3, 'Raktár', 'Pécs')"));
        SqlDataSet profiles(QStringLiteral("Tallozszallito"), &db);
        // The order matters to the test: one step down from profile 2 has to land on profile 3.
        profiles.setSql(QStringLiteral("select * from szallitotorzs order by sorszam"));
        TTallozSzallitoForm picker;
        picker.SetProfiles(&profiles);
        ScriptedDialogs dialogs;
        // Choose(2) opens with profile 2 selected, so its description is there before a key is
        // pressed. The memo follows the selection, and OK returns the number of the selected row.
        dialogs.whenShown(QStringLiteral("TallozSzallitoForm"), [&](QDialog&) {
            QCOMPARE(picker.LeirasMemo->toPlainText(), QStringLiteral("Győr"));
            QTest::keyClick(picker.ProfilList, Qt::Key_Down);
            QCOMPARE(picker.LeirasMemo->toPlainText(), QStringLiteral("Pécs"));
            picker.OKBtn->click();
        });
        QCOMPARE(picker.Choose(2), 3);
        // Cancelled, Tag stays; a number without a profile keeps the earlier choice.
        dialogs.whenShown(QStringLiteral("TallozSzallitoForm"), [&](QDialog&) {
            // Moves the selection away from profile 3 before Escape, so the 3 that comes back is
            // the earlier choice and not simply the row still selected.
            QTest::keyClick(picker.ProfilList, Qt::Key_Up);
            QTest::keyClick(&picker, Qt::Key_Escape);
        });
        QCOMPARE(picker.Choose(77), 3);
        QCOMPARE(picker.HelpPage(), QStringLiteral("lapok_szallitolevelkiadas.htm"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// Supplies the program's main function for this test class. The moc file is included after it
// because a class with Q_OBJECT declared in a .cpp file needs its generated code in the same
// translation unit.
CV_TEST_MAIN(TestWindowHelpers)
#include "test_windowhelpers.moc"
