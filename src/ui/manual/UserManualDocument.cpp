/*
 * Turns the manual's HTML source into a printable document. build() fills in the product's values,
 * then finds the banner images that the filled-in text names and has bannerPicture() render the
 * real banner widget for them, off screen. The pictures are registered in the document under the
 * names the HTML uses; writePdf() prints the finished document. Nothing is kept between calls
 * except the compiled pattern in build(). Since widgets are rendered, a QApplication must exist
 * when banners are drawn.
 */
#include "ui/manual/UserManualDocument.h"

#include "model/SettableDateProvider.h"
#include "monitoring/simulation/SampleTeachingAction.h"
#include "ui/banner/FloatingBannerView.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QUrl>

namespace tavrin {

namespace {

// A fixed instant, so the pictures (and the PDF) do not depend on when the build ran.
const Date pictureTime(1'772'438'400);
// Device pixels per logical pixel. Rendering and cropping must use the same value: a view of 300 x
// 80 is drawn into 600 x 160 pixels.
constexpr int pictureScale = 2;

} // namespace

// The values land inside HTML, so each is escaped; an ampersand or a quote in the publisher's name
// stays text. Without a marketing version, 1.0 is used.
QString UserManualDocument::fillIn(const QString& source, const ProductConfiguration& product) {
    QString text = source;
    const QString version = product.marketingVersion.value_or(QStringLiteral("1.0"));
    text.replace(QStringLiteral("{{version}}"), version.toHtmlEscaped());
    text.replace(QStringLiteral("{{publisher}}"), product.publisherName.toHtmlEscaped());
    text.replace(QStringLiteral("{{webSite}}"), product.webSiteHost.toHtmlEscaped());
    text.replace(QStringLiteral("{{supportEmail}}"), product.supportEmailAddress.toHtmlEscaped());
    return text;
}

QImage UserManualDocument::bannerPicture(LessonState state, TeachingPlatform platform) {
    SampleLessons sample;
    sample.platform = platform;
    const TeachingAction action = sampleTeachingAction(state, sample, pictureTime);
    FloatingBannerView view(action, std::make_shared<SettableDateProvider>(pictureTime));
    // The view is never shown, so no window or layout gives it a size; it must have one before the
    // image is made from it.
    view.resize(view.sizeHint().isValid() ? view.sizeHint() : view.size());
    QImage picture(view.size() * pictureScale, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, render() works in logical pixels and fills the whole image; without it
    // the banner would cover only the top left quarter.
    picture.setDevicePixelRatio(pictureScale);
    picture.fill(Qt::transparent);
    view.render(&picture, {}, {}, QWidget::DrawChildren);
    // The card alone: its painted shadow belongs on a screen, not on paper, also in the corners
    // outside the card's rounded outline, which keep only the paper.
    const QRect card = view.cardRect();
    // copy() counts device pixels, cardRect() logical ones: a card at (10, 10) of 300 x 80 is cut
    // out at (20, 20) as 600 x 160.
    QImage alone = picture.copy(QRect(card.topLeft() * pictureScale, card.size() * pictureScale));
    alone.setDevicePixelRatio(pictureScale);
    QPainter outline(&alone);
    outline.setRenderHint(QPainter::Antialiasing);
    // This mode erases what is painted over, by the opacity of the paint; the black used below
    // never shows.
    outline.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    QPainterPath corners;
    corners.addRect(QRectF(QPointF(0, 0), QSizeF(card.size())));
    outline.fillPath(corners.subtracted(FloatingBannerView::cardShape()), Qt::black);
    outline.end();
    return alone;
}

std::unique_ptr<QTextDocument> UserManualDocument::build(const QString& source,
                                                         const ProductConfiguration& product) {
    auto document = std::make_unique<QTextDocument>();
    const QString html = fillIn(source, product);
    // Group 1 is the state, group 2 the platform after the slash, empty when the source names
    // none.
    static const QRegularExpression bannerImage(
        QStringLiteral("src=\"banner:([A-Za-z]+)(?:/([^\"]+))?\""));
    for (const QRegularExpressionMatch& match : bannerImage.globalMatch(html)) {
        const auto state = lessonStateFromRawValue(match.captured(1));
        const auto platform = match.captured(2).isEmpty()
                                  ? std::optional(TeachingPlatform::zoom)
                                  : teachingPlatformFromRawValue(match.captured(2));
        // A name that yields no state or no platform gets no picture. The resource name is the
        // match without its first five characters (the attribute name, equals sign and opening
        // quote) and without the closing quote, which leaves banner:STATE/PLATFORM, exactly what
        // the image asks for.
        if (state && platform)
            document->addResource(QTextDocument::ImageResource,
                                  QUrl(match.captured(0).mid(5).chopped(1)),
                                  bannerPicture(*state, *platform));
    }
    document->setHtml(html);
    return document;
}

bool UserManualDocument::writePdf(QTextDocument& document, const QString& path,
                                  const ProductConfiguration& product) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    // The source's <title>, in the manual's own language.
    const QString title = document.metaInformation(QTextDocument::DocumentTitle);
    writer.setTitle(title.isEmpty() ? QStringLiteral("Tavrin User Manual") : title);
    writer.setCreator(product.publisherName);
    // No margins of the page's own: printing lays the text out 2 cm inside the page edges and
    // numbers the pages at the bottom.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setResolution(300);
    document.print(&writer);
    // The file did open, so an error here comes from writing to it.
    return file.error() == QFile::NoError;
}

} // namespace tavrin
