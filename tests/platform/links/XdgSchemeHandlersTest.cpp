/*
 * Lays out a small fake desktop for each table row and checks which desktop entries
 * XdgSchemeHandlers returns for zoommtg links, and in which order. The row's files are written
 * below a temporary folder first; then the config, user and system folders are handed over
 * together with the desktop name kde, and the answers are compared with the row.
 */
#include "platform/links/linux/XdgSchemeHandlers.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A file of the fake desktop: its path below the temporary folder and its text.
struct DesktopFile {
    const char* path;
    const char* text;
};

struct HandlerCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // The part of the path below user/ or system/ gives the entry's id, with slashes turned into
    // dashes: vendor/zoom.desktop is expected back as vendor-zoom.desktop.
    QList<DesktopFile> files;
    // The desktop entries that take zoommtg: links, the default first.
    QStringList handlers;
};

// googletest finds this overload by the argument's type and prints the name on a failure rather
// than the raw bytes of the struct.
void PrintTo(const HandlerCase& c, std::ostream* os) {
    *os << c.name;
}

const char* const zoomEntry = "[Desktop Entry]\nType=Application\nName=Zoom\nExec=zoom %U\n"
                              "MimeType=x-scheme-handler/zoommtg;x-scheme-handler/zoomus;\n";
// Claims no link scheme, so a row can expect other.desktop only when a mimeapps.list adds it or
// makes it the default.
const char* const otherEntry = "[Desktop Entry]\nType=Application\nName=Other\nExec=other %U\n"
                               "MimeType=text/plain;\n";

// "user/..." is $XDG_DATA_HOME/applications, "system/..." one of $XDG_DATA_DIRS, "config/..."
// $XDG_CONFIG_HOME.
// clang-format off
const HandlerCase handlerCases[] = {
    {"none", {{"system/other.desktop", otherEntry}}, {}},
    {"entry_lists_the_scheme", {{"system/Zoom.desktop", zoomEntry}}, {"Zoom.desktop"}},
    {"entry_in_a_subfolder", {{"system/vendor/zoom.desktop", zoomEntry}}, {"vendor-zoom.desktop"}},
    {"hidden_entry", {{"system/Zoom.desktop",
      "[Desktop Entry]\nType=Application\nHidden=true\nMimeType=x-scheme-handler/zoommtg;\n"}}, {}},
    {"user_entry_hides_the_system_one", {{"system/Zoom.desktop", zoomEntry},
      {"user/Zoom.desktop", "[Desktop Entry]\nType=Application\nHidden=true\n"}}, {}},
    {"try_exec_missing", {{"system/Zoom.desktop",
      "[Desktop Entry]\nType=Application\nTryExec=/nonexistent/zoom\n"
      "MimeType=x-scheme-handler/zoommtg;\n"}}, {}},
    {"scheme_in_another_group_only", {{"system/Zoom.desktop",
      "[Desktop Entry]\nType=Application\n[Desktop Action x]\nMimeType=x-scheme-handler/zoommtg;\n"}},
     {}},
    {"removed_by_the_user", {{"system/Zoom.desktop", zoomEntry},
      {"config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/zoommtg=Zoom.desktop;\n"}},
     {}},
    {"added_by_the_user", {{"system/other.desktop", otherEntry},
      {"config/mimeapps.list", "[Added Associations]\nx-scheme-handler/zoommtg=other.desktop;\n"}},
     {"other.desktop"}},
    {"default_first", {{"system/Zoom.desktop", zoomEntry}, {"system/other.desktop", otherEntry},
      {"config/mimeapps.list",
       "[Default Applications]\nx-scheme-handler/zoommtg=other.desktop\n"}},
     {"other.desktop", "Zoom.desktop"}},
    {"default_not_installed", {{"config/mimeapps.list",
       "[Default Applications]\nx-scheme-handler/zoommtg=zoom.desktop;\n"}}, {}},
    {"desktop_list_removes", {{"system/Zoom.desktop", zoomEntry},
      {"config/kde-mimeapps.list",
       "[Removed Associations]\nx-scheme-handler/zoommtg=Zoom.desktop\n"}}, {}},
    {"removal_in_a_less_important_list_keeps_an_addition",
     {{"system/other.desktop", otherEntry},
      {"config/mimeapps.list", "[Added Associations]\nx-scheme-handler/zoommtg=other.desktop\n"},
      {"system/mimeapps.list",
       "[Removed Associations]\nx-scheme-handler/zoommtg=other.desktop\n"}},
     {"other.desktop"}},
};
// clang-format on

class XdgSchemeHandlerCases : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(XdgSchemeHandlerCases, findsTheApplicationsThatTakeTheSchemesLinks) {
    const HandlerCase& c = GetParam();
    // The X's are replaced by random characters, and the folder is deleted with its contents when
    // the object goes out of scope.
    QTemporaryDir folder(test::testHome() + QStringLiteral("/mime-XXXXXX"));
    const QDir root(folder.path());
    // All three exist even when a row puts nothing in them, so the rows differ only in their
    // files.
    for (const QString sub : {"config", "user", "system"})
        root.mkpath(sub);
    for (const DesktopFile& file : c.files) {
        const QString path = root.filePath(QString::fromUtf8(file.path));
        // QFile does not create missing folders; system/vendor/zoom.desktop needs system/vendor
        // first.
        root.mkpath(QFileInfo(path).path());
        // Goes out of scope at the end of each pass, which flushes the text to disk before the
        // lookup below reads it.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.text);
    }
    // The user folder comes before the system one: a hidden user/Zoom.desktop has to mask
    // system/Zoom.desktop. The name kde is what brings config/kde-mimeapps.list into play beside
    // the plain mimeapps.list.
    const XdgSchemeHandlers handlers({root.filePath("config")},
                                     {root.filePath("user"), root.filePath("system")}, {"kde"});
    EXPECT_EQ(handlers.handlers(QStringLiteral("zoommtg")), c.handlers);
    EXPECT_EQ(handlers.hasHandler(QStringLiteral("zoommtg")), !c.handlers.isEmpty());
    // No row mentions this scheme, so a match here would mean that handlers of one scheme leak
    // into another.
    EXPECT_FALSE(handlers.hasHandler(QStringLiteral("msteams")));
}

INSTANTIATE_TEST_SUITE_P(AllCases, XdgSchemeHandlerCases, ::testing::ValuesIn(handlerCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
