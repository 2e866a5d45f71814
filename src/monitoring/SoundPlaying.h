/*
 * Interface for playing the notification sound, destroyed through a base pointer.
 */
#pragma once

namespace tavrin {

class SoundPlaying {
public:
    virtual ~SoundPlaying() = default;
    virtual void playNotificationSound() = 0;
};

} // namespace tavrin
