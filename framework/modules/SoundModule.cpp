#include "framework/RegularFile.h"
#include "framework/modules/ModuleInterfaces.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMediaDevices>
#include <QWaveDecoder>

namespace {

// One sound: decoded once, with an output stream of its own that is opened at its first
// play and kept. Setting up a stream on the sound server costs a couple of milliseconds
// on the GUI thread; a sound played again after it has ended only starts this device
// from its beginning, and the stream that is already there takes it.
class Voice final : public QIODevice {
public:
    Voice(QByteArray samples, const QAudioFormat& format, const QAudioDevice& output)
        : m_samples(std::move(samples)), m_offset(m_samples.size()),  // nothing until played
          m_sink(new QAudioSink(output, format, this))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // The sink, which reads from this device, goes first. Stopped before: Qt's PulseAudio
    // sink runs the events waiting for it as it goes, among them a feed of the stream it
    // has just dropped, which then aborts unless the sink is stopped.
    ~Voice() override
    {
        m_sink->stop();
        delete m_sink;
    }

    void Play()
    {
        // Played again while it still sounds, the sound is cut off and starts over at once,
        // as it always has. Qt's sink has no way to drop what the sound server already
        // holds of the old play (about a tenth of a second) but to drop the stream; a new
        // one costs those milliseconds only then, when a sound is played over itself.
        m_offset = 0;
        if (m_sink->state() == QAudio::StoppedState || sounding()) {
            m_sink->stop();
            m_sink->start(this);  // the first play, the server dropped the stream, or a cut
        } else {
            emit readyRead();  // the kept stream pulls again
        }
        m_sinceStart.start();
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
    // Whether the last play may still be heard: the server plays what it was given up to
    // a buffer's length after it was handed over. Guessed long, a play just after the end
    // only costs a new stream.
    bool sounding() const
    {
        const QAudioFormat format = m_sink->format();
        const qint64 heardFor =
            (format.durationForBytes(qint32(m_samples.size())) + format.durationForBytes(qint32(m_sink->bufferSize())))
            / 1000;
        return m_sinceStart.isValid() && !m_sinceStart.hasExpired(heardFor + kSlackMs);
    }

    static constexpr qint64 kSlackMs = 50;

    QByteArray m_samples;
    qint64 m_offset;
    QAudioSink* m_sink;
    QElapsedTimer m_sinceStart;
};

// The most of a sound file that is read. Our sounds are a second or so of 16-bit mono
// (the longest 124 kB); 4 MB is some 45 seconds of it, and a file past it is silent.
constexpr qint64 kMostSoundBytes = 4 * 1024 * 1024;

// The decoded sound of a RIFF/WAVE file, or null when the file cannot be decoded or
// there is nothing to play it on: such a sound is silent. The file is read on the GUI
// thread, so it is read only if it is a regular file (a pipe put in its place would hold
// the windows), and not beyond the bound.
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
    return new Voice(std::move(samples), format, output);
}

}  // namespace

class SoundModule final : public QObject, public fw::SoundOutput {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TOVANU_SOUND_OUTPUT_IID)
    Q_INTERFACES(fw::SoundOutput)

public:
    void Play(const QString& path) override
    {
        // Made on a sound's first play and kept, with what it failed to make, for the run.
        const auto found = m_voices.constFind(path);
        Voice* voice = found != m_voices.constEnd() ? *found : *m_voices.insert(path, makeVoice(path));
        if (voice)
            voice->Play();
    }

    void Load(const QString& path) override
    {
        // Made as its first play would make it, and kept for that play.
        if (!m_voices.contains(path))
            m_voices.insert(path, makeVoice(path));
    }

    void Prepare() override
    {
        // Connects to the sound server and opens one stream and closes it again: the first
        // stream of a run takes ten times as long as later ones.
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        if (output.isNull())
            return;
        QAudioSink probe(output, output.preferredFormat());
        probe.start();
        probe.stop();
    }

    void Release() override
    {
        // A sound's stream goes with its sink; a later play opens them anew.
        qDeleteAll(m_voices);
        m_voices.clear();
    }

private:
    // The voices' one owner: Release deletes them, while the application is still there.
    QHash<QString, Voice*> m_voices;
};

#include "SoundModule.moc"
