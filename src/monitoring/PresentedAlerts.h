#pragma once

#include "model/Date.h"

#include <QHash>
#include <QString>

namespace tavrin {

// The notification keys of the alerts already presented, each kept until a day after its
// lesson ended, so that no alert is presented twice for the same state and lesson: not when
// the clock is set back, not after a suspend, not after a restart. With a file the keys
// outlive the process (written on every change, read at construction); without one they live
// in memory.
class PresentedAlerts {
public:
    // How long after its lesson's end a key is kept.
    static constexpr double keptAfterLessonEnd = 86400;

    explicit PresentedAlerts(QString filePath = {});

    bool contains(const QString& key) const { return keys_.contains(key); }
    // Records key for a lesson ending at lessonEnd and forgets the keys expired at now.
    void insert(const QString& key, Date lessonEnd, Date now);
    qsizetype size() const { return keys_.size(); }

    // $XDG_STATE_HOME/Tavrin/presented-alerts.json (under libraryFolder).
    static QString defaultFilePath(const QString& libraryFolder);

private:
    void save() const;

    QString filePath_;
    QHash<QString, Date> keys_; // key -> kept until
};

} // namespace tavrin
