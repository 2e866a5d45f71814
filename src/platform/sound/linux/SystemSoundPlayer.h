#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "monitoring/SoundPlaying.h"

#include <QString>
#include <memory>

struct ca_context;

namespace tavrin {

// Plays the alert chime "Glass" through libcanberra (PulseAudio or ALSA); when that cannot
// play, sounds the display's beep instead. Each outcome is logged.
class SystemSoundPlayer final : public SoundPlaying {
public:
    static inline const QString soundName = QStringLiteral("Glass");

    // soundFile: the file to play; empty plays the chime shipped with the application.
    SystemSoundPlayer(std::shared_ptr<DebugLogService> logger,
                      std::shared_ptr<const DateProviding> dateProvider,
                      QString soundFile = QString());
    ~SystemSoundPlayer() override;

    void playNotificationSound() override;

    // The shipped chime as a file libcanberra can read: copied out of the application's
    // resources into the cache folder when missing or different. Empty when it cannot be
    // written.
    static QString shippedSoundFile();

private:
    // Starts the sound; false when libcanberra cannot play it.
    bool play();

    std::shared_ptr<DebugLogService> logger_;
    std::shared_ptr<const DateProviding> dateProvider_;
    QString soundFile_;
    ca_context* context_ = nullptr;
};

} // namespace tavrin
