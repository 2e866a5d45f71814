/*
 * Puts a fake xdg-open in front of XdgLinkOpener and checks what its callback receives for
 * different exit statuses. Each case gets a fresh temporary folder, opens the same link and spins
 * the event loop until the callback has run. The script of the successful case writes its argument
 * count and arguments to a file beside itself, which the test reads back.
 */
#include "platform/links/linux/XdgLinkOpener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace tavrin {
namespace {

// Runs the test with only `folder` on PATH, and restores PATH afterwards.
class PathOf {
public:
    explicit PathOf(const QString& folder)
        : saved_(qgetenv("PATH")) {
        qputenv("PATH", folder.toLocal8Bit());
    }
    ~PathOf() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

TEST(XdgLinkOpener, waitsForXdgOpensExitStatusAndPassesTheLinkAsOneArgument) {
    // What a shell would interpret stays in the one argument.
    const QUrl link(QStringLiteral("https://us02web.zoom.us/j/1?pwd=a$b;c&x=%20(id)"));
    const struct {
        const char* name;
        // The xdg-open on PATH as a shell script, or none.
        const char* script;
        // Empty means the link is expected to open; otherwise the exact error text.
        std::optional<QString> failure;
    } cases[] = {
        {"opened", "printf '%s\\n' \"$#\" \"$@\" >\"$0.args\"", std::nullopt},
        {"notInstalled", nullptr, "xdg-open is not installed"},
        {"syntax", "exit 1", "xdg-open did not accept the link"},
        {"noHandler", "exit 3", "no application opens it"},
        {"handlerFailed", "exit 4", "the application could not open it"},
        {"otherStatus", "exit 9", "xdg-open exited with status 9"},
    };
    for (const auto& c : cases) {
        QTemporaryDir bin;
        const QString program = bin.filePath(QStringLiteral("xdg-open"));
        if (c.script) {
            QFile file(program);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("#!/bin/sh\n") + c.script + '\n');
            // Closed before it is run, since Linux refuses to execute a file that is still open
            // for writing.
            file.close();
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        // With no script the folder stays empty, so an xdg-open installed on the machine cannot be
        // found instead.
        const PathOf path(bin.path());
        int answers = 0;
        std::optional<LinkOpening::Result> outcome;
        XdgLinkOpener().open(link, [&](const LinkOpening::Result& result) {
            ++answers;
            outcome = result;
        });
        const QDeadlineTimer deadline(10000);
        while (!outcome && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

        ASSERT_TRUE(outcome) << c.name;
        // Success and failure both become an optional error text, so one comparison covers either.
        EXPECT_EQ(outcome->has_value() ? std::nullopt : std::optional(outcome->error()), c.failure)
            << c.name;
        EXPECT_EQ(answers, 1) << c.name;
        if (!c.failure) {
            QFile arguments(program + QStringLiteral(".args"));
            ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
            // The first line is the script's argument count: a link split at & or ; would not give
            // 1.
            EXPECT_EQ(QString::fromUtf8(arguments.readAll()),
                      QStringLiteral("1\n") + link.toString(QUrl::FullyEncoded) + '\n');
        }
    }
}

} // namespace
} // namespace tavrin
