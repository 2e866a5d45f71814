#include "Commands.h"

#include <QTextStream>

namespace tavrin::cli {

// Not built yet.
int runPlanCommand(const QStringList&) {
    QTextStream(stderr) << "tavrin-cli: this command is not available yet\n";
    return 2;
}

} // namespace tavrin::cli
