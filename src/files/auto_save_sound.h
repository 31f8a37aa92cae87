#pragma once

// The sound of each automatic save: "autosave.wav" of the data folder, played without waiting,
// when chkAutoSaveSound is on. Silent when the program was built without sound support, when
// the file is missing or when there is no audio device.
#include <QObject>
#include <QString>

namespace quillon {

class AutoSave;
struct Settings;

class AutoSaveSound : public QObject {
    Q_OBJECT
public:
    AutoSaveSound(QString soundFile, const Settings &settings, QObject *parent = nullptr);

    // Sets the auto-save's sound hook to this.
    void attach(AutoSave &autoSave);
    void play();
    // Whether the last play() started a sound.
    bool started() const { return m_started; }
    static bool available();

private:
    QString m_file;
    const Settings &m_settings;
    QObject *m_effect = nullptr;
    bool m_started = false;
};

} // namespace quillon
