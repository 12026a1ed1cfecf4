// Writes the program's sounds and pictures into a folder:
//   tovanu_resgen <output folder>
// Everything is drawn and synthesised here, so the repository holds the recipe rather
// than opaque binaries, and the same build gives the same bytes every time.

#include "Pictures.h"
#include "Sounds.h"

#include <QDir>
#include <QSaveFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Always offscreen, even from a desktop session: the build needs no display, and
    // a desktop platform could bring its own font settings and change the bytes.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A build machine often has no XDG runtime folder; Qt's note about that is noise here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.startsWith(QLatin1String("QStandardPaths:")))
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    });
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tovanu_resgen <output folder>\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "tovanu_resgen: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    std::vector<resgen::NamedFile> files = resgen::MakeSounds();
    for (resgen::NamedFile& picture : resgen::MakePictures())
        files.push_back(std::move(picture));

    for (const resgen::NamedFile& file : files) {
        QSaveFile f(out.filePath(file.name));
        if (file.data.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(file.data) != file.data.size() || !f.commit()) {
            std::fprintf(stderr, "tovanu_resgen: cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}
