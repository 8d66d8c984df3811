#include "networking/image/KPImageTransform.h"

#include "networking/image/ImageDecoding.h"

#include <algorithm>

namespace vzt {

std::shared_ptr<KPImageTransform> KPImageTransform::identityTransform()
{
    return make<KPImageIdentityTransform>();
}

std::shared_ptr<KPImageTransform> KPImageTransform::transformWithMaximumSize(float maximumSize)
{
    return make<KPImageMaximumSizeTransform>(maximumSize);
}

std::shared_ptr<KPImageTransform> KPImageTransform::transformWithBlock(Block block, const QString& signature)
{
    return make<KPBlockImageTransform>(std::move(block), signature);
}

std::optional<QByteArray> KPImageIdentityTransform::processImageWithData(const QByteArray& data) const
{
    return data.isEmpty() ? std::nullopt : std::optional(data);
}

KPImageMaximumSizeTransform::KPImageMaximumSizeTransform(float maximumSize)
    : m_maximumSize(maximumSize)
{
}

std::optional<QByteArray> KPImageMaximumSizeTransform::processImageWithData(const QByteArray& data) const
{
    QImage image = uprightImageFromData(data);
    if (image.isNull() || !(m_maximumSize >= 1))
        return std::nullopt;

    if (std::max(image.width(), image.height()) > m_maximumSize) {
        const int side = int(m_maximumSize);
        const QSize size = image.size().scaled(side, side, Qt::KeepAspectRatio).expandedTo({1, 1});
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    QBuffer png;
    return image.save(&png, "PNG") ? std::optional(png.data()) : std::nullopt;
}

QString KPImageMaximumSizeTransform::signature() const
{
    return "KPImageMaximumSizeTransform." + QString::number(m_maximumSize, 'f', 6);
}

KPBlockImageTransform::KPBlockImageTransform(Block block, QString signature)
    : m_transformBlock(std::move(block))
    , m_signature(std::move(signature))
{
}

std::optional<QByteArray> KPBlockImageTransform::processImageWithData(const QByteArray& data) const
{
    return m_transformBlock ? m_transformBlock(data) : std::nullopt;
}

} // namespace vzt
