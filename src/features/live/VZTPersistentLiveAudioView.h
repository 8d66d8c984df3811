#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/core/View.h"

namespace vzt {

namespace ui {
class ActivityIndicatorView;
class Label;
} // namespace ui
class VZTItemModel;

/// The 33-point strip that names what the minimised tray plays: the radio with its track and progress, or a live
/// stream with its title. It shows a spinner until the first live list has come in.
class VZTPersistentLiveAudioView : public ui::View {
public:
    static constexpr qreal kHeight = 33;
    static constexpr qreal kRadioBadgeWidth = 57;
    static constexpr qreal kLiveBadgeWidth = 48;
    static constexpr qreal kRadioProgressWidth = 60;

    void configureForRadio();
    void configureForVideo(const std::shared_ptr<VZTItemModel>& item);
    void finishedLoadingLiveContent();

    bool isCurrentlyForRadio() const { return m_isCurrentlyForRadio; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<ui::Label>& liveIndicatorLabel() const { return m_liveIndicatorLabel; }
    const std::shared_ptr<ui::View>& liveIndicatorBackgroundView() const { return m_liveIndicatorBackgroundView; }
    const std::shared_ptr<ui::Label>& durationLabel() const { return m_durationLabel; }
    const std::shared_ptr<ui::Label>& loadingLabel() const { return m_loadingLabel; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicatorView() const { return m_activityIndicatorView; }
    qreal liveIndicatorViewWidth() const { return m_liveIndicatorViewWidth; }
    qreal durationLabelWidth() const { return m_durationLabelWidth; }

    void drovellUtilUpdatedTrackData(const Notification& notification);
    void drovellUtilUpdatedPlayProgressState();

    /// Readers press the strip, as a tap does, to watch again; they hear what it names, and the radio's progress as its
    /// value, which runs unheard.
    QString accessibilityLabel() const override;
    QString accessibilityValue() const override;
    bool accessibilityValueMovesByItself() const override { return true; }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> m_titleLabel;
    std::shared_ptr<ui::View> m_liveIndicatorBackgroundView;
    std::shared_ptr<ui::Label> m_liveIndicatorLabel;
    std::shared_ptr<ui::Label> m_durationLabel;
    std::shared_ptr<ui::ActivityIndicatorView> m_activityIndicatorView;
    std::shared_ptr<ui::Label> m_loadingLabel;
    qreal m_liveIndicatorViewWidth = kLiveBadgeWidth;
    qreal m_durationLabelWidth = 0;
    bool m_isCurrentlyForRadio = false;
    Subscription m_trackData;
    Subscription m_progress;
};

} // namespace vzt
