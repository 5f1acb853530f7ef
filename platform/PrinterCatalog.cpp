// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/PrinterCatalog.h"

#include "platform/CupsConnection.h"

#include <QUrl>

namespace cv {

namespace {

// While this holds a value, even one with no printers, names and default come from it and no
// server is asked.
std::optional<PrinterCatalog::FixedList> g_fixed;

// A failed connection or request gives an empty list, just as a server without queues does.
QStringList serverQueues() {
    CupsConnection cups;
    if (!cups)
        return {};
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    // cupsDoRequest frees the request itself, so only the response is left to delete.
    ipp_t* response = cupsDoRequest(cups.http(), request, "/");
    QStringList names;
    if (response) {
        for (ipp_attribute_t* a = ippFindAttribute(response, "printer-name", IPP_TAG_NAME); a;
             a = ippFindNextAttribute(response, "printer-name", IPP_TAG_NAME))
            names << QString::fromUtf8(ippGetString(a, 0, nullptr));
        ippDelete(response);
    }
    return names;
}

} // namespace

QStringList PrinterCatalog::PrinterNames() {
    if (g_fixed)
        return g_fixed->printers;
    return serverQueues();
}

QString PrinterCatalog::DefaultPrinter() {
    if (g_fixed)
        return g_fixed->defaultPrinter;
    QString chosen;
    {
        CupsConnection cups;
        if (!cups)
            return {};
        // The user's choice ($LPDEST, $PRINTER) comes before the server's default.
        if (const char* name = cupsGetDefault2(cups.http()))
            chosen = QString::fromUtf8(name);
    }
    const QStringList queues = serverQueues();
    // The match ignores case and the chosen spelling is returned: "office" stays "office" though
    // the queue is "Office". A choice that names no listed queue falls through to the first queue.
    if (!chosen.isEmpty() && queues.contains(chosen, Qt::CaseInsensitive))
        return chosen;
    return queues.isEmpty() ? QString() : queues.first();
}

// Without a fixed list, each call with a non-empty name asks the server again.
bool PrinterCatalog::Exists(const QString& name) {
    return !name.isEmpty() && PrinterNames().contains(name, Qt::CaseInsensitive);
}

bool PrinterCatalog::IsDevicePath(const QString& name) {
    return name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

QString PrinterCatalog::DevicePath(const QString& name) {
    if (!name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return name;
    const QUrl url(name);
    return url.isLocalFile() ? url.toLocalFile() : name.mid(5);
}

// Passing nullopt makes later calls ask the server again.
void PrinterCatalog::SetFixedList(std::optional<FixedList> list) {
    g_fixed = std::move(list);
}

} // namespace cv
