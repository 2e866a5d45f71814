// Every language's .ts file against the code: lupdate brings the code's texts into a copy of
// it, as `ninja tavrin_update_translations` does, and then every text must have a finished
// translation that keeps the text's placeholders. A text added or changed in the code without
// its translation fails here.
#include "TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Turns each .ts file into a list of messages and judges them one by one. The main test takes the
// paths from tsFiles, has updatedCopy run lupdate on a copy, parses that copy with messagesOf and
// asks problem about each message, where an empty string means nothing is wrong. Problems are
// gathered per file before the check, so one run lists them together. The helpers use EXPECT, so a
// failure inside them is recorded and the test still goes on.
struct Message {
    QString context;
    QString source;
    bool finished = true;
    QStringList translations; // one, or each numerus form
};

QList<Message> messagesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QList<Message> messages;
    QString context;
    bool numerus = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A context's name comes before its messages, so the value read here holds for each
        // message until the next name.
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
            messages.append({context, {}, true, {}});
        } else if (messages.isEmpty()) {
            // Until a first message exists, last() below would have nothing to return.
            continue;
        } else if (xml.name() == u"source") {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // Any type attribute counts as not finished, so "vanished" or "obsolete" fails just as
            // "unfinished" does.
            messages.last().finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
            // A numerus translation holds child elements, on which readElementText would raise an
            // error; the loop goes on to its numerusform elements instead.
            if (!numerus)
                messages.last().translations << xml.readElementText();
        } else if (xml.name() == u"numerusform") {
            messages.last().translations << xml.readElementText();
        }
    }
    // atEnd is also true after a parse error, so without this check a broken file would pass as a
    // shorter one.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// %1 ... %99 and %n (also as %L1, %Ln), each as often as it appears.
QStringList placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%L?(\\d{1,2}|n)"));
    QStringList found;
    for (const auto& match : placeholder.globalMatch(text))
        found << match.captured(1);
    // Sorted, so a translation may change the order: "%2 of %1" matches "%1 of %2". Repeats stay,
    // so dropping one of two %1 is still noticed.
    std::sort(found.begin(), found.end());
    return found;
}

// What is wrong with one message's translation, or nothing.
QString problem(const Message& message) {
    if (!message.finished)
        return QStringLiteral("no finished translation");
    // any_of is false for an empty list, so a message without any translation needs its own check.
    if (message.translations.isEmpty() ||
        std::any_of(message.translations.begin(), message.translations.end(),
                    [](const QString& text) { return text.trimmed().isEmpty(); }))
        return QStringLiteral("an empty translation");
    for (const QString& text : message.translations) {
        if (placeholders(text) != placeholders(message.source))
            return QStringLiteral("placeholders %1 where the text has %2")
                .arg(placeholders(text).join(u','), placeholders(message.source).join(u','));
    }
    return {};
}

QStringList tsFiles() {
    return QString::fromUtf8(TAVRIN_TS_FILES).split(u'|', Qt::SkipEmptyParts);
}

// A copy of the .ts file brought up to date with the code.
QString updatedCopy(const QString& ts, const QTemporaryDir& folder) {
    // The copies share one folder and QFile::copy does not overwrite, so the .ts files need
    // different names.
    const QString copy = folder.filePath(QFileInfo(ts).fileName());
    EXPECT_TRUE(QFile::copy(ts, copy));
    // The copy takes over the original's permissions; from a read-only source tree lupdate could
    // not write to it.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QProcess lupdate;
    lupdate.start(QStringLiteral(TAVRIN_LUPDATE),
                  QString::fromUtf8(TAVRIN_LUPDATE_OPTIONS).split(u'|', Qt::SkipEmptyParts) +
                      QStringList{QStringLiteral(TAVRIN_SOURCE_DIR), QStringLiteral("-ts"), copy});
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    return copy;
}

TEST(TranslationFiles, thereIsOneForSimplifiedChinese) {
    const QStringList files = tsFiles();
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const QString& file) {
        return file.endsWith(QStringLiteral("/tavrin_zh_CN.ts"));
    })) << files.join(u' ').toStdString();
}

TEST(TranslationFiles, everyTextOfTheCodeHasAFinishedTranslationKeepingItsPlaceholders) {
    const QTemporaryDir folder(test::testHome() + QStringLiteral("/translations-XXXXXX"));
    for (const QString& ts : tsFiles()) {
        const QList<Message> messages = messagesOf(updatedCopy(ts, folder));
        // Without messages the loop below would find no problem and the test would pass having
        // checked nothing.
        EXPECT_FALSE(messages.isEmpty()) << ts.toStdString();
        QStringList problems;
        for (const Message& message : messages) {
            if (const QString found = problem(message); !found.isEmpty())
                problems << message.context + u'|' + message.source + QStringLiteral(": ") + found;
        }
        EXPECT_TRUE(problems.isEmpty())
            << QFileInfo(ts).fileName().toStdString() << " (run `ninja tavrin_update_translations`"
            << " and translate):\n"
            << problems.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace tavrin
