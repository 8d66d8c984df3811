/*
 * Plain records for the author of an item and a social account; the author shares ownership of the
 * account, and the pointer may be null.
 */
#pragma once

#include "mapping/KPModel.h"

namespace vzt {

class VZTAuthorSocialAccount : public KPModel {
public:
    KP_MODEL;

    KP_PROPERTY(QString, accountType, setAccountType);
    KP_PROPERTY(QString, link, setLink);
    KP_PROPERTY(QString, userName, setUserName);
};

class VZTAuthor : public KPModel {
public:
    KP_MODEL;

    KP_PROPERTY(std::shared_ptr<VZTAuthorSocialAccount>, socialAccount, setSocialAccount);
    KP_PROPERTY(QString, name, setName);
    KP_PROPERTY(QString, link, setLink);
    KP_PROPERTY(QString, provider, setProvider);
};

} // namespace vzt
