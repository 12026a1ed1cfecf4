#include "Links.h"

#include "Window.h"

namespace fw {

void BindLinks(Window& window, std::initializer_list<LinkBinding> links)
{
    for (const LinkBinding& link : links) {
        auto* label = window.Get<StaticText>(link.label);
        label->MouseEnter = [label] { label->SetMouseCursor(Cursor::FingerPointer); };
        label->MouseExit = [label] { label->SetMouseCursor(Cursor::StandardPointer); };
        label->MouseDown = [](int, int) { return true; };
        label->MouseUp = [action = link.action](int, int) { action(); };
    }
}

}  // namespace fw
