// A week of teaching through the real driver, calendar stores and backup scheduler on a
// simulated clock: the alerts missed and repeated with no fault, under each fault alone and
// under all of them, the log's size and the process's peak memory. Exits 1 unless every run
// has missed=0 repeated=0.
#include "app/simulation/TeachingWeek.h"

#include <QCoreApplication>
#include <QTextStream>
#include <chrono>

using namespace tavrin;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The week the clocks go forward in Europe.
    const TeachingWeek week(QDate(2026, 3, 23), QTimeZone("Europe/Berlin"));
    const QList<TeachingWeek::Fault> faults = week.weekFaults();
    const QStringList names{
        QStringLiteral("clock forward 1 h"),     QStringLiteral("clock back 10 min"),
        QStringLiteral("suspend 2 h"),           QStringLiteral("calendar replaced"),
        QStringLiteral("subscription down 1 h"), QStringLiteral("restart")};
    QList<std::pair<QString, QList<TeachingWeek::Fault>>> runs{{QStringLiteral("no fault"), {}}};
    for (qsizetype i = 0; i < faults.size(); ++i)
        runs.append({names.value(i), {faults[i]}});
    runs.append({QStringLiteral("all faults"), faults});

    QTextStream out(stdout);
    bool clean = true;
    for (const auto& [name, injected] : runs) {
        const auto begin = std::chrono::steady_clock::now();
        const TeachingWeek::Counts counts = week.run(week.local(0, 0, 0), week.weekEnd(), injected);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        out << name << ": missed=" << counts.missed << " repeated=" << counts.repeated
            << " unowed=" << counts.unowed << " owed=" << counts.owed
            << " banners=" << counts.presented << " backupRequests=" << counts.backupRequests
            << " pendingForRemovedLesson=" << counts.pendingForRemovedLesson
            << " ticks=" << counts.ticks << " logBytes=" << counts.logBytes
            << " peakMemory=" << counts.peakResidentKiB << "KiB in " << seconds << " s\n";
        out.flush();
        clean = clean && counts.missed == 0 && counts.repeated == 0 && counts.unowed == 0 &&
                counts.pendingForRemovedLesson == 0;
    }
    return clean ? 0 : 1;
}
