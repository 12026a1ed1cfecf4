#include "MainWindow2.h"

#include "app/Windows.h"

namespace tovanu {
MainWindow2::MainWindow2() : fw::Window(QStringLiteral("MainWindow2"))
{
    fw::WindowSpec spec;
    spec.title = QStringLiteral("Math Practice");
    spec.width = 457;
    spec.height = 162;
    ApplyLayout(spec);
}
}  // namespace tovanu

tovanu::MainWindow2* MainWindow2()
{
    return fw::Instance<tovanu::MainWindow2>();
}
