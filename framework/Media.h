#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace fw {

// A sound opened from a file. Play starts it and returns at once.
class Sound {
public:
    explicit Sound(QString path) : m_path(std::move(path)) {}
    const QString& Path() const { return m_path; }
    // The file's own name: what tests and the log of the seam know the sound by.
    QString Name() const;
    void Play() const;
    // Gets the sound ready to play at once, where sound output takes time over a first play.
    void Prepare() const;

private:
    QString m_path;
};

// A picture opened from a file, read as PNG or else by its content, whatever its name
// ends in.
class Picture {
public:
    explicit Picture(QImage image, QString path) : m_image(std::move(image)), m_path(std::move(path)) {}
    const QImage& Image() const { return m_image; }
    QString Name() const;
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

private:
    QImage m_image;
    QString m_path;
};

// A reference to a sound or picture that may be missing. Calling through a missing one
// does nothing: a missing resource file never stops a round.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::shared_ptr<T> object) : m_object(std::move(object)) {}  // NOLINT: a Ref is made from what a file gave
    explicit operator bool() const { return static_cast<bool>(m_object); }
    bool IsNull() const { return !m_object; }
    T* get() const { return m_object.get(); }
    const std::shared_ptr<T>& shared() const { return m_object; }
    bool operator==(const Ref& other) const { return m_object == other.m_object; }

    // Only sounds are played through a Ref; a missing one plays nothing.
    struct NullSafe {
        T* object;
        void Play() const
        {
            if (object)
                object->Play();
        }
        const NullSafe* operator->() const { return this; }
    };
    NullSafe operator->() const { return NullSafe{m_object.get()}; }

private:
    std::shared_ptr<T> m_object;
};

using SoundRef = Ref<Sound>;
using PictureRef = Ref<Picture>;

}  // namespace fw
