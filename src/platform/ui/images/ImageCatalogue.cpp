#include "platform/ui/images/Image.h"

#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "platform/ui/core/Screen.h"

#include <QHash>

#include <mutex>
#include <vector>

namespace vzt::ui {

namespace {

struct Catalogue {
    std::mutex mutex;
    QHash<QString, QByteArray> drawings;
    std::vector<Image::Provider> providers;
    QHash<QString, Image> images;
    Subscription memoryWarning;

    /// What only the catalogue holds is drawn again when it is next asked for, and no one can tell it from the old.
    void forgetUnused()
    {
        const std::lock_guard lock(mutex);
        images.removeIf([](const auto& entry) { return entry.value().pixels().isDetached(); });
    }

    /// Pictures of a screen's size, such as the tutorial's pages, are seldom asked for again: the catalogue keeps one
    /// only while someone else holds it too. Icons, bars, buttons and the placeholders that every cell asks for, which
    /// are at most a third of the screen and let go of as soon as the cell's picture shows, stay. Called with the lock
    /// held.
    void forgetUnusedLarge()
    {
        const QSizeF pixels = screen::size() * screen::scale();
        const qreal halfScreenBytes = pixels.width() * pixels.height() * 4 / 2;
        images.removeIf([halfScreenBytes](const auto& entry) {
            const QImage& picture = entry.value().pixels();
            return picture.sizeInBytes() >= halfScreenBytes && picture.isDetached();
        });
    }
};

Catalogue& catalogue()
{
    static auto* const catalogue = [] {
        auto* made = new Catalogue;
        // After the warning's other observers, so that what they let go of at it goes at this warning too.
        made->memoryWarning = notifications().observe(kApplicationDidReceiveMemoryWarningNotification,
            [made](const Notification&) { mainQueue().post([made] { made->forgetUnused(); }); });
        return made;
    }();
    return *catalogue;
}

QString bareName(QString name)
{
    for (const QStringView ending : {u".png", u".jpg", u".svg", u"@2x", u"@3x"}) {
        if (name.endsWith(ending))
            name.chop(ending.size());
    }
    return name;
}

} // namespace

Image Image::named(const QString& name)
{
    const QString key = bareName(name);
    auto& artwork = catalogue();
    std::unique_lock lock(artwork.mutex);
    if (const Image known = artwork.images.value(key))
        return known;
    const QByteArray drawing = artwork.drawings.value(key);
    const auto providers = artwork.providers;
    lock.unlock();

    Image image = drawing.isEmpty() ? Image() : fromSvg(drawing);
    for (auto provider = providers.begin(); !image && provider != providers.end(); ++provider)
        image = (*provider)(key);
    if (!image)
        return {};
    image.m_name = key;

    lock.lock();
    artwork.forgetUnusedLarge();
    // Another thread may have been faster, and all must get the same image.
    Image& stored = artwork.images[key];
    if (!stored)
        stored = image;
    return stored;
}

void Image::addProvider(Provider provider)
{
    const std::lock_guard lock(catalogue().mutex);
    catalogue().providers.push_back(std::move(provider));
}

void Image::registerSvg(const QString& name, const QByteArray& svg)
{
    const std::lock_guard lock(catalogue().mutex);
    catalogue().drawings.insert(bareName(name), svg);
    catalogue().images.remove(bareName(name));
}

} // namespace vzt::ui
