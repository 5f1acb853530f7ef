// SPDX-License-Identifier: LicenseRef-Corvantis
// The official forms walked as their user walks them: the form-issue window of a transfer slip with
// its entries and options, the customers page with a customer left out, the documents of a customer,
// the preview of the pages, the landscape variant of a form and a boxed slip in the preview. Every
// window met is pictured and read. Run under a virtual display:
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt
#include "FormprintFixture.h"
#include "WalkSupport.h"
#include "common/DataGrid.h"
#include "common/TGyorskeresesForm.h"
#include "modules/formprint/FormprintTexts.h"
#include "modules/formprint/TKonfig.h"
#include "modules/formprint/TNyomtatvanyKiallitForm.h"
#include "modules/formprint/TNyomtatvanySzamlakForm.h"
#include "printing/preview/TSPreviewForm1.h"
#include "support/LanguageSource.h"
#include "support/TestMain.h"

#include <QHeaderView>
#include <QTabWidget>

using namespace cv;
using namespace cv::test;

class WalkFormprint : public QObject {
    Q_OBJECT

private slots:
    void forms() {
        Walk walk;
        FormprintFixture f(QStringLiteral("walk_forms"));
        f.WriteDefinition(SampleDefinition());
        f.LoadLanguage();
        // The module's rows and the preview's together (a load replaces the table's rows).
        LoadLanguageRows(*formprint::Konfig().RendszerConnection,
                         ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/formprint"),
                                             QStringLiteral(CV_LANG_DIR "/printing")}));
        SetCurrentLanguage(walkLanguage());
        formprint::Konfig().ProgramLanguage = walkLanguage();
        formprint::ResetTexts();
        const QString table =
            f.FillDocuments({FormDocumentRow("2026/000101", 1, "Alfa Kft.", 12700, 12700, 5000),
                             FormDocumentRow("2026/000102", 1, "Alfa Kft.", 2540, 2286, 2540),
                             FormDocumentRow("2026/000103", 2, "Béta Bt.", 63500, 63500, 0)});
        ScriptedDialogs dialogs;
        formprint::TNyomtatvanyKiallitForm window(f.db(), table, QStringLiteral("UTALAS"),
                                                  QStringLiteral("CVZ/Kimenő számlalista"));
        window.Prepare();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            walk.note(QStringLiteral("the form window was not exposed"));
        walk.look(&window, QStringLiteral("settings"));
        window.PageControl1->setCurrentWidget(window.tsUgyfelek);
        window.wwDBGrid1->dataSet()->setRecNo(2);
        window.actFejlecKihagyExecute();
        walk.look(&window, QStringLiteral("customers"));
        // A typed letter opens the quick search on the customer names.
        dialogs.whenShown(QStringLiteral("GyorskeresesForm"), [&](QDialog& d) {
            walk.look(&d, QStringLiteral("quicksearch"));
            static_cast<TGyorskeresesForm&>(d).CloseBtnClick();
        });
        window.wwDBGrid1->setSelectedField(QStringLiteral("UGYFEL_NEV"));
        TypeText(window.wwDBGrid1, QStringLiteral("b"));
        walk.look(&window, QStringLiteral("customers-found"));
        window.DocumentsWindow().Setup(1, QStringLiteral("Alfa Kft."));
        window.DocumentsWindow().show();
        walk.look(&window.DocumentsWindow(), QStringLiteral("documents"));
        window.DocumentsWindow().wwDBGrid1->horizontalHeader()->sectionClicked(4);
        walk.look(&window.DocumentsWindow(), QStringLiteral("documents-sorted"));
        window.DocumentsWindow().hide();
        dialogs.onWindow(QStringLiteral("SPreviewForm1"), [&](QDialog& d) {
            d.resize(1200, 800);
            walk.look(&d, QStringLiteral("preview"));
            return int(QDialog::Rejected);
        });
        window.btnOKClick();
        window.hide();

        formprint::TNyomtatvanyKiallitForm variant(f.db(), table, QStringLiteral("AJANLOTT"),
                                                   QStringLiteral("CVZ/Bejövő számlalista"));
        variant.Prepare();
        variant.show();
        if (!QTest::qWaitForWindowExposed(&variant))
            walk.note(QStringLiteral("the variant window was not exposed"));
        walk.look(&variant, QStringLiteral("landscape"));
        variant.TajolasAlloClick();
        walk.look(&variant, QStringLiteral("portrait"));
        variant.hide();
        walk.readMessages(dialogs, QStringLiteral("end"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

int main(int argc, char* argv[]) {
    TestEnv::PrepareProcess();
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkFormprint>(QStringLiteral("WalkFormprint"), argc, argv);
}

#include "walk_formprint.moc"
