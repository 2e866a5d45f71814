#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tavrin {

// Finds the files Tavrin ships beside its executables (the chime, the user manual), in this
// order: the install prefix the executable belongs to (<prefix>/bin/tavrin ->
// <prefix>/share/tavrin), the executable's own folder (a build tree), then the system's data
// folders (XDG_DATA_DIRS, each with "tavrin").
class DataFileLocator {
public:
    explicit DataFileLocator(QStringList folders);
    // The folders searched for an executable in executableFolder.
    static DataFileLocator forExecutableIn(const QString& executableFolder);

    // The absolute path of the first existing regular file called name, or none.
    std::optional<QString> find(const QString& name) const;
    const QStringList& folders() const { return folders_; }

private:
    QStringList folders_;
};

} // namespace tavrin
