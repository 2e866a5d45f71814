#pragma once

#include "ui/common/ProductConfiguration.h"
#include "ui/windows/HelpTopic.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace tavrin {

class UserManualPDF;

// The help centre: a searchable list of the help topics beside the selected topic's article,
// and a button that opens the printable manual. Starts with no search and "welcome" selected.
// A search that matches no topic says so in the sidebar, in place of the empty list.
class HelpCenterView : public QWidget {
    Q_OBJECT

public:
    HelpCenterView(std::shared_ptr<const UserManualPDF> manual, ProductConfiguration product,
                   QWidget* parent = nullptr);

    QString searchText() const;
    void setSearchText(const QString& text);
    // The search never changes the selection: a selected topic that no longer matches stays
    // selected and shown.
    std::optional<HelpTopic> selection() const { return selection_; }
    void setSelection(std::optional<HelpTopic> topic);
    QList<HelpTopic> visibleTopics() const;

    // The article shown; none while no topic is selected (the placeholder is shown then).
    const QWidget* articleView() const;
    QPushButton* manualButton() const { return manualButton_; }
    QLineEdit* searchField() const { return searchField_; }
    QListWidget* topicList() const { return topicList_; }
    // "No help topic matches “...”." while the search matches nothing; empty otherwise.
    QString noMatchText() const;

private:
    void showTopics();
    void markSelectedRow();
    void showSelection();
    QWidget* placeholder();

    std::shared_ptr<const UserManualPDF> manual_;
    ProductConfiguration product_;
    std::optional<HelpTopic> selection_ = HelpTopic::welcome;
    QLineEdit* searchField_ = nullptr;
    QListWidget* topicList_ = nullptr;
    QLabel* noMatch_ = nullptr;
    QStackedWidget* detail_ = nullptr;
    QPushButton* manualButton_ = nullptr;
    QWidget* placeholder_ = nullptr;
    QWidget* article_ = nullptr;
};

} // namespace tavrin
