#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "monitoring/SoundPlaying.h"

#include <QString>
#include <functional>
#include <memory>

namespace tavrin {

// Plays the alert chime "Glass" through the system's sound service (libcanberra on Linux:
// PulseAudio or ALSA); when that cannot play, sounds the beep instead. Each outcome is logged.
class SystemSoundPlayer final : public SoundPlaying {
public:
    static inline const QString soundName = QStringLiteral("Glass");

    // beep: the fallback, the display's beep (the application object has it). soundFile: the
    // file to play; empty plays the chime shipped with the application.
    SystemSoundPlayer(std::shared_ptr<DebugLogService> logger,
                      std::shared_ptr<const DateProviding> dateProvider, std::function<void()> beep,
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
    std::function<void()> beep_;
    QString soundFile_;
    // The connection to the sound service, made with the first sound.
    struct Output;
    std::unique_ptr<Output> output_;
};

} // namespace tavrin
