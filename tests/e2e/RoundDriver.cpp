// Plays a round in the real program the way a pupil's hands would, for tests that start
// the built program: loaded into it with LD_PRELOAD, it presses "Begin", answers every
// problem right (the horizontal drill window keeps the answered problem in its hidden
// correction line, StaticText6), types the name from TOVANU_DRIVER_NAME into the results
// window and then writes "ready" into the file TOVANU_DRIVER_READY. It only clicks and
// types through Qt's widgets; the program is not changed for it.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace {

QWidget* VisibleWindow(const char* className)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(className) && top->isVisible())
            return top;
    }
    return nullptr;
}

template <class Widget>
Widget* Control(QWidget* window, const char* name)
{
    return window ? window->findChild<Widget*>(QString::fromLatin1(name)) : nullptr;
}

void Step(QTimer* timer)
{
    if (QWidget* results = VisibleWindow("wEndGame")) {
        if (auto* name = Control<QLineEdit>(results, "EditField1"))
            name->insert(qEnvironmentVariable("TOVANU_DRIVER_NAME"));
        QFile ready(qEnvironmentVariable("TOVANU_DRIVER_READY"));
        if (ready.open(QIODevice::WriteOnly))
            ready.write("ready\n");
        timer->stop();
        return;
    }
    if (QWidget* drill = VisibleWindow("MainWindow")) {
        auto* answer = Control<QLineEdit>(drill, "EditField1");
        auto* solved = Control<QLabel>(drill, "StaticText6");
        auto* ok = Control<QPushButton>(drill, "PushButton1");
        static const QRegularExpression result(QStringLiteral("= (\\d+)$"));
        const auto match = solved ? result.match(solved->text()) : QRegularExpressionMatch();
        if (answer && ok && answer->isEnabled() && answer->text().isEmpty() && ok->isEnabled() && match.hasMatch()) {
            answer->insert(match.captured(1));
            ok->click();
        }
        return;
    }
    if (QWidget* setUp = VisibleWindow("wChooseLevel")) {
        if (auto* begin = Control<QPushButton>(setUp, "pbBegin"))
            begin->click();
    }
}

void StartDriving()
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] { Step(timer); });
    timer->start();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriving)
