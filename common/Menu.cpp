#include "Menu.h"

#include "framework/Application.h"

#include <memory>

namespace tovanu {

Menu::Menu()
{
    Constructor();
}

void Menu::Constructor()
{
    Untitled1();
    Untitled2();
}

namespace {
template <class Item>
Item* makeItem(const char* name, bool autoEnable, const char* text, const char* shortcut)
{
    auto* item = new Item;
    item->Name = QString::fromLatin1(name);
    item->AutoEnable = autoEnable;
    item->Text = QString::fromLatin1(text);
    item->KeyboardShortcut = QString::fromLatin1(shortcut);
    return item;
}
}  // namespace

void Menu::Untitled1()
{
    Append(makeItem<fw::MenuItem>("UntitledMenu0", false, "File", ""));
    Child(QStringLiteral("UntitledMenu0"))->Mnemonic = QLatin1Char('F');
    Child(QStringLiteral("UntitledMenu0"))
        ->Append(makeItem<fw::MenuItem>("FileAbortThisDrill", false, "End this Round", ""));
    Child(QStringLiteral("UntitledMenu0"))
        ->Append(makeItem<fw::QuitMenuItem>("FileQuit", true, "Quit Tovanu", "Cmd+Q"));
}

void Menu::Untitled2()
{
    Append(makeItem<fw::MenuItem>("Help", false, "Help", ""));
    Child(QStringLiteral("Help"))->Mnemonic = QLatin1Char('H');
    Child(QStringLiteral("Help"))->Append(makeItem<fw::MenuItem>("HelpTovanuHelp", false, "Tovanu Help", "Cmd+H"));
    Child(QStringLiteral("Help"))->Append(makeItem<fw::AppleMenuItem>("AppleAboutVelmora", false, "About Tovanu", ""));
}

}  // namespace tovanu

namespace {
// The menu bar's one owner; the application and the windows only show it.
std::unique_ptr<tovanu::Menu> g_menu;
}  // namespace

tovanu::Menu* Menu()
{
    if (!g_menu)
        g_menu = std::make_unique<tovanu::Menu>();
    return g_menu.get();
}

void ReleaseMenu()
{
    fw::Application* app = fw::Application::Instance();
    if (app && app->GetMenuBar() == g_menu.get())
        app->SetMenuBar(nullptr);
    g_menu.reset();
}

namespace {
fw::MenuItem* item(const char* name)
{
    return fw::Application::Instance()->GetMenuBar()->Find(QString::fromLatin1(name));
}
}  // namespace

fw::AppleMenuItem* AppleAboutVelmora()
{
    return static_cast<fw::AppleMenuItem*>(item("AppleAboutVelmora"));
}
fw::MenuItem* HelpTovanuHelp()
{
    return item("HelpTovanuHelp");
}
fw::QuitMenuItem* FileQuit()
{
    return static_cast<fw::QuitMenuItem*>(item("FileQuit"));
}
fw::MenuItem* FileAbortThisDrill()
{
    return item("FileAbortThisDrill");
}
