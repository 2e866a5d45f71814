#pragma once

#include "monitoring/SchemeHandlerProviding.h"

#include <QStringList>

namespace tavrin {

// The desktop's handlers of a link scheme as the XDG MIME applications rules find them: the
// applications whose desktop entry lists "x-scheme-handler/SCHEME" in its MimeType, and those
// mimeapps.list files add as associations or defaults, less those they remove. An entry that is
// Hidden, or whose TryExec program is not installed, counts for none. Read afresh at each
// question, so an application installed meanwhile counts at once.
class XdgSchemeHandlers final : public SchemeHandlerProviding {
public:
    // configFolders and applicationFolders most important first ($XDG_CONFIG_HOME before
    // $XDG_CONFIG_DIRS; $XDG_DATA_HOME/applications before those of $XDG_DATA_DIRS); desktops
    // the names of $XDG_CURRENT_DESKTOP, whose own mimeapps lists come before the common one.
    XdgSchemeHandlers(QStringList configFolders, QStringList applicationFolders,
                      QStringList desktops);
    // The folders and desktop names of this session.
    static XdgSchemeHandlers ofThisSession();

    bool hasHandler(const QString& scheme) const override;
    // The desktop entry ids that take the scheme's links, the default first.
    QStringList handlers(const QString& scheme) const;

private:
    QStringList configFolders_;
    QStringList applicationFolders_;
    QStringList desktops_;
};

} // namespace tavrin
