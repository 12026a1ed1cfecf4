#include "wHelp.h"

#include "app/Windows.h"

namespace tovanu {
wHelp::wHelp() : fw::Window(QStringLiteral("wHelp"))
{
    fw::WindowSpec spec;
    spec.title = QStringLiteral("Help");
    spec.width = 700;
    spec.height = 500;
    ApplyLayout(spec);
}
}  // namespace tovanu

tovanu::wHelp* wHelp()
{
    return fw::Instance<tovanu::wHelp>();
}
