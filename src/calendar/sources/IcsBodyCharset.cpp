/*
 * Finds out how a downloaded calendar is encoded and converts it to UTF-8. toUtf8() tries the byte
 * order marks first, then the charset of the Content-Type header, and hands the bytes to decoded()
 * with the encoding found. Text that is already UTF-8 passes through without conversion, and a
 * charset that cannot be used ends in an error.
 */
#include "calendar/sources/IcsBodyCharset.h"

#include "sources/BoundedFileReader.h"

#include <QByteArrayList>
#include <QStringDecoder>

namespace tavrin {

namespace {

struct ByteOrderMark {
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};

// Longest first: the UTF-32 LE mark begins with the UTF-16 LE one. Lengths are given, as the
// marks hold zero bytes.
constexpr ByteOrderMark byteOrderMarks[] = {
    {QByteArrayView("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE},
    {QByteArrayView("\x00\x00\xFE\xFF", 4), QStringConverter::Utf32BE},
    {QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE},
};

// A charset name as shown in a reason: outside input, so short and printable.
QString shown(const QByteArray& charset) {
    QString name = QString::fromLatin1(charset.left(40));
    for (QChar& c : name) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    return name;
}

std::expected<QByteArray, QString>
decoded(QByteArrayView bytes, QStringConverter::Encoding encoding, qint64 maximumBytes) {
    // UTF-8 bytes are copied as they are, so the text is no longer than the body and needs no
    // check of its size.
    if (encoding == QStringConverter::Utf8)
        return bytes.toByteArray();
    QStringDecoder decoder(encoding);
    const QByteArray text = QString(decoder(bytes)).toUtf8();
    // Measured after decoding because the text can grow: five euro signs take 10 bytes in UTF-16
    // and 15 in UTF-8.
    if (text.size() > maximumBytes)
        return std::unexpected(BoundedFileReader::tooLarge(maximumBytes));
    return text;
}

// The charset parameter of a Content-Type header, unquoted; empty when there is none.
QByteArray declaredCharset(const QByteArray& contentType) {
    const QByteArrayList parts = contentType.split(';');
    // Skips the media type before the first semicolon, so "text/calendar; charset=utf-8" leaves
    // one parameter to look at.
    for (const QByteArray& part : parts.sliced(std::min<qsizetype>(1, parts.size()))) {
        const QByteArray parameter = part.trimmed();
        if (!parameter.toLower().startsWith("charset="))
            continue;
        QByteArray value = parameter.sliced(8).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.sliced(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

std::expected<QByteArray, QString>
IcsBodyCharset::toUtf8(const QByteArray& body, const QByteArray& contentType, qint64 maximumBytes) {
    for (const ByteOrderMark& mark : byteOrderMarks) {
        if (body.startsWith(mark.bytes))
            return decoded(QByteArrayView(body).sliced(mark.bytes.size()), mark.encoding,
                           maximumBytes);
    }
    const QByteArray charset = declaredCharset(contentType);
    // US-ASCII is a part of UTF-8, so such a body needs no conversion.
    if (charset.isEmpty() || charset.compare("us-ascii", Qt::CaseInsensitive) == 0)
        return body;
    const auto encoding = QStringConverter::encodingForName(charset.constData());
    // System stands for the encoding of the machine's locale, which would make the same download
    // read differently from one computer to another.
    if (!encoding || *encoding == QStringConverter::System)
        return std::unexpected(QStringLiteral("unsupported charset %1").arg(shown(charset)));
    return decoded(body, *encoding, maximumBytes);
}

} // namespace tavrin
