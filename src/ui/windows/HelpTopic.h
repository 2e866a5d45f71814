#pragma once

#include "ui/common/ProductConfiguration.h"
#include "ui/windows/HelpSection.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <optional>

namespace tavrin {

// One of the nine built-in help articles. The texts are fixed; the contact topic names the
// product's support address and web site.
class HelpTopic {
    Q_DECLARE_TR_FUNCTIONS(HelpTopic)

public:
    enum Case {
        welcome,
        installation,
        quickStart,
        notifications,
        settings,
        troubleshooting,
        faq,
        versionHistory,
        contact
    };

    constexpr HelpTopic(Case value)
        : value_(value) {}

    // The nine topics in their order.
    static const QList<HelpTopic>& allCases();
    // The topic with this raw value; nothing for any other text.
    static std::optional<HelpTopic> fromRawValue(const QString& rawValue);

    Case value() const { return value_; }
    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString title() const;
    QString symbolName() const;
    QList<HelpSection> sections(const ProductConfiguration& product) const;

    // The first point of the first section; empty when there is none.
    QString summary(const ProductConfiguration& product) const;
    // The title, then every point of every section, joined by single spaces. Section titles
    // are left out.
    QString searchableText(const ProductConfiguration& product) const;

    bool operator==(const HelpTopic&) const = default;

private:
    Case value_;
};

// The topics whose searchable text contains searchText with white space trimmed from both
// ends, compared without regard to case by the user's locale, in their order; every topic
// when nothing is left after trimming.
QList<HelpTopic> visibleHelpTopics(const QString& searchText, const ProductConfiguration& product);

} // namespace tavrin
