#pragma once

#include "kit/widgets/VZTRichTextViewDataSource.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/scrolling/ScrollView.h"

namespace vzt {

class VZTSlideShowCaptionTextViewDataSource : public VZTRichTextViewDataSource {
public:
    using VZTRichTextViewDataSource::VZTRichTextViewDataSource;

protected:
    QColor textColor() const override { return Qt::white; }
    QColor hyperlinkColor() const override { return colors::hyperLinkLightBlue(); }
};

/// The panel at the foot of a slide: the caption, which scrolls when it is long, above a share button.
class SlideCaptionView : public ui::View, public VZTRichTextViewDataSourceDelegate {
public:
    /// Formats the HTML in the background, and then grows to hold it. An earlier caption goes at once.
    void setupTextViewForText(const QString& html, std::weak_ptr<VZTRichTextViewDataSource::LinkProcessor> links);
    /// Takes the height that its content needs, at the bottom of `area`.
    void placeAtBottomOf(const QRectF& area);

    const std::shared_ptr<ui::ScrollView>& captionScrollView() const { return m_captionScrollView; }
    /// Takes no room while it is hidden.
    const std::shared_ptr<ui::Button>& shareButton() const { return m_shareButton; }

    void textIsFormatted() override;

protected:
    void setUp() override;

private:
    /// Answers the height of the caption's scroll view.
    qreal recalculateAndApplyCaptionFrameAndScrollEnabled(qreal width);

    std::shared_ptr<VZTSlideShowCaptionTextViewDataSource> m_captionTextViewDataSource;
    std::shared_ptr<ui::ScrollView> m_captionScrollView;
    std::shared_ptr<ui::View> m_divider;
    std::shared_ptr<ui::Button> m_shareButton;
};

} // namespace vzt
