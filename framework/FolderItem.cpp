#include "FolderItem.h"

#include "Outside.h"
#include "RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringConverter>

namespace fw {

TextInputStream::TextInputStream(std::unique_ptr<QIODevice> file, bool cut)
    : m_file(std::move(file)), m_stream(m_file.get()), m_cut(cut)
{
    m_stream.setEncoding(QStringConverter::Utf8);
}

bool TextInputStream::AtEOF() const
{
    return !m_file || !m_file->isOpen() || (!m_ahead && m_stream.atEnd());
}

bool TextInputStream::nextChar(QChar& c)
{
    if (m_ahead) {
        c = *m_ahead;
        m_ahead.reset();
        return true;
    }
    if (m_stream.atEnd())
        return false;
    m_stream >> c;
    return true;
}

QString TextInputStream::ReadLine()
{
    if (AtEOF())
        return QString();
    // QTextStream ends a line at LF and drops a CR before it; a file written with lone CRs
    // still needs splitting here. The character after a lone CR is kept rather than sought
    // back to: QTextStream's seek lands a character late after a cut-off UTF-8 sequence
    // ("caf\xE9\rroom" gave "oom"), and would lose the next line's first character.
    QString line;
    QChar c;
    m_lineCut = false;
    while (nextChar(c)) {
        if (c == QLatin1Char('\n'))
            return line;
        if (c == QLatin1Char('\r')) {
            QChar next;
            if (nextChar(next) && next != QLatin1Char('\n'))
                m_ahead = next;
            return line;
        }
        line.append(c);
    }
    m_lineCut = m_cut;
    return line;
}

QString TextInputStream::ReadAll()
{
    if (!m_file || !m_file->isOpen())
        return QString();
    QString all = m_ahead ? QString(*m_ahead) : QString();
    m_ahead.reset();
    return all + m_stream.readAll();
}

void TextInputStream::Close()
{
    if (m_file)
        m_file->close();
}

bool FolderItem::Exists() const
{
    return !m_path.isEmpty() && QFileInfo::exists(m_path);
}

bool FolderItem::IsDirectory() const
{
    return !m_path.isEmpty() && QFileInfo(m_path).isDir();
}

FolderItem FolderItem::Parent() const
{
    if (m_path.isEmpty())
        return {};
    const QString parent = QFileInfo(m_path).absolutePath();
    return parent == m_path ? FolderItem() : FolderItem(parent);
}

FolderItem FolderItem::Child(const QString& name) const
{
    if (m_path.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    return FolderItem(QDir(m_path).filePath(name));
}

SoundRef FolderItem::OpenAsSound() const
{
    // Only a RIFF/WAVE file can be played; anything else is no sound at all.
    const auto file = OpenRegularFile(m_path);
    if (!file)
        return {};
    const QByteArray head = file->read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return {};
    return SoundRef(std::make_shared<Sound>(QFileInfo(m_path).absoluteFilePath()));
}

PictureRef FolderItem::OpenAsPicture() const
{
    const auto file = OpenRegularFile(m_path);
    if (!file)
        return {};
    // The shipped pictures are PNG, which Qt reads without a plugin. Deciding by content
    // first would load every image plugin (gif, ico, jpeg...) at the first picture.
    QImageReader png(file.get(), "png");
    QImage image = png.read();
    if (image.isNull()) {
        file->seek(0);
        QImageReader reader(file.get());
        reader.setDecideFormatFromContent(true);
        image = reader.read();
    }
    if (image.isNull())
        return {};
    return PictureRef(std::make_shared<Picture>(std::move(image), m_path));
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile(qint64 maxBytes) const
{
    auto file = OpenRegularFile(m_path);
    if (!file)
        return nullptr;
    if (maxBytes < 0)
        return std::make_unique<TextInputStream>(std::move(file));
    // One byte past the bound tells whether the file goes on; the rest is never read.
    QByteArray head = file->read(maxBytes + 1);
    const bool cut = head.size() > maxBytes;
    if (cut)
        head.truncate(maxBytes);
    file.reset();
    auto bytes = std::make_unique<QBuffer>();
    bytes->setData(head);
    bytes->open(QIODevice::ReadOnly);
    return std::make_unique<TextInputStream>(std::move(bytes), cut);
}

FolderItem ExecutableFile()
{
    return FolderItem(outside().ExecutableFile());
}

FolderItem ResourcesFolder()
{
    const QString folder = outside().ResourcesFolder();
    return folder.isEmpty() ? FolderItem() : FolderItem(folder);
}

FolderItem GetFolderItem(const QString& name, int pathMode)
{
    Q_UNUSED(pathMode);
    return FolderItem(outside().DefaultFolder()).Child(name);
}

}  // namespace fw
