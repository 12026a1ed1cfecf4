/*
 * Names sounds and pictures by their path's last part, and passes sound playing and preparing to
 * the current Outside.
 */
#include "Media.h"

#include "Outside.h"

#include <QFileInfo>

namespace fw {

QString Sound::Name() const
{
    return QFileInfo(m_path).fileName();
}

void Sound::Play() const
{
    outside().PlaySound(*this);
}

void Sound::Prepare() const
{
    outside().PrepareSound(*this);
}

QString Picture::Name() const
{
    return QFileInfo(m_path).fileName();
}

}  // namespace fw
