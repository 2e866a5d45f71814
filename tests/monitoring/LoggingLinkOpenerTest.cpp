/*
 * Checks a wrapper that opens links through another opener and logs the outcome. How a link is
 * described depends on its kind: a web link by host, a local file by path, and a mail link by its
 * address without the query, so a meeting password does not reach the log. The result given to the
 * caller must match the inner opener's.
 */
#include "monitoring/LoggingLinkOpener.h"

#include "model/SettableDateProvider.h"
#include "monitoring/simulation/RecordingLinkOpener.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace tavrin {
namespace {

TEST(LoggingLinkOpener, logsOpenedOnlyOnceAHandlerTookTheLinkAndPassesTheOutcomeOn) {
    // A failure of nullopt means the inner opener succeeds. The label shows only in the success
    // line: a failed join link reads "link open failed", as any other link here does.
    const struct {
        const char* name;
        QString label;
        QUrl url;
        std::optional<QString> failure;
        QString line;
    } cases[] = {
        {"meetingLink", LoggingLinkOpener::joinLinkLabel,
         QUrl("https://us02web.zoom.us/j/1?pwd=secret"), std::nullopt,
         "join link opened host=us02web.zoom.us"},
        {"meetingLinkFails", LoggingLinkOpener::joinLinkLabel,
         QUrl("https://us02web.zoom.us/j/1?pwd=secret"), "no application opens it",
         "link open failed host=us02web.zoom.us reason=\"no application opens it\""},
        {"file", LoggingLinkOpener::linkLabel, QUrl::fromLocalFile("/opt/Tavrin Manual.pdf"),
         std::nullopt, "link opened path=\"/opt/Tavrin Manual.pdf\""},
        {"folderFails", LoggingLinkOpener::linkLabel, QUrl::fromLocalFile("/home/a/Logs"),
         "xdg-open is not installed",
         "link open failed path=\"/home/a/Logs\" reason=\"xdg-open is not installed\""},
        {"mail", LoggingLinkOpener::linkLabel, QUrl("mailto:help@example.com?subject=Hi"),
         std::nullopt, "link opened url=\"mailto:help@example.com\""},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const auto logger = std::make_shared<DebugLogService>(folder.path());
        const auto inner = std::make_shared<RecordingLinkOpener>();
        inner->failure = c.failure;
        LoggingLinkOpener opener(inner, logger, std::make_shared<SettableDateProvider>(Date()),
                                 c.label);
        std::optional<LinkOpening::Result> outcome;
        opener.open(c.url, [&outcome](const LinkOpening::Result& result) { outcome = result; });

        EXPECT_EQ(inner->opened, QList<QUrl>{c.url}) << c.name;
        ASSERT_TRUE(outcome) << c.name;
        EXPECT_EQ(outcome->has_value(), !c.failure) << c.name;
        // One attempt writes one line, and front() below needs a line to exist.
        ASSERT_EQ(logger->latestLines().size(), 1) << c.name;
        // Compares only the end, since the line begins with a stamp; the added space keeps the
        // message's first word whole.
        EXPECT_TRUE(logger->latestLines().front().endsWith(QLatin1Char(' ') + c.line))
            << c.name << ": " << logger->latestLines().front().toStdString();
    }
}

} // namespace
} // namespace tavrin
