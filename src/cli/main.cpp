// tavrin-cli: the command-line companion.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "usage: tavrin-cli lessons|action|plan|notify ...\n";
    return 2;
}
