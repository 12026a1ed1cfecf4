#include "Modules.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QHash>
#include <QJsonObject>
#include <QPluginLoader>
#include <QSet>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace fw {

namespace {

// Never destroyed, as the two below: a hand-off may open a module while the process ends
// (CloseWindowsAtExit).
QStringList& extraFolders()
{
    static auto& folders = *new QStringList;
    return folders;
}

QStringList moduleFolders()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    return QStringList{QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../lib")))} + extraFolders();
}

// The loaders of the modules opened, kept: dropping one would let Qt forget its module.
std::vector<std::unique_ptr<QPluginLoader>>& keptLoaders()
{
    static auto& loaders = *new std::vector<std::unique_ptr<QPluginLoader>>;
    return loaders;
}

// The module opened from the first folder that holds one Qt takes; null when none does.
std::unique_ptr<QPluginLoader> loadModule(const QStringList& folders, const QString& name, QStringList* errors)
{
    for (const QString& folder : folders) {
        // A full path: the system's library folders are never searched for our modules.
        auto loader = std::make_unique<QPluginLoader>(QDir(folder).absoluteFilePath(name));
        if (loader->load())
            return loader;
        if (errors)
            *errors << loader->errorString();
    }
    return nullptr;
}

// The module's plugin object; null for a module that could not be opened, so that it is
// looked for only once, or, unless `open`, that has not been opened yet.
QObject* moduleObject(const QString& name, bool open)
{
    // Never unloaded, nor forgotten at exit: what a module made (a printer, a socket, the
    // sound players) may live until the program ends.
    static auto& modules = *new QHash<QString, QObject*>;
    const auto found = modules.constFind(name);
    if (found != modules.constEnd())
        return *found;
    if (!open)
        return nullptr;

    QStringList errors;
    QObject* object = nullptr;
    if (std::unique_ptr<QPluginLoader> loader = loadModule(moduleFolders(), name, &errors)) {
        object = loader->instance();
        if (!object)
            errors << loader->errorString();
        keptLoaders().push_back(std::move(loader));
    }
    if (!object)
        qWarning("Tovanu: cannot open the module %s: %s", qPrintable(name),
                 qPrintable(errors.join(QStringLiteral("; "))));
    modules.insert(name, object);
    return object;
}

// The threads PreloadModule started, until they are done with; the end of the run waits
// for those still running (FinishModuleLoading).
std::vector<QThread*>& loadingThreads()
{
    static auto& threads = *new std::vector<QThread*>;
    return threads;
}

// Set at the end of the run: a module opened since is not handed on.
bool g_loadsFinished = false;

}  // namespace

QObject* ModuleObject(const char* name, bool open)
{
    return moduleObject(QString::fromLatin1(name), open);
}

std::size_t OpenedModuleCount()
{
    return keptLoaders().size();
}

void ReportWrongModule(const char* name, const char* iid)
{
    static auto& reported = *new QSet<QByteArray>;
    if (!reported.contains(QByteArray(name) + ' ' + iid)) {
        reported.insert(QByteArray(name) + ' ' + iid);
        qWarning("Tovanu: the module %s is not a %s", name, iid);
    }
}

void PreloadModule(const char* name, std::function<void()> then)
{
    // Mapping a module and the Qt libraries under it takes the most time of its first
    // use, and it can happen on any thread; its plugin object is made on the GUI thread.
    // A module opened here stays open, and opening it again there is quick.
    auto opened = std::make_shared<std::unique_ptr<QPluginLoader>>();
    QThread* thread = QThread::create([opened, folders = moduleFolders(), file = QString::fromLatin1(name)] {
        *opened = loadModule(folders, file, nullptr);
        if (*opened)
            (*opened)->moveToThread(qApp->thread());
    });
    loadingThreads().push_back(thread);
    QObject::connect(thread, &QThread::finished, qApp, [thread, opened, then = std::move(then)] {
        auto& threads = loadingThreads();
        threads.erase(std::remove(threads.begin(), threads.end(), thread), threads.end());
        if (*opened)
            keptLoaders().push_back(std::move(*opened));
        if (!g_loadsFinished)
            then();
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::LowPriority);
}

bool FinishModuleLoading(int waitMs)
{
    g_loadsFinished = true;
    const QDeadlineTimer deadline(waitMs);
    auto& threads = loadingThreads();
    while (!threads.empty()) {
        if (!threads.back()->wait(deadline))
            return false;  // still in the dynamic loader: left as it is
        delete threads.back();
        threads.pop_back();
    }
    return true;
}

void AddModuleFolder(const QString& folder)
{
    if (!extraFolders().contains(folder))
        extraFolders().append(folder);
}

}  // namespace fw
