/*
 * Lays out a slide show's short title above its title and works out how tall the two are together.
 * The setters only store the texts; `updateFrames` puts them into the labels and sets the frames,
 * from which `intrinsicContentSize` then reads the height.
 */
#include "features/gallery/VZTSlideshowDetailHeaderView.h"

#include "content/model/VZTItemModel.h"
#include "content/text/Strings.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/core/Screen.h"

namespace vzt {

namespace {

constexpr qreal kMargin = 14;

std::shared_ptr<ui::Label> makeLabel(const ui::Font& font, const QColor& color)
{
    auto label = make<ui::Label>();
    label->setNumberOfLines(0);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

// On a 400 wide screen the text gets 372. An empty text gets no height, but the margin above it
// stays.
void showText(ui::Label& label, const QString& text, qreal top)
{
    const qreal width = ui::screen::width() - 2 * kMargin;
    label.setText(text);
    label.setFrame({kMargin, top, width, text.isEmpty() ? 0 : label.sizeThatFits({width, ui::kUnlimited}).height()});
    label.setText(cleanedText(text));
}

} // namespace

QSizeF VZTSlideshowDetailHeaderView::contentSizeForSlideshow(const VZTItemModel& slideshow)
{
    // A throwaway header is measured, so the size comes from the same layout code as the real one.
    // `updateFrames` has to run before the size is read.
    const auto header = make<VZTSlideshowDetailHeaderView>();
    header->setTitle(slideshow.title());
    header->setShortTitle(slideshow.slideshowShortTitle());
    header->updateFrames();
    return header->intrinsicContentSize();
}

void VZTSlideshowDetailHeaderView::setUp()
{
    CollectionReusableView::setUp();
    m_shortTitleLabelView = makeLabel(fonts::slideshowShortTitle(), colors::slideshowShortTitle());
    m_titleLabelView = makeLabel(fonts::storyTitle(), colors::storyTitle());
    addSubview(m_shortTitleLabelView);
    addSubview(m_titleLabelView);
}

void VZTSlideshowDetailHeaderView::setShortTitle(const QString& shortTitle)
{
    m_shortTitle = shortTitle;
    setNeedsLayout();
}

void VZTSlideshowDetailHeaderView::setTitle(const QString& title)
{
    m_title = title;
    setNeedsLayout();
}

void VZTSlideshowDetailHeaderView::updateFrames()
{
    showText(*m_shortTitleLabelView, m_shortTitle, kMargin);
    // Placed second, as it hangs from the short title's bottom: a 20 high short title ends at 34,
    // and the title starts at 48.
    showText(*m_titleLabelView, m_title, m_shortTitleLabelView->maxY() + kMargin);
}

QSizeF VZTSlideshowDetailHeaderView::intrinsicContentSize() const
{
    return {ui::screen::width(), m_titleLabelView->maxY()};
}

} // namespace vzt
