// SPDX-License-Identifier: LicenseRef-Corvantis
// Every window of the offers opens offscreen and shows its texts in English and German from the
// language source (lang/orders): each component that carries a text has its row, the window takes it,
// and the new messages take theirs. With CV_SCREENSHOT_DIR set, the windows are also saved as pictures
// per language.
#include "OfferFixture.h"

#include "orders/offers/TAjanlatKivetitForm.h"
#include "orders/offers/TAjanlatLekerdForm.h"
#include "orders/offers/TAjanlatSzuresForm.h"
#include "orders/offers/TFormAjanlatSablon.h"

#include "common/DataModule.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "support/LanguageSource.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"

using namespace cv;
using cv::test::LanguageRow;

namespace {

// The components whose texts the windows set at run time: the list's caption with its row count, the
// template window's cancel button ("Mégse" or "Bezár" by the right), the view's cancel button, and the
// filter's group lists, named after the company's group settings.
const QStringList kCaptionedByCode{
    QStringLiteral("AjanlatLekerdForm/AjanlatLekerdForm"), QStringLiteral("FormAjanlatSablon/BtnMegse"),
    QStringLiteral("AjanlatKivetitForm/btnMegse"),         QStringLiteral("AjanlatSzuresForm/Acsop1Box"),
    QStringLiteral("AjanlatSzuresForm/Acsop2Box"),         QStringLiteral("AjanlatSzuresForm/Acsop3Box"),
    QStringLiteral("AjanlatSzuresForm/Ucsop1Box"),         QStringLiteral("AjanlatSzuresForm/Ucsop2Box"),
    QStringLiteral("AjanlatSzuresForm/Ucsop3Box")};

} // namespace

class TestOfferTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::OfferFixture> fx;
    QList<LanguageRow> m_rows;

    std::vector<std::unique_ptr<QWidget>> windows() {
        std::vector<std::unique_ptr<QWidget>> w;
        auto list = std::make_unique<TAjanlatLekerdForm>();
        list->InitList();
        w.push_back(std::move(list));
        auto filter = std::make_unique<TAjanlatSzuresForm>();
        filter->LoadGroups();
        w.push_back(std::move(filter));
        auto view = std::make_unique<TAjanlatKivetitForm>();
        view->Header.kod = 1;
        w.push_back(std::move(view));
        auto templates = std::make_unique<TFormAjanlatSablon>();
        templates->SetTemplateKind(QStringLiteral("J"));
        templates->LocateTemplate(0);
        w.push_back(std::move(templates));
        return w;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::OfferFixture>();
        fx->reset();
        fx->offer(1, {{"netto", 1000.0}, {"brutto", 1270.0}});
        fx->item(OrderKind::Offer, 1, {QStringLiteral("Asztal"), 1, 1000});
        m_rows = test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/orders")});
        QVERIFY(!m_rows.isEmpty());
        test::LoadLanguageRows(DataModule().SystemConnection(),
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)}));
    }
    void cleanupTestCase() {
        test::UseLanguage(QStringLiteral("LAN1"));
        fx.reset();
    }

    void everyTextOfEveryWindowHasItsRows() {
        const QStringList missing = test::MissingRowsOfShownWindows(windows(), m_rows, kCaptionedByCode);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void messageRowsTranslateTheirConstants() {
        const QStringList wrong = test::UntranslatedMessageRows(m_rows);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void windowsShowTheirTextsInEachLanguage_data() { test::AddLanguageRows(); }
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(int, language);
        test::UseLanguage(language);
        const QStringList wrong =
            test::UntranslatedComponentsOfShownWindows(windows(), m_rows, language, kCaptionedByCode);
        test::UseLanguage(QStringLiteral("LAN1"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

CV_TEST_MAIN(TestOfferTexts)
#include "test_offertexts.moc"
