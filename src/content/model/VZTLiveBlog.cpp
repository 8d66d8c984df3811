/*
 * Compares live blogs and their posts, and remembers in the user defaults which blogs were
 * dismissed. Dismissing puts a record at the front of the saved list. Testing a blog for validity
 * reads that list, drops the records older than the quiet time, writes the rest back and then
 * looks for the blog's event ID, so even this const query changes the store. The quiet time is one
 * value for the whole process.
 */
#include "content/model/VZTLiveBlog.h"

#include "content/text/VZTDateUtil.h"
#include "mapping/KPModelClass.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"

#include <atomic>

namespace vzt {
namespace {

const char kDismissedLiveBlogsKey[] = "kDismissedLiveBlogsKey";
// Written into the archive and used again to find the class on reading, so records that are
// already stored depend on this exact text.
const char kDismissalClassName[] = "VZTDismissedLiveBlog";

std::atomic<int> quietTimerInMinutes = VZTLiveBlog::kDefaultQuietTimerInMinutes;

// The null tests are needed because QString treats a null and an empty text as equal. Two empty
// texts that are present match, two null ones don't.
bool arePresentAndEqual(const QString& text, const QString& other)
{
    return !text.isNull() && !other.isNull() && text == other;
}

bool arePresentAndEqual(std::optional<qint64> number, std::optional<qint64> other)
{
    // Testing one side is enough: a present number never equals an absent one.
    return number && number == other;
}

QString textOf(std::optional<qint64> number)
{
    return number ? QString::number(*number) : QString();
}

} // namespace

KP_MODEL_CLASS(VZTLiveBlogPost, KPModel, KP_FIELD(postID, setPostID), KP_FIELD(createdAt, setCreatedAt),
    KP_FIELD(lastModified, setLastModified), KP_FIELD(content, setContent))

std::optional<QDateTime> VZTLiveBlogPost::lastModifiedDate() const
{
    return VZTDateUtil::dateFromString(m_lastModified);
}

bool VZTLiveBlogPost::isEqualToLiveBlogPost(const VZTLiveBlogPost& other) const
{
    // Identity comes first, because a post that lacks a value would fail the comparison with
    // itself below.
    return this == &other
        || (arePresentAndEqual(m_postID, other.m_postID) && arePresentAndEqual(m_createdAt, other.m_createdAt)
            && arePresentAndEqual(m_lastModified, other.m_lastModified)
            && arePresentAndEqual(m_content, other.m_content));
}

QString VZTLiveBlogPost::description() const
{
    return QStringLiteral("<%1> %2 %3 %4").arg(modelClass().name, textOf(m_postID), m_lastModified, m_content);
}

QString VZTDismissedLiveBlog::archiveClassName() const
{
    return kDismissalClassName;
}

void VZTDismissedLiveBlog::encodeWithCoder(Coder& coder) const
{
    coder.encode("kEVENT_ID", m_eventId);
    coder.encode("kDISMISSED_TIME", m_dismissedTime);
}

void VZTDismissedLiveBlog::decodeWithCoder(const Coder& coder)
{
    m_eventId = kp::integerIn(coder.value("kEVENT_ID"));
    // A missing or unreadable time becomes an invalid QDateTime, which the next clean-up removes.
    m_dismissedTime = coder.value("kDISMISSED_TIME").toDateTime();
}

KP_MODEL_CLASS(VZTLiveBlog, KPModel, KP_FIELD(posts, setPosts), KP_FIELD(eventID, setEventID),
    KP_FIELD(eventURL, setEventURL), KP_FIELD(eventTitle, setEventTitle))

bool VZTLiveBlog::isValid() const
{
    // The dismissal check comes last because it rewrites the saved list; an incomplete blog is
    // turned down without touching the store. An event ID of 0 counts as present.
    return m_eventID && !m_eventTitle.isEmpty() && !m_eventURL.isNull()
        && !checkIfThisBlogIsDismissedWhileCleaningUpOldBlogs();
}

void VZTLiveBlog::dismiss() const
{
    auto dismissal = make<VZTDismissedLiveBlog>();
    dismissal->setEventId(m_eventID);
    dismissal->setDismissedTime(clock::now());

    Dismissals dismissals = getSavedDismissedBlogs();
    // Dropping the earlier record of this event keeps one record for each event and starts the
    // quiet time afresh.
    std::erase_if(dismissals, [this](const auto& earlier) { return earlier->eventId() == m_eventID; });
    dismissals.insert(dismissals.begin(), std::move(dismissal));
    saveDismissedBlogs(dismissals);
}

bool VZTLiveBlog::checkIfThisBlogIsDismissedWhileCleaningUpOldBlogs() const
{
    const QDateTime now = clock::now();
    const Seconds quietTime = std::chrono::minutes(quietTimerInMinutes.load());

    Dismissals dismissals = getSavedDismissedBlogs();
    // With 1440 minutes the limit is 86,400,000 ms: a record of exactly that age stays, one a
    // millisecond older goes. A time that lies in the future gives a negative age and stays.
    std::erase_if(dismissals, [&](const auto& dismissal) {
        const QDateTime time = dismissal->dismissedTime();
        return !time.isValid() || std::chrono::milliseconds(time.msecsTo(now)) > quietTime;
    });
    saveDismissedBlogs(dismissals);
    return std::ranges::any_of(
        dismissals, [this](const auto& dismissal) { return arePresentAndEqual(m_eventID, dismissal->eventId()); });
}

VZTLiveBlog::Dismissals VZTLiveBlog::getSavedDismissedBlogs()
{
    const QByteArray data = UserDefaults::standard().value(kDismissedLiveBlogsKey).toByteArray();
    return unarchivedList<VZTDismissedLiveBlog>(
        archive::fromData(data, ArchiveClasses().add<VZTDismissedLiveBlog>(kDismissalClassName)));
}

void VZTLiveBlog::saveDismissedBlogs(const Dismissals& dismissals)
{
    // If archiving fails, the list stored before is left as it was.
    if (const auto data = archive::toData(archived(dismissals)))
        UserDefaults::standard().setValue(kDismissedLiveBlogsKey, *data);
}

void VZTLiveBlog::setQuietTimerInMinutes(int minutes)
{
    quietTimerInMinutes = minutes;
}

bool VZTLiveBlog::isEqualToLiveBlog(const std::shared_ptr<VZTLiveBlog>& other) const
{
    // Settles two cases at once: null gives false, the same object gives true, even when it lacks
    // values.
    if (!other || other.get() == this)
        return other != nullptr;

    const auto isSamePost = [](const auto& post, const auto& copy) { return post->isEqualToLiveBlogPost(*copy); };
    // Posts are compared pairwise in order, so a reordered, added or removed post makes the blogs
    // unequal.
    return std::ranges::equal(m_posts, other->m_posts, isSamePost) && arePresentAndEqual(m_eventID, other->m_eventID)
        && arePresentAndEqual(m_eventURL, other->m_eventURL) && arePresentAndEqual(m_eventTitle, other->m_eventTitle);
}

QString VZTLiveBlog::description() const
{
    QStringList posts;
    for (const auto& post : m_posts)
        posts.append(post->description());
    return QStringLiteral("<%1> %2 %3 (%4)").arg(modelClass().name, textOf(m_eventID), m_eventTitle, posts.join(", "));
}

} // namespace vzt
