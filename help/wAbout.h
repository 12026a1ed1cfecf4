#pragma once

#include "framework/Window.h"

namespace tovanu {

// The maker's picture, the product and its version, the notice line, the support and
// product-page links, and whether the Pelvoro link is active. It writes no shared state.
class wAbout : public fw::Window {
public:
    wAbout();

    fw::Canvas* Canvas1;
    fw::StaticText* stTitle;
    fw::StaticText* stVersion;
    fw::StaticText* stCopyright;
    fw::StaticText* stEmailHead;
    fw::StaticText* stURLHead;
    fw::StaticText* stURL;
    fw::StaticText* stEmail;
    fw::Rectangle* Rectangle1;
    fw::StaticText* stPelvoroInfo;

    void Event_Open() override;
};

}  // namespace tovanu
