#include "files/auto_save_sound.h"

#include "files/auto_save.h"
#include "settings/settings.h"

#include <QFileInfo>
#include <QUrl>

#ifdef QUILLON_HAVE_SOUND
#include <QSoundEffect>
#endif

namespace quillon {

AutoSaveSound::AutoSaveSound(QString soundFile, const Settings &settings, QObject *parent)
    : QObject(parent), m_file(std::move(soundFile)), m_settings(settings)
{
}

void AutoSaveSound::attach(AutoSave &autoSave)
{
    autoSave.hooks().playSound = [this] { play(); };
}

bool AutoSaveSound::available()
{
#ifdef QUILLON_HAVE_SOUND
    return true;
#else
    return false;
#endif
}

void AutoSaveSound::play()
{
    m_started = false;
    if (!m_settings.chkAutoSaveSound || !QFileInfo(m_file).isFile())
        return;
#ifdef QUILLON_HAVE_SOUND
    // Created on first use: the audio back end is not started for users who never hear it.
    auto *effect = qobject_cast<QSoundEffect *>(m_effect);
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(m_file));
        m_effect = effect;
    }
    effect->play();
    m_started = true;
#endif
}

} // namespace quillon
