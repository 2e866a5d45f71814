#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace tavrin::test {

// org.kde.StatusNotifierWatcher answering Get of IsStatusNotifierHostRegistered at once, or
// holding every question unanswered until answerHeld(); it counts the questions and answers.
// The bus calls handleMessage on its own thread.
class FakeStatusNotifierWatcher : public QDBusVirtualObject {
public:
    enum class Answers { atOnce, whenTold };

    FakeStatusNotifierWatcher(QDBusConnection connection, Answers answers,
                              bool hostRegistered = false)
        : connection_(connection)
        , answers_(answers)
        , hostRegistered_(hostRegistered) {
        EXPECT_TRUE(connection_.registerVirtualObject(path, this));
        EXPECT_TRUE(connection_.registerService(service));
    }
    ~FakeStatusNotifierWatcher() override {
        connection_.unregisterService(service);
        connection_.unregisterObject(path);
    }

    int questions() const {
        const QMutexLocker lock(&mutex_);
        return questions_;
    }
    int answered() const {
        const QMutexLocker lock(&mutex_);
        return answered_;
    }

    // Registers a host without a signal: only questions asked from now on learn of it.
    void registerHostQuietly() {
        const QMutexLocker lock(&mutex_);
        hostRegistered_ = true;
    }
    // Registers a host and says so with StatusNotifierHostRegistered.
    void registerHost() {
        registerHostQuietly();
        connection_.send(QDBusMessage::createSignal(
            path, service, QStringLiteral("StatusNotifierHostRegistered")));
    }
    // Registers a host and says so only with PropertiesChanged.
    void announceHostProperty() {
        registerHostQuietly();
        QDBusMessage changed =
            QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("PropertiesChanged"));
        changed << service << QVariantMap{{QStringLiteral("IsStatusNotifierHostRegistered"), true}}
                << QStringList();
        connection_.send(changed);
    }
    // Answers every question held so far.
    void answerHeld() {
        const QMutexLocker lock(&mutex_);
        for (const QDBusMessage& question : std::exchange(held_, {}))
            answer(question);
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        if (message.member() != QLatin1String("Get") ||
            message.arguments().value(1).toString() !=
                QLatin1String("IsStatusNotifierHostRegistered"))
            return false;
        const QMutexLocker lock(&mutex_);
        ++questions_;
        if (answers_ == Answers::atOnce)
            answer(message);
        else
            held_ << message;
        return true;
    }

    static inline const QString service = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString path = QStringLiteral("/StatusNotifierWatcher");

private:
    void answer(const QDBusMessage& question) {
        connection_.send(question.createReply(QVariant::fromValue(QDBusVariant(hostRegistered_))));
        ++answered_;
    }

    QDBusConnection connection_;
    const Answers answers_;
    mutable QMutex mutex_;
    bool hostRegistered_;
    QList<QDBusMessage> held_;
    int questions_ = 0;
    int answered_ = 0;
};

} // namespace tavrin::test
