/*
 * Plays a reminder sound through libcanberra and falls back to the application's beep when that
 * fails. Each request goes through play, which settles the file, creates the canberra context on
 * first use and keeps it until a sound fails or the object is destroyed. The chime embedded in the
 * resources is first copied to the cache folder, since libcanberra cannot open Qt resource paths.
 */
#include "platform/sound/linux/SystemSoundPlayer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <canberra.h>

// Resources of a static library are registered by name, outside any namespace.
static bool registerTavrinSounds() {
    Q_INIT_RESOURCE(TavrinSounds);
    return true;
}

namespace tavrin {

namespace {

const QString shippedResource = QStringLiteral(":/tavrin/sound/Glass.wav");

} // namespace

SystemSoundPlayer::SystemSoundPlayer(std::shared_ptr<DebugLogService> logger,
                                     std::shared_ptr<const DateProviding> dateProvider,
                                     QString soundFile)
    : logger_(std::move(logger))
    , dateProvider_(std::move(dateProvider))
    , soundFile_(std::move(soundFile)) {}

SystemSoundPlayer::~SystemSoundPlayer() {
    // There is no context before the first sound or after a failed one.
    if (context_)
        ca_context_destroy(context_);
}

void SystemSoundPlayer::playNotificationSound() {
    if (play()) {
        logger_->log(QStringLiteral("sound played name=") + soundName, dateProvider_->now());
        return;
    }
    QApplication::beep();
    logger_->log(QStringLiteral("sound fallback played name=NSSound.beep"), dateProvider_->now());
}

bool SystemSoundPlayer::play() {
    const QString file = soundFile_.isEmpty() ? shippedSoundFile() : soundFile_;
    if (file.isEmpty())
        return false;
    if (!context_) {
        if (ca_context_create(&context_) != CA_SUCCESS)
            return false;
        // The property list is variadic and has to end with nullptr.
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Tavrin",
                                CA_PROP_APPLICATION_ID, "tavrin", nullptr);
    }
    // Held in a variable so that constData() stays valid during the call.
    const QByteArray path = QFile::encodeName(file);
    // The call returns without waiting for the sound to end, so success means that it was started,
    // not heard to its end.
    const int result =
        ca_context_play(context_, 0, CA_PROP_MEDIA_FILENAME, path.constData(),
                        CA_PROP_EVENT_DESCRIPTION, "Lesson reminder", CA_PROP_MEDIA_ROLE, "event",
                        CA_PROP_CANBERRA_CACHE_CONTROL, "volatile", nullptr);
    if (result == CA_SUCCESS)
        return true;
    // A lost sound server is looked for again with the next sound.
    ca_context_destroy(context_);
    context_ = nullptr;
    return false;
}

QString SystemSoundPlayer::shippedSoundFile() {
    // The resource has to be registered before its path can be opened.
    [[maybe_unused]] static const bool registered = registerTavrinSounds();
    QFile resource(shippedResource);
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = resource.readAll();
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/sounds");
    const QString path = folder + QLatin1Char('/') + soundName + QStringLiteral(".wav");
    QFile existing(path);
    // Comparing the bytes, not just the name, replaces a cached chime whose content differs.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return path;
    QSaveFile file(path);
    // The folder has to exist before the file is opened. QSaveFile puts the file in place only on
    // commit, so a failed write leaves no partial chime under this name.
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return path;
}

} // namespace tavrin
