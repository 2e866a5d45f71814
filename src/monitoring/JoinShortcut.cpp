/*
 * Keeps the desktop's registration of the join keys in step with the setting. The constructor
 * applies the keys once and connects apply() to later changes; apply() gives the desktop one
 * callback for a press, which logs and joins, and one for its answer, which goes to settle().
 * settle() logs the outcome and signals when the problem differs from the last one.
 */
#include "monitoring/JoinShortcut.h"

namespace tavrin {

JoinShortcut::JoinShortcut(std::unique_ptr<GlobalShortcutRegistering> desktop,
                           std::shared_ptr<AppSettings> settings,
                           std::shared_ptr<DebugLogService> logger,
                           std::shared_ptr<const DateProviding> clock, std::function<void()> join,
                           QObject* parent)
    : QObject(parent)
    , desktop_(std::move(desktop))
    , settings_(std::move(settings))
    , logger_(std::move(logger))
    , clock_(std::move(clock))
    , join_(std::move(join)) {
    // Without settings (a bare environment) there are no keys to take.
    if (!settings_)
        return;
    connect(settings_.get(), &AppSettings::joinShortcutChanged, this, &JoinShortcut::apply);
    // An answer given at once arrives before anyone can have connected to problemChanged, so an
    // owner reads problem() after construction.
    apply();
}

void JoinShortcut::apply() {
    const QString keys = settings_->joinShortcut();
    // The desktop may answer later; an answer for keys changed since is not the keys' state.
    const quint64 attempt = ++attempts_;
    desktop_->setShortcut(
        keys,
        [this] {
            logger_->log(QStringLiteral("join shortcut pressed"), clock_->now());
            join_();
        },
        [this, keys, attempt](const GlobalShortcutRegistering::Result& taken) {
            // If the keys change twice quickly, the first answer carries attempt 1 while attempts_
            // is already 2, and it is neither logged nor shown.
            if (attempt == attempts_)
                settle(keys, taken ? QString() : taken.error());
        });
}

// An empty problem stands for success, so a refusal has to carry a reason to count as one. Empty
// keys without a problem log nothing.
void JoinShortcut::settle(const QString& keys, const QString& problem) {
    if (problem.isEmpty() && !keys.isEmpty())
        logger_->log(QStringLiteral("join shortcut ready keys=") + DebugLogService::quoted(keys),
                     clock_->now());
    else if (!problem.isEmpty())
        logger_->log(QStringLiteral("join shortcut unavailable keys=") +
                         DebugLogService::quoted(keys) + QStringLiteral(" reason=") +
                         DebugLogService::quoted(problem),
                     clock_->now());
    if (problem == problem_)
        return;
    problem_ = problem;
    emit problemChanged();
}

} // namespace tavrin
