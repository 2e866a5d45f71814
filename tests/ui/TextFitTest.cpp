// Every window, the panel in its main states and every banner, built in English, in the long
// pseudo-language and in Simplified Chinese at the sizes they open with: no text may be cut off,
// squeezed, shortened or overlapped. With TAVRIN_TEXT_FIT_RENDERS set to a folder, each
// surface is also drawn there as a PNG, its offenders outlined in red, to be looked at.
#include "TestEnvironment.h"
#include "TextFitCheck.h"
#include "tray/PanelTestDriver.h"

#include "model/SettableDateProvider.h"
#include "monitoring/simulation/MemoryCalDavPasswords.h"
#include "monitoring/simulation/SampleTeachingAction.h"
#include "platform/translations/AppTranslations.h"
#include "ui/banner/FloatingBannerJoinButton.h"
#include "ui/banner/FloatingBannerView.h"
#include "ui/common/AppWindow.h"
#include "ui/common/OpenFailureMessage.h"
#include "ui/common/ProductConfiguration.h"
#include "ui/common/PseudoLongTranslator.h"
#include "ui/tray/BellPanelContent.h"
#include "ui/tray/ScheduleStatusView.h"
#include "ui/windows/AboutView.h"
#include "ui/windows/DebugWindowView.h"
#include "ui/windows/FirstRunSetupView.h"
#include "ui/windows/HelpCenterView.h"
#include "ui/windows/HelpTopic.h"
#include "ui/windows/UserManualPDF.h"
#include "ui/windows/settings/CalDavAccountDialog.h"
#include "ui/windows/settings/CalDavPasswordDialog.h"
#include "ui/windows/settings/SettingsView.h"
#include "ui/windows/settings/SubscriptionDialog.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tavrin {
namespace {

using test::at;

enum class Language { english, pseudoLong, simplifiedChinese };

QString languageName(Language language) {
    switch (language) {
    case Language::english:
        return QStringLiteral("english");
    case Language::pseudoLong:
        return QStringLiteral("pseudoLong");
    case Language::simplifiedChinese:
        return QStringLiteral("zh_CN");
    }
    return {};
}

void PrintTo(Language language, std::ostream* out) {
    *out << languageName(language).toStdString();
}

QLocale localeOf(Language language) {
    return language == Language::simplifiedChinese
               ? QLocale(QLocale::Chinese, QLocale::China)
               : QLocale(QLocale::English, QLocale::UnitedStates);
}

// The language every text of the application and of Qt is asked in, while it lives: the
// translations of the build tree, loaded as the application loads them, or the pseudo-language.
class LanguageScope {
public:
    explicit LanguageScope(Language language)
        : translations_(localeOf(language), {QStringLiteral(TAVRIN_BUILT_TRANSLATIONS_DIR)}) {
        if (language == Language::pseudoLong)
            QCoreApplication::installTranslator(&pseudoLong_);
        QLocale::setDefault(localeOf(language));
    }
    ~LanguageScope() {
        QCoreApplication::removeTranslator(&pseudoLong_);
        QLocale::setDefault(QLocale::c());
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

    // Whether the translation asked for was found: a missing one would check English again.
    bool speaks(Language language) const {
        return (language == Language::simplifiedChinese) ==
               (translations_.language() == QStringLiteral("zh_CN"));
    }

private:
    AppTranslations translations_;
    PseudoLongTranslator pseudoLong_;
};

// Whether the texts are in the language: some in the pseudo-language's accents or in Chinese
// characters (English needs nothing).
bool speaksIn(Language language, const QStringList& texts) {
    const QString all = texts.join(u' ');
    switch (language) {
    case Language::english:
        return true;
    case Language::pseudoLong:
        return all.contains(QRegularExpression(QStringLiteral("[áéíóúñç]")));
    case Language::simplifiedChinese:
        return all.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]")));
    }
    return false;
}

// Chinese is measured in a font that has its characters, not in boxes that stand for them.
bool hasGlyphsFor(Language language) {
    return language != Language::simplifiedChinese ||
           !QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty();
}

QStringList shownTexts(const QWidget& window) {
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window))
            texts << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window))
            texts << button->text();
    return texts;
}

// Long names a teacher meets, beside the longest platform's.
const QString longStudent = QStringLiteral("Alexandra Konstantinou");
const QString longNextStudent = QStringLiteral("Maximilian Oberhauser");

QUrl meeting(const QString& id) {
    return QUrl(QStringLiteral("https://zoom.us/j/") + id);
}

Lesson lessonAt(const QString& name, TeachingPlatform platform, Date start) {
    Lesson lesson = test::makeLesson(name, platform, start, 25 * 60);
    lesson.joinURL = meeting(QString::number(qHash(name)));
    return lesson;
}

// A morning of lessons around 09:00: two done, one under way, the next and two later.
QList<Lesson> morning() {
    return {
        lessonAt(QStringLiteral("Anna"), TeachingPlatform::zoom, at(2026, 3, 2, 8, 0)),
        lessonAt(QStringLiteral("Ben Okafor"), TeachingPlatform::googleMeet, at(2026, 3, 2, 8, 30)),
        lessonAt(longStudent, TeachingPlatform::microsoftTeams, at(2026, 3, 2, 8, 50)),
        lessonAt(QStringLiteral("Chloé"), TeachingPlatform::lingoAce, at(2026, 3, 2, 9, 20)),
        lessonAt(longNextStudent, TeachingPlatform::onlineLesson, at(2026, 3, 2, 10, 0)),
        lessonAt(QStringLiteral("李明"), TeachingPlatform::zoom, at(2026, 3, 2, 10, 30))};
}

// What the surfaces stand on: a driver on a simulated clock at 09:00, its settings, a calendar
// board and the manual.
struct World {
    test::PanelTestDriver panel;
    test::RecordingWindows windows;
    CalendarSourceStatusBoard board;
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    std::shared_ptr<UserManualPDF> manual =
        std::make_shared<UserManualPDF>(QStringList{}, links, [] {});
    // Loads held back for the panel that reads its calendars.
    std::optional<QCoro::Task<void>> starting;

    struct NoPicker final : CalendarSourcePicking {
        std::optional<QString> pickCalendarFile(QWidget*) override { return std::nullopt; }
        std::optional<QString> pickCalendarFolder(QWidget*) override { return std::nullopt; }
        std::optional<QString> askSubscriptionAddress(QWidget*) override { return std::nullopt; }
    } picker;

    // A CalDAV server that finds two calendars, or refuses the password it is given.
    struct Finder final : CalDavAccountFinding {
        void find(const QString&, const QString&, const QString& password,
                  std::function<void(const Result&)> done) override {
            if (password == u"wrong")
                return done(std::unexpected(
                    Problem{Problem::Kind::wrongPassword,
                            QStringLiteral("The server refused the password. Check the user name "
                                           "and the app password.")}));
            done(QList<Calendar>{
                {QStringLiteral("caldavs://anna@cloud.example.com/dav/anna/lessons/"),
                 QStringLiteral("Lessons"), QStringLiteral("#3478f6")},
                {QStringLiteral("caldavs://anna@cloud.example.com/dav/anna/family/"),
                 QStringLiteral("Family and Friends"),
                 {}}});
        }
    };
    CalDavServices calDav{std::make_shared<MemoryCalDavPasswords>(), std::make_shared<Finder>()};

    ~World() {
        if (starting) {
            panel.schedule->releaseLoads();
            QCoro::waitFor(std::move(*starting));
        }
    }

    void startMidMorning() {
        panel.schedule->calendars = QList{test::readCalendar(QStringLiteral("School"), 6)};
        panel.start(morning());
    }
};

// A window as the application opens it: the view filling it, at its size or, if the view needs
// more, at the view's minimum.
std::unique_ptr<QWidget> opened(const AppWindow& window, std::unique_ptr<QWidget> view) {
    auto host = std::make_unique<QWidget>();
    host->setWindowTitle(window.title);
    host->setAccessibleName(window.title);
    host->setObjectName(window.identifier);
    auto* layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view.release());
    host->resize(window.defaultSize.expandedTo(host->minimumSizeHint()));
    return host;
}

std::unique_ptr<QWidget> settingsWindow(World& world) {
    const QString lessons = QStringLiteral("caldavs://anna@cloud.example.com/dav/anna/lessons/");
    world.panel.settings->setCalendarSources(
        {QStringLiteral("/calendars/School"), QStringLiteral("/calendars/Bookings"), lessons});
    CalendarSourceStatus refused = test::failedCalendar(
        QStringLiteral("Lessons"), QStringLiteral("the server refused the password"));
    refused.location = lessons;
    refused.kind = CalendarSourceStatus::Kind::caldav;
    refused.account = QStringLiteral("anna@cloud.example.com");
    world.board.publish(
        {test::readCalendar(QStringLiteral("School"), 6),
         test::failedCalendar(QStringLiteral("Bookings"), QStringLiteral("file not found")),
         refused});
    return opened(AppWindow::settings(),
                  std::make_unique<SettingsView>(
                      *world.panel.settings, [] {}, world.windows, world.board, world.picker,
                      *world.panel.clock, world.calDav));
}

// The account dialog with the calendars it found, and with the server's refusal.
std::function<std::unique_ptr<QWidget>(World&)> calDavAccountDialog(const QString& password) {
    return [password](World& world) {
        auto dialog =
            std::make_unique<CalDavAccountDialog>(*world.calDav.accounts, *world.calDav.passwords);
        dialog->serverField()->setText(QStringLiteral("cloud.example.com"));
        dialog->userField()->setText(QStringLiteral("anna"));
        dialog->passwordField()->setText(password);
        dialog->findCalendars();
        return dialog;
    };
}

std::unique_ptr<QWidget> calDavPasswordDialog(World& world) {
    return std::make_unique<CalDavPasswordDialog>(
        *world.calDav.passwords, QStringLiteral("caldavs://anna@cloud.example.com"),
        QStringLiteral("anna@cloud.example.com"));
}

std::function<std::unique_ptr<QWidget>(World&)> setupWindow(int step) {
    return [step](World& world) {
        auto view = std::make_unique<FirstRunSetupView>(world.panel.settings, world.windows);
        view->showStep(step);
        return opened(AppWindow::setup(), std::move(view));
    };
}

std::function<std::unique_ptr<QWidget>(World&)> helpWindow(std::optional<HelpTopic> topic) {
    return [topic](World& world) {
        auto view =
            std::make_unique<HelpCenterView>(world.manual, ProductConfiguration::ofThisBuild());
        view->setSelection(topic);
        return opened(AppWindow::help(), std::move(view));
    };
}

std::unique_ptr<QWidget> aboutWindow(World& world) {
    return opened(AppWindow::about(),
                  std::make_unique<AboutView>(world.manual, ProductConfiguration::ofThisBuild(),
                                              world.links));
}

std::unique_ptr<QWidget> debugWindow(World& world) {
    world.startMidMorning();
    return opened(AppWindow::debug(), std::make_unique<DebugWindowView>(*world.panel.driver));
}

std::unique_ptr<QWidget> panelOf(World& world, bool showsAll = false) {
    auto panel = std::make_unique<BellPanelContent>(*world.panel.driver, world.windows, [] {});
    panel->scheduleView().setShowsAllLessons(showsAll);
    return panel;
}

std::unique_ptr<QWidget> readingPanel(World& world) {
    world.panel.schedule->holdLoads();
    world.starting = world.panel.driver->start();
    return panelOf(world);
}

std::unique_ptr<QWidget> noCalendarPanel(World& world) {
    world.panel.start(std::unexpected(
        Error(QStringLiteral("No calendar is connected yet."), Error::Kind::noCalendar)));
    return panelOf(world);
}

std::function<std::unique_ptr<QWidget>(World&)> midMorningPanel(bool showsAll) {
    return [showsAll](World& world) {
        world.startMidMorning();
        return panelOf(world, showsAll);
    };
}

// A calendar's name longer than the red line's room: the name loses its middle, never the words.
const QString longCalendarName = QStringLiteral(
    "Evening lessons of the Shanghai branch, shared by the office with every teacher");

std::function<std::unique_ptr<QWidget>(World&)> failingCalendarPanel(const QString& name) {
    return [name](World& world) {
        world.panel.schedule->calendars =
            QList{test::readCalendar(QStringLiteral("School"), 6),
                  test::failedCalendar(name, QStringLiteral("file not found"))};
        world.panel.start(morning());
        return panelOf(world);
    };
}

std::unique_ptr<QWidget> dayDonePanel(World& world) {
    world.panel.clock->set(at(2026, 3, 2, 18, 0));
    world.panel.start(morning());
    return panelOf(world);
}

// A refused address: the dialog says why under the field.
std::unique_ptr<QWidget> subscriptionDialog(World&) {
    auto dialog = std::make_unique<SubscriptionDialog>();
    dialog->field()->setText(QStringLiteral("http://calendar.example.org/lessons.ics"));
    dialog->addButton()->click();
    return dialog;
}

std::unique_ptr<QWidget> meetingLinkNotOpened(World&) {
    return std::unique_ptr<QWidget>(OpenFailureMessage::showMeetingLink(
        nullptr, meeting(QStringLiteral("84512937465")), QStringLiteral("no browser is set")));
}

struct Surface {
    std::string name;
    std::function<std::unique_ptr<QWidget>(World&)> build;
    test::TextFitAllowance allowed = {};
};

void PrintTo(const Surface& surface, std::ostream* out) {
    *out << surface.name;
}

QList<Surface> surfaces() {
    QList<Surface> all{{"settings", settingsWindow},
                       {"about", aboutWindow},
                       {"debug", debugWindow},
                       {"help", helpWindow(std::nullopt)},
                       {"subscriptionDialog", subscriptionDialog},
                       {"calDavAccountDialog", calDavAccountDialog(QStringLiteral("secret"))},
                       {"calDavAccountDialogRefused", calDavAccountDialog(QStringLiteral("wrong"))},
                       {"calDavPasswordDialog", calDavPasswordDialog},
                       {"meetingLinkNotOpened", meetingLinkNotOpened},
                       {"panelReading", readingPanel},
                       {"panelNoCalendar", noCalendarPanel},
                       {"panelMidMorning", midMorningPanel(false)},
                       {"panelMidMorningAllToday", midMorningPanel(true)},
                       {"panelFailingCalendar", failingCalendarPanel(QStringLiteral("Bookings"))},
                       {"panelFailingCalendarLongName",
                        failingCalendarPanel(longCalendarName),
                        {{longCalendarName}}},
                       {"panelDayDone", dayDonePanel}};
    // The pages are counted here, not asked for: their texts are made once, in the language of
    // the first to ask, and the test's language is set only when it runs.
    constexpr int setupPages = 5;
    for (int step = 0; step < setupPages; ++step)
        all.append({QStringLiteral("setup%1").arg(step).toStdString(), setupWindow(step)});
    for (const HelpTopic& topic : HelpTopic::allCases())
        all.append({("help_" + topic.id()).toStdString(), helpWindow(topic)});
    return all;
}

using SurfaceCase = std::tuple<Language, Surface>;

QString caseName(const SurfaceCase& row) {
    return languageName(std::get<0>(row)) + u'_' + QString::fromStdString(std::get<1>(row).name);
}

// Saves the window, its offenders outlined, where TAVRIN_TEXT_FIT_RENDERS asks; and the whole
// content of each scroll area taller than its view (the settings page, a help article).
void keepRender(const QString& name, const QWidget& window,
                const QList<test::TextFitOffender>& offenders) {
    const QString folder = qEnvironmentVariable("TAVRIN_TEXT_FIT_RENDERS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    test::outlined(window, offenders).save(QDir(folder).filePath(name + QStringLiteral(".png")));
    int part = 0;
    for (QScrollArea* area : window.findChildren<QScrollArea*>()) {
        if (area->isVisibleTo(&window) && area->widget() &&
            area->widget()->height() > area->viewport()->height())
            area->widget()->grab().save(
                QDir(folder).filePath(name + QStringLiteral("-content%1.png").arg(++part)));
    }
}

const auto languages =
    ::testing::Values(Language::english, Language::pseudoLong, Language::simplifiedChinese);

class TextFitSurfaceTest : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(TextFitSurfaceTest, showsEveryTextWhole) {
    const LanguageScope language(std::get<0>(GetParam()));
    ASSERT_TRUE(language.speaks(std::get<0>(GetParam())));
    if (!hasGlyphsFor(std::get<0>(GetParam())))
        TAVRIN_SKIP_FOR_MISSING_TOOL("no font for Simplified Chinese (fonts-noto-cjk)");
    World world;
    const std::unique_ptr<QWidget> window = std::get<1>(GetParam()).build(world);
    window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(speaksIn(std::get<0>(GetParam()), shownTexts(*window)))
        << shownTexts(*window).join(u'|').toStdString();
    const QList<test::TextFitOffender> offenders =
        test::textFitOffenders(*window, std::get<1>(GetParam()).allowed);
    keepRender(caseName(GetParam()), *window, offenders);
    EXPECT_TRUE(offenders.isEmpty()) << test::describe(offenders).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitSurfaceTest,
                         ::testing::Combine(languages, ::testing::ValuesIn(surfaces())),
                         [](const auto& info) { return caseName(info.param).toStdString(); });

// The banner draws its three lines itself: each is drawn whole, shrunk as far as it needs, but for
// a name or the link, which may lose its end; and the Join button's label fits its pill.
struct BannerCase {
    std::string name;
    LessonState state;
    QString student;
    QString nextStudent;
    TeachingPlatform platform;
    bool unopenedLink = false;
    bool testAlert = false; // Test Notification with no lesson ahead
};

void PrintTo(const BannerCase& banner, std::ostream* out) {
    *out << banner.name;
}

QList<BannerCase> bannerCases() {
    QList<BannerCase> cases;
    // The states the application raises a banner for; the others only `tavrin-cli banner`
    // draws, with the engine's message, which stays English as the log does.
    const QList<std::pair<const char*, LessonState>> states{
        {"wrapUp", LessonState::wrapUp},
        {"prepare", LessonState::prepare},
        {"oneMinuteWarning", LessonState::oneMinuteWarning},
        {"joinPlatform", LessonState::joinPlatform},
        {"startNow", LessonState::startNow}};
    for (const auto& [name, state] : states) {
        cases.append({std::string(name) + "_usualNames", state, QStringLiteral("Anna"),
                      QStringLiteral("Ben"), TeachingPlatform::zoom});
        cases.append({std::string(name) + "_longNames", state, longStudent, longNextStudent,
                      TeachingPlatform::microsoftTeams});
    }
    cases.append({"joinPlatform_linkNotOpened", LessonState::joinPlatform, longStudent,
                  longNextStudent, TeachingPlatform::microsoftTeams, true});
    cases.append(
        {"testAlert", LessonState::joinPlatform, {}, {}, TeachingPlatform::zoom, false, true});
    return cases;
}

// Whether drawn is line with one of the pieces of outside input in it shortened at its end and
// everything else whole: what a name or link too long for the line may become.
bool shortensOnlyOutsideInput(const QString& line, const QString& drawn,
                              const QStringList& outsideInput) {
    for (const QString& piece : outsideInput) {
        const qsizetype at = line.indexOf(piece);
        if (piece.isEmpty() || at < 0)
            continue;
        const QString before = line.left(at);
        const QString after = line.mid(at + piece.size());
        if (!drawn.startsWith(before) || !drawn.endsWith(after) ||
            drawn.size() < before.size() + after.size() + 2)
            continue;
        const QString shown = drawn.mid(before.size(), drawn.size() - before.size() - after.size());
        if (shown.endsWith(QChar(0x2026)) && piece.startsWith(shown.chopped(1)))
            return true;
    }
    return false;
}

QList<test::TextFitOffender> bannerOffenders(const FloatingBannerView& view,
                                             const QStringList& outsideInput) {
    const FloatingBannerContent content = view.content();
    const QString information =
        view.showsUnopenedLink() ? FloatingBannerView::unopenedLinkLine(view.joinButton()->link())
                                 : content.informationLine();
    const QStringList full{content.title(), content.studentLine(), information};
    const QStringList drawn = view.drawnLines();
    QList<test::TextFitOffender> offenders = test::textFitOffenders(view);
    for (qsizetype i = 0; i < full.size(); ++i) {
        const QString line = QString(full[i]).replace(u'\n', u' ');
        if (drawn[i] != line && !shortensOnlyOutsideInput(line, drawn[i], outsideInput))
            offenders.append({QStringLiteral("banner"), QStringLiteral("line %1").arg(i + 1), line,
                              QStringLiteral("shortened to \"%1\"").arg(drawn[i]),
                              view.cardRect()});
    }
    return offenders;
}

using BannerSurfaceCase = std::tuple<Language, BannerCase>;

class TextFitBannerTest : public ::testing::TestWithParam<BannerSurfaceCase> {};

TEST_P(TextFitBannerTest, drawsEveryLineWhole) {
    const LanguageScope language(std::get<0>(GetParam()));
    ASSERT_TRUE(language.speaks(std::get<0>(GetParam())));
    if (!hasGlyphsFor(std::get<0>(GetParam())))
        TAVRIN_SKIP_FOR_MISSING_TOOL("no font for Simplified Chinese (fonts-noto-cjk)");
    const BannerCase& banner = std::get<1>(GetParam());
    const Date now = at(2026, 3, 2, 9, 0);
    EXPECT_TRUE(banner.testAlert || LessonMonitor::isAlertWorthy(banner.state));
    const QUrl link = meeting(QStringLiteral("123"));
    const TeachingAction action =
        banner.testAlert
            ? LessonMonitor::testAlert(std::nullopt, now)
            : sampleTeachingAction(
                  banner.state, {banner.student, banner.nextStudent, banner.platform, link}, now);
    FloatingBannerView view(action, std::make_shared<SettableDateProvider>(now));
    view.setOnJoin([](const QUrl&) {});
    if (banner.unopenedLink)
        view.showUnopenedLink();
    EXPECT_TRUE(speaksIn(std::get<0>(GetParam()), view.drawnLines()))
        << view.drawnLines().join(u'|').toStdString();
    const QList<test::TextFitOffender> offenders =
        bannerOffenders(view, {banner.student, banner.student.toUpper(), banner.nextStudent,
                               banner.nextStudent.toUpper(), link.toString()});
    keepRender(languageName(std::get<0>(GetParam())) + QStringLiteral("_banner_") +
                   QString::fromStdString(banner.name),
               view, offenders);
    EXPECT_TRUE(offenders.isEmpty()) << test::describe(offenders).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitBannerTest,
                         ::testing::Combine(languages, ::testing::ValuesIn(bannerCases())),
                         [](const auto& info) {
                             return (languageName(std::get<0>(info.param)) + u'_' +
                                     QString::fromStdString(std::get<1>(info.param).name))
                                 .toStdString();
                         });

} // namespace
} // namespace tavrin
