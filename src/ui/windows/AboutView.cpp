/*
 * Lays out the About page as one column of badge, names, a sentence, two buttons and two links.
 * The link labels start without text; colourLinks() fills them from properties kept on each label,
 * at the end of construction and again when the palette changes. The contact button and both links
 * go through openLink(), which hands the address to the link opener and shows a message when
 * opening fails.
 */
#include "ui/windows/AboutView.h"

#include "ui/common/DesktopLinkOpener.h"
#include "ui/common/OpenFailureMessage.h"
#include "ui/common/SymbolImage.h"
#include "ui/common/SystemColors.h"
#include "ui/common/SystemStyle.h"
#include "ui/windows/UserManualPDF.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The white bell with its badge on a rounded square of the accent colour, 88 x 88.
QPixmap badge(const QWidget& widget) {
    constexpr int side = 88;
    const double ratio = widget.devicePixelRatioF();
    // Sized in device pixels and then told its ratio, so the painting below still works in units
    // of 88 x 88 and stays sharp. At a ratio of 2 the pixmap holds 176 x 176 pixels.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = SystemStyle::accent(widget);
    // Runs from the upper left corner to the lower right one, and both end colours derive from the
    // accent.
    QLinearGradient gradient(0, 0, side, side);
    gradient.setColorAt(0, accent.lighter(125));
    gradient.setColorAt(1, accent.darker(115));
    QPainterPath square;
    square.addRoundedRect(QRectF(0, 0, side, side), 25, 25);
    painter.fillPath(square, gradient);
    // The bell is centred: 22 + 44 + 22 = 88 in both directions.
    SymbolImage::paint(painter, QStringLiteral("bell.badge.fill"), QRectF(22, 22, 44, 44),
                       Qt::white);
    return pixmap;
}

QLabel* centredText(const QString& text, TextStyle style, QFont::Weight weight, bool secondary,
                    QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // QLabel guesses the format by default; plain text keeps a product text that looks like markup
    // from being read as such.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    SystemStyle::styleLabel(*label, style, weight, secondary);
    return label;
}

// What a link label shows and where it leads, kept on the label for recolouring.
constexpr const char* linkTextProperty = "linkText";
constexpr const char* linkUrlProperty = "linkUrl";

// The layout comes back without a parent, so the caller must add it to another layout, which then
// owns it.
QVBoxLayout* centredStack(int spacing) {
    auto* stack = new QVBoxLayout;
    stack->setSpacing(spacing);
    stack->setAlignment(Qt::AlignHCenter);
    return stack;
}

} // namespace

// Without a link opener the desktop's own is used. manual has no such substitute and is
// dereferenced when its button is clicked, so it must not be null.
AboutView::AboutView(std::shared_ptr<const UserManualPDF> manual, ProductConfiguration product,
                     std::shared_ptr<LinkOpening> links, QWidget* parent)
    : QWidget(parent)
    , manual_(std::move(manual))
    , product_(std::move(product))
    , links_(links ? std::move(links) : std::make_shared<DesktopLinkOpener>()) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(36, 36, 36, 36);
    stack->setSpacing(18);

    auto* badgeLabel = new QLabel(this);
    badgeLabel->setPixmap(badge(*this));
    badgeLabel->setAlignment(Qt::AlignCenter);
    stack->addWidget(badgeLabel);

    auto* names = centredStack(5);
    names->addWidget(
        centredText(QStringLiteral("Tavrin"), TextStyle::title, QFont::Bold, false, this));
    names->addWidget(
        centredText(tr("Start on time."), TextStyle::headline, QFont::Normal, true, this));
    version_ = centredText(product_.versionText(), TextStyle::caption, QFont::Normal, true, this);
    names->addWidget(version_);
    stack->addLayout(names);

    auto* sentence = centredText(tr("A calm, reliable teaching assistant for finishing "
                                    "one lesson well and starting the next on time."),
                                 TextStyle::body, QFont::Normal, true, this);
    sentence->setWordWrap(true);
    // A wrapped label in a centred layout needs its width and height given.
    sentence->setFixedWidth(350);
    // heightForWidth() answers for the wrapped text only once word wrap and the font are set, so
    // this has to follow both.
    sentence->setFixedHeight(sentence->heightForWidth(350));
    stack->addWidget(sentence, 0, Qt::AlignHCenter);

    manualButton_ = new QPushButton(tr("User Manual"), this);
    manualButton_->setIcon(QIcon(SystemStyle::symbol(
        QStringLiteral("book"), palette().color(QPalette::ButtonText), 16, *this)));
    connect(manualButton_, &QPushButton::clicked, this, [this] { manual_->open(this); });
    contactButton_ = new QPushButton(tr("Contact Support"), this);
    SystemStyle::makeProminent(*contactButton_);
    contactButton_->setToolTip(product_.supportMailUrl().toString());
    connect(contactButton_, &QPushButton::clicked, this,
            [this] { openLink(product_.supportMailUrl()); });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // This stretch and the one after the buttons share the spare width equally, which keeps the
    // pair together in the middle.
    buttons->addStretch(1);
    buttons->addWidget(manualButton_);
    buttons->addWidget(contactButton_);
    buttons->addStretch(1);
    stack->addLayout(buttons);

    auto* captions = centredStack(4);
    captions->addWidget(
        centredText(product_.publisherName, TextStyle::caption, QFont::Normal, true, this));
    webSiteLink_ = linkLabel(product_.webSiteHost, product_.webSiteUrl());
    captions->addWidget(webSiteLink_);
    emailLink_ = linkLabel(product_.supportEmailAddress, product_.supportMailUrl());
    captions->addWidget(emailLink_);
    stack->addLayout(captions);
    // Takes the spare height of a taller window, so the column stays together at the top.
    stack->addStretch(1);
    // Has to come after both link labels are made: it dereferences them, and they show nothing
    // until it has run.
    colourLinks();
}

void AboutView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        colourLinks();
    // Passed on for each type of event, the palette change included, so that the base class still
    // does its own part.
    QWidget::changeEvent(event);
}

// The link's colour is written into its text: rich text takes the application palette's link
// colour otherwise, often a dark blue that cannot be read on a dark window.
void AboutView::colourLinks() {
    // name() gives the colour as a hash sign and six hex digits, a form that the style attribute
    // accepts.
    const QString blue = SystemColors::blue(palette()).name();
    for (QLabel* link : {webSiteLink_, emailLink_}) {
        const QUrl url = link->property(linkUrlProperty).toUrl();
        // Escaping keeps a quote or an ampersand in the address or the text from ending the
        // attribute or turning into markup. All three values go into one arg() call, which fills
        // the places in a single pass; with chained calls an encoded slash in the address, %2F,
        // would be taken for the place %2.
        link->setText(QStringLiteral("<a href=\"%1\" style=\"color: %2\">%3</a>")
                          .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), blue,
                               link->property(linkTextProperty).toString().toHtmlEscaped()));
    }
}

QString AboutView::versionText() const {
    return version_->text();
}

// A caption-sized link that hands url to the desktop; reachable with Tab, opened with Enter.
QLabel* AboutView::linkLabel(const QString& text, const QUrl& url) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::RichText);
    // Both values are kept unescaped; colourLinks() escapes them each time it builds the anchor.
    label->setProperty(linkTextProperty, text);
    label->setProperty(linkUrlProperty, url);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(SystemStyle::font(TextStyle::caption));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Has to follow the interaction flags, because QLabel sets a focus policy of its own when
    // links become reachable by keyboard, one that also takes focus on a click.
    label->setFocusPolicy(Qt::TabFocus);
    // A screen reader gets the plain text rather than the anchor around it.
    label->setAccessibleName(text);
    label->setToolTip(url.toString());
    // Opens the captured url and ignores the string that the signal carries, which is the encoded
    // form from the anchor.
    connect(label, &QLabel::linkActivated, this, [this, url] { openLink(url); });
    return label;
}

void AboutView::openLink(const QUrl& url) {
    const bool isMail = url.scheme() == QLatin1String("mailto");
    // The QPointer becomes null if the view is destroyed before the result arrives, so the
    // callback never holds a dangling parent. url and isMail are copied, as openLink() may have
    // returned by then.
    links_->open(
        url, [self = QPointer<AboutView>(this), url, isMail](const LinkOpening::Result& result) {
            if (result)
                return;
            // The path of a mailto URL is the bare mail address, which the teacher can copy into
            // any mail program; for the web site the whole URL is shown.
            if (isMail)
                OpenFailureMessage::show(self, tr("the mail link"), result.error(), tr("Write to:"),
                                         url.path());
            else
                OpenFailureMessage::show(self, tr("the web site"), result.error(),
                                         tr("Its address is:"), url.toString());
        });
}

} // namespace tavrin
