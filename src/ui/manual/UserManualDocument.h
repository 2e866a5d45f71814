#pragma once

#include "model/LessonState.h"
#include "model/TeachingPlatform.h"
#include "ui/common/ProductConfiguration.h"

#include <QImage>
#include <QString>
#include <QTextDocument>
#include <memory>

namespace tavrin {

// The printable user manual: its HTML source (kept in resources/manual) with the product's
// values filled in and the banners drawn by the banner view, laid out on A4 pages as a PDF.
//
// The source may name, anywhere in its text:
//   {{version}} {{publisher}} {{webSite}} {{supportEmail}}  the product's values
//   <img src="banner:STATE">           the banner of a lesson state (a Zoom lesson)
//   <img src="banner:STATE/PLATFORM">  the same for a platform (its raw value)
class UserManualDocument {
public:
    static QString fillIn(const QString& source, const ProductConfiguration& product);
    // The banner as a teacher sees it in state, for a sample lesson on platform, at twice its
    // size for print.
    static QImage bannerPicture(LessonState state, TeachingPlatform platform);

    // The document, with every banner picture the source names registered as a resource.
    static std::unique_ptr<QTextDocument> build(const QString& source,
                                                const ProductConfiguration& product);
    // Writes the document as an A4 PDF titled as the source's <title>; false when the file
    // cannot be written.
    static bool writePdf(QTextDocument& document, const QString& path,
                         const ProductConfiguration& product);
};

} // namespace tavrin
