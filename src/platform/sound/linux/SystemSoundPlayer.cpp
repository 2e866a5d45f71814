/*
 * Plays the reminder chime through libcanberra and falls back to the beep given by the caller.
 * playNotificationSound() asks play(), which picks the file, opens the libcanberra context on
 * first use and keeps it in output_ for later sounds. The shipped chime lives in the application's
 * resources, so shippedSoundFile() copies it to disk first.
 */
#include "platform/sound/SystemSoundPlayer.h"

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

struct SystemSoundPlayer::Output {
    ca_context* context = nullptr;

    // The context is still null when ca_context_create() failed.
    ~Output() {
        if (context)
            ca_context_destroy(context);
    }
};

SystemSoundPlayer::SystemSoundPlayer(std::shared_ptr<DebugLogService> logger,
                                     std::shared_ptr<const DateProviding> dateProvider,
                                     std::function<void()> beep, QString soundFile)
    : logger_(std::move(logger))
    , dateProvider_(std::move(dateProvider))
    , beep_(std::move(beep))
    , soundFile_(std::move(soundFile)) {}

// Defined here because the unique_ptr needs the complete Output type to delete it.
SystemSoundPlayer::~SystemSoundPlayer() = default;

void SystemSoundPlayer::playNotificationSound() {
    if (play()) {
        logger_->log(QStringLiteral("sound played name=") + soundName, dateProvider_->now());
        return;
    }
    // Called without a test, so the constructor must be given a callable beep.
    beep_();
    logger_->log(QStringLiteral("sound fallback played name=beep"), dateProvider_->now());
}

bool SystemSoundPlayer::play() {
    const QString file = soundFile_.isEmpty() ? shippedSoundFile() : soundFile_;
    if (file.isEmpty())
        return false;
    // Stored in output_ only once the context exists, so a failed attempt leaves it empty and the
    // next sound tries again.
    if (!output_) {
        auto output = std::make_unique<Output>();
        if (ca_context_create(&output->context) != CA_SUCCESS)
            return false;
        ca_context_change_props(output->context, CA_PROP_APPLICATION_NAME, "Tavrin",
                                CA_PROP_APPLICATION_ID, "tavrin", nullptr);
        output_ = std::move(output);
    }
    // Kept in a variable so that the bytes outlive the call below, whose property list is name and
    // value pairs ended by nullptr.
    const QByteArray path = QFile::encodeName(file);
    const int result =
        ca_context_play(output_->context, 0, CA_PROP_MEDIA_FILENAME, path.constData(),
                        CA_PROP_EVENT_DESCRIPTION, "Lesson reminder", CA_PROP_MEDIA_ROLE, "event",
                        CA_PROP_CANBERRA_CACHE_CONTROL, "volatile", nullptr);
    if (result == CA_SUCCESS)
        return true;
    // A lost sound server is looked for again with the next sound.
    output_.reset();
    return false;
}

QString SystemSoundPlayer::shippedSoundFile() {
    // A static local, so the resources are registered once, before the first attempt to open one.
    [[maybe_unused]] static const bool registered = registerTavrinSounds();
    QFile resource(shippedResource);
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = resource.readAll();
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/sounds");
    const QString path = folder + QLatin1Char('/') + soundName + QStringLiteral(".wav");
    QFile existing(path);
    // Compared by content, so a damaged copy or one of a different chime is written anew.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return path;
    // QSaveFile writes to a temporary file and renames it in commit(), so a failed write leaves no
    // half chime at the path. The folder must exist before open(), hence the order of the
    // conditions.
    QSaveFile file(path);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return path;
}

} // namespace tavrin
