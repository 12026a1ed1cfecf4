#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

namespace fw {

class Window;

// A link: a label that shows the pointing hand while the pointer is over it, takes the
// click, and acts when the button comes up, wherever it comes up. From the keyboard it is
// reached by Tab and acts on Return or Space; while it has the focus a dotted frame runs
// round its text. Assistive technology sees a link whose Press acts as the click does.
struct LinkBinding {
    QString label;
    std::function<void()> action;
};

// Binds each named label of the window as a link. Tab goes from one link to the next in
// the order given. A name that the window lacks stops the program at once, so a renamed
// label cannot quietly lose its link.
void BindLinks(Window& window, std::initializer_list<LinkBinding> links);

}  // namespace fw
