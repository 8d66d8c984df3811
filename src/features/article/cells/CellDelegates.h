#pragma once

/// What the cells of an article tell their page.
namespace vzt {

class VZTArticleDetailsImageViewCellDelegate {
public:
    virtual ~VZTArticleDetailsImageViewCellDelegate() = default;

    /// An inline picture has arrived, and its segment has a new height.
    virtual void imageHeightDidChange() = 0;
};

class VZTAuthorTappedDelegate {
public:
    virtual ~VZTAuthorTappedDelegate() = default;

    virtual void authorTapped() = 0;
};

class VZTOutbrainPrivacyProtocol {
public:
    virtual ~VZTOutbrainPrivacyProtocol() = default;

    /// The sponsor's logo was tapped.
    virtual void showPrivacy() = 0;
};

} // namespace vzt
