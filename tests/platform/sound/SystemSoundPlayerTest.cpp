/*
 * Checks that the chime is put on disk as a WAV file and that a sound which cannot play ends in a
 * beep. The first test damages the file and asks for it again. The second hands the player a log,
 * a settable clock, a counting beep and a path to nothing, then reads the counter and the log.
 */
#include "platform/sound/SystemSoundPlayer.h"

#include "model/SettableDateProvider.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SystemSoundPlayerTest, shipsTheChimeAsAFileInTheCacheFolder) {
    const QString path = SystemSoundPlayer::shippedSoundFile();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(qEnvironmentVariable("XDG_CACHE_HOME"))) << path.toStdString();
    const QByteArray wav = contents(path);
    EXPECT_TRUE(wav.startsWith("RIFF"));
    EXPECT_EQ(wav.mid(8, 4), QByteArray("WAVE"));
    // The header alone would pass the two checks above; the size shows that samples follow it.
    EXPECT_GT(wav.size(), 20000);

    // A damaged copy is replaced with the shipped chime.
    {
        // Truncate leaves just these 11 bytes, so finding the file present is not enough to pass
        // below.
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a sound");
    }
    EXPECT_EQ(SystemSoundPlayer::shippedSoundFile(), path);
    EXPECT_EQ(contents(path), wav);
}

TEST(SystemSoundPlayerTest, fallsBackToTheBeepWhenTheSoundCannotPlay) {
    QTemporaryDir folder;
    auto logger = std::make_shared<DebugLogService>(folder.path());
    int beeps = 0;
    SystemSoundPlayer player(
        logger, std::make_shared<SettableDateProvider>(Date(1.8e9)), [&] { ++beeps; },
        folder.filePath(QStringLiteral("missing.wav")));
    player.playNotificationSound();
    player.playNotificationSound(); // and again, after the failed attempt
    EXPECT_EQ(beeps, 2);
    ASSERT_EQ(logger->latestLines().size(), 2);
    for (const QString& line : logger->latestLines())
        EXPECT_TRUE(line.endsWith(QStringLiteral(" sound fallback played name=beep")))
            << line.toStdString();
}

} // namespace
} // namespace tavrin
