#pragma once

// For the tests that start the built program: a copy of its bundle in a folder of the
// test's own, as a pupil's desktop has it, with or without an active key file beside it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace tovanu::testing {

// Copies the bundle `built` (its bin, lib and Resources) to <root>/Tovanu. Fails the test
// on any file it cannot copy.
inline void CopyBuiltBundle(const QDir& built, const QDir& root)
{
    for (const char* folder : {"bin", "lib", "Resources"}) {
        const QDir from(built.filePath(QString::fromLatin1(folder)));
        const QString to = root.filePath(QStringLiteral("Tovanu/") + QString::fromLatin1(folder));
        ASSERT_TRUE(QDir().mkpath(to));
        for (const QString& name : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(name), to + QLatin1Char('/') + name)) << name.toStdString();
    }
    QFile::setPermissions(root.filePath(QStringLiteral("Tovanu/bin/tovanu")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The bundle that holds the built program `program`.
inline QDir BundleOf(const QString& program)
{
    return QDir(QFileInfo(program).absolutePath() + QStringLiteral("/.."));
}

// As CopyBuiltBundle, and the key file beside it (group "Klasse 4b").
inline void CopyBundleWithKeyFile(const QDir& built, const QDir& root)
{
    CopyBuiltBundle(built, root);
    if (::testing::Test::HasFatalFailure())
        return;
    QFile key(root.filePath(QStringLiteral("PelvoroKeyFile")));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("Pelvoro key\nKlasse 4b\n");
}

}  // namespace tovanu::testing
