#pragma once

#include <QStringList>

namespace tavrin::cli {

// Each command takes the arguments after its name and returns the exit status:
// 0 success, 1 a load failure (message on stderr), 2 bad usage.
int runLessonsCommand(const QStringList& arguments);
int runActionCommand(const QStringList& arguments);
int runPlanCommand(const QStringList& arguments);
int runCalendarsCommand(const QStringList& arguments);
int runNotifyCommand(const QStringList& arguments);
int runBannerCommand(const QStringList& arguments);
int runPanelCommand(const QStringList& arguments);
int runWindowCommand(const QStringList& arguments);

} // namespace tavrin::cli
