/*
 * Shows one post as a card, or a notice when there is none. The constructor only stores its
 * arguments; setUp then builds the subviews, and the presence of m_post decides which of them
 * exist. Only m_text is made in both cases, so the other methods test m_post or m_shareButton
 * before they touch the rest. Measuring and layout share textTop and textHeight, which keeps the
 * height that sizeThatFits answers equal to what layoutSubviews fills.
 */
#include "clients/posts/PostView.h"

#include "clients/images/RemoteImage.h"
#include "platform/foundation/DateFormat.h"
#include "platform/system/sharing/ActivityViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/gestures/Gestures.h"

#include <QRegularExpression>

namespace vzt {
namespace {

constexpr qreal kScreenMargin = 15;
constexpr qreal kPadding = 12;
constexpr qreal kGap = 10;
constexpr qreal kAvatarSide = 38;
constexpr qreal kCornerRadius = 6;
constexpr QSizeF kShareButtonSize(60, 36);

constexpr QColor kInk(0x22, 0x26, 0x2a);
constexpr QColor kQuietInk(0x6b, 0x76, 0x80);
constexpr QColor kRule(0xdc, 0xe1, 0xe6);

QColor g_defaultLinkColor(0x1b, 0x7f, 0xc9);

// Gives "@ann · Mar 4" for the handle "ann", and just "@ann" when the date is invalid.
QString bylineOf(const Post& post)
{
    const QString handle = '@' + post.authorHandle;
    return post.date.isValid() ? handle + QStringLiteral(u" · ") + DateFormat{"MMM d"}.format(post.date) : handle;
}

} // namespace

PostView::PostView(std::optional<Post> post, Style style)
    : m_post(std::move(post))
    , m_style(style)
{
}

void PostView::setUp()
{
    View::setUp();
    setBackgroundColor(Qt::white);
    setCornerRadius(kCornerRadius);
    setBorder(1, kRule);

    m_text = add<ui::Label>();
    m_text->setNumberOfLines(0);
    m_text->setFont(ui::Font::system(m_style == Style::Compact ? 15 : 18));
    m_text->setTextColor(m_post ? kInk : kQuietInk);
    if (m_post) {
        addAuthor();
        setLinkTextColor(g_defaultLinkColor);
        // The handler may dereference m_post because it is added only when there is a post. The
        // delegate is held weakly, so it can be gone by the time of a tap.
        addGesture<ui::TapGestureRecognizer>(guarded(this, [this] {
            if (const auto delegate = m_delegate.lock())
                delegate->postViewDidSelectPost(*this, *m_post);
        }));
    } else {
        m_text->setText("This post is unavailable.");
        m_text->setTextAlignment(ui::TextAlignment::Center);
    }
    // Has to come last: the size is measured from the text and font that m_text has by now.
    setSize(sizeThatFits(ui::screen::size()));
}

void PostView::addAuthor()
{
    m_avatar = add<ui::ImageView>(QRectF(kPadding, kPadding, kAvatarSide, kAvatarSide));
    m_avatar->setBackgroundColor(kRule);
    m_avatar->setCornerRadius(kAvatarSide / 2);
    m_avatar->setClipsToBounds(true);
    m_avatar->setContentMode(ui::ContentMode::ScaleAspectFill);
    remote_image::load(*m_avatar, m_post->avatarUrl, {.coverSize = m_avatar->size()});

    m_name = add<ui::Label>();
    m_name->setFont(ui::Font::boldSystem(15));
    m_name->setTextColor(kInk);
    m_name->setText(m_post->authorName);

    m_byline = add<ui::Label>();
    m_byline->setFont(ui::Font::system(13));
    m_byline->setTextColor(kQuietInk);
    m_byline->setText(bylineOf(*m_post));
}

// Starts again from the plain text each time, so no earlier colour remains. It needs m_text, and
// so works only after setUp.
void PostView::setLinkTextColor(const QColor& color)
{
    if (!m_post)
        return;
    // The lookbehind keeps the "@" in "a@b" from starting a mention, and the option lets \w match
    // letters beyond ASCII.
    static const QRegularExpression links(
        R"(https?://\S+|(?<!\w)[@#]\w+)", QRegularExpression::UseUnicodePropertiesOption);
    ui::AttributedString text(m_post->text);
    for (const QRegularExpressionMatch& link : links.globalMatch(m_post->text))
        text.addAttributes({.color = color}, {int(link.capturedStart()), int(link.capturedLength())});
    m_text->setAttributedText(text);
}

void PostView::setDefaultLinkTextColor(const QColor& color)
{
    g_defaultLinkColor = color;
}

void PostView::setShowsActionButtons(bool shows)
{
    // The button itself is the record of the state, so a repeated call changes nothing, and a card
    // without a post never gets one.
    if (!m_post || shows == bool(m_shareButton))
        return;
    if (shows)
        addShareButton();
    else
        std::exchange(m_shareButton, nullptr)->removeFromSuperview();
    // The button's 36 points replace the bottom padding of 12, so showing it makes the card 24
    // taller. m_shareButton must already be set or cleared here, since sizeThatFits looks at it.
    setSize(sizeThatFits(size()));
}

void PostView::addShareButton()
{
    m_shareButton = add<ui::Button>(ui::ButtonType::System);
    m_shareButton->setTintColor(kQuietInk);
    m_shareButton->titleLabel()->setFont(ui::Font::boldSystem(13));
    m_shareButton->setTitle("Share");
    m_shareButton->setAccessibilityLabel("Share post");
    m_shareButton->onTap(guarded(this, [this] { share(); }));
}

void PostView::share()
{
    // Outside a window there is nothing to present from, and the tap has no effect.
    if (const auto root = window() ? window()->rootViewController() : nullptr) {
        root->presentViewController(
            make<sys::ActivityViewController>(sys::ActivityItems{m_post->text, m_post->permalink}), true);
    }
}

QSizeF PostView::sizeThatFits(const QSizeF& limit) const
{
    const qreal widest = ui::screen::width() - 2 * kScreenMargin;
    // On a screen 375 wide the widest card is 345. A limit of 320 gives 320, while zero or less
    // counts as no limit.
    const qreal width = limit.width() > 0 ? std::min(limit.width(), widest) : widest;
    return {width, textTop() + textHeight(width) + (m_shareButton ? kShareButtonSize.height() : kPadding)};
}

void PostView::layoutSubviews()
{
    m_text->setFrame({kPadding, textTop(), width() - 2 * kPadding, textHeight(width())});
    if (m_post) {
        const qreal left = m_avatar->maxX() + kGap;
        m_name->setFrame({left, kPadding, width() - left - kPadding, kAvatarSide / 2});
        // Name and byline each take half of the avatar's height, 19 points, and so together line
        // up with it.
        m_byline->setFrame(m_name->frame().translated(0, kAvatarSide / 2));
    }
    if (m_shareButton)
        m_shareButton->setFrame({QPointF(width() - kShareButtonSize.width(), m_text->maxY()), kShareButtonSize});
}

qreal PostView::textTop() const
{
    return m_post ? kPadding + kAvatarSide + kGap : kPadding;
}

qreal PostView::textHeight(qreal width) const
{
    // Must subtract the same padding as the frame in layoutSubviews, or lines would break
    // differently from how they were measured. Rounding up, say from 53.2 to 54, keeps the last
    // line whole.
    return std::ceil(m_text->sizeThatFits({width - 2 * kPadding, 0}).height());
}

} // namespace vzt
