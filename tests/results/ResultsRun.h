#pragma once

// A fresh run whose round has just ended: the set-up window has gone, as "Begin" sends
// it, and the shared state holds the finished round when the results window opens.

#include "app/App.h"
#include "common/Resources.h"
#include "app/Windows.h"
#include "common/mGlobals.h"
#include "framework/Controls.h"
#include "framework/Window.h"
#include "framework/testing/RecordingOutside.h"
#include "results/wEndGame.h"
#include "setup/wChooseLevel.h"

#include <QCoreApplication>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <ostream>

namespace resultstest {

struct Round {
    qint32 score = 10;
    qint32 total = 10;
    qint32 seconds = 45;
    bool clockOn = true;
    int digits = 1;  // 1, 2 or 3
    bool addition = true;
};

class ResultsRun : public testing::Test {
protected:
    void SetUp() override
    {
        mGlobals::ResetForNewRun();
        ForgetResourcesForNewRun();
        rec.InstallShippedResources();
        tovanu::StartRun();
        ::wChooseLevel()->Close();
        LetClosedWindowsGo();
    }

    void TearDown() override { tovanu::EndRun(); }

    // The results window as a drill window leaves it at the end of a round.
    tovanu::wEndGame* OpenResults(const Round& round)
    {
        using namespace mGlobals;
        Score = round.score;
        TotalQuestions = round.total;
        mGlobals::time = round.seconds;
        isTimerOn = round.clockOn;
        singdigit = round.digits == 1;
        doubdigit = round.digits == 2;
        tripdigit = round.digits == 3;
        AddFunct = round.addition;
        subFunct = !round.addition;
        tovanu::wEndGame* window = ::wEndGame();
        window->Show();
        return window;
    }

    // Lets a closed window go, as the event loop would.
    static void LetClosedWindowsGo() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    template <class W>
    static bool IsOpen()
    {
        for (fw::Window* window : fw::OpenWindows()) {
            if (dynamic_cast<W*>(window))
                return true;
        }
        return false;
    }

    fw::testing::RecordingOutside rec;
    fw::OutsideScope scope{rec};
};

}  // namespace resultstest
