// The translations the app, the drawing helper and the backup notification's process install,
// with the built tavrin_*.qm files and Qt's own installed ones.
#include "platform/translations/AppTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

const QStringList builtFolders{QStringLiteral(TAVRIN_TRANSLATIONS_DIR)};

// One of Tavrin's texts and one of Qt's (a standard button's), as they are said now.
QString tavrinText() {
    return QCoreApplication::translate("TrayCommand", "Settings");
}

QString qtText() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

struct LanguageCase {
    const char* name;
    const char* locale;
    const char* language; // of Tavrin's texts; empty for English
    const char* tavrinText;
    const char* qtText;
};

class AppTranslationsTest : public ::testing::TestWithParam<LanguageCase> {};

// English is the source and the fallback; Qt's texts never come in another language than
// Tavrin's (there is a French qtbase, but no French Tavrin).
TEST_P(AppTranslationsTest, speaksTheFirstLanguageTranslatedElseEnglish) {
    const LanguageCase& c = GetParam();
    {
        const AppTranslations translations(QLocale(QString::fromLatin1(c.locale)), builtFolders);
        EXPECT_EQ(translations.language(), QString::fromLatin1(c.language));
        EXPECT_EQ(tavrinText(), QString::fromUtf8(c.tavrinText));
        EXPECT_EQ(qtText(), QString::fromUtf8(c.qtText));
    }
    // Gone with the object: nothing is left installed.
    EXPECT_EQ(tavrinText(), QStringLiteral("Settings"));
    EXPECT_EQ(qtText(), QStringLiteral("Cancel"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppTranslationsTest,
    ::testing::Values(LanguageCase{"simplifiedChinese", "zh_CN", "zh_CN", "设置", "取消"},
                      // Simplified characters written in Singapore and Malaysia.
                      LanguageCase{"singapore", "zh_SG", "zh_CN", "设置", "取消"},
                      LanguageCase{"malaysia", "zh_Hans_MY", "zh_CN", "设置", "取消"},
                      // Traditional characters are another written language.
                      LanguageCase{"taiwan", "zh_TW", "", "Settings", "Cancel"},
                      LanguageCase{"english", "en_US", "", "Settings", "Cancel"},
                      LanguageCase{"posix", "C", "", "Settings", "Cancel"},
                      LanguageCase{"french", "fr_FR", "", "Settings", "Cancel"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppTranslations, aFolderWithoutTranslationsGivesEnglish) {
    const AppTranslations translations(
        QLocale(QStringLiteral("zh_CN")),
        {QDir::tempPath() + QStringLiteral("/no-translations-here")});
    EXPECT_TRUE(translations.language().isEmpty());
    EXPECT_EQ(tavrinText(), QStringLiteral("Settings"));
    EXPECT_EQ(qtText(), QStringLiteral("Cancel"));
}

// A build tree's programs find the files beside them; installed ones in the package's folder.
TEST(AppTranslations, foldersStartBesideTheExecutableAndEndAtTheInstalledFolder) {
    const QString build = QFileInfo(QStringLiteral(TAVRIN_TRANSLATIONS_DIR)).absolutePath();
    const QStringList folders = AppTranslations::foldersForExecutableIn(build);
    EXPECT_TRUE(folders.contains(QStringLiteral(TAVRIN_TRANSLATIONS_DIR)))
        << folders.join(u' ').toStdString();
    EXPECT_TRUE(folders.last().endsWith(QStringLiteral("/share/tavrin/translations")))
        << folders.last().toStdString();
}

} // namespace
} // namespace tavrin
