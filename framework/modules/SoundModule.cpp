#include "framework/modules/ModuleInterfaces.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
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
        : QIODevice(qApp), m_samples(std::move(samples)), m_offset(m_samples.size()),  // nothing until played
          m_sink(new QAudioSink(output, format, this))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    void Play()
    {
        // Played again while it still sounds, the sound starts over from its beginning, as
        // it always has. What the server already holds of the old play (about a tenth of a
        // second) is heard first, where a new stream used to drop it.
        m_offset = 0;
        if (m_sink->state() == QAudio::StoppedState)
            m_sink->start(this);  // the first play, or the server dropped the stream
        else
            emit readyRead();  // the kept stream pulls again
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
    QByteArray m_samples;
    qint64 m_offset;
    QAudioSink* m_sink;
};

// The decoded sound of a RIFF/WAVE file, or null when the file cannot be decoded or
// there is nothing to play it on: such a sound is silent.
Voice* makeVoice(const QString& path)
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QWaveDecoder decoder(&file);
    if (!decoder.open(QIODevice::ReadOnly) || !decoder.audioFormat().isValid())
        return nullptr;
    QByteArray samples = decoder.readAll();
    const QAudioFormat format = decoder.audioFormat();
    // Whole frames only.
    samples.truncate(samples.size() - samples.size() % qMax(1, format.bytesPerFrame()));
    if (samples.isEmpty())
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

private:
    QHash<QString, Voice*> m_voices;
};

#include "SoundModule.moc"
