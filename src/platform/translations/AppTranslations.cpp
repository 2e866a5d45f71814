#include "platform/translations/AppTranslations.h"

#include "platform/files/DataFileLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace tavrin {

namespace {

const QString translationsSubfolder = QStringLiteral("translations");

// The locales tried in turn: the teacher's, then for Chinese in simplified characters written
// elsewhere (Singapore, Malaysia) the Simplified Chinese of China, which is the one translated.
QList<QLocale> localesToTry(const QLocale& locale) {
    QList<QLocale> locales{locale};
    if (locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedHanScript)
        locales << QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    return locales;
}

// Loads the first of the locale's UI languages that Tavrin has a translation for, in the order
// the teacher put them; none where English, the language of the source texts, comes first.
bool load(QTranslator& translator, const QLocale& locale, const QStringList& folders) {
    for (const QString& name : locale.uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English)
            return false;
        for (const QLocale& candidate : localesToTry(language)) {
            for (const QString& folder : folders) {
                if (translator.load(candidate, QStringLiteral("tavrin"), QStringLiteral("_"),
                                    folder))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

AppTranslations::AppTranslations(const QLocale& locale, const QStringList& folders) {
    if (!load(tavrin_, locale, folders))
        return;
    QCoreApplication::installTranslator(&tavrin_);
    // Qt's own texts in the same language as Tavrin's, never in one Tavrin has no words for.
    if (qt_.load(QLocale(tavrin_.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
}

AppTranslations::~AppTranslations() {
    QCoreApplication::removeTranslator(&qt_);
    QCoreApplication::removeTranslator(&tavrin_);
}

QStringList AppTranslations::foldersForExecutableIn(const QString& executableFolder) {
    const DataFileLocator dataFiles = DataFileLocator::forExecutableIn(executableFolder);
    QStringList folders;
    for (const QString& data : dataFiles.folders())
        folders << QDir(data).filePath(translationsSubfolder);
    // The drawing helper's private folder is <prefix>/libexec/tavrin; last, where this build
    // installs them.
    folders << QDir::cleanPath(
                   QDir(executableFolder)
                       .filePath(QStringLiteral("../../share/tavrin/") + translationsSubfolder))
            << QStringLiteral(TAVRIN_INSTALLED_TRANSLATIONS_DIR);
    folders.removeDuplicates();
    return folders;
}

QString AppTranslations::language() const {
    return tavrin_.language();
}

} // namespace tavrin
