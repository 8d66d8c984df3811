#include "clients/images/RemoteImage.h"

#include "clients/images/RemoteImageLoader.h"
#include "platform/ui/controls/ImageView.h"

#include <map>

namespace vzt::remote_image {
namespace {

/// What a view is loading, or loaded last.
struct Binding {
    Url url;
    Subscription request;
    std::weak_ptr<ui::View> spinner;
    /// Tells this load from a later one of the same view.
    quint64 number = 0;
};

using Bindings = std::map<std::weak_ptr<ui::ImageView>, Binding, std::owner_less<>>;

Bindings& bindings()
{
    static auto& instance = *new Bindings;
    return instance;
}

/// Sweeps whenever the table has doubled, so that the cost to each load stays constant.
void forgetDeadViews()
{
    constexpr size_t kSmallestSweep = 64;
    static size_t nextSweep = kSmallestSweep;
    if (bindings().size() < nextSweep)
        return;
    std::erase_if(bindings(), [](const auto& entry) { return entry.first.expired(); });
    nextSweep = std::max(kSmallestSweep, 2 * bindings().size());
}

std::shared_ptr<ui::View> addSpinner(ui::ImageView& view, ui::ActivityIndicatorView::Style style)
{
    const auto spinner = view.add<ui::ActivityIndicatorView>(style);
    spinner->setFrame(view.bounds());
    spinner->setAutoresizingMask(ui::FlexibleSize);
    spinner->startAnimating();
    return spinner;
}

bool isLatestLoad(ui::ImageView& view, quint64 number)
{
    const auto found = bindings().find(weak(&view));
    return found != bindings().end() && found->second.number == number;
}

/// What the owner of a load last heard of it, shared by the load and the restores that follow it.
struct News {
    bool wasSuccess = false;
};

void start(
    ui::ImageView& view, const Url& url, const Options& options, const std::shared_ptr<News>& news, bool isRestoring)
{
    cancel(view);
    forgetDeadViews();

    RemoteImageLoader& loader = RemoteImageLoader::shared();
    const ui::Image cached = loader.imageInMemory(url, options.coverSize);
    view.setImage(cached ? cached : options.placeholder);

    static quint64 lastNumber = 0;
    Binding& binding = bindings()[weak(&view)];
    binding.url = url;
    binding.number = ++lastNumber;
    if (options.spinner && !cached && url.isWeb())
        binding.spinner = addSpinner(view, *options.spinner);

    // Out of every window the view lets go of the picture, and loads it again as it was first asked for when it shows.
    // The view then holds the completion, which must refer to the view's owners weakly.
    const auto restore = [url, options, news](ui::ImageView& shown) { start(shown, url, options, news, true); };
    if (cached)
        view.setImageRestorer(restore);
    const auto finish = [&view, url, number = binding.number, isShown = bool(cached), news, isRestoring, restore,
                            completion = options.completion](const ui::Image& image) {
        cancel(view);
        if (image && !isShown) {
            view.setImage(image);
            view.setImageRestorer(restore);
        }
        // The picture coming back is not the load finishing: an owner that has heard of the picture has laid it out.
        // Failing to come back leaves the view without it, which the owner may want to stand in for, and a later
        // return is then news again.
        if (completion && (!isRestoring || !image || !news->wasSuccess))
            completion(image);
        news->wasSuccess = bool(image);
        // A picture that failed, or came and went and then failed to come back, is tried again at the next showing,
        // over whatever stands in for it now.
        if (!image && url.isWeb() && isLatestLoad(view, number))
            view.setImageRestorer(restore);
    };
    binding.request = loader.request(url, options.coverSize, guarded(&view, finish));
    if (!cached)
        view.setLoadingPicture(true);
}

} // namespace

void load(ui::ImageView& view, const Url& url, Options options)
{
    start(view, url, options, std::make_shared<News>(), false);
}

void load(ui::ImageView& view, const QString& address, Options options)
{
    load(view, Url(percentEscape(address)), std::move(options));
}

void cancel(ui::ImageView& view)
{
    view.setLoadingPicture(false);
    const auto found = bindings().find(weak(&view));
    if (found == bindings().end())
        return;
    found->second.request.cancel();
    if (const auto spinner = std::exchange(found->second.spinner, {}).lock())
        spinner->removeFromSuperview();
}

Url loadedUrl(ui::ImageView& view)
{
    const auto found = bindings().find(weak(&view));
    return found == bindings().end() ? Url() : found->second.url;
}

void prefetch(const QList<Url>& urls)
{
    for (const Url& url : urls)
        RemoteImageLoader::shared().prefetch(url);
}

} // namespace vzt::remote_image
