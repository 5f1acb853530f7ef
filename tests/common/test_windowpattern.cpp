// SPDX-License-Identifier: LicenseRef-Corvantis
// The pattern every window follows, on one small window of document items (the example of
// docs/ARCHITECTURE.md): components with their names, handlers with theirs, an in-memory item table
// with a calculated and a looked-up field over a query of the server, translation by name, the
// stored layout, and a test that works the window with keys and answers its messages.
#include "common/DataGrid.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAbstractSpinBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cv;
using cv::test::ScriptedDialogs;

// --- the example window ----------------------------------------------------------------------

class TTetelekForm : public QDialog {
    Q_OBJECT
public:
    // Wiring only: nothing is opened, translated or laid out here. That waits for FormShow(), so a
    // language set after construction but before the window is shown still counts.
    explicit TTetelekForm(DbConnection& company, QWidget* parent = nullptr)
        : QDialog(parent) {
        // This name is the frm value of the window's rows in the language table and the name the
        // test's whenShown() waits for; renaming it breaks both.
        setObjectName(QStringLiteral("TetelekForm"));
        setWindowTitle(QStringLiteral("Tételek"));
        // Datasets: the VAT rates from the server, the items in memory.
        Afakulcs = new SqlDataSet(QStringLiteral("Afakulcs"), &company, this);
        Afakulcs->setSql(QStringLiteral("SELECT KOD, MEGNEVEZES FROM AFAKULCS WHERE REJTETT = 0"));
        // The dataset's name is part of the translation key of its fields: the label of NETTO is
        // stored under 'MemoTetelNETTO', the dataset name and field name joined.
        MemoTetel = new MemDataSet(QStringLiteral("MemoTetel"), this);
        MemoTetel->addField(QStringLiteral("MEGNEVEZES"), FieldType::String, 40).displayLabel =
            QStringLiteral("Megnevezés");
        MemoTetel->addField(QStringLiteral("MENNYISEG"), FieldType::Float).displayLabel =
            QStringLiteral("Mennyiség");
        MemoTetel->addField(QStringLiteral("EGYSEGAR"), FieldType::Float).displayLabel =
            QStringLiteral("Egységár");
        // Hidden, so it takes no grid column, yet it still holds the key for the lookup below. The
        // grid columns are therefore 0 MEGNEVEZES, 1 MENNYISEG, 2 EGYSEGAR, 3 NETTO and 4 AFANEV,
        // and the test addresses cells by these numbers.
        MemoTetel->addField(QStringLiteral("AFAKOD"), FieldType::String, 3).visible = false;
        MemoTetel->addCalcField(QStringLiteral("NETTO"), FieldType::Float).displayLabel =
            QStringLiteral("Nettó");
        // For each item the lookup finds the Afakulcs row whose KOD equals the item's AFAKOD and
        // shows its MEGNEVEZES: '5' gives '5%'. Afakulcs must already exist at this point.
        MemoTetel
            ->addLookupField(QStringLiteral("AFANEV"), FieldType::String, 20, Afakulcs,
                             QStringLiteral("AFAKOD"), QStringLiteral("KOD"), QStringLiteral("MEGNEVEZES"))
            .displayLabel = QStringLiteral("Áfa");
        // The total label formats its sum through this same field, so a change here alters both
        // the column and the label.
        MemoTetel->fieldByName(QStringLiteral("NETTO")).displayFormat = QStringLiteral("###,###0.00");
        MemoTetel->onCalcFields = [this](DataSet& ds) { MemoTetelCalcFields(ds); };
        MemoTetel->beforePost = [this](DataSet& ds) { MemoTetelBeforePost(ds); };
        dsTetel = new DataSource(QStringLiteral("dsTetel"), this);
        dsTetel->setDataSet(MemoTetel);

        // Components with their documented names and declared kinds.
        auto* layout = new QVBoxLayout(this);
        dbgTetelek = new DataGrid(QStringLiteral("dbgTetelek"), this);
        dbgTetelek->setDataSource(dsTetel);
        layout->addWidget(dbgTetelek);
        lblOsszesen = new QLabel(this);
        lblOsszesen->setObjectName(QStringLiteral("lblOsszesen"));
        layout->addWidget(lblOsszesen);
        btnTorles = new QPushButton(QStringLiteral("Törlés"), this);
        btnTorles->setObjectName(QStringLiteral("btnTorles"));
        btnOK = new QPushButton(QStringLiteral("Rendben"), this);
        // Object names are the str_key values in the language table; a button renamed here no
        // longer matches its translated caption.
        btnOK->setObjectName(QStringLiteral("btnOK"));
        layout->addWidget(btnTorles);
        layout->addWidget(btnOK);
        for (QObject* o : std::initializer_list<QObject*>{btnTorles, btnOK})
            DeclareTextKind(o, TextKind::Caption);

        // Handlers with their documented names.
        connect(btnTorles, &QPushButton::clicked, this, [this] { btnTorlesClick(); });
        connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
        // The total follows stored rows only: a row still being typed does not count until its
        // post succeeds, and a refused post leaves the label as it was.
        connect(MemoTetel, &DataSet::afterPost, this, [this] { ShowTotal(); });
        connect(MemoTetel, &DataSet::afterDelete, this, [this] { ShowTotal(); });
    }

    // All of these have the window as QObject parent, which deletes them. They are public because
    // the test works on them directly.
    SqlDataSet* Afakulcs;
    MemDataSet* MemoTetel;
    DataSource* dsTetel;
    DataGrid* dbgTetelek;
    QLabel* lblOsszesen;
    QPushButton* btnTorles;
    QPushButton* btnOK;

    // The order matters. The rates are opened before the items that look them up, and the layout
    // comes last, when the grid's fields exist. On a first opening no line is stored under the
    // key, and the grid keeps its designed columns. SetAblakParamRoutines() must have supplied a
    // store before this runs.
    void FormShow() {
        TranslateComponent(this);
        Afakulcs->open();
        MemoTetel->open();
        AblakParamRoutines().ApplyLayout(QStringLiteral("PéldaTételek"), this, dbgTetelek);
    }
    // The key must stay the same as in FormShow(), or the window would store a layout that it
    // never reads back.
    void FormClose() { AblakParamRoutines().PutLayout(QStringLiteral("PéldaTételek"), this, dbgTetelek); }
    // NETTO is quantity times unit price, 2 at 10.5 giving 21. It is derived for each row and
    // never typed in.
    void MemoTetelCalcFields(DataSet& ds) {
        ds.fieldByName(QStringLiteral("NETTO"))
            .setValue(ds.fieldByName(QStringLiteral("MENNYISEG")).asFloat() *
                      ds.fieldByName(QStringLiteral("EGYSEGAR")).asFloat());
    }
    // Refuses zero and negative quantities. The warning names the field by its current display
    // label, and Abort() stops the post, so the row stays in edit with what was typed and the
    // cursor does not move on.
    void MemoTetelBeforePost(DataSet& ds) {
        const Field& qty = ds.fieldByName(QStringLiteral("MENNYISEG"));
        if (qty.asFloat() <= 0) {
            ShowWarning(Msg::MSG_HIANYZO_MEZO.arg(qty.displayLabel));
            Abort();
        }
    }
    // The empty check comes first, so no question is asked when there is nothing to delete. Any
    // answer other than Yes keeps the row.
    void btnTorlesClick() {
        if (MemoTetel->isEmpty() || AskQuestion(Msg::MSG_TORLES_KERDES) != mrYes)
            return;
        MemoTetel->deleteRecord();
    }
    // The window closes only if the dataset can return to browsing; otherwise it stays open with
    // the row as it is.
    void btnOKClick() {
        if (MemoTetel->checkBrowseMode())
            accept();
    }
    // Runs the window through the modal runner, as every window of the program does.
    int Run() { return modalRunner().runModal(*this); }
    // Reads the rows by index, counted from 0, so the current record and the grid's cursor stay
    // where they are. With no rows left the label shows a formatted zero.
    void ShowTotal() {
        double total = 0;
        const Field& net = MemoTetel->fieldByName(QStringLiteral("NETTO"));
        for (int i = 0; i < MemoTetel->recordCount(); ++i)
            total += MemoTetel->valueAt(i, net).toDouble();
        lblOsszesen->setText(net.displayTextOf(total));
    }

public slots:
    // Both accept() and reject() end in done(), so the layout is kept whether the user confirms or
    // cancels. It is read before the base class hides the window.
    void done(int result) override {
        FormClose();
        QDialog::done(result);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        FormShow();
    }
};

// --- its test --------------------------------------------------------------------------------

class TestWindowPattern : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CompanyFixture> m_company;
    // SetAblakParamRoutines() receives only the raw pointer; this member keeps the store alive for
    // every window the test opens.
    std::unique_ptr<TAblakParamRoutines> m_store;

    // The quantity must be above 0, or MemoTetelBeforePost() refuses the row. A failed QVERIFY
    // here leaves only this helper, not the calling test.
    void addItem(TTetelekForm& form, const char* name, double qty, double price, const char* vat) {
        DataSet& items = *form.MemoTetel;
        items.append();
        items.fieldByName(QStringLiteral("MEGNEVEZES")).setValue(QString::fromUtf8(name));
        items.fieldByName(QStringLiteral("MENNYISEG")).setValue(qty);
        items.fieldByName(QStringLiteral("EGYSEGAR")).setValue(price);
        items.fieldByName(QStringLiteral("AFAKOD")).setValue(QString::fromUtf8(vat));
        QVERIFY(items.post());
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        m_company = std::make_unique<test::CompanyFixture>();
        m_company->CreateLanguageTable();
        m_store = std::make_unique<TAblakParamRoutines>(QStringLiteral("Szamlazo"));
        SetAblakParamRoutines(m_store.get());
        DbConnection& db = m_company->dm().ADOConnection1;
        db.exec(QStringLiteral("CREATE TABLE AFAKULCS (KOD varchar(3) PRIMARY KEY, MEGNEVEZES varchar(20), "
                               "REJTETT smallint NOT NULL DEFAULT 0)"));
        // 'AM' has REJTETT = 1, so the query of Afakulcs leaves it out and an item with that code
        // shows an empty rate name.
        db.exec(QStringLiteral(
            "INSERT INTO AFAKULCS VALUES ('27', '27%', 0), ('5', '5%', 0), ('AM', 'Alanyi', 1)"));
        // The English texts of the window: a caption, a column's label, the window's own caption.
        m_company->dm().RendszerConnection.exec(
            QStringLiteral("INSERT INTO language (str_key, o_type, frm, lan1, lan2) VALUES "
                           "('btnOK', 'N', 'TetelekForm', 'Rendben', 'OK'), "
                           "('btnTorles', 'N', 'TetelekForm', 'Törlés', 'Delete'), "
                           "('TetelekForm', 'N', 'TetelekForm', 'Tételek', 'Items'), "
                           "('MemoTetelNETTO', 'N', 'TetelekForm', 'Nettó', 'Net')"));
    }

    // The store is unregistered before m_store is destroyed with the test object, so no dangling
    // pointer remains registered.
    void cleanupTestCase() {
        SetCurrentLanguage(QStringLiteral("LAN1"));
        SetAblakParamRoutines(nullptr);
    }

    void workedWithKeysAndAnswers() {
        SetCurrentLanguage(QStringLiteral("LAN2"));
        ScriptedDialogs dialogs;
        TTetelekForm form(m_company->dm().ADOConnection1);
        // Registered before Run(), which returns only once the window has closed; the whole body
        // runs while the window is open.
        dialogs.whenShown(QStringLiteral("TetelekForm"), [&](QDialog&) {
            // Translated by name, in the user's language.
            QCOMPARE(form.windowTitle(), QStringLiteral("Items"));
            QCOMPARE(form.btnOK->text(), QStringLiteral("OK"));
            QCOMPARE(form.MemoTetel->fieldByName(QStringLiteral("NETTO")).displayLabel,
                     QStringLiteral("Net"));
            addItem(form, "csavar", 2, 10.5, "27");
            addItem(form, "anya", 3, 4, "5");
            addItem(form, "alátét", 10, 1, "AM");
            // The grid shows the calculated and the looked-up values.
            const QAbstractItemModel* model = form.dbgTetelek->model();
            QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Net"));
            QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("21.00"));
            QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("5%"));
            QCOMPARE(model->index(2, 4).data().toString(), QString()); // a hidden rate is not offered
            // 2 × 10.5 + 3 × 4 + 10 × 1 = 43, summed again after each post.
            QCOMPARE(form.lblOsszesen->text(), QStringLiteral("43.00"));

            // The keys move the dataset with the grid.
            form.dbgTetelek->setFocus();
            // Column 1 is the quantity, so the F2 further down opens its editor. Model rows count
            // from 0 but recNo() from 1: one step down from row 0 is record 2.
            form.dbgTetelek->setCurrentIndex(model->index(0, 1));
            QTest::keyClick(form.dbgTetelek, Qt::Key_Down);
            QCOMPARE(form.MemoTetel->recNo(), 2);

            // A quantity typed as 0 is refused when the row is left; the cursor stays.
            QTest::keyClick(form.dbgTetelek, Qt::Key_F2);
            // Item views create their cell editors as children of the viewport, not of the view
            // itself.
            auto* editor = form.dbgTetelek->viewport()->findChild<QAbstractSpinBox*>();
            QVERIFY(editor);
            // Selecting everything makes the typed 0 replace the old 3 instead of being added to
            // it.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("0"));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the grid commits the edit after the key
            // Return only puts the value into the field; the row is not posted yet, so no warning
            // has appeared.
            QCOMPARE(form.MemoTetel->state(), DataSetState::Edit);
            // The answer must be scripted before the key, because the warning comes up while the
            // key is being handled.
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_HIANYZO_MEZO"));
            QTest::keyClick(form.dbgTetelek, Qt::Key_Down);
            QCOMPARE(form.MemoTetel->recNo(), 2);
            QCOMPARE(dialogs.last().text, QStringLiteral("Nem töltötte ki a Mennyiség mezőt."));
            // Drops the 0 and brings back the quantity 3, so the deletions below start from a row
            // in browse state.
            form.MemoTetel->cancel();

            // Deleting asks first; No keeps the row, Yes deletes it.
            dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_TORLES_KERDES")).answer(mrNo);
            form.btnTorles->click();
            QCOMPARE(form.MemoTetel->recordCount(), 3);
            dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_TORLES_KERDES")).answer(mrYes);
            // The current row is still the second, worth 3 × 4 = 12, so the total falls from 43 to
            // 31.
            form.btnTorles->click();
            QCOMPARE(form.MemoTetel->recordCount(), 2);
            QCOMPARE(form.lblOsszesen->text(), QStringLiteral("31.00"));

            // The user widens the name column and leaves with OK.
            form.dbgTetelek->horizontalHeader()->resizeSection(0, form.dbgTetelek->charsToPixels(50));
            form.btnOK->click();
        });
        QCOMPARE(form.Run(), int(QDialog::Accepted));
        CV_VERIFY_DIALOGS_DONE(dialogs);

        // The next time the window opens as it was left.
        TTetelekForm again(m_company->dm().ADOConnection1);
        // By the time this runs, FormShow() has applied the layout. It comes straight from m_store
        // in memory, as the test neither saves nor loads it. The width is in characters: the 50
        // passed to charsToPixels() comes back as 50.
        dialogs.whenShown(QStringLiteral("TetelekForm"), [&](QDialog&) {
            QCOMPARE(again.dbgTetelek->columns().first().width, 50);
            again.reject();
        });
        again.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

CV_TEST_MAIN(TestWindowPattern)
#include "test_windowpattern.moc"
