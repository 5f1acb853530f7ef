// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/OfferTargets.h"

#include "orders/offers/TAjanlatLekerdForm.h"
#include "orders/offers/TAjanlatSzuresForm.h"
#include "orders/offers/TFormAjanlatSablon.h"

#include "common/ActionRegistry.h"
#include "common/DocumentRoutines.h"
#include "common/MainWindowServices.h"
#include "platform/MessageService.h"

#include <QVariant>

namespace cv {

namespace {

QWidget* mainWindow() {
    IMainWindowServices* services = MainWindowServices();
    return services ? services->MainWindow() : nullptr;
}

} // namespace

void RegisterOfferTargets() {
    // The offer list opens on the day's open offers that are not voided, marked filtered.
    ActionTarget list;
    list.windowName = QStringLiteral("TAjanlatLekerdForm");
    list.create = []() -> QWidget* { return new TAjanlatLekerdForm(mainWindow()); };
    list.prepare = [](QWidget* window, const ActionUse&) {
        auto* form = static_cast<TAjanlatLekerdForm*>(window);
        form->InitList();
        TAjanlatSzuroadatok& c = form->Szures->Criteria;
        c.IssuedFrom = c.IssuedTo = GetDefaultDocumentDate();
        c.ShowVoided = false;
        c.ShowClosed = false;
        form->Szures->LastResult = 1;
    };
    ActionTargets().registerTarget(QStringLiteral("AjanlatLekerd"), std::move(list));

    // The "Sémák" menus and buttons of the three kinds: the sender carries the template number (0 for
    // a new one) and the kind letter. The window is made for each opening and freed afterwards.
    ActionTarget templates;
    templates.run = [](const ActionUse& use) {
        TFormAjanlatSablon form(mainWindow());
        form.SetTemplateKind(use.sender ? use.sender->property("TemplateKind").toString()
                                        : QStringLiteral("J"));
        form.LocateTemplate(use.sender ? use.sender->property("Tag").toInt() : 0);
        modalRunner().runModal(form);
    };
    ActionTargets().registerTarget(QStringLiteral("UjArajanlatSablonClick"), std::move(templates));
}

} // namespace cv
