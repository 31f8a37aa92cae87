#pragma once

// The window of quillon-update: form `mf`, "旧ﾊﾞｰｼﾞｮﾝからのｱｯﾌﾟﾃﾞｰﾄ", fixed 371 x 113.
#include <QDialog>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace quillon {

class Tmf : public QDialog {
    Q_OBJECT
public:
    enum class MessageKind { Information, Warning, Error };
    // Shows a message; the default is a modal message box captioned with the application title.
    using MessageSink = std::function<void(MessageKind, const QString &)>;
    // Asks for a program file; the default is an open dialog with the program-file filter.
    using FileChooser = std::function<QString(QWidget *parent, const QString &current)>;

    // updateFolder: U, the folder holding the new files (the folder of the running program).
    explicit Tmf(const QString &updateFolder, QWidget *parent = nullptr);

    void setMessageSink(MessageSink sink) { m_sink = std::move(sink); }
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

    QLineEdit *txtExeFN() const { return m_txtExeFN; }
    QPushButton *btnExeFN() const { return m_btnExeFN; }
    QPushButton *btnUpdate() const { return m_btnUpdate; }
    QPushButton *btnCancel() const { return m_btnCancel; }
    QPushButton *btnHelp() const { return m_btnHelp; }

public slots:
    void btnExeFNClick();
    void btnUpdateClick();
    void btnCancelClick();

private:
    void tell(MessageKind kind, const QString &text);

    QString m_updateFolder;
    QGroupBox *m_group = nullptr;
    QLineEdit *m_txtExeFN = nullptr;
    QPushButton *m_btnExeFN = nullptr;
    QPushButton *m_btnUpdate = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnHelp = nullptr;
    MessageSink m_sink;
    FileChooser m_chooser;
};

} // namespace quillon
