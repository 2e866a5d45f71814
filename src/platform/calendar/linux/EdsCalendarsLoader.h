#pragma once

#include "platform/calendar/linux/EdsCalendars.h"

#include <QDBusServiceWatcher>
#include <QObject>
#include <QStringList>
#include <memory>

namespace tavrin {

// Loads the module of EDS's calendars (EdsCalendars) once EDS's registry is on the session bus,
// at once or when it starts later. Only a registry that runs counts: one that is merely
// installed (a desktop that does not use it) is not started for Tavrin. A module that is
// missing or does not load is logged once, and the desktop's calendars stay unread here (its
// local calendars are then read as files).
class EdsCalendarsLoader final : public QObject {
    Q_OBJECT
public:
    static inline const QString moduleName = QStringLiteral("tavrin-eds.so");

    // Where the module is looked for: beside the program (the build tree), then where it is
    // installed, relative to the program's folder (tavrin's and tavrin-cli's, or the drawing
    // helper's).
    static QStringList moduleFolders();

    // hooks' log and changed go to the calendars once loaded, and the log takes the loader's
    // own lines too; their settled is the loader's own (settledChanged).
    EdsCalendarsLoader(QStringList folders, EdsCalendars::Hooks hooks);
    ~EdsCalendarsLoader() override;

    // Whether the first look has finished: the registry is not on the bus, the module did not
    // load, or the calendars had their first look at the registry.
    bool isSettled() const { return settled_; }
    // The calendars, once the module is loaded; null before and when it could not be.
    EdsCalendars* calendars() const { return calendars_.get(); }

signals:
    void settledChanged();

private:
    void load();
    void unavailable(const QString& reason);
    void settle();

    QStringList folders_;
    EdsCalendars::Hooks hooks_;
    QDBusServiceWatcher watcher_;
    std::unique_ptr<EdsCalendars> calendars_;
    bool failed_ = false;
    bool settled_ = false;
};

} // namespace tavrin
