#include "Sounds.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace resgen {
namespace {

constexpr int kRate = 44100;
constexpr double kPeak = 0.5;  // about -6 dBFS: loud enough to hear, never clipping
constexpr double kPi = 3.14159265358979323846;

// Note frequencies in Hz (equal temperament, A4 = 440).
constexpr double kD5 = 587.33, kE5 = 659.26, kG5 = 783.99, kA5 = 880.00;
constexpr double kC5 = 523.25, kC6 = 1046.50, kE6 = 1318.51;

struct Partial {
    double ratio;  // of the note's frequency
    double level;
    double decay;  // seconds for the partial to fall to 1/e
};

struct Strike {
    double at;         // seconds from the start of the sound
    double frequency;  // Hz
    double level;
    double attack;  // seconds of the soft rise, so the note starts without a click
    std::vector<Partial> partials;
    double glideFrom = 0;  // Hz the pitch starts at and slides from; 0 for a steady pitch
    double glideTime = 0;  // seconds for the slide to fall to 1/e
};

// A mono track of a fixed length that notes are struck into, each one ringing until
// it has died away or the track ends.
class Track {
public:
    explicit Track(double seconds) : m_samples(static_cast<size_t>(seconds * kRate), 0.0) {}

    Track& Add(const Strike& s)
    {
        const size_t first = static_cast<size_t>(s.at * kRate);
        double phase = 0;
        for (size_t i = first; i < m_samples.size(); ++i) {
            const double t = double(i - first) / kRate;
            const double rise = t < s.attack ? 0.5 - 0.5 * std::cos(kPi * t / s.attack) : 1.0;
            double value = 0;
            for (const Partial& p : s.partials)
                value += p.level * std::exp(-t / p.decay) * std::sin(phase * p.ratio);
            m_samples[i] += s.level * rise * value;
            const double f =
                s.glideFrom > 0 ? s.frequency + (s.glideFrom - s.frequency) * std::exp(-t / s.glideTime) : s.frequency;
            phase += 2 * kPi * f / kRate;
        }
        return *this;
    }

    // Scales the track to the common peak level and fades its last 80 ms to silence, so
    // every sound stops cleanly however long its notes would ring.
    QByteArray ToWav() const
    {
        std::vector<double> out = m_samples;
        const size_t fade = std::min(out.size(), size_t(0.080 * kRate));
        for (size_t k = 0; k < fade; ++k) {
            const double x = double(k) / fade;  // 0 at the start of the fade, 1 at the end
            out[out.size() - fade + k] *= 0.5 + 0.5 * std::cos(kPi * x);
        }
        double peak = 0;
        for (double v : out)
            peak = std::max(peak, std::abs(v));
        const double scale = peak > 0 ? kPeak / peak : 0;

        QByteArray pcm(int(out.size() * 2), Qt::Uninitialized);
        for (size_t i = 0; i < out.size(); ++i) {
            const auto sample = static_cast<qint16>(std::lround(out[i] * scale * 32767.0));
            qToLittleEndian(sample, pcm.data() + 2 * i);
        }
        return Wav(pcm);
    }

private:
    static QByteArray Wav(const QByteArray& pcm)
    {
        QByteArray wav;
        auto u32 = [&wav](quint32 v) {
            char b[4];
            qToLittleEndian(v, b);
            wav.append(b, 4);
        };
        auto u16 = [&wav](quint16 v) {
            char b[2];
            qToLittleEndian(v, b);
            wav.append(b, 2);
        };
        wav.append("RIFF");
        u32(quint32(36 + pcm.size()));
        wav.append("WAVE");
        wav.append("fmt ");
        u32(16);  // size of the format chunk
        u16(1);   // PCM
        u16(1);   // mono
        u32(kRate);
        u32(kRate * 2);  // bytes per second
        u16(2);          // bytes per sample frame
        u16(16);         // bits per sample
        wav.append("data");
        u32(quint32(pcm.size()));
        wav.append(pcm);
        return wav;
    }

    std::vector<double> m_samples;
};

// A bright mallet tone: a strong fundamental with a few quickly fading harmonics.
std::vector<Partial> Mallet(double ring)
{
    return {{1, 1.0, ring}, {2, 0.35, ring * 0.5}, {3, 0.12, ring * 0.3}, {4, 0.05, ring * 0.2}};
}

// A soft bell: near-harmonic partials that fade slowly, the high ones first.
std::vector<Partial> Bell(double ring)
{
    return {{1, 1.0, ring}, {2, 0.40, ring * 0.6}, {3, 0.18, ring * 0.4}, {4.2, 0.08, ring * 0.25}};
}

// clang-format off
// Right answer, and "Begin": two quick notes stepping up a fourth.
QByteArray Correct()
{
    return Track(0.42)
        .Add({0.00, kG5, 0.8, 0.004, Mallet(0.10)})
        .Add({0.09, kC6, 1.0, 0.004, Mallet(0.16)})
        .ToWav();
}

// Rejected or wrong answer: a low, muffled knock. Its pitch drops a little as it
// fades, the way a soft thing bumping a table does; nothing high enough to sting.
QByteArray Clunk()
{
    return Track(0.30)
        .Add({0.0, 98, 1.0, 0.003, {{1, 1.0, 0.085}, {2.4, 0.30, 0.030}, {3.9, 0.10, 0.015}}, 150, 0.025})
        .ToWav();
}

// Correction completed: one short, even note.
QByteArray SndContinue()
{
    return Track(0.24).Add({0.0, kD5, 1.0, 0.008, {{1, 1.0, 0.07}, {2, 0.15, 0.035}}, 560, 0.02}).ToWav();
}

// Perfect score: a rising C major arpeggio that lands on a ringing chord with a
// little sparkle on top.
QByteArray SndPerfectScore1()
{
    Track track(1.25);
    const double steps[] = {kC5, kE5, kG5};
    for (int i = 0; i < 3; ++i)
        track.Add({0.11 * i, steps[i], 0.7, 0.005, Mallet(0.45)});
    track.Add({0.33, kC6, 1.0, 0.005, Mallet(0.50)})
        .Add({0.33, kG5, 0.35, 0.010, Mallet(0.50)})
        .Add({0.33, kE5, 0.30, 0.010, Mallet(0.50)})
        .Add({0.50, kE6, 0.18, 0.006, Mallet(0.25)});
    return track.ToWav();
}

// A score below full marks: two calm bell notes going up, which says "nearly there",
// not "you lost".
QByteArray Chime()
{
    return Track(1.40)
        .Add({0.00, kE5, 0.8, 0.006, Bell(0.50)})
        .Add({0.28, kA5, 1.0, 0.006, Bell(0.50)})
        .ToWav();
}
// clang-format on

}  // namespace

std::vector<NamedFile> MakeSounds()
{
    return {
        {"chime", Chime()},
        {"Clunk", Clunk()},
        {"correct", Correct()},
        {"sndPerfectScore1", SndPerfectScore1()},
        {"sndContinue", SndContinue()},
    };
}

}  // namespace resgen
