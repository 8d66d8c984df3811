/*
 * Reduces a list of authors to those with a name and a Twitter account, and opens the profile of
 * one. A single author is opened directly, while several are offered in an action sheet; both ways
 * end in showTwitterPageForScreenName, which prefers the installed application and falls back to
 * the modal browser.
 */
#include "features/browser/VZTTwitterAuthorPresenter.h"

#include "content/model/VZTAuthor.h"
#include "content/text/Strings.h"
#include "features/browser/KPModalWebBrowserViewController.h"
#include "platform/foundation/Configuration.h"
#include "platform/system/desktop/Desktop.h"

namespace vzt {

VZTTwitterAuthorPresenter::VZTTwitterAuthorPresenter(std::vector<std::shared_ptr<VZTAuthor>> authors)
    : m_authors(std::move(authors))
{
    // The account is tested for null before its type is read. Every author who remains has one, so
    // the other methods use it unchecked.
    std::erase_if(m_authors, [](const auto& author) {
        return author->name().isEmpty() || !author->socialAccount()
            || author->socialAccount()->accountType() != u"twitter";
    });
}

void VZTTwitterAuthorPresenter::present()
{
    if (m_authors.empty())
        return;
    if (m_authors.size() == 1)
        return showTwitterPageForScreenName(m_authors.front()->socialAccount()->userName());

    // The names keep the order of m_authors, because the sheet's button index is used directly as
    // an index into that list.
    QStringList names;
    for (const auto& author : m_authors)
        names.append(author->name());
    const auto sheet = make<ui::ActionSheet>("Select an Author", "Cancel", names);
    sheet->setDelegate(weak(this));
    sheet->show();
}

void VZTTwitterAuthorPresenter::actionSheetClickedButtonAtIndex(ui::ActionSheet&, int index)
{
    if (index >= 0 && index < int(m_authors.size()))
        showTwitterPageForScreenName(m_authors[index]->socialAccount()->userName());
}

void VZTTwitterAuthorPresenter::showTwitterPageForScreenName(const QString& screenName)
{
    // Escaped, so that a name cannot add parameters or another path to the link.
    const Url application("twitter://user?screen_name=" + urlEncode(screenName));
    if (sys::canOpenUrl(application)) {
        sys::openUrl(application);
        return;
    }
    const QString host = configuration::value("embeds/postsHost");
    // The web path takes the bare name: " @ann" loses its sign and then its space, and becomes
    // "ann".
    const QString account = urlEncode(QString(screenName).remove('@').trimmed());
    if (const auto screen = m_viewController.lock(); screen && !host.isEmpty())
        KPModalWebBrowserViewController::present(*screen, Url("https://" + host + '/' + account));
}

} // namespace vzt
