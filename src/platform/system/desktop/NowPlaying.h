#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Object.h"

#include <QImage>
#include <QString>

#include <optional>

/// What the desktop's media controls show and ask for, over MPRIS. Main thread only.
namespace vzt::sys::nowPlaying {

struct Info {
    QString title;
    QString artist;
    QString album;
    QImage artwork;
    /// Zero for a live stream.
    Seconds duration = 0s;
    Seconds elapsed = 0s;
    bool isPlaying = false;
    bool canSkip = false;
};

const std::optional<Info>& info();
void setInfo(std::optional<Info> info);

enum class Command { Play = 100, Pause = 101, Stop = 102, TogglePlayPause = 103, NextTrack = 104 };

Subscription observeCommands(std::function<void(Command)> handler);
/// As a press of the desktop's button does.
void send(Command command);

} // namespace vzt::sys::nowPlaying
