/*
 * Runs a child program to its end and collects its exit code and both output streams. The wait is
 * a nested event loop, ended by the child finishing, by a process error or by the one-minute
 * timer.
 */
#include "CliProcess.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QProcess>
#include <QTimer>

namespace tavrin::test {

QJsonObject CliRun::json() const {
    // Output that is not a JSON object, such as an empty string, gives an empty object instead of
    // an error.
    return QJsonDocument::fromJson(out).object();
}

CliRun runCli(const QStringList& arguments, const QProcessEnvironment& environment) {
    return runProgram(QStringLiteral(TAVRIN_CLI_PATH), arguments, environment);
}

CliRun runProgram(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    loop.exec();
    // A child still running here is killed and waited for before its QProcess is destroyed; the
    // default CliRun reports -1.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace tavrin::test
