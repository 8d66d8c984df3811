/*
 * Holds one piece of an article's body, either as text content or as an image, and describes it in
 * readable form.
 */
#include "features/article/body/VZTEmbed.h"

#include <QStringList>

namespace vzt {

QString VZTImageEmbedContent::description() const
{
    // One call fills all the places at once. In a chain of calls, a percent sign and digit within
    // the url or caption could be taken for a place.
    return QStringLiteral("url:%1\ncredit:%2\ncaption:%3\nheight:%4\nwidth:%5")
        .arg(url, credit, caption, QString::number(height), QString::number(width));
}

VZTEmbed::VZTEmbed(QString content, Type type, QString tweetId)
    : m_type(type)
    , m_content(std::move(content))
    , m_tweetId(std::move(tweetId))
{
}

VZTEmbed::VZTEmbed(VZTImageEmbedContent image)
    : m_type(Type::Image)
    , m_image(std::move(image))
{
}

QString VZTEmbed::typeStringForType(Type type)
{
    // The type's number is the index, so the names must keep the order of the enum's values. A
    // number outside the list gives "Unknown".
    static const QStringList names{"String", "Twitter", "InstagramWithIframe", "EmbedlyVideoEmbed",
        "InstagramWithBlockquote", "Youtube", "Vine", "VZTWebviewEmbed", "Image", "Table"};
    return names.value(int(type), "Unknown");
}

QString VZTEmbed::description() const
{
    return QStringLiteral("Embed[%1,%2]")
        .arg(m_type == Type::Image ? m_image.description() : m_content, typeStringForType(m_type));
}

} // namespace vzt
