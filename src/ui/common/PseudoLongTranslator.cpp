#include "ui/common/PseudoLongTranslator.h"

#include <QList>
#include <QRegularExpression>
#include <cmath>
#include <cstring>

namespace tavrin {

namespace {

// What a text is made of: words, which are lengthened, and everything else, kept as it is.
struct Piece {
    QString text;
    bool isWord = false;
};

// Tags, entities, placeholders and a mnemonic's "&" with its letter.
const QRegularExpression& keptAsItIs() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(<[^>]*>|&#?\w+;|&&|&\w|%L?\d+|%L?n)"));
    return pattern;
}

void appendSplitIntoWords(QList<Piece>& pieces, QStringView text) {
    qsizetype start = 0;
    while (start < text.size()) {
        const bool isWord = text[start].isLetter();
        qsizetype end = start + 1;
        while (end < text.size() && text[end].isLetter() == isWord)
            ++end;
        pieces.append({text.mid(start, end - start).toString(), isWord});
        start = end;
    }
}

QList<Piece> pieces(const QString& text) {
    QList<Piece> result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& kept : keptAsItIs().globalMatch(text)) {
        appendSplitIntoWords(result, QStringView(text).mid(done, kept.capturedStart() - done));
        result.append({kept.captured(), false});
        done = kept.capturedEnd();
    }
    appendSplitIntoWords(result, QStringView(text).mid(done));
    return result;
}

QChar accented(QChar letter) {
    static const QString plain = QStringLiteral("aceinosuyzACEINOSUYZ");
    static const QString marked = QStringLiteral("áçéíñóšúýžÁÇÉÍÑÓŠÚÝŽ");
    const qsizetype at = plain.indexOf(letter);
    return at < 0 ? letter : marked[at];
}

// The word accented, then grown by `extra` of its own accented letters.
QString grown(const QString& word, qsizetype extra) {
    QString result;
    for (const QChar letter : word)
        result += accented(letter);
    const QString letters = result;
    for (qsizetype i = 0; i < extra; ++i)
        result += letters[i % letters.size()];
    return result;
}

bool isMarkup(const QString& piece) {
    return piece.startsWith(u'<') || (piece.startsWith(u'&') && piece.endsWith(u';'));
}

} // namespace

PseudoLongTranslator::PseudoLongTranslator(QObject* parent)
    : QTranslator(parent) {}

QString PseudoLongTranslator::translate(const char* context, const char* sourceText, const char*,
                                        int) const {
    // Qt asks its own translation which way the language is written: this one is left to right.
    if (std::strcmp(context, "QGuiApplication") == 0 &&
        std::strcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
        return {};
    return lengthened(QString::fromUtf8(sourceText));
}

QString PseudoLongTranslator::lengthened(const QString& text) {
    QList<Piece> parts = pieces(text);
    qsizetype shown = 0;
    qsizetype wordLetters = 0;
    for (const Piece& part : parts) {
        shown += isMarkup(part.text) ? 0 : part.text.size();
        wordLetters += part.isWord ? part.text.size() : 0;
    }
    if (wordLetters == 0)
        return text;
    // Spread over the words in proportion to their lengths; what rounding leaves goes to the
    // first words.
    const auto extra = static_cast<qsizetype>(std::ceil(shown * growth));
    qsizetype given = 0;
    QList<qsizetype> shares;
    for (const Piece& part : parts) {
        shares.append(part.isWord ? extra * part.text.size() / wordLetters : 0);
        given += shares.back();
    }
    QString result;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!parts[i].isWord) {
            result += parts[i].text;
            continue;
        }
        const qsizetype share = shares[i] + (given < extra ? 1 : 0);
        given += share - shares[i];
        result += grown(parts[i].text, share);
    }
    return result;
}

} // namespace tavrin
