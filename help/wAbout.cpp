#include "wAbout.h"

#include "app/Windows.h"

namespace tovanu {
wAbout::wAbout() : fw::Window(QStringLiteral("wAbout"))
{
    fw::WindowSpec spec;
    spec.title = QStringLiteral("About");
    spec.width = 453;
    spec.height = 207;
    ApplyLayout(spec);
}
}  // namespace tovanu

tovanu::wAbout* wAbout()
{
    return fw::Instance<tovanu::wAbout>();
}
