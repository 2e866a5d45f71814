#pragma once

#include <QCoreApplication>
#include <QSize>
#include <QString>

namespace tavrin {

// One of the application's single-instance windows: the identifier it is opened by, the title
// it is found again by, its size when first shown and, optionally, the part of it to show: the
// object name of a widget in it, scrolled into view each time it is opened.
struct AppWindow {
    QString identifier;
    QString title;
    QSize defaultSize;
    QString part = {};

    static AppWindow settings() {
        return {QStringLiteral("settings"),
                QCoreApplication::translate("AppWindow", "Tavrin Settings"),
                {620, 700}};
    }
    // The settings window at its calendar connection.
    static AppWindow calendarSettings() {
        AppWindow window = settings();
        window.part = QStringLiteral("calendarConnection");
        return window;
    }
    static AppWindow help() {
        return {QStringLiteral("help"),
                QCoreApplication::translate("AppWindow", "Tavrin Help"),
                {920, 620}};
    }
    static AppWindow setup() {
        return {QStringLiteral("setup"),
                QCoreApplication::translate("AppWindow", "Welcome to Tavrin"),
                {680, 500}};
    }
    static AppWindow about() {
        return {QStringLiteral("about"),
                QCoreApplication::translate("AppWindow", "About Tavrin"),
                {460, 430}};
    }
    // The monitoring driver's live diagnostic state, for finding out why no alert came.
    static AppWindow debug() {
        return {QStringLiteral("debug"),
                QCoreApplication::translate("AppWindow", "Tavrin Debug"),
                {640, 600}};
    }
};

} // namespace tavrin
