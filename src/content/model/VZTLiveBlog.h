#pragma once

#include "mapping/KPModel.h"
#include "platform/foundation/Archive.h"

#include <QDateTime>

namespace vzt {

class VZTLiveBlogPost : public KPModel {
public:
    KP_MODEL;

    KP_PROPERTY(std::optional<qint64>, postID, setPostID);
    KP_PROPERTY(QString, createdAt, setCreatedAt);
    KP_PROPERTY(QString, lastModified, setLastModified);
    /// HTML.
    KP_PROPERTY(QString, content, setContent);

    std::optional<QDateTime> lastModifiedDate() const;
    /// A value that either one lacks makes two posts unequal.
    bool isEqualToLiveBlogPost(const VZTLiveBlogPost& other) const;
    QString description() const;
};

/// The stored record of the reader's dismissing a live blog.
class VZTDismissedLiveBlog : public Object, public Archivable {
public:
    KP_PROPERTY(std::optional<qint64>, eventId, setEventId);
    KP_PROPERTY(QDateTime, dismissedTime, setDismissedTime);

    QString archiveClassName() const override;
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;
};

/// A running event with its short posts. Once dismissed it stays hidden for the quiet time, across restarts.
class VZTLiveBlog : public KPModel {
public:
    using Dismissals = std::vector<std::shared_ptr<VZTDismissedLiveBlog>>;
    static constexpr int kDefaultQuietTimerInMinutes = 1440;

    KP_MODEL;

    KP_LIST(VZTLiveBlogPost, posts, setPosts);
    KP_PROPERTY(std::optional<qint64>, eventID, setEventID);
    KP_PROPERTY(QString, eventURL, setEventURL);
    KP_PROPERTY(QString, eventTitle, setEventTitle);

    /// Whether it is fit to be shown: complete, and not dismissed.
    bool isValid() const;
    void dismiss() const;
    bool checkIfThisBlogIsDismissedWhileCleaningUpOldBlogs() const;

    /// Newest first.
    static Dismissals getSavedDismissedBlogs();
    static void saveDismissedBlogs(const Dismissals& dismissals);
    /// Called for each configuration that becomes the current one.
    static void setQuietTimerInMinutes(int minutes);

    /// Whether `other` is an unchanged copy. A value that either one lacks makes them unequal, and so does null.
    bool isEqualToLiveBlog(const std::shared_ptr<VZTLiveBlog>& other) const;
    QString description() const;
};

} // namespace vzt
