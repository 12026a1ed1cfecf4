#include "MainWindow.h"

#include "app/Windows.h"

namespace tovanu {
MainWindow::MainWindow() : fw::Window(QStringLiteral("MainWindow"))
{
    fw::WindowSpec spec;
    spec.title = QStringLiteral("Math Practice");
    spec.width = 457;
    spec.height = 162;
    ApplyLayout(spec);
}
}  // namespace tovanu

tovanu::MainWindow* MainWindow()
{
    return fw::Instance<tovanu::MainWindow>();
}
