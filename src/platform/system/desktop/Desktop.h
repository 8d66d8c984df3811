#pragma once

#include "platform/foundation/Url.h"

#include <QList>

/// What the application asks of the desktop around it. Main thread only.
namespace vzt::sys {

/// True for web, mail, message and telephone addresses. Other applications' own schemes are not here.
bool canOpenUrl(const Url& url);
/// Hands the address to the desktop's opener; without a display it is only recorded. False when it cannot be opened.
bool openUrl(const Url& url);
/// What was recorded.
const QList<Url>& openedUrls();

/// The number on the launcher's icon.
int badgeNumber();
void setBadgeNumber(int number);

/// Withdraws the pushes that the desktop still shows.
void cancelAllNotifications();

struct Location {
    double latitude = 0;
    double longitude = 0;
};

/// The position that the configuration gives as "location/latitude" and "location/longitude". Without one, the reader
/// counts as having refused.
class LocationManager {
public:
    bool isAuthorized() const;
    void startUpdatingLocation() { m_isUpdating = true; }
    /// Nothing before updates start.
    std::optional<Location> location() const;

private:
    bool m_isUpdating = false;
};

} // namespace vzt::sys
