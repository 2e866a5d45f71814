#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStringList>

namespace tavrin::test {

// One finished run of the built tavrin-cli.
struct CliRun {
    int exitCode = -1; // -1 when it crashed or did not finish
    QByteArray out;
    QByteArray err;

    QJsonObject json() const;
};

// Runs tavrin-cli with the arguments while this process's event loop keeps serving (a local
// subscription may be answered from here); at most a minute.
CliRun runCli(const QStringList& arguments,
              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The same for another program (a copy of tavrin-cli, a tool that inspects it).
CliRun
runProgram(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

} // namespace tavrin::test
