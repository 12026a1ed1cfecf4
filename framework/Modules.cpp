#include "Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QStringList>

#include <memory>

namespace fw {

namespace {

QStringList& extraFolders()
{
    static QStringList folders;
    return folders;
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

    const QDir bin(QCoreApplication::applicationDirPath());
    QStringList folders{QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../lib")))};
    folders += extraFolders();
    QLibrary* module = nullptr;
    QStringList errors;
    for (const QString& folder : folders) {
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

void AddModuleFolder(const QString& folder)
{
    if (!extraFolders().contains(folder))
        extraFolders().append(folder);
}

}  // namespace fw
