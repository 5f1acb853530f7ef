// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's parts that need no database: the quick-button slots, the window registry and
// the notification hub.
#include "common/NotificationHub.h"
#include "shell/QuickButtons.h"
#include "shell/WindowRegistry.h"
#include "support/TestMain.h"

#include <QWidget>

using namespace cv;

using Counted = QList<QPair<QString, int>>;
// Checks the quick-button slots, the window registry and the notification hub without a database.
// The slot tests pass Counted lists, pairs of action name and use count, through
// QuickButtons::Fill and compare the action names slot by slot; the metatype declaration lets such
// a list be a column of a data-driven test. Use counts go through static calls, while the registry
// and hub tests build their own local object.
Q_DECLARE_METATYPE(Counted)

class TestShellParts : public QObject {
    Q_OBJECT
private slots:
    void quickButtonSlots_data() {
        QTest::addColumn<Counted>("counted");
        QTest::addColumn<QStringList>("expected");
        // Nothing is sorted here: B with 5 stays before C with 9, and the free slots come back
        // with an empty action, so the result has eight entries.
        QTest::newRow("fewer than nine keep the store's order")
            << Counted{{"B", 5}, {"A", 1}, {"C", 9}} << QStringList{"B", "A", "C", "", "", "", "", ""};
        Counted nine;
        for (int i = 1; i <= 8; ++i)
            nine.append({QStringLiteral("A%1").arg(i), i * 10});
        // Uj with 25 beats both A1 with 10 and A2 with 20 but takes one place, that of A1. The
        // slots are not sorted again afterwards, so Uj stands before A2.
        nine.append({"Uj", 25});
        // Sorted by count, the first slot counting fewer uses (A1 with 10) gives way.
        QTest::newRow("a ninth that counts more replaces the least used")
            << nine << QStringList{"Uj", "A2", "A3", "A4", "A5", "A6", "A7", "A8"};
        Counted low = nine.mid(0, 8);
        low.append({"Ritka", 5});
        QTest::newRow("a ninth that counts less gets no slot")
            << low << QStringList{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"};
        Counted equal = nine.mid(0, 8);
        // Only a strictly higher count replaces a slot: 10 against the 10 of A1 changes nothing.
        equal.append({"Egyenlo", 10});
        QTest::newRow("an equal count gets no slot")
            << equal << QStringList{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"};
    }
    void quickButtonSlots() {
        QFETCH(Counted, counted);
        QFETCH(QStringList, expected);
        const QList<QuickButtonSlot> slotList = QuickButtons::Fill(counted);
        QStringList got;
        for (const QuickButtonSlot& s : slotList)
            got.append(s.action);
        QCOMPARE(got, expected);
    }

    void useCountsPersistAndFeedTheSlots() {
        QuickButtons::NoteUse(QStringLiteral("UgyfelMeghiv"));
        QuickButtons::NoteUse(QStringLiteral("UgyfelMeghiv"));
        // This name is counted like the others; the filter given to Build is what keeps it out,
        // which leaves the second slot empty. The exact count of 2 needs a store without earlier
        // uses.
        QuickButtons::NoteUse(QStringLiteral("NemAkcio"));
        QCOMPARE(QuickButtons::UseCount(QStringLiteral("UgyfelMeghiv")), 2);
        const auto table =
            QuickButtons::Build([](const QString& n) { return n != QLatin1String("NemAkcio"); });
        QCOMPARE(table[0].action, QStringLiteral("UgyfelMeghiv"));
        QCOMPARE(table[0].count, 2);
        QVERIFY(table[1].action.isEmpty());
    }

    void windowRegistryRecreatesAFreedWindow() {
        WindowRegistry registry;
        int made = 0;
        auto create = [&made] {
            ++made;
            return new QWidget;
        };
        QWidget* first = registry.window(QStringLiteral("TUgyfelForm"), create);
        // The second request returns the same pointer without calling the factory.
        QCOMPARE(registry.window(QStringLiteral("TUgyfelForm"), create), first);
        QCOMPARE(made, 1);
        delete first; // the window freed itself
        QVERIFY(!registry.exists(QStringLiteral("TUgyfelForm")));
        QVERIFY(registry.window(QStringLiteral("TUgyfelForm"), create));
        QCOMPARE(made, 2);
        // An unknown name with no factory gives null.
        QVERIFY(!registry.window(QStringLiteral("Nincs"), nullptr));
    }

    void hubDeliversByTypeAndForgetsDeadReceivers() {
        NotificationHub hub;
        QStringList seen;
        auto* receiver = new QObject;
        hub.subscribe<note::DocumentSaved>(receiver,
                                           [&seen](const note::DocumentSaved& d) { seen << d.number; });
        // With no receiver the subscription has no lifetime to follow, so it is still counted
        // after the other one ended with its object.
        hub.subscribe<note::CustomerChanged>(
            nullptr, [&seen](const note::CustomerChanged& c) { seen << QString::number(c.code); });
        hub.publish(note::DocumentSaved{QStringLiteral("S"), QStringLiteral("SZ-1")});
        hub.publish(note::CustomerChanged{7});
        QCOMPARE(seen, (QStringList{"SZ-1", "7"}));
        delete receiver;
        hub.publish(note::DocumentSaved{QStringLiteral("S"), QStringLiteral("SZ-2")});
        QCOMPARE(seen.size(), 2);
        QCOMPARE(hub.subscriberCount<note::DocumentSaved>(), 0);
        QCOMPARE(hub.subscriberCount<note::CustomerChanged>(), 1);
    }
};

CV_TEST_MAIN(TestShellParts)
#include "test_shellparts.moc"
