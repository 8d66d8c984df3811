/*
 * Holds one mail's content as plain values: pictures and addresses kept in the order they were
 * added, duplicates included, and text fields that start empty. `messageFrom` in
 * ShareActivities.cpp reads it all when the mail is composed.
 */
#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Url.h"
#include "platform/ui/images/Image.h"

#include <QList>

namespace vzt {

/// What the application's own mail activity sends.
class KPSKShare : public Object {
public:
    const QList<ui::Image>& allImages() const { return m_images; }
    void addImage(const ui::Image& image) { m_images.append(image); }
    void removeAllImages() { m_images.clear(); }

    const QList<Url>& allURLs() const { return m_urls; }
    void addURL(const Url& url) { m_urls.append(url); }
    void removeAllURLs() { m_urls.clear(); }

    QString text;
    QString subjectLine;
    QString recipient;
    bool isTextHTML = false;

private:
    QList<ui::Image> m_images;
    QList<Url> m_urls;
};

} // namespace vzt
