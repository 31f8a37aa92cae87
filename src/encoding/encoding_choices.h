#pragma once

// The three user choices held by the main window: actAutoRecognize, the nine
// save-encoding choices and the four line-end choices. One model object, so that export can swap
// them and restore them; persisted later through "main.ini" (section = action name, key Checked).
#include <QList>
#include <QObject>
#include <QString>

#include <utility>

namespace quillon {

enum class SaveEncodingChoice { Default, FileOpen, Jis, Sjis, Euc, UniLE, UniBE, Utf8, Utf8N };
enum class SaveLineEndChoice { AutoReturnCode, CrLf, Cr, Lf };

struct EncodingChoiceState {
    bool autoRecognize = true;
    SaveEncodingChoice saveEncoding = SaveEncodingChoice::FileOpen;
    SaveLineEndChoice saveLineEnd = SaveLineEndChoice::AutoReturnCode;
    friend bool operator==(const EncodingChoiceState &, const EncodingChoiceState &) = default;
};

class EncodingChoices : public QObject {
    Q_OBJECT
public:
    explicit EncodingChoices(QObject *parent = nullptr);

    // Action names ("actCS_FileOpen", "actCRLF", "actAutoRecognize") and captions.
    static QString actionName(SaveEncodingChoice choice);
    static QString caption(SaveEncodingChoice choice);
    static QString actionName(SaveLineEndChoice choice);
    static QString caption(SaveLineEndChoice choice);
    static QString autoRecognizeActionName();
    static QString autoRecognizeCaption();
    static const QList<SaveEncodingChoice> &allSaveEncodings(); // menu order
    static const QList<SaveLineEndChoice> &allSaveLineEnds();

    bool autoRecognize() const { return m_state.autoRecognize; }
    SaveEncodingChoice saveEncoding() const { return m_state.saveEncoding; }
    SaveLineEndChoice saveLineEnd() const { return m_state.saveLineEnd; }
    bool isChecked(SaveEncodingChoice choice) const { return m_state.saveEncoding == choice; }
    bool isChecked(SaveLineEndChoice choice) const { return m_state.saveLineEnd == choice; }

    void setAutoRecognize(bool on);
    // Executing a radio choice unchecks the others of its group and checks itself.
    void setSaveEncoding(SaveEncodingChoice choice);
    void setSaveLineEnd(SaveLineEndChoice choice);

    EncodingChoiceState state() const { return m_state; }
    void restore(const EncodingChoiceState &state);
    void resetToDefaults() { restore(EncodingChoiceState{}); }

    // Persistence through "main.ini": the Checked state of all fourteen actions, and setting one
    // by name as the property reader does. Unchecking a radio choice is ignored (its group always
    // has one checked). Returns false for a name that is not one of these actions.
    QList<std::pair<QString, bool>> checkedStates() const;
    bool setChecked(const QString &actionName, bool checked);

    // Export swaps the choices for one operation and restores them afterwards.
    class Swap {
    public:
        Swap(EncodingChoices &choices, const EncodingChoiceState &temporary)
            : m_choices(choices), m_saved(choices.state())
        {
            m_choices.restore(temporary);
        }
        ~Swap() { m_choices.restore(m_saved); }
        Swap(const Swap &) = delete;
        Swap &operator=(const Swap &) = delete;

    private:
        EncodingChoices &m_choices;
        EncodingChoiceState m_saved;
    };

signals:
    void changed();

private:
    EncodingChoiceState m_state;
};

} // namespace quillon
