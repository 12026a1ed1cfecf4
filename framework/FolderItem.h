#pragma once

#include "Media.h"

#include <QIODevice>
#include <QString>
#include <QTextStream>

#include <memory>
#include <optional>

namespace fw {

// A text file opened for reading. Lines end at LF, CR LF or a lone CR.
class TextInputStream {
public:
    // cut: the device holds only the file's first bytes, and the file goes on after them.
    explicit TextInputStream(std::unique_ptr<QIODevice> file, bool cut = false);
    // Named so because EOF is a macro of the C library.
    bool AtEOF() const;
    QString ReadLine();
    QString ReadAll();
    void Close();
    // The last ReadLine stopped at the read bound (OpenAsTextFile's maxBytes) with no line
    // end: the line goes on in the file beyond what was read.
    bool LineWasCut() const { return m_lineCut; }

private:
    bool nextChar(QChar& c);

    std::unique_ptr<QIODevice> m_file;
    QTextStream m_stream;
    // The character read past a lone CR, given first by the next read.
    std::optional<QChar> m_ahead;
    bool m_cut = false;
    bool m_lineCut = false;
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

    // Each gives nothing when the file cannot be opened as asked. Only a regular file (or a
    // link to one) is opened: a pipe, socket or device counts as missing, since reading one
    // can wait for ever or never end.
    SoundRef OpenAsSound() const;
    PictureRef OpenAsPicture() const;
    // With maxBytes of 0 or more, no more than that many bytes of the file are ever read;
    // the stream then ends there (see TextInputStream::LineWasCut).
    std::unique_ptr<TextInputStream> OpenAsTextFile(qint64 maxBytes = -1) const;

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
