#pragma once

// A copy of the built bundle (bin, lib, Resources) in a folder of its own, for tests that
// start the built program the way a pupil's desktop does.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

inline void CopyBuiltBundle(const QString& program, const QDir& root)
{
    const QDir built(QFileInfo(program).absolutePath() + QStringLiteral("/.."));
    for (const char* folder : {"bin", "lib", "Resources"}) {
        const QDir from(built.filePath(QString::fromLatin1(folder)));
        const QString to = root.filePath(QStringLiteral("Tovanu/") + QString::fromLatin1(folder));
        ASSERT_TRUE(QDir().mkpath(to));
        for (const QString& name : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(name), to + QLatin1Char('/') + name)) << name.toStdString();
    }
}
