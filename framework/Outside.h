#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace fw {

class Graphics;
class Sound;

// Everything that reaches outside the program goes through here: the speakers, modal
// boxes, the printer, the browser, the system's clock and version, the keyboard state,
// the random source and the folders the program reads from. The running program uses
// the Qt implementation; a test installs its own with an OutsideScope.
class Outside {
public:
    virtual ~Outside() = default;

    virtual void PlaySound(const Sound& sound) = 0;
    // Gets sound output ready ahead of the first sound, where that takes time.
    virtual void PrepareSoundOutput() {}
    // Gets the sound ready ahead of its first play, once sound output is ready.
    virtual void PrepareSound(const Sound&) {}
    // Stops every sound and lets go of the sound server. The program's end calls it once
    // the windows are closed, while the application object is still there. Waits for the
    // sound server a bounded time only. False when the process must end without tearing
    // down what stands on the server: sound output could not be let go of in that time, or
    // what stands on it cannot be torn down safely at exit.
    virtual bool ReleaseSoundOutput() { return true; }
    virtual void MsgBox(const QString& text) = 0;
    // One page's drawing surface, or nothing when the pupil cancels the dialog.
    virtual std::unique_ptr<Graphics> OpenPrinterDialog() = 0;
    virtual void ShowURL(const QString& address) = 0;
    // The value of a system selector such as "sysv", or nothing when the query fails.
    virtual std::optional<qint32> Gestalt(const QString& selector) = 0;
    virtual bool AsyncKeyDown(int keyCode) = 0;
    virtual QDateTime Now() = 0;
    // Uniform on [0, 1).
    virtual double Rnd() = 0;
    // The executable's own path; the read-me texts are found from it.
    virtual QString ExecutableFile() = 0;
    // The bundle's resources folder for sounds and pictures; empty when there is none.
    virtual QString ResourcesFolder() = 0;
    // The folder a bare file name is looked up in.
    virtual QString DefaultFolder() = 0;
    // False in tests: timers then tick only when a test fires them.
    virtual bool TimersRun() = 0;
};

// The Outside in force: the innermost OutsideScope's, else the Qt one.
Outside& outside();

// Installs an Outside for as long as the scope lives, so a test cannot leak its
// recorder into the next one.
class OutsideScope {
public:
    explicit OutsideScope(Outside& replacement);
    ~OutsideScope();
    OutsideScope(const OutsideScope&) = delete;
    OutsideScope& operator=(const OutsideScope&) = delete;

private:
    Outside* m_previous;
};

// The real world, through Qt.
class QtOutside : public Outside {
public:
    void PlaySound(const Sound& sound) override;
    void PrepareSoundOutput() override;
    void PrepareSound(const Sound& sound) override;
    bool ReleaseSoundOutput() override;
    void MsgBox(const QString& text) override;
    std::unique_ptr<Graphics> OpenPrinterDialog() override;
    void ShowURL(const QString& address) override;
    std::optional<qint32> Gestalt(const QString& selector) override;
    bool AsyncKeyDown(int keyCode) override;
    QDateTime Now() override;
    double Rnd() override;
    QString ExecutableFile() override;
    QString ResourcesFolder() override;
    QString DefaultFolder() override;
    bool TimersRun() override;

private:
    // Sounds to get ready once the sound module has been prepared; whether it has been.
    QStringList m_soundsToLoad;
    bool m_soundPrepared = false;
};

// Mac virtual key code of the key that erases backwards.
constexpr int kDeleteKeyCode = 51;

// Which Mac key codes are held down right now, as the keyboard reported them to us.
bool KeyIsHeld(int keyCode);

// The URL a bare address is opened as: a mail address without a scheme becomes a mail link.
QString UrlForAddress(const QString& address);

}  // namespace fw
