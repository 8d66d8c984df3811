#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace vzt {

/// An inline picture. What its markup lacks is null or 0.
struct VZTImageEmbedContent {
    QString url = {};
    QString credit = {};
    QString caption = {};
    unsigned width = 0;
    unsigned height = 0;

    QString description() const;
};

/// One segment of an article's body, which the page shows as one row. It is built on a worker and then belongs to the
/// main thread, where only its height changes.
class VZTEmbed {
public:
    enum class Type {
        String = 0,
        Twitter = 1,
        InstagramWithIframe = 2,
        EmbedlyVideoEmbed = 3,
        InstagramWithBlockquote = 4,
        Youtube = 5,
        Vine = 6,
        VZTWebviewEmbed = 7,
        Image = 8,
        Table = 9,
    };

    explicit VZTEmbed(QString content, Type type = Type::String, QString tweetId = {});
    explicit VZTEmbed(VZTImageEmbedContent image);

    static QString typeStringForType(Type type);

    Type type() const { return m_type; }
    bool isText() const { return m_type == Type::String; }
    bool isAWebviewEmbed() const { return m_type != Type::String && m_type != Type::Image; }

    /// HTML. Null for an image, and for a web embed without a value.
    const QString& content() const { return m_content; }
    const VZTImageEmbedContent& imageContent() const { return m_image; }
    /// Null unless it is a post whose link names one.
    const QString& tweetId() const { return m_tweetId; }

    /// In points, as the page measured it.
    unsigned calculatedHeight() const { return m_height.value_or(0); }
    bool isHeightCalculated() const { return m_height.has_value(); }
    void setCalculatedHeight(unsigned height) { m_height = height; }

    QString description() const;

private:
    Type m_type;
    QString m_content;
    VZTImageEmbedContent m_image;
    QString m_tweetId;
    std::optional<unsigned> m_height;
};

/// In reading order.
using VZTEmbeds = std::vector<std::shared_ptr<VZTEmbed>>;

} // namespace vzt
