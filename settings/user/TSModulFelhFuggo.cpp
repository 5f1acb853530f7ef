// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/user/TSModulFelhFuggo.h"

#include "settings/frame/SettingsTexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace cv {

// Builds five groups of check boxes, one group for each optional module, and binds the boxes to
// flags that need the company right. A local table in the constructor pairs each setting name with
// its box and default, and a loop turns the rows into bindings. The group pointers are kept as
// members so that ShowModuleSettings can show the groups later, and the description in the batch
// group is replaced when the page is translated.
TSModulFelhFuggo::TSModulFelhFuggo(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSModulFelhFuggo"), SettingsSection::User, parent) {
    // The third argument receives the group box itself, while the returned form layout is what the
    // rows are added to. ShowModuleSettings relies on these pointers being filled in here.
    QFormLayout* offers =
        AddGroup(QStringLiteral("gbArajanlatModul"), QStringLiteral("Árajánlat modul"), &gbArajanlatModul);
    cbArajanlatkonfirm = AddCheck(offers, QStringLiteral("cbArajanlatkonfirm"),
                                  QStringLiteral("Megerősítés kérése árajánlat-ablak bezárásakor"));
    CBArajanlatAzonnaliNyomt = AddCheck(offers, QStringLiteral("CBArajanlatAzonnaliNyomt"),
                                        QStringLiteral("Árajánlat azonnali nyomtatásának felajánlása"));
    QFormLayout* orders = AddGroup(QStringLiteral("gbMegrendelesModul"), QStringLiteral("Megrendelés modul"),
                                   &gbMegrendelesModul);
    CBVevoiKonfirm = AddCheck(orders, QStringLiteral("CBVevoiKonfirm"),
                              QStringLiteral("Megerősítés kérése visszaigazolás-ablak bezárásakor"));
    cbVevoiAzonnaliNyomt = AddCheck(orders, QStringLiteral("cbVevoiAzonnaliNyomt"),
                                    QStringLiteral("Visszaigazolás azonnali nyomtatásának felajánlása"));
    CBSzallitoiKonfirm =
        AddCheck(orders, QStringLiteral("CBSzallitoiKonfirm"),
                 QStringLiteral("Megerősítés kérése szállítói megrendelés-ablak bezárásakor"));
    cbSzallitoAzonnaliNyomt =
        AddCheck(orders, QStringLiteral("cbSzallitoAzonnaliNyomt"),
                 QStringLiteral("Szállítói megrendelés azonnali nyomtatásának felajánlása"));
    QFormLayout* batch = AddGroup(QStringLiteral("gbKotegeltModul"),
                                  QStringLiteral("Kötegelt számlakészítés modul"), &gbKotegeltModul);
    // The label starts with the default text, and TranslatePage later sets the text of the same
    // key in its place. Both places must use the same key.
    lblKotegelt = NewCaptionLabel(QStringLiteral("lblKotegelt"),
                                  SettingsDefaultText(QStringLiteral("msgKotegeltLeiras")), this);
    lblKotegelt->setWordWrap(true);
    batch->addRow(lblKotegelt);
    cbKtgm1 = AddCheck(batch, QStringLiteral("cbKtgm1"), QStringLiteral("Fizetési mód"));
    cbKtgm2 = AddCheck(batch, QStringLiteral("cbKtgm2"), QStringLiteral("Engedmény / felár"));
    cbKtgm3 = AddCheck(batch, QStringLiteral("cbKtgm3"), QStringLiteral("Használandó ár"));
    QFormLayout* incoming =
        AddGroup(QStringLiteral("gbBejovoModul"), QStringLiteral("Bejövő számla modul"), &gbBejovoModul);
    BejovoNyomtatasCheckBox =
        AddCheck(incoming, QStringLiteral("BejovoNyomtatasCheckBox"),
                 QStringLiteral("Bejövő számla nyomtatás felajánlása bejövő számla elfogadásakor"));
    QFormLayout* production =
        AddGroup(QStringLiteral("gbGyartasModul"), QStringLiteral("Gyártás modul"), &gbGyartasModul);
    cbGyartasBezar = AddCheck(production, QStringLiteral("cbGyartasBezar"),
                              QStringLiteral("Megerősítés kérése gyártás-ablak bezárásakor"));
    m_body->addStretch();

    using E = SettingEncoding;
    const QString settings = QStringLiteral("Beállítások");
    const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    // The default is held as a reference to one of the two local strings above, so the rows are
    // valid only while the constructor runs. Making the table static would leave the references
    // dangling after the first page was built.
    struct Row {
        const char* name;
        QCheckBox* box;
        const QString& def;
    };
    // A box gets its binding only through a row here, so a new check box needs one as well. The
    // names hold accented letters, which is why the loop reads them as UTF-8. The three batch
    // boxes match in order: cbKtgm1 is the payment method, cbKtgm2 the discount and cbKtgm3 the
    // price.
    const Row rows[] = {
        {"Megerősítés árajánlat kilépéskor", cbArajanlatkonfirm, one},
        {"Megerősítés vevői megrendelés kilépéskor", CBVevoiKonfirm, one},
        {"Megerősítés szállítói megrendelés kilépéskor", CBSzallitoiKonfirm, one},
        {"Azonnali árajánlat nyomtatás", CBArajanlatAzonnaliNyomt, zero},
        {"Azonnali vevői megrendelés nyomtatás", cbVevoiAzonnaliNyomt, one},
        {"Azonnali szállítói megrendelés nyomtatás", cbSzallitoAzonnaliNyomt, one},
        {"Megerősítés gyártás kilépéskor", cbGyartasBezar, zero},
        {"Kötegelt számla ügyfelenkénti fizetési mód", cbKtgm1, zero},
        {"Kötegelt számla ügyfelenkénti engedmény", cbKtgm2, zero},
        {"Kötegelt számla ügyfelenkénti ár", cbKtgm3, zero},
        {"Bejövő számla nyomtatás felajánlás", BejovoNyomtatasCheckBox, zero},
    };
    for (const Row& r : rows) {
        SettingBinding b = UserSetting(settings, QString::fromUtf8(r.name), r.box, r.def, E::Flag);
        // UserSetting makes an ordinary user binding, and this line changes which right it asks
        // for. It has to come before the append, because the list stores a copy.
        b.right = SettingRight::Company;
        Bindings.append(b);
    }
}

void TSModulFelhFuggo::TranslatePage() {
    lblKotegelt->setText(SettingsText(QStringLiteral("msgKotegeltLeiras")));
}

// Shows all five groups without looking at which modules are in use. A new group has to be added
// to this list too, or a hidden one would stay hidden.
void TSModulFelhFuggo::ShowModuleSettings() {
    for (QGroupBox* g :
         {gbArajanlatModul, gbMegrendelesModul, gbKotegeltModul, gbBejovoModul, gbGyartasModul})
        g->show();
}

} // namespace cv
