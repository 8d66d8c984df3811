#pragma once

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace vzt {

/// The first picture of an image file, turned upright. Null when the bytes are none.
inline QImage uprightImageFromData(QByteArray data)
{
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace vzt
