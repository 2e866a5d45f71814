/*
 * Puts a label on the tray items that this process exports through Qt. showLabel() finds the items
 * by their connection names, attaches a StatusNotifierItemWithLabel on first use and reuses it
 * afterwards. Nothing is remembered here between calls: the attached child is itself the sign that
 * an item was dealt with, and an item that appears later gets its label at the next call.
 */
#include "platform/tray/linux/StatusNotifierLabel.h"

#include "platform/tray/TrayLabelFactory.h"
#include "platform/tray/linux/StatusNotifierItemWithLabel.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QMetaClassInfo>

namespace tavrin {

namespace {

// The interface an adaptor exports, from its class info.
QString adaptorInterface(const QObject& adaptor) {
    const QMetaObject* meta = adaptor.metaObject();
    const int index = meta->indexOfClassInfo("D-Bus Interface");
    return index < 0 ? QString() : QString::fromLatin1(meta->classInfo(index).value());
}

} // namespace

std::shared_ptr<TrayLabelShowing> TrayLabelFactory::create() {
    return std::make_shared<StatusNotifierLabel>();
}

QStringList StatusNotifierLabel::itemConnections() {
    // Process 4321 is looked up as org.kde.StatusNotifierItem-4321-1, then -4321-2 and so on. A
    // missing number does not end the search.
    const QString prefix =
        QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid());
    QStringList found;
    for (int item = 1; item <= itemsLookedFor; ++item) {
        // A name without a connection gives a disconnected one; nothing is asked of the bus.
        const QString name = prefix + QString::number(item);
        const QDBusConnection connection(name);
        if (connection.isConnected() && connection.objectRegisteredAt(itemPath))
            found << name;
    }
    return found;
}

void StatusNotifierLabel::showLabel(const QString& label) {
    for (const QString& name : itemConnections()) {
        QObject* item = QDBusConnection(name).objectRegisteredAt(itemPath);
        auto* labelled =
            item->findChild<StatusNotifierItemWithLabel*>(QString(), Qt::FindDirectChildrenOnly);
        if (!labelled) {
            QDBusAbstractAdaptor* qt = nullptr;
            for (QDBusAbstractAdaptor* adaptor :
                 item->findChildren<QDBusAbstractAdaptor*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (adaptorInterface(*adaptor) == interfaceName)
                    qt = adaptor;
            }
            // Without Qt's adaptor there is nothing to read the other properties from, so the item
            // is left as it is.
            if (!qt)
                continue;
            // The item becomes the parent and deletes it.
            labelled = new StatusNotifierItemWithLabel(item, qt);
        }
        labelled->setLabel(label);
    }
}

} // namespace tavrin
