#pragma once

#include <QTranslator>

namespace tavrin {

// A developer's pseudo-language that answers every text about 40 % longer than its English
// source, its letters accented, so that a layout can be checked for room before real
// translations exist: each word grows by letters of its own, in proportion to its length.
// Markup tags, entities, placeholders (%1, %L1, %n) and a mnemonic's "&" and letter are kept as
// they are, so every text still works where it is used.
class PseudoLongTranslator final : public QTranslator {
    Q_OBJECT

public:
    // How much longer every text becomes, at least.
    static constexpr double growth = 0.4;

    explicit PseudoLongTranslator(QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }

    // The pseudo-translation of one text.
    static QString lengthened(const QString& text);
};

} // namespace tavrin
