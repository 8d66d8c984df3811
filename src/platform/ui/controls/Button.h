#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"

#include <map>

namespace vzt::ui {

enum class ButtonType {
    /// A white title and images as they are, which darken when pressed.
    Custom = 0,
    /// Title and image in the tint colour, fading when pressed.
    System = 1,
};

enum class HorizontalAlignment { Center = 0, Left = 1, Right = 2, Fill = 3 };
enum class VerticalAlignment { Center = 0, Top = 1, Bottom = 2, Fill = 3 };

/// An image with a title to its right, over a background image. What is not set for a state comes from `Normal`.
class Button : public Control {
public:
    explicit Button(const QRectF& frame = {});
    explicit Button(ButtonType type, const QRectF& frame = {});

    // A null string, an invalid colour or a null image takes a state's own value away.
    void setTitle(const QString& title, ControlState state = ControlState::Normal);
    void setAttributedTitle(const AttributedString& title, ControlState state = ControlState::Normal);
    void setTitleColor(const QColor& color, ControlState state = ControlState::Normal);
    void setImage(const Image& image, ControlState state = ControlState::Normal);
    void setBackgroundImage(const Image& image, ControlState state = ControlState::Normal);

    QString title(ControlState state = ControlState::Normal) const;
    AttributedString attributedTitle(ControlState state = ControlState::Normal) const;
    QColor titleColor(ControlState state = ControlState::Normal) const;
    Image image(ControlState state = ControlState::Normal) const;
    Image backgroundImage(ControlState state = ControlState::Normal) const;
    QString currentTitle() const { return title(controlState()); }
    Image currentImage() const { return image(controlState()); }

    /// For the font, the lines and the alignment. Text and colour are set through the button.
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    /// For the content mode and for animations. The image is set through the button.
    const std::shared_ptr<ImageView>& imageView() const { return m_imageView; }

    /// Only the content insets count towards the size that fits.
    EdgeInsets contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    EdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    EdgeInsets imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(const EdgeInsets& insets);
    void setContentHorizontalAlignment(HorizontalAlignment alignment);
    void setContentVerticalAlignment(VerticalAlignment alignment);
    void setAdjustsImageWhenHighlighted(bool adjusts);
    void setAdjustsImageWhenDisabled(bool adjusts);

    QSizeF sizeThatFits(const QSizeF& limit) const override;
    QSizeF intrinsicContentSize() const override { return sizeThatFits({}); }

    QString accessibilityText() const override { return m_titleLabel->text(); }
    /// Give a button that shows only an icon a label. Failing that, it goes by the words in its image's name.
    QString accessibilityLabel() const override;

protected:
    void setUp() override;
    void layoutSubviews() override;
    void controlStateDidChange() override { showContent(); }
    void tintColorDidChange() override { showContent(); }

private:
    struct Content {
        std::optional<QString> title;
        std::optional<AttributedString> attributedTitle;
        std::optional<QColor> titleColor;
        std::optional<Image> image;
        std::optional<Image> backgroundImage;
    };

    template <class Value>
    std::optional<Value> ownValue(std::optional<Value> Content::*member, ControlState state) const;
    template <class Value>
    Value value(std::optional<Value> Content::*member, ControlState state) const;
    void showContent();
    Image adjusted(std::optional<Image> Content::*member) const;

    ButtonType m_type;
    std::map<ControlState, Content> m_contents;
    std::shared_ptr<ImageView> m_backgroundView;
    std::shared_ptr<ImageView> m_imageView;
    std::shared_ptr<Label> m_titleLabel;
    EdgeInsets m_contentInsets;
    EdgeInsets m_titleInsets;
    EdgeInsets m_imageInsets;
    HorizontalAlignment m_horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment m_verticalAlignment = VerticalAlignment::Center;
    bool m_adjustsWhenHighlighted = true;
    bool m_adjustsWhenDisabled = true;
};

} // namespace vzt::ui
