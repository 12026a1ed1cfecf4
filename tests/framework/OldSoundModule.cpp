// A sound module built against the sound output's interface as it was before its current
// version (Release took no time bound then): the framework must not take it.

#include <QObject>
#include <QString>

namespace before {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void Play(const QString& path) = 0;
    virtual void Prepare() = 0;
    virtual void Load(const QString& path) = 0;
    virtual void Release() = 0;
};

}  // namespace before

Q_DECLARE_INTERFACE(before::SoundOutput, "org.tovanu.SoundOutput/3")

class OldSoundModule final : public QObject, public before::SoundOutput {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.tovanu.SoundOutput/3")
    Q_INTERFACES(before::SoundOutput)

public:
    void Play(const QString&) override {}
    void Prepare() override {}
    void Load(const QString&) override {}
    void Release() override {}
};

#include "OldSoundModule.moc"
