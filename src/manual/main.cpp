// tavrin-manual: writes the printable user manual. Run by the build on the offscreen platform:
//   tavrin-manual SOURCE.html OUTPUT.pdf
#include "platform/translations/AppTranslations.h"
#include "ui/common/ProductConfiguration.h"
#include "ui/manual/UserManualDocument.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The banner pictures speak the language the build runs this in.
    const tavrin::AppTranslations translations(
        QLocale::system(),
        tavrin::AppTranslations::foldersForExecutableIn(QApplication::applicationDirPath()));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: tavrin-manual SOURCE.html OUTPUT.pdf\n";
        return 2;
    }
    QFile source(arguments[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "tavrin-manual: cannot read " << arguments[1] << '\n';
        return 1;
    }
    const tavrin::ProductConfiguration product = tavrin::ProductConfiguration::ofThisBuild();
    const auto document =
        tavrin::UserManualDocument::build(QString::fromUtf8(source.readAll()), product);
    if (!tavrin::UserManualDocument::writePdf(*document, arguments[2], product)) {
        QTextStream(stderr) << "tavrin-manual: cannot write " << arguments[2] << '\n';
        return 1;
    }
    return 0;
}
