// The floors of the start-up benchmark (startup-bench.sh): the least a Qt 6 widgets
// program does before its first window is on screen. One application, one window.
// With --text the window also shows one line of text, which costs what any window with
// text pays at start (the font configuration and the font database); that is the floor
// the benchmark's goal is measured against.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    // The size of Tovanu's set-up window, so both put the same number of pixels on screen.
    window.resize(680, 258);
    QLabel* text = nullptr;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        text = new QLabel(QStringLiteral("Choose the kind of drill"), &window);
    window.show();
    const int code = QApplication::exec();
    delete text;
    return code;
}
