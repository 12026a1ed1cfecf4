#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <functional>

namespace fw {

// Sound output, the print dialog and UDP stand on Qt libraries that take time and memory
// to load, and a run may need none of them. They live in small Qt plugins in the bundle's
// lib/ folder (libtovanu_sound, libtovanu_print, libtovanu_udp), opened on first use; the
// interfaces are in modules/ModuleInterfaces.h.

// What Module<I> and OpenedModule<I> stand on: the module's plugin object, or null; the
// module is opened first if `open`.
QObject* ModuleObject(const char* name, bool open = true);
// Says once on stderr that the module is not the interface iid.
void ReportWrongModule(const char* name, const char* iid);

template <class I>
I* ModuleAs(const char* name, QObject* object)
{
    I* typed = qobject_cast<I*>(object);
    if (object && !typed)
        ReportWrongModule(name, qobject_interface_iid<I*>());
    return typed;
}

// The module `name` as the interface I, the module being opened on the first call; null
// (said once on stderr) when the module cannot be opened or is not an I of this version.
// A module stays loaded.
template <class I>
I* Module(const char* name)
{
    return ModuleAs<I>(name, ModuleObject(name));
}

// As Module, but null for a module not opened yet: for what only a module in use needs.
template <class I>
I* OpenedModule(const char* name)
{
    return ModuleAs<I>(name, ModuleObject(name, false));
}

// Opens the module `name` on a thread of its own, then runs `then` on the GUI thread; a
// module that cannot be opened is left for Module to report.
void PreloadModule(const char* name, std::function<void()> then);

// How many modules have been opened so far, on the GUI thread.
std::size_t OpenedModuleCount();

// The end of the run: waits at most waitMs for the threads of PreloadModule, whose `then`
// no longer runs. False when one is still inside the dynamic loader: the process must then
// end without running its exit handlers, which would unmap what the loader is using.
bool FinishModuleLoading(int waitMs);

// One more folder to look for modules in, after the bundle's own: for programs that run
// from the build tree outside the bundle (the tests).
void AddModuleFolder(const QString& folder);

}  // namespace fw
