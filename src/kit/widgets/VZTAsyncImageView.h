#pragma once

#include "platform/ui/controls/ImageView.h"

#include <QVariantMap>

namespace vzt {

/// A photo that carries its owner's notes, such as its "caption".
class VZTAsyncImageView : public ui::ImageView {
public:
    using ImageView::ImageView;

    QVariantMap& metaData() { return m_metaData; }
    const QVariantMap& metaData() const { return m_metaData; }
    void setMetaData(const QVariantMap& metaData) { m_metaData = metaData; }

private:
    QVariantMap m_metaData;
};

} // namespace vzt
