// SPDX-License-Identifier: LicenseRef-Corvantis
// The order list's delivery notes ("Szállítólevél", "Szállítólevelek a listából"): the delivery-note
// editor belongs to a later folder, which installs the window that takes the confirmations; without
// one the actions stay disabled and name it.
#pragma once

#include <QList>
#include <functional>

class QWidget;

namespace cv {

struct DeliveryNoteFromOrdersRequest {
    QList<int> codes; // the confirmations' KOD: the current one, or every listed one
    bool wholeList = false;
    QWidget* owner = nullptr;
};

// Runs the editor on the confirmations; returns when it closed.
using DeliveryNoteFromOrdersWindow = std::function<void(const DeliveryNoteFromOrdersRequest&)>;
void SetDeliveryNoteFromOrdersWindow(DeliveryNoteFromOrdersWindow window);
const DeliveryNoteFromOrdersWindow& DeliveryNoteFromOrdersWindowInstalled();

} // namespace cv
