// SPDX-License-Identifier: LicenseRef-Corvantis
// Every window of the customers, the e-mail library and the download manager opens offscreen and
// shows its texts in English and German from the language source (lang/customers, lang/modules): each
// component that carries a text has its row, and the window takes it. With CV_SCREENSHOT_DIR set, the
// windows are also saved as pictures per language.
#include "CustomersFixture.h"
#include "common/DataGrid.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/ModuleLanguage.h"
#include "common/Translation.h"
#include "customers/editor/TCimvaltozasUzenetForm.h"
#include "customers/editor/TFRMugyfelkedvezmeny.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "customers/editor/TUgyfelTovabbiCimSzerkForm.h"
#include "customers/editor/Tcrm_KapcsTartSzerk.h"
#include "customers/labels/TEtikettForm.h"
#include "customers/links/TfrmHiperlink.h"
#include "customers/links/TfrmHiperlinkInput.h"
#include "customers/list/TUgyfelForm.h"
#include "customers/list/TUgyfelSzerzodesSzures.h"
#include "customers/list/TUgyfelSzuresForm.h"
#include "customers/list/TfrmEgyszerusitettUgyfelLista.h"
#include "customers/mail/TEmailBeallitasForm.h"
#include "customers/mail/TPostmanesForm.h"
#include "customers/programs/TLicenszlekerdform.h"
#include "customers/programs/TfrmSzupportElhatLekerd.h"
#include "customers/programs/TfrmSzupportElhatSzures.h"
#include "customers/programs/Tlicenszlekerdszuresform.h"
#include "modules/fetcher/TDownloadForm.h"
#include "support/LanguageSource.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"

#include <QFile>

using namespace cv;

using test::LanguageRow;

class TestCustomerTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CustomersFixture> fx;
    QList<LanguageRow> m_rows;
    CustomerFilterCriteria m_criteria;
    LicenseFilter m_license;
    AccrualFilter m_accrual;

    // Every window, made anew.
    std::vector<std::unique_ptr<QWidget>> windows() {
        std::vector<std::unique_ptr<QWidget>> w;
        w.push_back(std::make_unique<TUgyfelSzerkesztesForm>());
        w.push_back(std::make_unique<TUgyfelTovabbiCimSzerkForm>());
        w.push_back(std::make_unique<TCimvaltozasUzenetForm>());
        w.push_back(std::make_unique<TFRMugyfelkedvezmeny>());
        w.push_back(std::make_unique<TfrmHiperlinkInput>());
        w.push_back(std::make_unique<TUgyfelForm>());
        w.push_back(std::make_unique<TUgyfelSzuresForm>(m_criteria));
        w.push_back(std::make_unique<TUgyfelSzerzodesSzures>());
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
        m_rows = test::ReadLanguageSource(
            {QStringLiteral(CV_LANG_DIR "/customers"), QStringLiteral(CV_LANG_DIR "/modules")});
        QVERIFY(!m_rows.isEmpty());
        test::LoadLanguageRows(fx->dm().RendszerConnection, m_rows);
    }
    void cleanupTestCase() {
        test::UseLanguage(QStringLiteral("LAN1"));
        fx.reset();
    }

    void everyTextOfEveryWindowHasItsRows() {
        QStringList missing;
        auto check = [&](QWidget* window) { missing << test::MissingLanguageRows(window, m_rows); };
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
        int rows = 0;
        const QStringList wrong = test::UntranslatedMessageRows(m_rows, &rows);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QVERIFY(rows > 200);
    }

    void windowsShowTheirTextsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("magyar") << "LAN1";
        QTest::newRow("English") << "LAN2";
        QTest::newRow("Deutsch") << "LAN3";
    }
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(QString, language);
        test::UseLanguage(language);
        const int column = language == QLatin1String("LAN2") ? 1 : language == QLatin1String("LAN3") ? 2 : 0;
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
            for (const LanguageRow& r : m_rows)
                if (r.type == QLatin1String("N") && r.form == w->objectName() && r.key == w->objectName())
                    QCOMPARE(w->windowTitle(), column == 1 ? r.en : column == 2 ? r.de : r.hu);
            test::SavePictures(w.get(), language);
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
            for (const LanguageRow& r : m_rows)
                if (r.type == QLatin1String("N") && r.form == w->objectName() && r.key == w->objectName())
                    QCOMPARE(w->windowTitle(), column == 1 ? r.en : column == 2 ? r.de : r.hu);
            test::SavePictures(w, language);
            w->close();
        }
        test::UseLanguage(QStringLiteral("LAN1"));
    }
};

CV_TEST_MAIN(TestCustomerTexts)
#include "test_customertexts.moc"
