#pragma once

#include "ui/common/ProductConfiguration.h"
#include "ui/windows/HelpTopic.h"

#include <QScrollArea>

namespace tavrin {

// One help topic as an article: its title with its symbol, its summary, then each section with
// its points, in a vertical scroll view.
class HelpArticleView : public QScrollArea {
    Q_OBJECT

public:
    HelpArticleView(HelpTopic topic, const ProductConfiguration& product,
                    QWidget* parent = nullptr);

    HelpTopic topic() const { return topic_; }

private:
    HelpTopic topic_;
};

} // namespace tavrin
