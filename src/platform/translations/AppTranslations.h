#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace tavrin {

// The translations of the texts a person sees, installed into the running application for as
// long as this object lives: Tavrin's own (tavrin_<language>.qm) and Qt's (qtbase_<language>.qm,
// so that standard buttons and file dialogs speak the same language). The language is the first
// of the locale's UI languages (LANGUAGE, then LC_MESSAGES or LANG) that Tavrin has a translation
// for, unless English comes before it: English, the language of the source texts, needs none and
// is what every missing text falls back to. The application, the drawing helper and the backup
// notification's process each hold one, so all of them speak the teacher's language.
class AppTranslations {
public:
    // folders: where tavrin_*.qm may be, in the order they are tried.
    AppTranslations(const QLocale& locale, const QStringList& folders);
    ~AppTranslations();
    AppTranslations(const AppTranslations&) = delete;
    AppTranslations& operator=(const AppTranslations&) = delete;

    // The folders searched for an executable in executableFolder: "translations" in each folder
    // its data files are looked for in (a build tree's among them), then beside the drawing
    // helper's private folder, then the folder this build installs them in.
    static QStringList foldersForExecutableIn(const QString& executableFolder);

    // The language of Tavrin's texts in use, such as "zh_CN"; empty for English.
    QString language() const;

private:
    QTranslator tavrin_;
    QTranslator qt_;
};

} // namespace tavrin
