#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace fw {

// Sound output, the print dialog and UDP stand on Qt libraries that take time and memory
// to load, and a run may need none of them. They live in small modules in the bundle's
// lib/ folder (libtovanu_sound, libtovanu_print, libtovanu_udp), opened on first use.

// The entry point `symbol` of the module `name`, the module being opened on the first
// call; null (said once on stderr) when it cannot be found. A module stays loaded.
QFunctionPointer ModuleFunction(const char* name, const char* symbol);

// Opens the module `name` on a thread of its own, then runs `then` on the GUI thread; a
// module that cannot be opened is left for ModuleFunction to report.
void PreloadModule(const char* name, std::function<void()> then);

// One more folder to look for modules in, after the bundle's own: for programs that run
// from the build tree outside the bundle (the tests).
void AddModuleFolder(const QString& folder);

}  // namespace fw
