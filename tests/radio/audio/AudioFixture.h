/*
 * Gives the audio tests their common ground: a test server, a capture of the sound that is played,
 * the shared audio session and a listener that tallies a player's callbacks. Tests fetch clips
 * from the newsroom or read them from disk, let the main loop run, and then compare what was
 * heard, what was reported and what is left in the scratch folder.
 */
#pragma once

#include "platform/foundation/Files.h"
#include "platform/media/AudioSession.h"
#include "radio/audio/RQAudioPlayer.h"
#include "radio/base/device/RQStoragePaths.h"
#include "tests/support/media/SoundCapture.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/newsroom/media/Media.h"

#include <QDirIterator>

namespace vzt::radio {

namespace samples = newsroom::media;
using test::waitUntil;

inline const QString kToneMp3 = QString(samples::kTone.path) + ".mp3";
inline const QString kBulletinMp3 = QString(samples::kBulletins[0].path) + ".mp3";

inline QByteArray contentsOf(const QString& path)
{
    return files::read(samples::filePath(path)).value();
}

/// The files and folders in the scratch folder, by their paths within it.
inline QStringList scratchEntries()
{
    const QDir scratch(RQStoragePaths::getFpth1XDirectory());
    QStringList entries;
    for (QDirIterator entry(scratch.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         entry.hasNext();)
        entries << scratch.relativeFilePath(entry.next());
    // The iterator promises no order, so sorting lets tests compare the list exactly. Folders
    // count as entries: a spool with one segment gives pt0 and pt0/file0.dat.
    entries.sort();
    return entries;
}

/// Runs the main loop for a span of real time, to see that something does not happen.
inline void watchFor(Seconds span)
{
    // The condition never holds, so the wait lasts the full span and its result says nothing.
    std::ignore = waitUntil([] { return false; }, span);
}

struct AudioListener : RQAudioPlayerDelegate {
    void audioPlayerFinishedPlaying() override { ++finishes; }
    void audioPlayerProgress(float seconds) override { progress.push_back(seconds); }
    void audioPlayerDownloaded(float fraction) override { downloaded = fraction; }
    void audioPlayerBuffering() override { ++underruns; }
    void audioPlayerStateChanged() override { ++stateChanges; }
    void audioPlayerStreamError(const QVariantMap& error) override { errors << error; }

    int finishes = 0;
    int underruns = 0;
    int stateChanges = 0;
    float downloaded = 0;
    std::vector<float> progress;
    QList<QVariantMap> errors;
};

// The session belongs to the whole process, while the newsroom and the capture are new for each
// test. Members of derived fixtures are destroyed before these.
class AudioFixture : public testing::Test {
protected:
    test::TestNewsroom newsroom;
    test::SoundCapture sound;
    media::AudioSession& session = media::AudioSession::sharedInstance();
};

} // namespace vzt::radio
