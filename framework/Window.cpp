#include "Window.h"

#include "Application.h"
#include "Menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fw {

namespace {

// Open windows, front first. Never destroyed: they are still read when the process ends
// with them open (CloseEventAtExit).
std::vector<Window*>& openWindows()
{
    static auto& windows = *new std::vector<Window*>;
    return windows;
}

void bringToFront(Window* window)
{
    auto& windows = openWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
    windows.insert(windows.begin(), window);
}

void forgetWindow(Window* window)
{
    auto& windows = openWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

void updateMenus()
{
    if (Application* app = Application::Instance())
        app->UpdateMenus();
}

// A label's or a field's text and text colour from its row; an empty text is left alone.
template <class T>
void setTextAndColour(T* control, const ControlRow& row)
{
    if (*row.text)
        control->SetText(QString::fromUtf8(row.text));
    if (row.colour.given)
        control->SetTextColor(QColor::fromRgb(row.colour.rgb));
}

}  // namespace

std::vector<Window*> OpenWindows()
{
    return openWindows();
}

Window* FrontWindow()
{
    const auto& windows = openWindows();
    return windows.empty() ? nullptr : windows.front();
}

Window::Window(const QString& className) : m_className(className)
{
    m_top = std::make_unique<QMainWindow>();
    m_top->setObjectName(className);
    m_content = new QWidget(m_top.get());
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setAutoFillBackground(true);
    m_top->setCentralWidget(m_content);
    // The window is exactly the content area plus its menu bar.
    m_top->layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_top->installEventFilter(this);
}

Window::~Window()
{
    forgetWindow(this);
    // Now, while this window's members are whole: its event filter sees the widgets go.
    m_top.reset();
}

void Window::Build(const WindowSettings& settings, ControlTable controls)
{
    ApplySettings(settings);
    for (const ControlRow& row : controls)
        AddControl(row);
}

void Window::ApplySettings(const WindowSettings& settings)
{
    m_settings = settings;
    m_top->setWindowTitle(QString::fromUtf8(settings.title));
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (settings.closeButton)
        flags |= Qt::WindowCloseButtonHint;
    if (settings.minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (settings.maximizeButton)
        flags |= Qt::WindowMaximizeButtonHint;
    m_top->setWindowFlags(flags);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(settings.backColor));
    m_content->setPalette(palette);
    m_content->setFixedSize(settings.width, settings.height);
    BuildMenuBar();
}

QString Window::Title() const
{
    return m_top->windowTitle();
}

int Window::Width() const
{
    return m_content->width();
}

int Window::Height() const
{
    return m_content->height();
}

void Window::SetWidth(int width)
{
    m_content->setFixedWidth(width);
    FitControlsToEdges();
    m_top->adjustSize();
}

void Window::SetHeight(int height)
{
    m_content->setFixedHeight(height);
    FitControlsToEdges();
    m_top->adjustSize();
}

void Window::FitControlsToEdges()
{
    for (Control* control : m_controls)
        control->FitWindowEdges();
}

void Window::BuildMenuBar()
{
    Application* app = Application::Instance();
    MenuBar* model = app ? app->GetMenuBar() : nullptr;
    if (!model)
        return;
    // Actions of this window's own: a screen reader loses menus whose actions are shared
    // with a window that has gone.
    auto* bar = new QMenuBar(m_top.get());
    for (int m = 0; m < model->Count(); ++m) {
        MenuItem* menuModel = model->Item(m);
        QMenu* menu = bar->addMenu(menuModel->QtText());
        menu->setObjectName(menuModel->Name);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [] { updateMenus(); });
        for (int i = 0; i < menuModel->Count(); ++i) {
            MenuItem* item = menuModel->Item(i);
            QAction* action = menu->addAction(item->Text);
            action->setObjectName(item->Name);
            if (!item->KeyboardShortcut.isEmpty()) {
                action->setShortcut(QKeySequence(item->QtShortcut()));
                action->setShortcutContext(Qt::WindowShortcut);
            }
            if (dynamic_cast<QuitMenuItem*>(item))
                action->setMenuRole(QAction::QuitRole);
            else if (dynamic_cast<AppleMenuItem*>(item))
                action->setMenuRole(QAction::AboutRole);
            else
                action->setMenuRole(QAction::NoRole);
            const QString name = item->Name;
            QObject::connect(action, &QAction::triggered, action, [name] {
                if (Application* application = Application::Instance())
                    application->ChooseMenuItem(name);
            });
            item->AttachAction(action);
        }
    }
    m_top->setMenuBar(bar);
}

void Window::AddControl(const ControlRow& row)
{
    const QString name = QString::fromLatin1(row.name);
    const QString text = QString::fromUtf8(row.text);
    const bool multiLine = row.flags & Flag::MultiLine;
    Control* control = nullptr;
    switch (row.kind) {
    case Kind::StaticText: {
        auto* label = Add<StaticText>(name, multiLine);
        setTextAndColour(label, row);
        label->SetAlignment(row.align);
        control = label;
        break;
    }
    case Kind::EditField: {
        auto* field = Add<EditField>(name, multiLine);
        setTextAndColour(field, row);
        if (row.back.given)
            field->SetBackColor(QColor::fromRgb(row.back.rgb));
        field->SetAlignment(row.align);
        field->SetLimitText(row.limit);
        if (row.flags & Flag::ReadOnly)
            field->SetReadOnly(true);
        control = field;
        break;
    }
    case Kind::PushButton: {
        auto* button = Add<PushButton>(name);
        button->SetCaption(text);
        if (row.flags & Flag::DefaultButton)
            button->SetDefault(true);
        control = button;
        break;
    }
    case Kind::RadioButton: {
        auto* radio = Add<RadioButton>(name, QString::fromLatin1(row.group));
        radio->SetCaption(text);
        control = radio;
        break;
    }
    case Kind::GroupBox: {
        auto* box = Add<GroupBox>(name);
        box->SetCaption(text);
        control = box;
        break;
    }
    case Kind::Canvas: control = Add<Canvas>(name); break;
    case Kind::Placard: control = Add<Placard>(name); break;
    case Kind::Separator: control = Add<Separator>(name); break;
    case Kind::Rectangle: {
        auto* rectangle = Add<Rectangle>(name);
        if (row.colour.given)
            rectangle->SetFillColor(QColor::fromRgb(row.colour.rgb));
        if (row.edge.given || row.shade.given)
            rectangle->SetBorder(1, QColor::fromRgb(row.edge.rgb), QColor::fromRgb(row.shade.rgb));
        control = rectangle;
        break;
    }
    case Kind::Line: {
        auto* line = Add<Line>(name);
        if (row.colour.given)
            line->SetColor(QColor::fromRgb(row.colour.rgb));
        line->SetLineWidth(1);
        line->SetPoints(row.left, row.top, row.width, row.height);
        break;
    }
    case Kind::Timer: {
        Timer* timer = AddTimer(name);
        timer->SetPeriod(row.period);
        timer->SetMode(row.mode);
        break;
    }
    }
    if (!control)
        return;
    control->SetBounds(row.left, row.top, row.width, row.height);
    if (row.size > 0) {
        control->SetTextFont(QStringLiteral("Geneva"));
        control->SetTextSize(row.size);
    }
    if (row.flags & Flag::Underlined)
        control->SetUnderline(true);
    if (row.flags & Flag::Disabled)
        control->SetEnabled(false);
    if (row.flags & Flag::Hidden)
        control->SetVisible(false);
}

Timer* Window::AddTimer(const QString& name)
{
    auto* timer = new Timer(*this, name);
    m_timers.push_back(timer);
    return timer;
}

void Window::Register(Control* control)
{
    control->setParent(this);
    m_controls.push_back(control);
    WatchWidget(control->Widget());
}

void Window::WatchWidget(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

Control* Window::FindControl(const QString& name) const
{
    for (Control* control : m_controls) {
        if (control->Name() == name)
            return control;
    }
    return nullptr;
}

Timer* Window::GetTimer(const QString& name) const
{
    for (Timer* timer : m_timers) {
        if (timer->Name() == name)
            return timer;
    }
    MissingControl(name);
}

void Window::MissingControl(const QString& name) const
{
    std::fprintf(stderr, "%s has no control named %s of that kind\n", qPrintable(m_className), qPrintable(name));
    std::abort();
}

void Window::AddMenuHandler(const QString& itemName, std::function<bool()> handler)
{
    // QHash::insert takes the value by const reference and would copy it; emplace moves.
    m_menuHandlers.emplace(itemName, std::move(handler));
}

bool Window::HandleMenu(const QString& itemName)
{
    auto it = m_menuHandlers.find(itemName);
    if (it == m_menuHandlers.end())
        return false;
    // Copy: the handler may close and so end this window.
    const auto handler = it.value();
    handler();
    return true;
}

void Window::Open(std::function<void()> forget)
{
    m_forget = std::move(forget);
    m_open = true;
    bringToFront(this);
    CloseWindowsAtExit();
    Event_Open();
    if (m_open)
        Show();
}

void Window::PlaceOnScreen()
{
    if (m_placed)
        return;
    m_placed = true;
    if (m_settings.placement != Placement::CentredOnMainScreen)
        return;
    m_top->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        QRect frame = m_top->frameGeometry();
        frame.moveCenter(area.center());
        m_top->move(frame.topLeft());
    }
}

void Window::Show()
{
    if (!m_open)
        return;
    PlaceOnScreen();
    if (m_top->isMinimized())
        m_top->showNormal();
    else
        m_top->show();
    m_top->raise();
    m_top->activateWindow();
    bringToFront(this);
    updateMenus();
}

void Window::Close()
{
    if (!m_open || m_closing)
        return;
    m_closing = true;
    for (Timer* timer : m_timers)
        timer->Stop();
    Event_Close();
    m_open = false;
    forgetWindow(this);
    m_top->hide();
    if (m_forget)
        m_forget();
    // The close may come from one of this window's own handlers, which runs on after it.
    deleteLater();
    updateMenus();
}

void Window::CloseEventAtExit()
{
    if (!m_open)
        return;
    m_open = false;
    m_closing = true;
    Event_Close();
}

PushButton* Window::EnabledDefaultButton() const
{
    for (Control* control : m_controls) {
        auto* button = qobject_cast<PushButton*>(control);
        if (button && button->Default() && button->Enabled() && button->Visible() && button->InSight())
            return button;
    }
    return nullptr;
}

PushButton* Window::ButtonOf(const QObject* widget) const
{
    for (Control* control : m_controls) {
        if (control->Widget() == widget)
            return qobject_cast<PushButton*>(control);
    }
    return nullptr;
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_top.get()) {
        switch (event->type()) {
        case QEvent::Close:
            // A window without a close box closes only when the program closes it.
            event->ignore();
            if (m_settings.closeButton && m_open)
                Close();
            return true;
        case QEvent::WindowActivate:
            if (m_open) {
                bringToFront(this);
                updateMenus();
            }
            break;
        default: break;
        }
    }
    if (event->type() == QEvent::KeyPress && m_open) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Alt and a letter is a command, never typing: one that no menu takes reaches no field.
        const Qt::KeyboardModifiers held = key->modifiers();
        const bool altChord = held.testFlag(Qt::AltModifier) && !held.testFlag(Qt::ControlModifier)
                              && !key->text().isEmpty() && key->text().at(0).isPrint();
        for (Control* control : m_controls) {
            auto* field = qobject_cast<EditField*>(control);
            if (!field)
                continue;
            QWidget* widget = field->Widget();
            if (watched == widget || (widget && widget->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
                if (altChord)
                    return true;
                if (field->KeyDown && field->KeyDown(key->text()))
                    return true;
                break;
            }
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            // Return presses the button that has the focus, as Linux desktops do; only
            // elsewhere is it the default button's.
            if (PushButton* focused = ButtonOf(watched)) {
                focused->Push();
                return true;
            }
            auto* pane = qobject_cast<QWidget*>(watched);
            const bool inPane = pane && pane->inherits("QTextEdit") && !pane->property("readOnly").toBool();
            if (!inPane) {
                if (PushButton* button = EnabledDefaultButton()) {
                    button->Push();
                    return true;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace fw
