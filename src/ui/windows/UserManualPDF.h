#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace tavrin {

// Opens the printable user manual with the desktop's PDF viewer, or beeps when it is missing.
class UserManualPDF {
public:
    static inline const QString fileName = QStringLiteral("Tavrin-User-Manual.pdf");

    using Opener = std::function<void(const QUrl&)>;
    using Beeper = std::function<void()>;

    // candidatePaths: where the manual may be, in the order they are tried; each is looked at
    // on every open(). open hands a file to the desktop (default: QDesktopServices), beep
    // sounds the system alert (default: QApplication::beep).
    explicit UserManualPDF(QStringList candidatePaths, Opener open = {}, Beeper beep = {});

    // The first candidate that is a file; empty when none is.
    QString locate() const;
    // Opens the manual without waiting for the viewer; beeps and opens nothing when missing.
    void open() const;

private:
    QStringList candidatePaths_;
    Opener open_;
    Beeper beep_;
};

} // namespace tavrin
