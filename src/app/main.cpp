// The tray application. Until the tray and its windows exist, it starts monitoring headless.
#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream(stdout) << "Tavrin " << TAVRIN_VERSION << "\n";
    return 0;
}
