// The cost of one second of the open bell panel over a day of 40 lessons: a heartbeat of the
// driver, the panel's redraw and the repaint that follows, median and 99th percentile of many
// simulated seconds, in microseconds, for the compact list and for "All today".
#include "BusyDay.h"
#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "sources/StaticLessonScheduleStore.h"
#include "ui/tray/BellPanelContent.h"
#include "ui/tray/ScheduleStatusView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <vector>

using namespace tavrin;
using tavrin::bench::busyDay;

namespace {

class NoWindows final : public WindowOpening {
public:
    void open(const AppWindow&) override {}
};

void measure(bool showsAll, Date morning) {
    QTemporaryDir logFolder;
    const SimulatedEnvironment simulation(morning + 3 * 3600);
    LessonMonitor driver(
        simulation.environment(std::make_shared<StaticLessonScheduleStore>(busyDay(morning)),
                               std::make_shared<DebugLogService>(logFolder.path())));
    QCoro::waitFor(driver.start());
    NoWindows windows;
    BellPanelContent panel(driver, windows, [] {});
    panel.scheduleView().setShowsAllLessons(showsAll);
    panel.show();
    QCoreApplication::processEvents();

    constexpr int seconds = 3000;
    std::vector<double> micros;
    micros.reserve(seconds);
    for (int i = 0; i < seconds; ++i) {
        simulation.clock->advance(1);
        const auto begin = std::chrono::steady_clock::now();
        simulation.scheduler->tick();
        panel.repaint();
        QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    std::sort(micros.begin(), micros.end());
    QTextStream(stdout) << (showsAll ? "all today" : "compact  ")
                        << " panel second, 40 lessons: median " << micros[seconds / 2]
                        << " us, 99th percentile " << micros[seconds * 99 / 100] << " us\n";
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Date morning = Date::fromQDateTime(QDateTime(QDate::currentDate(), QTime(7, 0)));
    measure(false, morning);
    measure(true, morning);
    return 0;
}
