// SPDX-License-Identifier: LicenseRef-Corvantis
// Every window of the customers, the e-mail library and the download manager opens offscreen and
// shows its texts in English and German from the language source (lang/customers, lang/modules): each
// component that carries a text has its row, and the window takes it. With CV_SCREENSHOT_DIR set, the
// windows are also saved as pictures per language.
#include "CustomersFixture.h"
#include "common/DataGrid.h"
#include "common/Field.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/ModuleLanguage.h"
#include "common/Translation.h"
#include "customers/editor/TFRMugyfelkedvezmeny.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "customers/editor/TUgyfelTovabbiCimSzerkForm.h"
#include "customers/editor/Tcrm_KapcsTartSzerk.h"
#include "customers/labels/TEtikettForm.h"
#include "customers/links/TfrmHiperlink.h"
#include "customers/links/TfrmHiperlinkInput.h"
#include "customers/list/TUgyfelForm.h"
#include "customers/list/TUgyfelSzuresForm.h"
#include "customers/list/TfrmEgyszerusitettUgyfelLista.h"
#include "customers/mail/TEmailBeallitasForm.h"
#include "customers/mail/TPostmanesForm.h"
#include "customers/programs/TLicenszlekerdform.h"
#include "customers/programs/TfrmSzupportElhatLekerd.h"
#include "customers/programs/TfrmSzupportElhatSzures.h"
#include "customers/programs/Tlicenszlekerdszuresform.h"
#include "modules/fetcher/TDownloadForm.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

using namespace cv;

namespace {

struct Row {
    QString type, form, key, hu, en, de;
};

// A cell's text: \\n, \\r, \\t and \\\\ stand for those characters.
QString unescaped(const QString& cell) {
    QString text;
    for (int i = 0; i < cell.size(); ++i) {
        if (cell[i] != QLatin1Char('\\') || i + 1 == cell.size()) {
            text += cell[i];
            continue;
        }
        const QChar c = cell[++i];
        text += c == QLatin1Char('n')   ? QChar(u'\n')
                : c == QLatin1Char('r') ? QChar(u'\r')
                : c == QLatin1Char('t') ? QChar(u'\t')
                                        : c;
    }
    return text;
}

// The rows of the language source's files of the folders.
QList<Row> languageSource() {
    QList<Row> rows;
    for (const char* folder : {"customers", "modules"}) {
        QDir dir(QStringLiteral(CV_LANG_DIR "/") + QString::fromLatin1(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines =
                QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (int i = 1; i < lines.size(); ++i) {
                const QStringList cells = lines[i].split(QLatin1Char('\t'));
                if (cells.size() == 6)
                    rows << Row{
                        cells[0],           cells[1], cells[2], unescaped(cells[3]), unescaped(cells[4]),
                        unescaped(cells[5])};
            }
        }
    }
    return rows;
}

// The text a component shows by the kind the window declared on it.
QString shownText(QObject* o) {
    if (auto* a = qobject_cast<QAction*>(o))
        return a->text();
    if (auto* l = qobject_cast<QLabel*>(o))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(o))
        return g->title();
    if (auto* m = qobject_cast<QMenu*>(o))
        return m->title();
    if (auto* w = qobject_cast<QWidget*>(o)) {
        if (w->isWindow())
            return w->windowTitle();
        if (auto* tabs =
                qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            return tabs->tabText(tabs->indexOf(w));
    }
    return o->property("displayLabel").toString();
}

// The window a component belongs to: a dialog inside a window is a window of its own, a pop-up menu
// is part of its window.
QWidget* ownerWindow(QObject* o) {
    for (QObject* p = o; p; p = p->parent())
        if (auto* w = qobject_cast<QWidget*>(p); w && w->isWindow() && !qobject_cast<QMenu*>(w))
            return w;
    return nullptr;
}

// A field whose label is its name is a column the window titles itself.
bool titledByItsWindow(QObject* o) {
    auto* f = qobject_cast<Field*>(o);
    return f && f->displayLabel == f->fieldName();
}

// Every constant of the catalogue by its key.
QHash<QString, const MessageConstant*> catalogue() {
    QHash<QString, const MessageConstant*> all;
#define CV_GROUP(kind)
#define CV_MSG(key, hungarian) all.insert(QStringLiteral(#key), &Msg::key);
#define CV_STARTUP(key, hungarian, startHungarian, english, german)                                          \
    all.insert(QStringLiteral(#key), &Msg::key);
#include "common/MessageCatalog.inc"
#undef CV_STARTUP
#undef CV_MSG
#undef CV_GROUP
    return all;
}

} // namespace

class TestCustomerTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CustomersFixture> fx;
    QList<Row> m_rows;
    CustomerFilterCriteria m_criteria;
    LicenseFilter m_license;
    AccrualFilter m_accrual;

    // Every window, made anew.
    std::vector<std::unique_ptr<QWidget>> windows() {
        std::vector<std::unique_ptr<QWidget>> w;
        w.push_back(std::make_unique<TUgyfelSzerkesztesForm>());
        w.push_back(std::make_unique<TUgyfelTovabbiCimSzerkForm>());
        w.push_back(std::make_unique<TFRMugyfelkedvezmeny>());
        w.push_back(std::make_unique<TfrmHiperlinkInput>());
        w.push_back(std::make_unique<TUgyfelForm>());
        w.push_back(std::make_unique<TUgyfelSzuresForm>(m_criteria));
        w.push_back(std::make_unique<TfrmEgyszerusitettUgyfelLista>());
        w.push_back(std::make_unique<TPostmanesForm>());
        w.push_back(std::make_unique<TEmailBeallitasForm>(nullptr));
        w.push_back(std::make_unique<TEtikettForm>());
        w.push_back(std::make_unique<TLicenszlekerdform>());
        w.push_back(std::make_unique<Tlicenszlekerdszuresform>(m_license));
        w.push_back(std::make_unique<TfrmSzupportElhatLekerd>());
        w.push_back(std::make_unique<TfrmSzupportElhatSzures>(m_accrual));
        return w;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CustomersFixture>(QStringLiteral("cv_szamla_ugyfelszoveg_2026"));
        fx->dm().RendszerConnection.exec(QStringLiteral("DELETE FROM language"));
        m_rows = languageSource();
        QVERIFY(!m_rows.isEmpty());
        for (const Row& r : m_rows)
            fx->dm().RendszerConnection.exec(QStringLiteral("INSERT INTO language (o_type, frm, str_key, "
                                                            "lan1, lan2, lan3) VALUES (?, ?, ?, ?, ?, ?)"),
                                             {r.type, r.form, r.key, r.hu, r.en, r.de});
        CloseLanguageQueries();
    }
    void cleanupTestCase() {
        SetCurrentLanguage(QStringLiteral("LAN1"));
        LoadTranslatedMessages();
        fx.reset();
    }

    void everyTextOfEveryWindowHasItsRows() {
        QHash<QString, const Row*> names;
        QSet<QString> hints;
        for (const Row& r : m_rows) {
            if (r.type == QLatin1String("N"))
                names.insert(r.form + QLatin1Char('/') + r.key, &r);
            if (r.type == QLatin1String("H") && !r.en.isEmpty() && !r.de.isEmpty())
                hints.insert(r.form + QLatin1Char('/') + r.key);
        }
        QStringList missing;
        auto check = [&](QWidget* window) {
            QList<QObject*> owned = window->findChildren<QObject*>();
            owned.prepend(window);
            for (QObject* o : owned) {
                if (o->objectName().isEmpty() || (o != window && ownerWindow(o) != window) ||
                    titledByItsWindow(o))
                    continue;
                if (auto* w = qobject_cast<QWidget*>(o);
                    w && !w->toolTip().isEmpty() &&
                    !hints.contains(window->objectName() + QLatin1Char('/') + o->objectName()))
                    missing << QStringLiteral("H\t") + window->objectName() + QLatin1Char('/') +
                                   o->objectName() + QLatin1Char('\t') + w->toolTip();
                // A label with a hot key shows its ampersand unless it leads to a field.
                if (auto* l = qobject_cast<QLabel*>(o);
                    l && !l->buddy() && l->text().contains(QLatin1Char('&')))
                    missing << QStringLiteral("buddy\t") + window->objectName() + QLatin1Char('/') +
                                   o->objectName();
                if (DeclaredTextKind(o) == TextKind::None || shownText(o).isEmpty())
                    continue;
                const Row* row = names.value(window->objectName() + QLatin1Char('/') + o->objectName());
                if (!row || row->en.isEmpty() || row->de.isEmpty())
                    missing << QStringLiteral("N\t") + window->objectName() + QLatin1Char('/') +
                                   o->objectName() + QLatin1Char('\t') + shownText(o);
            }
        };
        for (const auto& w : windows())
            check(w.get());
        TfrmHiperlink links(fx->db());
        check(&links);
        test::ContactSheet sheet;
        Tcrm_KapcsTartSzerk contact(sheet);
        check(&contact);
        ModuleLanguage language;
        fetcher::TDownloadForm download(language, QString());
        check(&download);
        // CV_DUMP_TEXTS names a file for the rows still missing and the hints of the windows.
        if (const QString dump = qEnvironmentVariable("CV_DUMP_TEXTS"); !dump.isEmpty()) {
            QFile f(dump);
            f.open(QIODevice::WriteOnly);
            f.write(missing.join(QLatin1Char('\n')).toUtf8());
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // The message rows name constants of the catalogue, which take their texts once loaded.
    void messageRowsTranslateTheirConstants() {
        const QHash<QString, const MessageConstant*> all = catalogue();
        int rows = 0;
        for (int column : {1, 2}) {
            SetCurrentLanguage(column == 1 ? QStringLiteral("LAN2") : QStringLiteral("LAN3"));
            LoadTranslatedMessages();
            for (const Row& r : m_rows) {
                if (r.type != QLatin1String("M"))
                    continue;
                const MessageConstant* constant = all.value(r.key);
                QVERIFY2(constant, qPrintable(r.key));
                QCOMPARE(constant->text(), column == 1 ? r.en : r.de);
                ++rows;
            }
        }
        QVERIFY(rows > 200);
        SetCurrentLanguage(QStringLiteral("LAN1"));
        LoadTranslatedMessages();
    }

    void windowsShowTheirTextsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("magyar") << "LAN1";
        QTest::newRow("English") << "LAN2";
        QTest::newRow("Deutsch") << "LAN3";
    }
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(QString, language);
        SetCurrentLanguage(language);
        LoadTranslatedMessages();
        const int column = language == QLatin1String("LAN2") ? 1 : language == QLatin1String("LAN3") ? 2 : 0;
        const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR");
        for (const auto& w : windows()) {
            // The query windows translate themselves when they run, after their filter dialog.
            if (qobject_cast<TLicenszlekerdform*>(w.get()) || qobject_cast<TfrmSzupportElhatLekerd*>(w.get()))
                TranslateComponent(w.get());
            // Their lists take the translated column titles when the query opens.
            for (DataGrid* grid : w->findChildren<DataGrid*>())
                grid->setUseFields(true);
            w->show();
            if (auto* list = qobject_cast<TUgyfelForm*>(w.get()))
                list->FormShow();
            QCoreApplication::processEvents();
            // The window's own caption row, where it has one, is what it shows.
            for (const Row& r : m_rows)
                if (r.type == QLatin1String("N") && r.form == w->objectName() && r.key == w->objectName())
                    QCOMPARE(w->windowTitle(), column == 1 ? r.en : column == 2 ? r.de : r.hu);
            if (!shots.isEmpty()) {
                w->grab().save(QDir(shots).filePath(w->objectName() + QLatin1Char('_') + language +
                                                    QStringLiteral(".png")));
                for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
                    for (int page = 1; page < tabs->count(); ++page) {
                        tabs->setCurrentIndex(page);
                        QCoreApplication::processEvents();
                        w->grab().save(QDir(shots).filePath(
                            QStringLiteral("%1_%2_%3.png").arg(w->objectName(), language).arg(page)));
                    }
            }
            w->close();
        }
        // The links panel, the contact dialog and the download window.
        TfrmHiperlink links(fx->db());
        test::ContactSheet sheet;
        Tcrm_KapcsTartSzerk contact(sheet);
        ModuleLanguage moduleLanguage(&fx->dm().RendszerConnection);
        fetcher::TDownloadForm download(moduleLanguage, language);
        for (QWidget* w : std::initializer_list<QWidget*>{&links, &contact, &download}) {
            w->show();
            QCoreApplication::processEvents();
            for (const Row& r : m_rows)
                if (r.type == QLatin1String("N") && r.form == w->objectName() && r.key == w->objectName())
                    QCOMPARE(w->windowTitle(), column == 1 ? r.en : column == 2 ? r.de : r.hu);
            if (!shots.isEmpty())
                w->grab().save(QDir(shots).filePath(w->objectName() + QLatin1Char('_') + language +
                                                    QStringLiteral(".png")));
            w->close();
        }
        SetCurrentLanguage(QStringLiteral("LAN1"));
        LoadTranslatedMessages();
    }
};

CV_TEST_MAIN(TestCustomerTexts)
#include "test_customertexts.moc"
