// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/user/TSMegerositesek.h"

#include "common/SettingsStore.h"
#include "settings/frame/SettingsModel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cv {

// Lays out two groups of check boxes and binds each box to a flag in the user's settings. The
// constructor makes the boxes first and then the bindings, since a binding takes the pointer of
// its box. Saving runs the shared page logic and then, for a user with the company right, stores
// one of the flags a second time among the company settings.
TSMegerositesek::TSMegerositesek(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSMegerositesek"), SettingsSection::User, parent) {
    QFormLayout* close = AddGroup(QStringLiteral("gbMegerositesek"), QStringLiteral("Megerősítések"));
    CbSzallitoConfirm =
        AddCheck(close, QStringLiteral("CbSzallitoConfirm"),
                 QStringLiteral("Megerősítés kérése szállítólevélkészítés-ablak bezárásakor"));
    CbSzamlaConfirm = AddCheck(close, QStringLiteral("CbSzamlaConfirm"),
                               QStringLiteral("Megerősítés kérése számlakészítés-ablak bezárásakor"));
    cbKeszletKonyvConfirm = AddCheck(close, QStringLiteral("cbKeszletKonyvConfirm"),
                                     QStringLiteral("Megerősítés kérése készletkönyvelés-ablak bezárásakor"));
    cbLeltarModulConfirm = AddCheck(close, QStringLiteral("cbLeltarModulConfirm"),
                                    QStringLiteral("Megerősítés kérése leltárív-ablak bezárásakor"));
    CbSzamlaConfirmVisible =
        AddCheck(close, QStringLiteral("CbSzamlaConfirmVisible"),
                 QStringLiteral("Számlát jóváhagyó ablak megjelenítése a számla nyomtatása alatt"));
    cbHaszonkulcs = AddCheck(
        close, QStringLiteral("cbHaszonkulcs"),
        QStringLiteral("Megerősítés kérése, haszonkulcs alapján történő eladási ár frissítés esetén"));
    chkShowBruttoNetto =
        AddCheck(close, QStringLiteral("chkShowBruttoNetto"),
                 QStringLiteral("Figyelmeztetés, ha a Bruttó egységárból nem számítható a kerekítési "
                                "szabályoknak megfelelő nettó egységár"));
    chkUsrDepend = AddCheck(close, QStringLiteral("chkUsrDepend"),
                            QStringLiteral("Megkeresés időpontjának frissítése előtt kérdés"));
    // The box is hidden but still takes part in the bindings below, so its setting keeps a box to
    // be held in. Removing the box would also mean removing its binding.
    chkUsrDepend->hide();
    QFormLayout* print =
        AddGroup(QStringLiteral("gbNyomtatasFelajanlas"), QStringLiteral("Nyomtatás felajánlása"));
    CBAzonnalBizNyomt = AddCheck(print, QStringLiteral("CBAzonnalBizNyomt"),
                                 QStringLiteral("Bizonylat nyomtatás felajánlása bizonylat elfogadásakor"));
    CBSzamlanyomt = AddCheck(print, QStringLiteral("CBSzamlanyomt"),
                             QStringLiteral("Számla nyomtatás felajánlása számla elfogadásakor"));
    CBSzallitoNyomt =
        AddCheck(print, QStringLiteral("CBSzallitoNyomt"),
                 QStringLiteral("Szállítólevél nyomtatás felajánlása szállítólevél elfogadásakor"));
    // The stretch takes up the spare height, so the groups stay together at the top of the page.
    m_body->addStretch();
    using E = SettingEncoding;
    const QString settings = QStringLiteral("Beállítások");
    const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    // These two bindings are built apart from the list because they need an extra flag. The list
    // receives copies, so onlyWhenChanged has to be set before the list is put together; setting
    // it on the local afterwards would have no effect.
    SettingBinding question = UserSetting(settings, QStringLiteral("MegkeresesIdopontFrissitesKerdes"),
                                          chkUsrDepend, zero, E::Flag);
    question.onlyWhenChanged = true;
    // The stored flag means the opposite of the box: the caption offers a warning, while the
    // setting says not to show it. The default "0" therefore stands for a ticked box. This setting
    // also lives in its own subgroup, not directly under "Beállítások" like the others.
    SettingBinding gross =
        UserSetting(QStringLiteral("Beállítások\\NoShow"), QStringLiteral("NeJelenjenMegRosszBrutto"),
                    chkShowBruttoNetto, zero, E::InverseFlag);
    gross.onlyWhenChanged = true;
    // The assignment replaces the whole list, so a binding appended earlier in this constructor
    // would be lost. The defaults differ on purpose of each row: the four questions asked on
    // closing a window start at "1", while the immediate document print and the invoice approval
    // window start at "0".
    Bindings = {
        UserSetting(settings, QStringLiteral("Megerősítés szállítólevél kilépéskor"), CbSzallitoConfirm, one,
                    E::Flag),
        UserSetting(settings, QStringLiteral("Megerősítés számla kilépéskor"), CbSzamlaConfirm, one, E::Flag),
        UserSetting(settings, QStringLiteral("Megerősítés könyvelés kilépéskor"), cbKeszletKonyvConfirm, one,
                    E::Flag),
        UserSetting(settings, QStringLiteral("Megerősítés leltárív kilépéskor"), cbLeltarModulConfirm, one,
                    E::Flag),
        UserSetting(settings, QStringLiteral("Azonnali bizonylat nyomtatás"), CBAzonnalBizNyomt, zero,
                    E::Flag),
        UserSetting(settings, QStringLiteral("Számla nyomtatás felajánlás"), CBSzamlanyomt, one, E::Flag),
        UserSetting(settings, QStringLiteral("Szállítólevél nyomtatás felajánlás"), CBSzallitoNyomt, one,
                    E::Flag),
        UserSetting(settings, QStringLiteral("SzámlaMegerősítőLátható"), CbSzamlaConfirmVisible, zero,
                    E::Flag),
        UserSetting(settings, QStringLiteral("EladArFrissHaszonkMegerősítőLátható"), cbHaszonkulcs, one,
                    E::Flag),
        question,
        gross,
    };
}

void TSMegerositesek::SavePage(SettingsContext& c) {
    // The shared save handles the bindings, including the user's own copy of the immediate print
    // flag. The company copy below has a slightly different name, ending in "nyomtatas" without
    // the accent, so the two spellings must not be unified. It is handed over on every save with
    // the right, whether or not the box was changed.
    TSettingsPage::SavePage(c);
    // The immediate print offer is also a company setting.
    if (c.companyRight)
        c.model.SetCompany(QStringLiteral("Azonnali bizonylat nyomtatas"),
                           BoolToFlagText(CBAzonnalBizNyomt->isChecked()));
}

} // namespace cv
