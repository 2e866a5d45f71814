// Build tool: renders the scalable application icon to a square PNG of the given size, for the
// hicolor sizes that panels and menus ask for.
// usage: tavrin-render-icon INPUT.svg SIZE OUTPUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    bool sizeRead = false;
    const int size = arguments.value(2).toInt(&sizeRead);
    QSvgRenderer renderer(arguments.value(1));
    if (arguments.size() != 4 || !sizeRead || size <= 0 || !renderer.isValid()) {
        QTextStream(stderr) << "usage: tavrin-render-icon INPUT.svg SIZE OUTPUT.png\n";
        return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.save(arguments.value(3)) ? 0 : 1;
}
