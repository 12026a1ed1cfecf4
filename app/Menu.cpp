#include "Menu.h"

#include "framework/Application.h"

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
tovanu::Menu* g_menu = nullptr;  // Menu._implicitInstance
}

tovanu::Menu* Menu()
{
    if (!g_menu)
        g_menu = new tovanu::Menu;
    return g_menu;
}

void ReleaseMenu()
{
    fw::Application* app = fw::Application::Instance();
    if (app && app->GetMenuBar() == g_menu)
        app->SetMenuBar(nullptr);
    delete g_menu;
    g_menu = nullptr;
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
