#pragma once

#include "app/App.h"
#include "common/Resources.h"
#include "common/mGlobals.h"

#include "framework/Window.h"
#include "framework/testing/RecordingOutside.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// One run of the program per test: the recording outside world, the zeroed shared state,
// the shipped resources in a stand-in bundle. StartRun() starts it; the run ends with the test.
class RunFixture : public testing::Test {
protected:
    void SetUp() override
    {
        mGlobals::ResetForNewRun();
        ForgetResourcesForNewRun();
        rec.InstallShippedResources();
    }
    void TearDown() override
    {
        if (::App())
            tovanu::EndRun();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void StartRun() { tovanu::StartRun(); }
    void WriteKeyFile(const QByteArray& bytes)
    {
        QFile file(QDir(rec.defaultFolder).filePath(QStringLiteral("PelvoroKeyFile")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList OpenWindowClasses() const
    {
        QStringList names;
        for (fw::Window* w : fw::OpenWindows())
            names << w->ClassName();
        return names;
    }

    fw::testing::RecordingOutside rec;
    fw::OutsideScope scope{rec};
};
