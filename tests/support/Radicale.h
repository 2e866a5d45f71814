#pragma once

#include "WaitUntil.h"

#include <QFile>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>

namespace tavrin::test {

// One Radicale process on 127.0.0.1, its configuration, storage and log in a folder outside the
// test's home: without sign-in (anyone may read and write everything), or with an htpasswd file
// of users (each reads and writes only their own collections).
class Radicale {
public:
    enum class SignIn { none, htpasswd };

    static inline const QString annasPassword = QStringLiteral("Ru7-secret-of-anna");

    explicit Radicale(SignIn signIn)
        : signIn_(signIn)
        , port_(unusedPort()) {
        QFile rights(folder_.filePath(QStringLiteral("rights")));
        rights.open(QIODevice::WriteOnly);
        rights.write("[anyone]\nuser: .*\ncollection: .*\npermissions: RrWw\n");
        writeUsers();
        QFile config(folder_.filePath(QStringLiteral("radicale.conf")));
        config.open(QIODevice::WriteOnly);
        const QByteArray auth =
            signIn == SignIn::none
                ? QByteArray("type = none\n")
                : "type = htpasswd\nhtpasswd_filename = " + usersPath().toUtf8() +
                      "\nhtpasswd_encryption = plain\ndelay = 0\n";
        const QByteArray rightsSection =
            signIn == SignIn::none
                ? "[rights]\ntype = from_file\nfile = " + rights.fileName().toUtf8() + "\n"
                : QByteArray("[rights]\ntype = owner_only\n");
        config.write("[server]\nhosts = 127.0.0.1:" + QByteArray::number(port_) + "\n[auth]\n" +
                     auth + rightsSection + "[storage]\nfilesystem_folder = " +
                     folder_.filePath(QStringLiteral("storage")).toUtf8() +
                     "\n[logging]\nlevel = info\n");
        config.close();
        process_.setStandardErrorFile(logPath());
        process_.setProgram(QStringLiteral("radicale"));
        // Ends with the test's process, also one that crashed or was stopped at its timeout.
        process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process_.setArguments({QStringLiteral("--config"), config.fileName()});
    }
    ~Radicale() { stop(); }

    static bool installed() { return !QStandardPaths::findExecutable("radicale").isEmpty(); }

    // A port of 127.0.0.1 that nobody listens on, as far as anyone can tell.
    static quint16 unusedPort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return probe.serverPort();
    }

    // Starts and waits until it listens.
    bool start() {
        process_.start();
        return process_.waitForStarted() && waitUntil([this] {
                   return log().contains("Listening on") ||
                          process_.state() == QProcess::NotRunning;
               }) &&
               process_.state() == QProcess::Running;
    }
    void stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        process_.waitForFinished(10000);
    }

    // Gives a user of the htpasswd file another password, as an account's security settings do;
    // Radicale reads the file at each request that signs in.
    void setPassword(const QString& user, const QString& password) {
        users_.insert(user, password);
        writeUsers();
    }

    QString http(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
    }
    // caldav://[user@]127.0.0.1:port/path
    QString location(const QString& path, const QString& user = {}) const {
        const QString userPart = user.isEmpty() ? QString() : user + u'@';
        return QStringLiteral("caldav://") + userPart +
               QStringLiteral("127.0.0.1:%1%2").arg(port_).arg(path);
    }
    // The requests it has taken so far; it logs each as it arrives, before it answers.
    qsizetype requests() const { return log().count(" request for "); }

    // Sends a request as anna, the owner of the collections, and waits for the answer's status.
    int send(const QByteArray& verb, const QString& path, const QByteArray& body = {}) {
        QNetworkRequest request{QUrl(http(path))};
        request.setRawHeader("Content-Type", verb == "PUT" ? "text/calendar" : "application/xml");
        if (signIn_ == SignIn::htpasswd)
            request.setRawHeader("Authorization",
                                 "Basic " + ("anna:" + users_.value("anna")).toUtf8().toBase64());
        QNetworkReply* reply = network_.sendCustomRequest(request, verb, body);
        waitUntil([reply] { return reply->isFinished(); });
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }
    void makeCalendar(const QString& path, const QString& name, const QString& colour,
                      const QByteArray& component = "VEVENT") {
        ASSERT_EQ(
            send(
                "MKCALENDAR", path,
                R"(<?xml version="1.0"?><c:mkcalendar xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav" xmlns:a="http://apple.com/ns/ical/"><d:set><d:prop><d:displayname>)" +
                    name.toUtf8() + "</d:displayname><a:calendar-color>" + colour.toUtf8() +
                    "</a:calendar-color><c:supported-calendar-component-set><c:comp name=\"" +
                    component +
                    "\"/></c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>"),
            201);
    }
    // One calendar object, new or replacing the one at path.
    void put(const QString& path, const QByteArray& calendar) {
        const int status = send("PUT", path, calendar);
        ASSERT_TRUE(status == 201 || status == 204) << status;
    }
    // An event on 2 March 2027 from hour to hour:30, Berlin time.
    void putEvent(const QString& path, const QString& uid, const QString& title, int hour) {
        const QByteArray start = QByteArray::number(hour).rightJustified(2, '0');
        put(path,
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin tests//EN\r\nBEGIN:VEVENT\r\nUID:" +
                uid.toUtf8() +
                "\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;TZID=Europe/Berlin:20270302T" + start +
                "0000\r\nDTEND;TZID=Europe/Berlin:20270302T" + start +
                "3000\r\nSUMMARY:" + title.toUtf8() + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }

private:
    QString logPath() const { return folder_.filePath(QStringLiteral("radicale.log")); }
    QString usersPath() const { return folder_.filePath(QStringLiteral("users")); }
    QByteArray log() const {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // In place at once: a request never reads half a file.
    void writeUsers() const {
        QSaveFile users(usersPath());
        users.open(QIODevice::WriteOnly);
        for (auto user = users_.begin(); user != users_.end(); ++user)
            users.write(user.key().toUtf8() + ':' + user.value().toUtf8() + '\n');
        users.commit();
    }

    SignIn signIn_;
    quint16 port_;
    QTemporaryDir folder_;
    QMap<QString, QString> users_{{QStringLiteral("anna"), annasPassword},
                                  {QStringLiteral("bob"), QStringLiteral("bobs-own")}};
    QProcess process_;
    QNetworkAccessManager network_;
};

} // namespace tavrin::test
