/*
 * Runs the password store against a real gnome-keyring-daemon on a private bus, then against a bus
 * with no Secret Service and one whose service never answers. The store reports through callbacks;
 * lookup, stored and forgotten wait for them through awaited and hand back plain values the tests
 * can compare. Each fixture makes its private bus the session bus in SetUp, before the first call
 * to the store.
 */
#include "platform/credentials/linux/KeychainCalDavPasswords.h"

#include "GnomeKeyring.h"
#include "TestEnvironment.h"

#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QUuid>
#include <gtest/gtest.h>
#include <optional>

using namespace tavrin;
using namespace std::chrono_literals;
using tavrin::test::GnomeKeyring;
using tavrin::test::PrivateBus;
using tavrin::test::waitUntil;

namespace {

// The answer of one call, awaited; nothing when none came within 15 s.
template <typename Answer>
std::optional<Answer> awaited(const std::function<void(std::function<void(const Answer&)>)>& call) {
    std::optional<Answer> answer;
    // Counted apart from the answer, because a second call would just overwrite the first and
    // leave no trace. A count of zero is allowed here: the empty result tells the caller that the
    // wait ran out.
    int answers = 0;
    call([&](const Answer& given) {
        answer = given;
        ++answers;
    });
    waitUntil([&] { return answers > 0; }, 15s);
    EXPECT_LE(answers, 1) << "a callback was called more than once";
    return answer;
}

// A lookup that succeeded and found nothing: a value holding an empty optional. It differs from an
// error, which means the keyring could not be asked.
const CalDavPasswords::Lookup nothingStored{std::optional<QString>()};

CalDavPasswords::Lookup storedAs(const QString& password) {
    return std::optional(password);
}

CalDavPasswords::Lookup lookup(CalDavPasswords& keyring, const QString& account) {
    const auto answer = awaited<CalDavPasswords::Lookup>(
        [&](auto done) { keyring.password(account, std::move(done)); });
    // A wait that ran out becomes an error with a text of its own, so it can pass neither for an
    // empty keyring nor for one of the reasons the tests expect.
    return answer.value_or(std::unexpected(QStringLiteral("no answer")));
}

CalDavPasswords::Change stored(CalDavPasswords& keyring, const QString& account,
                               const QString& password) {
    const auto answer = awaited<CalDavPasswords::Change>(
        [&](auto done) { keyring.store(account, password, std::move(done)); });
    return answer.value_or(std::unexpected(QStringLiteral("no answer")));
}

CalDavPasswords::Change forgotten(CalDavPasswords& keyring, const QString& account) {
    const auto answer = awaited<CalDavPasswords::Change>(
        [&](auto done) { keyring.forget(account, std::move(done)); });
    return answer.value_or(std::unexpected(QStringLiteral("no answer")));
}

class KeychainCalDavPasswordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GnomeKeyring::installed())
            TAVRIN_SKIP_FOR_MISSING_TOOL("gnome-keyring-daemon is not installed");
        // An ASSERT inside a called function leaves only that function. The wrapper makes SetUp
        // stop as well, so that no daemon is started after a failed switch of the session bus.
        ASSERT_NO_FATAL_FAILURE(GnomeKeyring::useAsSessionBus(bus));
        keyring.emplace(bus, keyringHome);
        // Waits for the login keyring to be ready, so that a test's first call does not race the
        // daemon's start.
        ASSERT_TRUE(GnomeKeyring::awaitDefaultCollection(bus.connect()))
            << "gnome-keyring-daemon did not offer an unlocked login keyring";
    }

    // Members are destroyed in reverse order: first the password store, then the daemon, and the
    // bus they talk over last.
    PrivateBus bus;
    const QString keyringHome = test::testHome() + QStringLiteral("/keyring-daemon");
    // Optional so that the daemon starts only in SetUp, once it is known to be installed and the
    // bus is in place.
    std::optional<GnomeKeyring> keyring;
    // Built with the fixture, before SetUp switches the session bus, so these tests rely on the
    // constructor not settling on a bus yet.
    KeychainCalDavPasswords passwords;
};

const QString anna = QStringLiteral("caldavs://anna@cloud.example.com");

TEST_F(KeychainCalDavPasswordsTest, StoresLooksUpAndForgetsAPassword) {
    EXPECT_EQ(lookup(passwords, anna), nothingStored) << "nothing stored yet";
    // The umlaut and the space check that the text comes back unchanged, not only plain ASCII.
    ASSERT_TRUE(stored(passwords, anna, QStringLiteral("app-pässword 1")));
    EXPECT_EQ(lookup(passwords, anna), storedAs(QStringLiteral("app-pässword 1")));
    ASSERT_TRUE(stored(passwords, anna, QStringLiteral("app-password 2"))) << "replaced";
    EXPECT_EQ(lookup(passwords, anna), storedAs(QStringLiteral("app-password 2")));
    ASSERT_TRUE(forgotten(passwords, anna));
    EXPECT_EQ(lookup(passwords, anna), nothingStored);
    EXPECT_TRUE(forgotten(passwords, anna)) << "forgetting what is not stored succeeds";
}

TEST_F(KeychainCalDavPasswordsTest, KeepsAccountsApart) {
    // The same user on another port, and another user on the same host, are other accounts.
    const QString otherPort = QStringLiteral("caldavs://anna@cloud.example.com:8443");
    const QString otherUser = QStringLiteral("caldavs://ben@cloud.example.com");
    ASSERT_TRUE(stored(passwords, anna, QStringLiteral("anna's")));
    ASSERT_TRUE(stored(passwords, otherPort, QStringLiteral("anna's on 8443")));
    ASSERT_TRUE(stored(passwords, otherUser, QStringLiteral("ben's")));
    EXPECT_EQ(lookup(passwords, anna), storedAs(QStringLiteral("anna's")));
    EXPECT_EQ(lookup(passwords, otherPort), storedAs(QStringLiteral("anna's on 8443")));
    EXPECT_EQ(lookup(passwords, otherUser), storedAs(QStringLiteral("ben's")));
    // The other accounts share the user or the host with this one, so a removal that matched on
    // only part of the account would take them along.
    ASSERT_TRUE(forgotten(passwords, anna));
    EXPECT_EQ(lookup(passwords, anna), nothingStored);
    EXPECT_EQ(lookup(passwords, otherPort), storedAs(QStringLiteral("anna's on 8443")));
    EXPECT_EQ(lookup(passwords, otherUser), storedAs(QStringLiteral("ben's")));
}

TEST_F(KeychainCalDavPasswordsTest, ThePasswordIsInNoFileOfTheHomeNotEvenTheKeyrings) {
    // Random for each run, so a match in a file can only come from this password. It is 35 ASCII
    // characters, "pw-" and 32 hex digits: 35 bytes in UTF-8 and 70 in UTF-16.
    const QString password = QStringLiteral("pw-") + QUuid::createUuid().toString(QUuid::Id128);
    ASSERT_TRUE(stored(passwords, anna, password));
    // Shows that the password really was stored; otherwise finding it in no file would prove
    // nothing.
    ASSERT_EQ(lookup(passwords, anna), storedAs(password));
    const QString keyringFile = keyring->loginKeyringFile();
    ASSERT_TRUE(QFileInfo(keyringFile).size() > 0) << "the keyring keeps its items on disk";
    // In UTF-8 and in UTF-16, the two forms a program writes text in.
    const QList<QByteArray> forms{
        password.toUtf8(),
        QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)};
    QStringList files;
    QDirIterator tree(test::testHome(), QDir::Files | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (tree.hasNext()) {
        QFile file(tree.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Only files that could be opened are noted, so the check after the loop shows that the
        // keyring's file was read and not skipped.
        files << file.fileName();
        const QByteArray bytes = file.readAll();
        for (const QByteArray& form : forms)
            EXPECT_FALSE(bytes.contains(form))
                << "the password is in " << file.fileName().toStdString();
    }
    EXPECT_TRUE(files.contains(keyringFile)) << "the keyring's own file was searched too";
}

// A bus where no Secret Service runs, and none can be started.
class KeychainWithoutSecretServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(GnomeKeyring::useAsSessionBus(bus)); }

    PrivateBus bus;
};

TEST_F(KeychainWithoutSecretServiceTest, AnswersEveryCallWithAPlainReason) {
    KeychainCalDavPasswords passwords;
    // Started before the first call. All three calls together must end within the time allowed for
    // one lookup, which shows that a missing service is noticed at once and not by waiting out the
    // deadlines.
    const QDeadlineTimer soon(KeychainCalDavPasswords::Deadlines().lookup);
    const auto found = lookup(passwords, anna);
    ASSERT_FALSE(found.has_value());
    EXPECT_EQ(found.error(), QStringLiteral("no keyring is running"));
    const auto kept = stored(passwords, anna, QStringLiteral("never kept"));
    ASSERT_FALSE(kept.has_value());
    // The reason may be shown or logged, so it must not repeat the password.
    EXPECT_FALSE(kept.error().contains(QStringLiteral("never kept")));
    EXPECT_FALSE(forgotten(passwords, anna).has_value());
    EXPECT_FALSE(soon.hasExpired());
}

// Owns the Secret Service's name and takes every call without ever answering.
class SilentService final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    // True tells Qt that the message was dealt with, so Qt sends no reply of its own. With false
    // the caller would get an error at once and the deadline would never be reached.
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

TEST_F(KeychainWithoutSecretServiceTest, GivesUpOnASilentKeyringAtTheDeadline) {
    QDBusConnection connection = bus.connect();
    SilentService silent;
    // SubPath also sends calls for the paths below this one to the silent object. It is registered
    // before the name, so that whoever sees the service finds the object in place.
    ASSERT_TRUE(connection.registerVirtualObject(QStringLiteral("/org/freedesktop/secrets"),
                                                 &silent, QDBusConnection::SubPath));
    ASSERT_TRUE(connection.registerService(GnomeKeyring::serviceName));
    // Two different deadlines show that lookup and store each keep to their own, as the seconds in
    // the messages tell. Both lie well under the 15 s of awaited, which would otherwise give up
    // first with "no answer".
    KeychainCalDavPasswords passwords({.lookup = 1s, .change = 2s});
    const auto found = lookup(passwords, anna);
    ASSERT_FALSE(found.has_value());
    EXPECT_EQ(found.error(), QStringLiteral("the keyring did not answer within 1 s"));
    const auto kept = stored(passwords, anna, QStringLiteral("never kept"));
    ASSERT_FALSE(kept.has_value());
    EXPECT_EQ(kept.error(), QStringLiteral("the keyring did not answer within 2 s"));
}

} // namespace
