#pragma once

#include <QSize>
#include <QString>

namespace tavrin {

// One of the application's single-instance windows: the identifier it is opened by, the title
// it is found again by, and its size when first shown.
struct AppWindow {
    QString identifier;
    QString title;
    QSize defaultSize;

    static AppWindow settings() {
        return {QStringLiteral("settings"), QStringLiteral("Tavrin Settings"), {620, 700}};
    }
    static AppWindow help() {
        return {QStringLiteral("help"), QStringLiteral("Tavrin Help"), {920, 620}};
    }
    static AppWindow setup() {
        return {QStringLiteral("setup"), QStringLiteral("Welcome to Tavrin"), {680, 500}};
    }
    static AppWindow about() {
        return {QStringLiteral("about"), QStringLiteral("About Tavrin"), {460, 430}};
    }
    // The monitoring driver's live diagnostic state, for finding out why no alert came.
    static AppWindow debug() {
        return {QStringLiteral("debug"), QStringLiteral("Tavrin Debug"), {640, 600}};
    }
};

} // namespace tavrin
