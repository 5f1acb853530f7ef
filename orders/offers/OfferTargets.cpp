// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/OfferTargets.h"

#include "orders/offers/TFormAjanlatSablon.h"

#include "common/ActionRegistry.h"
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
    // The "Sémák" menus and buttons of the three kinds: the sender carries the template number (0 for
    // a new one) and the kind letter. The window is made for each opening and freed afterwards.
    ActionTarget templates;
    templates.run = [](const ActionUse& use) {
        TFormAjanlatSablon form(mainWindow());
        form.SetTemplateKind(use.sender ? use.sender->property("TemplateKind").toString() : QStringLiteral("J"));
        form.LocateTemplate(use.sender ? use.sender->property("Tag").toInt() : 0);
        modalRunner().runModal(form);
    };
    ActionTargets().registerTarget(QStringLiteral("UjArajanlatSablonClick"), std::move(templates));
}

} // namespace cv
