#include "radio/audio/stream/RQAudioInputSource.h"

#include "platform/foundation/Timer.h"
#include "radio/audio/files/BackgroundReader.h"
#include "radio/audio/stream/RQAudioInputSource_Url_CF.h"
#include "radio/audio/stream/RQAudioPlayerBasicErrorInfo.h"
#include "radio/base/log/RQLogger.h"

namespace vzt::radio {

std::shared_ptr<RQAudioInputSource> RQAudioInputSource::withUrl(const Url& url, Delegate delegate)
{
    return make<RQAudioInputSource_Url_CF>(url, std::move(delegate));
}

std::shared_ptr<RQAudioInputSource> RQAudioInputSource::withData(QByteArray data, Delegate delegate)
{
    return make<RQAudioInputSource_Data>(std::move(data), std::move(delegate));
}

std::shared_ptr<RQAudioInputSource> RQAudioInputSource::withFile(const QFile& file, Delegate delegate)
{
    return make<RQAudioInputSource_File>(file, std::move(delegate));
}

RQAudioInputSource::RQAudioInputSource(Delegate delegate)
    : m_delegate(std::move(delegate))
{
}

void RQAudioInputSource::launchSource()
{
    RQ_ERROR(RQAudioInputSource, "Should not call launchSource on base AudioInputSource");
    after(1ms, guarded(this, [this] { notifyError({kRQKAudioPlayerErrorDomain, int(AudioError::InternalLogic)}); }));
}

void RQAudioInputSource::deliver(AudioPiece piece)
{
    if (const auto delegate = m_delegate.lock())
        delegate->audioInputSourceHandleInputData(*this, piece);
}

void RQAudioInputSource::notifyError(const Error& error)
{
    if (const auto delegate = m_delegate.lock())
        delegate->audioInputSourceHandleInputDataError(*this, error);
}

RQAudioInputSource_Data::RQAudioInputSource_Data(QByteArray data, Delegate delegate)
    : RQAudioInputSource(std::move(delegate))
    , m_data(std::move(data))
{
}

void RQAudioInputSource_Data::launchSource()
{
    deliver(QByteArrayView(m_data));
    deliver(std::nullopt);
    m_finished = true;
}

RQAudioInputSource_File::RQAudioInputSource_File(const QFile& file, Delegate delegate)
    : RQAudioInputSource(std::move(delegate))
    , m_reader(make<BackgroundReader>(file))
{
}

RQAudioInputSource_File::~RQAudioInputSource_File()
{
    RQ_INFO(RQAudioInputSource_File, "Dealloc self(%@)", this);
}

void RQAudioInputSource_File::launchSource()
{
    RQ_INFO(RQAudioInputSource_File, "Read file in background");
    readNextPiece();
}

void RQAudioInputSource_File::readNextPiece()
{
    m_reader->readInBackgroundAndNotify(
        [selfRef = shared(this)](const auto& piece) { selfRef->audioFileReadReady(piece); });
}

void RQAudioInputSource_File::audioFileReadReady(const std::optional<QByteArray>& piece)
{
    if (piece && !piece->isEmpty()) {
        if (!m_isCanceled) {
            m_readBytes += piece->size();
            deliver(QByteArrayView(*piece));
        }
        return readNextPiece();
    }

    if (!m_isCanceled && piece) {
        RQ_INFO(RQAudioInputSource_File, "audioFileReadReady: writing terminator");
        deliver(std::nullopt);
    } else if (!m_isCanceled) {
        RQ_ERROR(RQAudioInputSource_File, "Could not read the audio file");
        notifyError({kRQKAudioPlayerErrorDomain, int(AudioError::NoAudioData)});
    }
    m_finished = true;
}

} // namespace vzt::radio
