#include "Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QStringList>
#include <QThread>

#include <memory>

namespace fw {

namespace {

QStringList& extraFolders()
{
    static QStringList folders;
    return folders;
}

QStringList moduleFolders()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    return QStringList{QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../lib")))} + extraFolders();
}

// Null for a module that could not be opened, so it is looked for only once.
QLibrary* openModule(const QString& name)
{
    // Never unloaded, nor forgotten at exit: what a module made (a printer, a socket, the
    // sound players) may live until the program ends.
    static auto& modules = *new QHash<QString, QLibrary*>;
    const auto found = modules.constFind(name);
    if (found != modules.constEnd())
        return *found;

    QLibrary* module = nullptr;
    QStringList errors;
    for (const QString& folder : moduleFolders()) {
        // A full path: the system's library folders are never searched for our modules.
        auto candidate = std::make_unique<QLibrary>(QDir(folder).absoluteFilePath(name));
        if (candidate->load()) {
            module = candidate.release();
            break;
        }
        errors << candidate->errorString();
    }
    if (!module)
        qWarning("Tovanu: cannot open the module %s: %s", qPrintable(name), qPrintable(errors.join(QStringLiteral("; "))));
    modules.insert(name, module);
    return module;
}

}  // namespace

QFunctionPointer ModuleFunction(const char* name, const char* symbol)
{
    QLibrary* module = openModule(QString::fromLatin1(name));
    if (!module)
        return nullptr;
    const QFunctionPointer function = module->resolve(symbol);
    if (!function)
        qWarning("Tovanu: the module %s has no %s", name, symbol);
    return function;
}

void PreloadModule(const char* name, std::function<void()> then)
{
    // Mapping a module and the Qt libraries under it takes the most time of its first
    // use, and it can happen on any thread; what the module makes needs the GUI thread.
    // A module opened here stays open, and opening it again on the GUI thread is quick.
    QThread* loader = QThread::create([folders = moduleFolders(), file = QString::fromLatin1(name)] {
        for (const QString& folder : folders) {
            if (QLibrary(QDir(folder).absoluteFilePath(file)).load())
                return;
        }
    });
    QObject::connect(loader, &QThread::finished, qApp, std::move(then));
    QObject::connect(loader, &QThread::finished, loader, &QObject::deleteLater);
    loader->start(QThread::LowPriority);
}

void AddModuleFolder(const QString& folder)
{
    if (!extraFolders().contains(folder))
        extraFolders().append(folder);
}

}  // namespace fw
