// SPDX-License-Identifier: LicenseRef-Corvantis
// Every top-level window of a program opens inside the free area of its screen: a window that nobody
// placed opens centred over the window it belongs to (or the screen), and one that its stored bounds
// or its own growing would put past an edge is moved (and, larger than the area, shrunk) back in. The
// programs install it once on their application object.
#pragma once

class QCoreApplication;
class QObject;

namespace cv {

// The filter it installed (owned by the application; deleting it ends the placement).
QObject* InstallWindowPlacement(QCoreApplication* app);

} // namespace cv
