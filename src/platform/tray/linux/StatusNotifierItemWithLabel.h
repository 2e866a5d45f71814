/*
 * Declares an adaptor that republishes an existing tray item under the same interface name, with
 * two more properties and one more signal. A property read reaches a getter, which asks Qt's
 * adaptor through fromQt(); a method call lands in a public slot and goes to the same adaptor.
 * Signals travel the other way, from Qt's adaptor out through this one. The introspection text,
 * the property declarations, the slots and the signals describe one interface together, so a
 * change to one of them needs the matching change in the others.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariant>

namespace tavrin {

// The org.kde.StatusNotifierItem interface of one of Qt's tray icons, with the Ayatana label
// added: XAyatanaLabel and XAyatanaLabelGuide, announced by XAyatanaNewLabel. Made a child of
// Qt's item object (beside Qt's own adaptor), it takes the interface over from Qt's adaptor, as
// a later adaptor of one interface does, so that Get, GetAll and Introspect all list the label.
// Every other property is read from Qt's adaptor, every method is handed to it, and its signals
// are sent on as this adaptor's.
class StatusNotifierItemWithLabel final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_CLASSINFO("D-Bus Introspection",
                "  <interface name=\"org.kde.StatusNotifierItem\">\n"
                "    <property access=\"read\" type=\"s\" name=\"Category\"/>\n"
                "    <property access=\"read\" type=\"s\" name=\"Id\"/>\n"
                "    <property access=\"read\" type=\"s\" name=\"Title\"/>\n"
                "    <property access=\"read\" type=\"s\" name=\"Status\"/>\n"
                "    <property access=\"read\" type=\"s\" name=\"IconThemePath\"/>\n"
                "    <property access=\"read\" type=\"o\" name=\"Menu\"/>\n"
                "    <property access=\"read\" type=\"b\" name=\"ItemIsMenu\"/>\n"
                "    <property access=\"read\" type=\"s\" name=\"IconName\"/>\n"
                "    <property access=\"read\" type=\"a(iiay)\" name=\"IconPixmap\"/>\n"
                "    <property access=\"read\" type=\"s\" name=\"OverlayIconName\"/>\n"
                "    <property access=\"read\" type=\"a(iiay)\" name=\"OverlayIconPixmap\"/>\n"
                "    <property access=\"read\" type=\"s\" name=\"AttentionIconName\"/>\n"
                "    <property access=\"read\" type=\"a(iiay)\" name=\"AttentionIconPixmap\"/>\n"
                "    <property access=\"read\" type=\"s\" name=\"AttentionMovieName\"/>\n"
                "    <property access=\"read\" type=\"(sa(iiay)ss)\" name=\"ToolTip\"/>\n"
                "    <property access=\"read\" type=\"s\" name=\"XAyatanaLabel\"/>\n"
                "    <property access=\"read\" type=\"s\" name=\"XAyatanaLabelGuide\"/>\n"
                "    <method name=\"ContextMenu\">\n"
                "      <arg direction=\"in\" type=\"i\" name=\"x\"/>\n"
                "      <arg direction=\"in\" type=\"i\" name=\"y\"/>\n"
                "    </method>\n"
                "    <method name=\"Activate\">\n"
                "      <arg direction=\"in\" type=\"i\" name=\"x\"/>\n"
                "      <arg direction=\"in\" type=\"i\" name=\"y\"/>\n"
                "    </method>\n"
                "    <method name=\"SecondaryActivate\">\n"
                "      <arg direction=\"in\" type=\"i\" name=\"x\"/>\n"
                "      <arg direction=\"in\" type=\"i\" name=\"y\"/>\n"
                "    </method>\n"
                "    <method name=\"Scroll\">\n"
                "      <arg direction=\"in\" type=\"i\" name=\"delta\"/>\n"
                "      <arg direction=\"in\" type=\"s\" name=\"orientation\"/>\n"
                "    </method>\n"
                "    <signal name=\"NewTitle\"/>\n"
                "    <signal name=\"NewIcon\"/>\n"
                "    <signal name=\"NewAttentionIcon\"/>\n"
                "    <signal name=\"NewOverlayIcon\"/>\n"
                "    <signal name=\"NewMenu\"/>\n"
                "    <signal name=\"NewToolTip\"/>\n"
                "    <signal name=\"NewStatus\">\n"
                "      <arg type=\"s\" name=\"status\"/>\n"
                "    </signal>\n"
                "    <signal name=\"XAyatanaNewLabel\">\n"
                "      <arg type=\"s\" name=\"label\"/>\n"
                "      <arg type=\"s\" name=\"guide\"/>\n"
                "    </signal>\n"
                "  </interface>\n")
    // Qt's own values, passed on as they are (their D-Bus types are Qt's).
    Q_PROPERTY(QVariant Category READ category)
    Q_PROPERTY(QVariant Id READ id)
    Q_PROPERTY(QVariant Title READ title)
    Q_PROPERTY(QVariant Status READ status)
    Q_PROPERTY(QVariant IconThemePath READ iconThemePath)
    Q_PROPERTY(QVariant Menu READ menu)
    Q_PROPERTY(QVariant ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QVariant IconName READ iconName)
    Q_PROPERTY(QVariant IconPixmap READ iconPixmap)
    Q_PROPERTY(QVariant OverlayIconName READ overlayIconName)
    Q_PROPERTY(QVariant OverlayIconPixmap READ overlayIconPixmap)
    Q_PROPERTY(QVariant AttentionIconName READ attentionIconName)
    Q_PROPERTY(QVariant AttentionIconPixmap READ attentionIconPixmap)
    Q_PROPERTY(QVariant AttentionMovieName READ attentionMovieName)
    Q_PROPERTY(QVariant ToolTip READ toolTip)
    Q_PROPERTY(QString XAyatanaLabel READ label)
    Q_PROPERTY(QString XAyatanaLabelGuide READ label)

public:
    // item: Qt's item object; qtAdaptor: its own adaptor of the interface.
    StatusNotifierItemWithLabel(QObject* item, QDBusAbstractAdaptor* qtAdaptor);

    // Read by both label properties, so the guide is the label itself and the two cannot differ.
    QString label() const { return label_; }
    // Stores the label and announces it.
    void setLabel(const QString& label);

    // These getters keep no copy: a read asks Qt's adaptor at that moment, so a new icon or title
    // shows without any update here. The string has to equal the property's name on Qt's adaptor,
    // capitals included; a misspelt one still compiles and yields an invalid value at run time.
    QVariant category() const { return fromQt("Category"); }
    QVariant id() const { return fromQt("Id"); }
    QVariant title() const { return fromQt("Title"); }
    // NewStatus carries the new status as its argument, while the other relayed signals only say
    // what changed and leave the host to read the property again.
    QVariant status() const { return fromQt("Status"); }
    QVariant iconThemePath() const { return fromQt("IconThemePath"); }
    // An object path, type "o" in the introspection text. It stays inside the QVariant, as turning
    // it into a QString would change the type a host receives.
    QVariant menu() const { return fromQt("Menu"); }
    QVariant itemIsMenu() const { return fromQt("ItemIsMenu"); }
    QVariant iconName() const { return fromQt("IconName"); }
    // A list of images, each two integers and a byte array. Passing the QVariant through keeps
    // this class independent of the C++ type Qt uses for it.
    QVariant iconPixmap() const { return fromQt("IconPixmap"); }
    QVariant overlayIconName() const { return fromQt("OverlayIconName"); }
    QVariant overlayIconPixmap() const { return fromQt("OverlayIconPixmap"); }
    QVariant attentionIconName() const { return fromQt("AttentionIconName"); }
    QVariant attentionIconPixmap() const { return fromQt("AttentionIconPixmap"); }
    QVariant attentionMovieName() const { return fromQt("AttentionMovieName"); }
    // A structure of a string, a list of images and two more strings, passed through unopened like
    // the pixmaps.
    QVariant toolTip() const { return fromQt("ToolTip"); }

public slots:
    // Public slots of an adaptor are exported as D-Bus methods, so the capitalised names and the
    // argument types are part of the protocol: Activate takes two 32-bit integers, signature "ii".
    void Activate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);
    void SecondaryActivate(int x, int y);

signals:
    // The constructor connects Qt's signals to these by their text signatures. A changed name or
    // parameter type is noticed only at run time, where the connection fails and that signal is no
    // longer relayed.
    void NewAttentionIcon();
    void NewIcon();
    void NewOverlayIcon();
    void NewMenu();
    void NewStatus(const QString& status);
    void NewTitle();
    void NewToolTip();
    // The one signal that starts here, in setLabel(), instead of being relayed.
    void XAyatanaNewLabel(const QString& label, const QString& guide);

private:
    QVariant fromQt(const char* name) const;

    // Not owned: it is a child of the same item, found there by the code that creates this object.
    // It must not be null and has to outlive the reads and calls made through it.
    QDBusAbstractAdaptor* qt_;
    // Empty until the first setLabel(), and served that way to a host that reads earlier.
    QString label_;
};

} // namespace tavrin
