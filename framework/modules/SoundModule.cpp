#include "framework/modules/ModuleEntries.h"

#include <type_traits>

#include <QCoreApplication>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

extern "C" Q_DECL_EXPORT void tovanu_play_sound(const QString& path)
{
    // One player per file, made on first play and kept: QSoundEffect loads asynchronously,
    // and a player dropped at once would cut the sound off.
    static QHash<QString, QSoundEffect*> players;
    QSoundEffect*& player = players[path];
    if (!player) {
        player = new QSoundEffect(qApp);
        player->setSource(QUrl::fromLocalFile(path));
    }
    player->play();
}

// Checked here so that the module and the framework cannot drift apart.
static_assert(std::is_same_v<decltype(&tovanu_play_sound), TovanuPlaySound>);
