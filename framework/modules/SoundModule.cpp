#include "framework/RegularFile.h"
#include "framework/modules/ModuleInterfaces.h"
#include "framework/modules/SoundTurns.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QMediaDevices>
#include <QThread>
#include <QWaveDecoder>

#include <memory>
#include <utility>

namespace {

using fw::sound::HowToStart;
using fw::sound::Start;

// What the server is given ahead of what it plays: all that a cut leaves of the play it
// ends, which the server plays out under the new one.
constexpr qint64 kAheadUs = 100 * 1000;

// One of a sound's two outputs: a reader of its samples and the output stream that pulls
// from it, opened at its first play and kept.
class Output final : public QIODevice {
public:
    Output(const QByteArray& samples, const QAudioFormat& format, const QAudioDevice& device)
        : m_samples(samples), m_offset(m_samples.size()),  // nothing until played
          m_sink(new QAudioSink(device, format, this))
    {
        m_sink->setBufferSize(format.bytesForDuration(kAheadUs));
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // The sink, which reads from this device, goes first. Stopped before: Qt's PulseAudio
    // sink runs the events waiting for it as it goes, among them a feed of the stream it
    // has just dropped, which then aborts unless the sink is stopped.
    ~Output() override
    {
        m_sink->stop();
        delete m_sink;
    }

    // How a play now would start, and how long after its start a play may be heard: the
    // server plays what it was given up to a buffer's length after it was handed over.
    // Guessed long, a play just after the end only goes to the other output.
    Start HowToStartNow() const
    {
        const QAudioFormat format = m_sink->format();
        const qint64 heardForMs =
            (format.durationForBytes(qint32(m_samples.size())) + format.durationForBytes(qint32(m_sink->bufferSize())))
                / 1000
            + kSlackMs;
        return HowToStart(m_sink->state() != QAudio::StoppedState, m_sinceStart.isValid() ? m_sinceStart.elapsed() : -1,
                          heardForMs);
    }

    void Play(Start how)
    {
        m_offset = 0;
        if (how == Start::OpenStream)
            m_sink->start(this);  // the first play, or the server dropped the stream
        else
            emit readyRead();  // the kept stream pulls again
        m_sinceStart.start();
    }

    // The play ends where it stands: the stream is given nothing more of it.
    void Cut()
    {
        m_offset = m_samples.size();
        m_sinceStart.invalidate();
    }

    bool isSequential() const override { return true; }
    // The whole sound: the stream waits for no more than that before it starts playing.
    qint64 size() const override { return m_samples.size(); }
    qint64 bytesAvailable() const override { return m_samples.size() - m_offset; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, qint64(m_samples.size()) - m_offset);
        memcpy(data, m_samples.constData() + m_offset, size_t(count));
        m_offset += count;
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 kSlackMs = 50;

    QByteArray m_samples;
    qint64 m_offset;
    QAudioSink* m_sink;
    QElapsedTimer m_sinceStart;
};

// One sound: decoded once, with two outputs taken in turns. Played again while it still
// sounds, the sound is cut off and starts over at once, as it always has, on the other
// output: Qt's sink has no way to drop what the server already holds of the old play but
// to drop its stream, and a new stream for every cut costs the server a setting up and
// the client library a tearing down each (a held key makes thousands).
class Voice {
public:
    Voice(const QByteArray& samples, const QAudioFormat& format, const QAudioDevice& device)
        : m_outputs{std::make_unique<Output>(samples, format, device),
                    std::make_unique<Output>(samples, format, device)}
    {
    }

    void Play()
    {
        Output* output = m_outputs[m_turn].get();
        Start how = output->HowToStartNow();
        if (how == Start::CutOver) {
            output->Cut();
            m_turn = 1 - m_turn;
            output = m_outputs[m_turn].get();
            // Its own last play was cut, or has ended.
            how = output->HowToStartNow() == Start::OpenStream ? Start::OpenStream : Start::PullAgain;
        }
        output->Play(how);
    }

private:
    std::unique_ptr<Output> m_outputs[2];
    int m_turn = 0;
};

// The most of a sound file that is read. Our sounds are a second or so of 16-bit mono
// (the longest 124 kB); 4 MB is some 45 seconds of it, and a file past it is silent.
constexpr qint64 kMostSoundBytes = 4 * 1024 * 1024;

// The decoded sound of a RIFF/WAVE file, or null when the file cannot be decoded or
// there is nothing to play it on: such a sound is silent. The file is read only if it is a
// regular file (a pipe put in its place would hold the sound thread, and with it the end
// of the run), and not beyond the bound.
Voice* makeVoice(const QString& path)
{
    std::optional<QByteArray> bytes = fw::ReadRegularFile(path, kMostSoundBytes);
    if (!bytes)
        return nullptr;
    QBuffer file(&*bytes);
    file.open(QIODevice::ReadOnly);
    QWaveDecoder decoder(&file);
    if (!decoder.open(QIODevice::ReadOnly) || !decoder.audioFormat().isValid())
        return nullptr;
    QByteArray samples = decoder.readAll();
    const QAudioFormat format = decoder.audioFormat();
    // Whole frames only.
    samples.truncate(samples.size() - samples.size() % qMax(1, format.bytesPerFrame()));
    if (samples.isEmpty())
        return nullptr;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return nullptr;
    return new Voice(samples, format, output);
}

// The sounds and the connection to the sound server, all on the sound thread: whatever
// the server does (it may stall, or its link may hang), the windows never wait for it.
class Speaker {
public:
    // asked: since the play was asked for. A play that had to wait for a stalled server is
    // dropped: a sound heard long after its answer would belong to another.
    void Play(const QString& path, const QElapsedTimer& asked)
    {
        if (asked.hasExpired(kLatestPlayMs))
            return;
        // Made on a sound's first play and kept, with what it failed to make, for the run.
        if (Voice* voice = voiceFor(path))
            voice->Play();
    }

    void Load(const QString& path) { voiceFor(path); }

    void Prepare()
    {
        // Connects to the sound server and opens one stream and closes it again: the first
        // stream of a run takes ten times as long as later ones.
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        if (output.isNull())
            return;
        QAudioSink probe(output, output.preferredFormat());
        probe.start();
        probe.stop();
        m_connected = true;
    }

    void Release()
    {
        // A sound's streams go with its sinks.
        for (Voice* voice : std::exchange(m_voices, {}))
            delete voice;
        // Qt's sound engine is torn down at exit, on the main thread, while its own thread
        // may still be taking in what the server answers: it lets go of the connection
        // without holding that thread's lock, and an answer that comes in meanwhile aborts
        // the client library. One more stream is set up first, and it is ready only once
        // the server has answered everything asked before it.
        if (m_connected)
            Prepare();
        m_connected = false;
    }

private:
    static constexpr qint64 kLatestPlayMs = 500;

    Voice* voiceFor(const QString& path)
    {
        const auto found = m_voices.constFind(path);
        if (found != m_voices.constEnd())
            return *found;
        Voice* voice = makeVoice(path);
        m_connected = m_connected || voice;
        return *m_voices.insert(path, voice);
    }

    QHash<QString, Voice*> m_voices;
    bool m_connected = false;
};

}  // namespace

class SoundModule final : public QObject, public fw::SoundOutput {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TOVANU_SOUND_OUTPUT_IID)
    Q_INTERFACES(fw::SoundOutput)

public:
    void Play(const QString& path) override
    {
        QElapsedTimer asked;
        asked.start();
        hand([path, asked](Speaker& speaker) { speaker.Play(path, asked); });
    }

    void Load(const QString& path) override
    {
        // Made as its first play would make it, and kept for that play.
        hand([path](Speaker& speaker) { speaker.Load(path); });
    }

    void Prepare() override
    {
        hand([](Speaker& speaker) { speaker.Prepare(); });
    }

    bool Release(int waitMs) override
    {
        if (!m_thread)
            return true;
        // Behind every request handed over before; the thread ends after it.
        hand([](Speaker& speaker) {
            speaker.Release();
            QThread::currentThread()->quit();
        });
        if (!m_thread->wait(QDeadlineTimer(waitMs)))
            return false;  // the thread, and all it holds, is left as it is
        dropThread();
        return true;
    }

private:
    // Queues the request for the sound thread, which is started on the first one, and
    // again after a release.
    template <class Request>
    void hand(Request request)
    {
        if (m_thread && m_thread->isFinished())
            dropThread();  // a release that came too late for its caller
        if (!m_thread) {
            m_speaker = std::make_unique<Speaker>();
            m_thread = new QThread;
            m_thread->setObjectName(QStringLiteral("Tovanu sound"));
            m_inThread = new QObject;
            m_inThread->moveToThread(m_thread);
            m_thread->start();
        }
        Speaker* speaker = m_speaker.get();
        QMetaObject::invokeMethod(
            m_inThread, [speaker, request = std::move(request)] { request(*speaker); }, Qt::QueuedConnection);
    }

    void dropThread()
    {
        delete m_inThread;
        m_inThread = nullptr;
        m_speaker.reset();
        delete m_thread;
        m_thread = nullptr;
    }

    QThread* m_thread = nullptr;
    QObject* m_inThread = nullptr;  // lives on m_thread: what the requests are queued to
    std::unique_ptr<Speaker> m_speaker;
};

#include "SoundModule.moc"
