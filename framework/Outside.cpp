#include "Outside.h"

#include "Graphics.h"
#include "Media.h"
#include "Modules.h"
#include "modules/ModuleInterfaces.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QPagedPaintDevice>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <set>
#include <utility>

namespace fw {

namespace {

Outside* g_current = nullptr;

QtOutside& qtOutside()
{
    static QtOutside real;
    return real;
}

// The keys held down, by Mac key code, as the keyboard reported them to the program.
std::set<int>& heldKeys()
{
    static std::set<int> keys;
    return keys;
}

int macKeyCode(int qtKey)
{
    // Only the key that erases backwards is ever asked about.
    return qtKey == Qt::Key_Backspace ? kDeleteKeyCode : -1;
}

}  // namespace

Outside& outside()
{
    return g_current ? *g_current : qtOutside();
}

OutsideScope::OutsideScope(Outside& replacement) : m_previous(g_current)
{
    g_current = &replacement;
}

OutsideScope::~OutsideScope()
{
    g_current = m_previous;
}

bool KeyIsHeld(int keyCode)
{
    return heldKeys().count(keyCode) > 0;
}

// Called by the framework's key watcher for every key event the application sees.
void NoteKeyEvent(const QKeyEvent& event)
{
    const int code = macKeyCode(event.key());
    if (code < 0 || event.isAutoRepeat())
        return;
    if (event.type() == QEvent::KeyPress)
        heldKeys().insert(code);
    else if (event.type() == QEvent::KeyRelease)
        heldKeys().erase(code);
}

QString UrlForAddress(const QString& address)
{
    static const QRegularExpression mail(QStringLiteral("^[^@\\s:/]+@[^@\\s:/]+$"));
    if (mail.match(address).hasMatch())
        return QStringLiteral("mailto:") + address;
    return address;
}

void QtOutside::PlaySound(const Sound& sound)
{
    // Without the sound module nothing is heard, as with a missing sound file.
    if (SoundOutput* output = Module<SoundOutput>("tovanu_sound"))
        output->Play(sound.Path());
}

void QtOutside::PrepareSoundOutput()
{
    // The module and the Qt libraries under it are opened off the GUI thread, and the
    // module connects to the sound server on a thread of its own, while the program waits
    // for the pupil.
    PreloadModule("tovanu_sound", [this] {
        SoundOutput* output = Module<SoundOutput>("tovanu_sound");
        m_soundPrepared = true;
        // The sounds first: the click that they wait for can come in while Prepare closes
        // its probe stream.
        for (const QString& path : std::exchange(m_soundsToLoad, {})) {
            if (output)
                output->Load(path);
        }
        if (output)
            output->Prepare();
    });
}

void QtOutside::PrepareSound(const Sound& sound)
{
    // Before the module is prepared, loading would open it on the GUI thread.
    if (!m_soundPrepared)
        m_soundsToLoad.append(sound.Path());
    else if (SoundOutput* output = Module<SoundOutput>("tovanu_sound"))
        output->Load(sound.Path());
}

bool QtOutside::ReleaseSoundOutput()
{
    // Long enough for a healthy server to close every stream; a stalled one holds the run's
    // end no longer than this.
    constexpr int kWaitMs = 2000;
    // A run that played nothing has no module to open now.
    SoundOutput* output = OpenedModule<SoundOutput>("tovanu_sound");
    if (!output)
        return true;
    output->Release(kWaitMs);
    // Even with every stream closed, Qt's sound engine is torn down by the exit handlers
    // on this thread while its own thread may still take in what the server answers, and
    // without that thread's lock: the client library then aborts now and then
    // (mainloop.c, pdispatch.c). A run that used sound output ends without that teardown.
    return false;
}

void QtOutside::MsgBox(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

std::unique_ptr<Graphics> QtOutside::OpenPrinterDialog()
{
    // Without the print module nothing can be printed: the same as a cancelled dialog.
    PrintDialog* dialog = Module<PrintDialog>("tovanu_print");
    if (!dialog)
        return nullptr;
    return PageForPrinter(dialog->Open(QApplication::activeWindow()));
}

void QtOutside::ShowURL(const QString& address)
{
    QDesktopServices::openUrl(QUrl(UrlForAddress(address)));
}

std::optional<qint32> QtOutside::Gestalt(const QString& selector)
{
    if (selector != QLatin1String("sysv"))
        return std::nullopt;
#ifdef Q_OS_MACOS
    const auto v = QOperatingSystemVersion::current();
    // 10.7.x reads 0x107x; later systems keep the form with their minor number capped.
    const int major = v.majorVersion();
    const int minor = major > 10 ? 15 : v.minorVersion();
    const int micro = qMin(v.microVersion() < 0 ? 0 : v.microVersion(), 15);
    return static_cast<qint32>(((major / 10) << 12) | ((major % 10) << 8) | (qMin(minor, 15) << 4) | micro);
#else
    return std::nullopt;
#endif
}

bool QtOutside::AsyncKeyDown(int keyCode)
{
    return KeyIsHeld(keyCode);
}

QDateTime QtOutside::Now()
{
    return QDateTime::currentDateTime();
}

double QtOutside::Rnd()
{
    return QRandomGenerator::global()->generateDouble();
}

QString QtOutside::ExecutableFile()
{
    return QCoreApplication::applicationFilePath();
}

QString QtOutside::ResourcesFolder()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString resources = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../Resources")));
    return QFileInfo(resources).isDir() ? resources : QString();
}

QString QtOutside::DefaultFolder()
{
    // The folder that holds the application: the bundle's parent.
    const QDir bin(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../..")));
}

bool QtOutside::TimersRun()
{
    return true;
}

}  // namespace fw
