#pragma once

#include "Media.h"

#include <QFile>
#include <QString>
#include <QTextStream>

#include <memory>
#include <optional>

namespace fw {

// A text file opened for reading. Lines end at LF, CR LF or a lone CR.
class TextInputStream {
public:
    explicit TextInputStream(std::unique_ptr<QFile> file);
    // Named so because EOF is a macro of the C library.
    bool AtEOF() const;
    QString ReadLine();
    QString ReadAll();
    void Close();

private:
    bool nextChar(QChar& c);

    std::unique_ptr<QFile> m_file;
    QTextStream m_stream;
    // The character read past a lone CR, given first by the next read.
    std::optional<QChar> m_ahead;
};

// A file or folder by path; it need not exist.
class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(QString path) : m_path(std::move(path)) {}

    bool IsNull() const { return m_path.isEmpty(); }
    const QString& Path() const { return m_path; }
    bool Exists() const;
    bool IsDirectory() const;
    FolderItem Parent() const;
    FolderItem Child(const QString& name) const;

    // Each gives nothing when the file cannot be opened as asked.
    SoundRef OpenAsSound() const;
    PictureRef OpenAsPicture() const;
    std::unique_ptr<TextInputStream> OpenAsTextFile() const;

private:
    QString m_path;
};

// The running executable.
FolderItem ExecutableFile();
// The bundle's resources folder; a null item when there is none.
FolderItem ResourcesFolder();
// A bare file name in the framework's default folder; mode 0 is the only mode used.
FolderItem GetFolderItem(const QString& name, int pathMode = 0);

}  // namespace fw
