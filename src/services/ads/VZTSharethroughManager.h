#pragma once

#include "platform/foundation/Object.h"

#include <QHash>
#include <QString>

namespace vzt {

/// Hands out the index of the native ad for each fresh page view. The ads themselves come from `ads::NativeAdClient`.
class VZTSharethroughManager : public Object {
public:
    static VZTSharethroughManager& sharedInstance();

    /// 0, 1, 2 and so on for each placement key, for the life of the process. Always 0 for a null key.
    int nextIndexForKey(const QString& placementKey);

protected:
    void setUp() override;

private:
    QHash<QString, int> m_placementKeyIndexDictionary;
};

} // namespace vzt
