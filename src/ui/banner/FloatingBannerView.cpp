#include "ui/banner/FloatingBannerView.h"

#include "model/JoinLink.h"
#include "ui/banner/FloatingBannerCloseButton.h"
#include "ui/banner/FloatingBannerJoinButton.h"
#include "ui/common/SymbolImage.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace tavrin {

namespace {

// Layout of the card, in points (logical pixels).
constexpr double cornerRadius = 28;
constexpr double borderWidth = 1.4;
constexpr double sideInset = 56;
constexpr double iconDiameter = 104;
constexpr double iconSymbolSize = 68; // a heavy 68-point symbol
constexpr double stackSpacing = 34;
constexpr double spacerMinimum = 8;
constexpr double lineSpacing = 14;
constexpr double closeInset = 20;
constexpr double closeDiameter = 42;
constexpr double closeSymbolSize = 14; // an 18-point bold cross
constexpr double joinHeight = 44;
constexpr double joinGap = 16;
constexpr int joinTextSize = 22;
constexpr double shadowOpacity = 0.55;
constexpr double shadowBlurRadius = 52;
constexpr double shadowOffsetY = 28;
// 56 + 104 + 34 = 194 points from the card's left edge. The width below is what remains after a
// gap, the minimum spacer and the right inset, and fit measures lines against it.
constexpr double textLeft = sideInset + iconDiameter + stackSpacing;
constexpr double textWidth =
    FloatingBannerView::cardSize.width() - textLeft - stackSpacing - spacerMinimum - sideInset;

// pixelSize is the largest size tried and minimumScale the smallest fraction of it allowed;
// opacity is that of white text.
struct LineStyle {
    int pixelSize;
    QFont::Weight weight;
    double opacity;
    double minimumScale;
};

constexpr LineStyle titleStyle{56, QFont::ExtraBold, 1.0, 0.55};
constexpr LineStyle studentStyle{40, QFont::DemiBold, 0.92, 0.65};
constexpr LineStyle informationStyle{28, QFont::Medium, 0.74, 0.75};

// A rounded family when one is installed (the look the banner is designed for), else the
// default sans serif. Missing glyphs (CJK names) fall back per character as usual.
QString textFamily() {
    // Looked up once per process, on the first call, which needs a running QGuiApplication. The
    // first installed candidate wins, so their order is the order of preference.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate :
             {"SF Pro Rounded", "Nunito", "M PLUS Rounded 1c", "Varela Round", "Quicksand"}) {
            if (installed.contains(QLatin1String(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont fontOfSize(const LineStyle& style, int pixelSize) {
    QFont font(textFamily());
    font.setPixelSize(pixelSize);
    font.setWeight(style.weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

struct FittedLine {
    QFont font;
    QString text;
};

// Below its minimum scale a line of Tavrin's own words still shrinks, down to this, rather than
// lose any: a translation longer than English may need it.
constexpr double ownWordsMinimumScale = 0.4;

bool fitsLine(const QFont& font, const QString& line) {
    return QFontMetricsF(font).horizontalAdvance(line) <= textWidth;
}

// The line with its first piece of outside input (a name, a link) shortened at its end until the
// line fits in font; nothing when no such piece is in it or the rest alone is too long.
std::optional<QString> shortenedOutsideInput(const QString& line, const QFont& font,
                                             const QStringList& outsideInput) {
    const QFontMetricsF metrics(font);
    for (const QString& input : outsideInput) {
        const QString piece = QString(input).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const qsizetype at = piece.isEmpty() ? -1 : line.indexOf(piece);
        if (at < 0)
            continue;
        const QString before = line.left(at);
        const QString after = line.mid(at + piece.size());
        for (double room = textWidth - metrics.horizontalAdvance(before + after); room > 0;
             room -= 1) {
            const QString shortened = metrics.elidedText(piece, Qt::ElideRight, room);
            if (shortened != QString(QChar(0x2026)) && fitsLine(font, before + shortened + after))
                return before + shortened + after;
        }
    }
    return std::nullopt;
}

// Shrinks the line down to its minimum scale until it fits. Still too long, a name or link in it
// is shortened at its end; without one, the line's own words shrink further, and only what does
// not fit even then is elided. A line never wraps.
FittedLine fit(const QString& text, const LineStyle& style, const QStringList& outsideInput) {
    // The text is plain: line breaks in a name or message are shown as spaces.
    const QString line = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const auto sizeAt = [&](double scale) {
        return static_cast<int>(std::ceil(style.pixelSize * scale));
    };
    const int smallest = sizeAt(style.minimumScale);
    for (int size = style.pixelSize; size >= smallest; --size) {
        if (const QFont font = fontOfSize(style, size); fitsLine(font, line))
            return {font, line};
    }
    if (const QFont font = fontOfSize(style, smallest);
        const auto shortened = shortenedOutsideInput(line, font, outsideInput))
        return {font, *shortened};
    for (int size = smallest - 1; size >= sizeAt(ownWordsMinimumScale); --size) {
        if (const QFont font = fontOfSize(style, size); fitsLine(font, line))
            return {font, line};
    }
    const QFont font = fontOfSize(style, sizeAt(ownWordsMinimumScale));
    return {font, QFontMetricsF(font).elidedText(line, Qt::ElideRight, textWidth)};
}

// One corner of a continuous ("squircle") rounded rectangle: the curve from the horizontal
// edge to the vertical one, as offsets from the corner (along the horizontal edge, along the
// vertical edge), in units of the corner radius.
constexpr std::array<QPointF, 10> continuousCorner{{
    {1.52866483, 0},
    {1.08849296, 0},
    {0.86840694, 0},
    {0.63149379, 0.07491139},
    {0.37282383, 0.16906431},
    {0.16906431, 0.37282383},
    {0.07491139, 0.63149379},
    {0, 0.86840694},
    {0, 1.08849296},
    {0, 1.52866483},
}};

// Each corner is three cubic curves through the ten points of the table, and lineTo draws the
// straight edges between corners.
QPainterPath continuousRoundedRect(const QRectF& rect, double radius) {
    // A corner reaches 1.52866483 radii along each edge, about 42.8 points for a radius of 28. The
    // radius is limited so that two corners on one side meet at most in the middle: a side of 40
    // allows about 13.
    const double r = std::min(radius, std::min(rect.width(), rect.height()) / 2 / 1.52866483);
    // Corner point i of a corner at (cx, cy) whose edges run towards (dx, dy).
    const auto point = [&](QPointF corner, double dx, double dy, qsizetype i, bool reversed) {
        // A corner entered along its vertical edge takes the table backwards, because the points
        // are listed from the horizontal edge to the vertical one.
        const QPointF offset = continuousCorner[reversed ? 9 - i : i] * r;
        return QPointF(corner.x() + dx * offset.x(), corner.y() + dy * offset.y());
    };
    QPainterPath path;
    const auto addCorner = [&](QPointF corner, double dx, double dy, bool reversed) {
        const QPointF start = point(corner, dx, dy, 0, reversed);
        if (path.elementCount() == 0)
            path.moveTo(start);
        else
            path.lineTo(start);
        // The start is point 0, so the curves take points 1 to 3, 4 to 6 and 7 to 9.
        for (qsizetype i = 1; i < 10; i += 3)
            path.cubicTo(point(corner, dx, dy, i, reversed), point(corner, dx, dy, i + 1, reversed),
                         point(corner, dx, dy, i + 2, reversed));
    };
    // Clockwise on screen: top-right, bottom-right, bottom-left, top-left.
    addCorner(rect.topRight(), -1, 1, false);
    // Going clockwise, this corner and the top-left one are reached along a vertical edge, hence
    // reversed.
    addCorner(rect.bottomRight(), -1, -1, true);
    addCorner(rect.bottomLeft(), 1, -1, false);
    addCorner(rect.topLeft(), 1, 1, true);
    path.closeSubpath();
    return path;
}

// Three passes of a box blur of the alpha channel approximate a Gaussian blur.
void blurAlpha(QImage& image, int radius) {
    const int width = image.width();
    const int height = image.height();
    std::vector<int> line;
    // Element i of the running sums holds the total of the first i values, so each window costs
    // one subtraction whatever the radius. All values are summed before the first is overwritten,
    // which makes it possible to work in place.
    const auto blurLine = [&](uchar* first, int count, int stride) {
        line.assign(static_cast<size_t>(count) + 1, 0);
        for (int i = 0; i < count; ++i)
            line[static_cast<size_t>(i) + 1] = line[static_cast<size_t>(i)] + first[i * stride];
        for (int i = 0; i < count; ++i) {
            const int low = std::max(0, i - radius);
            const int high = std::min(count, i + radius + 1);
            const int sum = line[static_cast<size_t>(high)] - line[static_cast<size_t>(low)];
            // The divisor stays the full window width at the ends too, so what lies outside the
            // image counts as transparent. With radius 1, the values 0, 90, 0 become 30, 30, 30.
            first[i * stride] = static_cast<uchar>(sum / (2 * radius + 1));
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            blurLine(image.scanLine(y), width, 1);
        // Columns step by bytesPerLine, not by the width, because image rows may be padded.
        for (int x = 0; x < width; ++x)
            blurLine(image.bits() + x, height, static_cast<int>(image.bytesPerLine()));
    }
}

// The card's shadow for the whole widget, rendered once per device pixel ratio.
const QImage& shadowImage(double devicePixelRatio) {
    // The returned reference points into this vector, which may move its elements when another
    // ratio is added, so it should be used at once, as paintEvent does.
    static std::vector<std::pair<double, QImage>> cache;
    for (const auto& [ratio, image] : cache) {
        if (ratio == devicePixelRatio)
            return image;
    }
    const QSize widgetSize =
        FloatingBannerView::cardSize.grownBy(FloatingBannerView::shadowMargins);
    // The image is in device pixels, so the painter below is scaled to let the layout stay in
    // points.
    QImage alpha((QSizeF(widgetSize) * devicePixelRatio).toSize(), QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(devicePixelRatio, devicePixelRatio);
        // The shape is the card itself, lowered by shadowOffsetY; the margins around it give the
        // blur room to spread.
        const QRectF card(QPointF(FloatingBannerView::shadowMargins.left(),
                                  FloatingBannerView::shadowMargins.top() + shadowOffsetY),
                          QSizeF(FloatingBannerView::cardSize));
        painter.fillPath(continuousRoundedRect(card, cornerRadius),
                         QColor::fromRgbF(0, 0, 0, shadowOpacity));
    }
    // The blur radius spans about two standard deviations of the Gaussian; three box passes of
    // radius r have a variance of r (r + 1).
    const double sigma = shadowBlurRadius / 2 * devicePixelRatio;
    // Solving r (r + 1) = sigma² gives nearly sigma - 0.5. At ratio 1 sigma is 26, so 25.5 rounds
    // to 26, and the variance is 702 against the wanted 676.
    blurAlpha(alpha, std::max(1, static_cast<int>(std::lround(sigma - 0.5))));
    QImage shadow(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter painter(&shadow);
        painter.drawImage(0, 0, alpha);
        // SourceIn keeps the alpha already drawn and replaces the colour, which leaves black with
        // the blurred alpha.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shadow.rect(), Qt::black);
    }
    // Set only after painting; it makes drawImage show the picture at the widget's size in points
    // instead of its pixel size.
    shadow.setDevicePixelRatio(devicePixelRatio);
    cache.emplace_back(devicePixelRatio, shadow);
    return cache.back().second;
}

QColor white(double opacity) {
    return QColor::fromRgbF(1, 1, 1, static_cast<float>(opacity));
}

// The icon circle, centred on the card's height beside the three lines, with or without the
// Join button under it.
QRectF iconCircle() {
    return {sideInset, (FloatingBannerView::cardSize.height() - iconDiameter) / 2, iconDiameter,
            iconDiameter};
}

QRectF joinPill() {
    return {sideInset, iconCircle().bottom() + joinGap, iconDiameter, joinHeight};
}

QRectF closeCircle() {
    return {FloatingBannerView::cardSize.width() - closeInset - closeDiameter, closeInset,
            closeDiameter, closeDiameter};
}

// The card in the widget as it is drawn before the fit scale.
QRectF designCard() {
    return {
        QPointF(FloatingBannerView::shadowMargins.left(), FloatingBannerView::shadowMargins.top()),
        QSizeF(FloatingBannerView::cardSize)};
}

QSize designWidgetSize() {
    return FloatingBannerView::cardSize.grownBy(FloatingBannerView::shadowMargins);
}

} // namespace

FloatingBannerView::FloatingBannerView(TeachingAction action,
                                       std::shared_ptr<const DateProviding> clock, QWidget* parent)
    : QWidget(parent)
    , action_(std::move(action))
    , clock_(std::move(clock))
    , currentDate_(clock_->now())
    , closeButton_(new FloatingBannerCloseButton(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(designWidgetSize());
    updateTexts();
    placeButtons();
    connect(closeButton_, &QAbstractButton::clicked, this, &FloatingBannerView::dismiss);
    refreshTimer_.setInterval(1000);
    connect(&refreshTimer_, &QTimer::timeout, this, &FloatingBannerView::refreshCurrentDate);
}

FloatingBannerView::~FloatingBannerView() = default;

void FloatingBannerView::setOnDismiss(std::function<void()> onDismiss) {
    onDismiss_ = std::move(onDismiss);
}

void FloatingBannerView::setOnJoin(std::function<void(const QUrl&)> onJoin) {
    onJoin_ = std::move(onJoin);
    const auto link = joinLink(action_);
    if (!link || joinButton_)
        return;
    joinButton_ = new FloatingBannerJoinButton(*link, this);
    // The card draws the button's label in the button's font.
    QFont font(textFamily());
    font.setPixelSize(joinTextSize);
    font.setWeight(QFont::Bold);
    joinButton_->setFont(font);
    placeButtons();
    connect(joinButton_, &QAbstractButton::clicked, this, &FloatingBannerView::join);
    joinButton_->show();
    update();
}

std::optional<QUrl> FloatingBannerView::joinLink(const TeachingAction& action) {
    const std::optional<Lesson>* joined = nullptr;
    switch (action.state) {
    case LessonState::prepare:
    case LessonState::oneMinuteWarning:
    case LessonState::joinPlatform:
    case LessonState::startNow:
        joined = &action.lesson;
        break;
    case LessonState::wrapUp:
        // Finishing one lesson leads into the next one.
        joined = &action.nextLesson;
        break;
    default:
        return std::nullopt;
    }
    if (!*joined || !(*joined)->joinURL)
        return std::nullopt;
    return JoinLink::accepted(*(*joined)->joinURL);
}

void FloatingBannerView::showUnopenedLink() {
    if (!joinButton_ || showsUnopenedLink_)
        return;
    showsUnopenedLink_ = true;
    // On the clipboard at once, so the teacher can paste it into the browser straight away.
    QGuiApplication::clipboard()->setText(joinButton_->link().toString(QUrl::FullyEncoded));
    joinButton_->showCopy();
    joinButton_->setEnabled(true);
    updateTexts();
    update();
}

QString FloatingBannerView::unopenedLinkLine(const QUrl& link) {
    return tr("Could not open the link. It is copied: %1").arg(link.toString(QUrl::FullyEncoded));
}

void FloatingBannerView::refreshCurrentDate() {
    currentDate_ = clock_->now();
    updateTexts();
    update();
}

QStringList FloatingBannerView::outsideInput() const {
    QStringList pieces;
    if (showsUnopenedLink_)
        pieces << joinButton_->link().toString(QUrl::FullyEncoded);
    for (const std::optional<Lesson>* lesson : {&action_.lesson, &action_.nextLesson}) {
        // The titles show names in capitals.
        if (*lesson)
            pieces << (*lesson)->studentName << (*lesson)->studentName.toUpper();
    }
    return pieces;
}

void FloatingBannerView::updateTexts() {
    const FloatingBannerContent texts = content();
    const QStringList outside = outsideInput();
    const auto drawn = [&outside](const QString& text, const LineStyle& style) {
        FittedLine fitted = fit(text, style, outside);
        return DrawnLine{std::move(fitted.font), std::move(fitted.text), style.opacity};
    };
    const QString information =
        showsUnopenedLink_ ? unopenedLinkLine(joinButton_->link()) : texts.informationLine();
    lines_ = {drawn(texts.title(), titleStyle), drawn(texts.studentLine(), studentStyle),
              drawn(information, informationStyle)};
    setAccessibleName(texts.title());
    setAccessibleDescription(texts.studentLine() + QStringLiteral(", ") + information);
}

QPainterPath FloatingBannerView::cardShape() {
    return continuousRoundedRect(QRectF(QPointF(0, 0), QSizeF(cardSize)), cornerRadius);
}

QRect FloatingBannerView::cardRect() const {
    return QRectF(designCard().topLeft() * fitScale_, designCard().size() * fitScale_).toRect();
}

void FloatingBannerView::setFitScale(double scale) {
    fitScale_ = scale > 0 && scale < 1 ? scale : 1.0;
    setFixedSize((QSizeF(designWidgetSize()) * fitScale_).toSize());
    placeButtons();
    update();
}

QRect FloatingBannerView::placedInWidget(const QRectF& inCard) const {
    const QRectF inWidget = inCard.translated(designCard().topLeft());
    return QRectF(inWidget.topLeft() * fitScale_, inWidget.size() * fitScale_).toRect();
}

void FloatingBannerView::placeButtons() {
    closeButton_->setGeometry(placedInWidget(closeCircle()));
    if (joinButton_)
        joinButton_->setGeometry(placedInWidget(joinPill()));
}

// The presenter's animations write this property at every step.
void FloatingBannerView::setCardScale(double scale) {
    cardScale_ = scale;
    update();
}

QFont FloatingBannerView::titleFont() const {
    return lines_[0].font;
}

QFont FloatingBannerView::studentFont() const {
    return lines_[1].font;
}

QFont FloatingBannerView::informationFont() const {
    return lines_[2].font;
}

// The texts after fitting, so a shortened line comes back with its ellipsis.
QStringList FloatingBannerView::drawnLines() const {
    return {lines_[0].text, lines_[1].text, lines_[2].text};
}

void FloatingBannerView::paintEvent(QPaintEvent*) {
    const FloatingBannerContent texts = content();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // The card is drawn at its design size, then scaled to fit the screen; everything, shadow
    // included, scales about the card's centre while animating.
    painter.scale(fitScale_, fitScale_);
    const QPointF centre = designCard().center();
    painter.translate(centre);
    painter.scale(cardScale_, cardScale_);
    painter.translate(-centre);

    painter.drawImage(QPointF(0, 0), shadowImage(devicePixelRatioF()));
    painter.translate(designCard().topLeft());

    const QRectF card(QPointF(0, 0), QSizeF(cardSize));
    painter.fillPath(cardShape(), QColor::fromRgbF(0, 0, 0, 0.92f));
    // The border lies inside the card's edge.
    const double inset = borderWidth / 2;
    painter.strokePath(
        continuousRoundedRect(card.adjusted(inset, inset, -inset, -inset), cornerRadius - inset),
        QPen(white(0.16), borderWidth));

    const QRectF icon = iconCircle();
    painter.setPen(Qt::NoPen);
    painter.setBrush(texts.accentColor());
    painter.drawEllipse(icon);
    SymbolImage::paint(
        painter, texts.iconSymbolName(),
        QRectF(QPointF(), QSizeF(iconSymbolSize, iconSymbolSize))
            .translated(icon.center() - QPointF(iconSymbolSize / 2, iconSymbolSize / 2)),
        Qt::white);

    double blockHeight = lineSpacing * (lines_.size() - 1);
    for (const DrawnLine& line : lines_)
        blockHeight += QFontMetricsF(line.font).height();
    double top = (cardSize.height() - blockHeight) / 2;
    for (const DrawnLine& line : lines_) {
        const QFontMetricsF metrics(line.font);
        painter.setFont(line.font);
        painter.setPen(white(line.opacity));
        painter.drawText(QPointF(textLeft, top + metrics.ascent()), line.text);
        top += metrics.height() + lineSpacing;
    }

    if (joinButton_) {
        const QRectF pill = joinPill();
        painter.setPen(Qt::NoPen);
        painter.setBrush(white(0.94));
        painter.drawRoundedRect(pill, joinHeight / 2, joinHeight / 2);
        painter.setFont(joinButton_->font());
        painter.setPen(QColor::fromRgbF(0, 0, 0, 0.9f));
        painter.drawText(pill, Qt::AlignCenter, joinButton_->text());
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(white(0.12));
    painter.drawEllipse(closeCircle());
    SymbolImage::paint(
        painter, QStringLiteral("xmark"),
        QRectF(closeCircle().center() - QPointF(closeSymbolSize / 2, closeSymbolSize / 2),
               QSizeF(closeSymbolSize, closeSymbolSize)),
        white(0.9));
}

// Any mouse button dismisses the banner, while a left press on a child button stays with that
// button.
void FloatingBannerView::mousePressEvent(QMouseEvent* event) {
    // The whole card takes clicks, its transparent corners included; the shadow does not.
    if (cardRect().contains(event->position().toPoint()))
        dismiss();
}

void FloatingBannerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The date from construction may be old by now, and the first tick is a second away, so the
    // texts are brought up to date at once.
    refreshCurrentDate();
    refreshTimer_.start();
}

void FloatingBannerView::hideEvent(QHideEvent* event) {
    // A hidden banner does no work each second; showing it again restarts the timer.
    refreshTimer_.stop();
    QWidget::hideEvent(event);
}

void FloatingBannerView::join() {
    if (!joinButton_)
        return;
    if (showsUnopenedLink_) {
        QGuiApplication::clipboard()->setText(joinButton_->link().toString(QUrl::FullyEncoded));
        dismiss();
        return;
    }
    if (!onJoin_)
        return;
    // One opening at a time: the button waits for the outcome.
    joinButton_->setEnabled(false);
    onJoin_(joinButton_->link());
}

// Without a callback the banner simply stays. Repeated calls during the exit are harmless, as the
// presenter no longer lists the window.
void FloatingBannerView::dismiss() {
    if (onDismiss_)
        onDismiss_();
}

} // namespace tavrin
