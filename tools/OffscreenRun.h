#pragma once

// What the measuring and picture-taking tools share: an offscreen Qt application and a
// fresh run of the program against the recording outside world, with the shipped resources.

#include "app/App.h"
#include "common/Resources.h"
#include "common/mGlobals.h"
#include "framework/testing/RecordingOutside.h"

#include <QLatin1String>
#include <QtGlobal>

namespace tools {

// The offscreen platform warns at every show that it cannot raise or size a real window.
inline void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    qt_message_output(type, context, message);
}

// Before the QApplication is made: offscreen unless a platform is asked for, and quiet.
inline void PrepareOffscreen()
{
    qInstallMessageHandler(QuietOffscreen);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A run from the zeroed state with the set-up window open; rec must be in force.
inline void StartFreshRun(fw::testing::RecordingOutside& rec)
{
    mGlobals::ResetForNewRun();
    ForgetResourcesForNewRun();
    rec.InstallShippedResources();
    tovanu::StartRun();
}

}  // namespace tools
