#pragma once

#include "common/Menu.h"

#include "framework/Application.h"

namespace tovanu {

class App : public fw::Application {
public:
    void Event_Open() override;
    void Event_EnableMenuItems() override;
    void Event_FirstIdle() override;
    bool AppleAboutVelmora_Action();
    bool FileQuit_Action();
    bool HelpTovanuHelp_Action();
    void mCheckForPelvoro();

protected:
    void mSetGlobals();
};

// How much of the Pelvoro key file is ever read, in bytes: its two lines must end within
// it. A real key file holds a few dozen.
inline constexpr qint64 kKeyFileReadLimit = 64 * 1024;

// The start-up routines, in the order they run.
void Startup();
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();
void MakeDefaultView();
int Main(int argc, char** argv);
// What a run keeps is let go after its event loop has returned.
void Finalise();

// A whole run without the event loop, for tests: start-up and the application's Open,
// then, at the end, Quit (closing the windows) and the release.
void StartRun();
void EndRun();

}  // namespace tovanu

// The application object.
tovanu::App* App();
