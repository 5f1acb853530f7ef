// SPDX-License-Identifier: LicenseRef-Corvantis
// How windows tell each other about changes: a small hub of typed notifications. A window subscribes
// to the kinds it cares about with itself as receiver (the subscription ends with the receiver);
// whoever changed something publishes one value. Nothing goes through the main window's signals.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace cv {

// The kinds of notification.
namespace note {
// A document was saved (kind: the document-kind letter or name, number: the document's number).
struct DocumentSaved {
    QString kind;
    QString number;
};
struct CustomerChanged {
    int code = 0;
};
struct ProductChanged {
    QString code;
};
// The product editor saved a new product (its KOD), a service or a product with components, with the
// opening stock recorded with it; a window that asked for a new product takes it.
struct ProductCreated {
    int id = 0;
    bool service = false;
    bool components = false;
    double openingQuantity = 0;
};
// CRM windows after inquiries changed: the main window checks the due alerts.
struct InquiriesChanged {};
// The main window applied a language; open windows re-translate themselves.
struct LanguageApplied {
    QString language;
};
// A company and year were opened (also after a company change).
struct CompanyOpened {
    QString companyName;
    QString database;
};
// A print template was saved or removed: the template menus are rebuilt.
struct PrintTemplatesChanged {};
// The settings window saved: what the ribbon shows may follow a changed setting (the register link).
struct SettingsSaved {};
} // namespace note

class NotificationHub {
public:
    template <class T> void subscribe(QObject* receiver, std::function<void(const T&)> handler) {
        m_subscribers[std::type_index(typeid(T))].push_back(
            {QPointer<QObject>(receiver), receiver != nullptr,
             [h = std::move(handler)](const void* value) { h(*static_cast<const T*>(value)); }});
    }
    template <class T> void publish(const T& value) { deliver(std::type_index(typeid(T)), &value); }
    // Ends every subscription of the receiver.
    void unsubscribe(const QObject* receiver);
    template <class T> int subscriberCount() const { return count(std::type_index(typeid(T))); }

private:
    struct Subscriber {
        QPointer<QObject> receiver;
        bool hasReceiver;
        std::function<void(const void*)> call;
        bool alive() const { return !hasReceiver || receiver; }
    };
    void deliver(std::type_index kind, const void* value);
    int count(std::type_index kind) const;
    std::unordered_map<std::type_index, std::vector<Subscriber>> m_subscribers;
};

// The program's one hub.
NotificationHub& Notifications();

} // namespace cv
