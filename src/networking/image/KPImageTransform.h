#pragma once

#include "platform/foundation/Object.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vzt {

/// Makes one image file from another, on a worker.
class KPImageTransform : public Object {
public:
    using Block = std::function<std::optional<QByteArray>(const QByteArray& data)>;

    static std::shared_ptr<KPImageTransform> identityTransform();
    static std::shared_ptr<KPImageTransform> transformWithMaximumSize(float maximumSize);
    static std::shared_ptr<KPImageTransform> transformWithBlock(Block block, const QString& signature);

    /// Nothing when it fails.
    virtual std::optional<QByteArray> processImageWithData(const QByteArray& data) const = 0;
    /// Names the transform and its parameters in cache keys.
    virtual QString signature() const = 0;
};

class KPImageIdentityTransform : public KPImageTransform {
public:
    std::optional<QByteArray> processImageWithData(const QByteArray& data) const override;
    QString signature() const override { return QStringLiteral("identity"); }
};

/// An upright PNG whose longer side has at most `maximumSize` pixels. It never enlarges.
class KPImageMaximumSizeTransform : public KPImageTransform {
public:
    explicit KPImageMaximumSizeTransform(float maximumSize);

    float maximumSize() const { return m_maximumSize; }
    std::optional<QByteArray> processImageWithData(const QByteArray& data) const override;
    QString signature() const override;

private:
    const float m_maximumSize;
};

class KPBlockImageTransform : public KPImageTransform {
public:
    KPBlockImageTransform(Block block, QString signature);

    std::optional<QByteArray> processImageWithData(const QByteArray& data) const override;
    QString signature() const override { return m_signature; }

private:
    const Block m_transformBlock;
    const QString m_signature;
};

} // namespace vzt
