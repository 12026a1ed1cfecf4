#include "framework/Application.h"
#include "framework/Modules.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Discovery runs this main too, so the default keeps it headless as well.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fw::InitialiseRuntime();
    // The test programs live outside the bundle; the framework's modules are in its lib/.
    fw::AddModuleFolder(QStringLiteral(TOVANU_MODULES_DIR));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
