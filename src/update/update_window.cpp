#include "update/update_window.h"

#include "update/update_texts.h"
#include "update/updater.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace quillon {

namespace texts = update_texts;

Tmf::Tmf(const QString &updateFolder, QWidget *parent) : QDialog(parent), m_updateFolder(updateFolder)
{
    setObjectName(QStringLiteral("mf"));
    setWindowTitle(texts::caption());
    setFixedSize(371, 113);

    // Fixed positions: the window has a fixed size, so there is nothing for layouts to adapt to.
    m_group = new QGroupBox(texts::groupCaption(), this);
    m_group->setGeometry(8, 4, 355, 56);
    m_txtExeFN = new QLineEdit(m_group);
    m_txtExeFN->setObjectName(QStringLiteral("txtExeFN"));
    m_txtExeFN->setGeometry(10, 24, 302, 23);
    m_btnExeFN = new QPushButton(QStringLiteral("..."), m_group);
    m_btnExeFN->setObjectName(QStringLiteral("btnExeFN"));
    m_btnExeFN->setAutoDefault(false);
    m_btnExeFN->setGeometry(316, 24, 29, 23);

    auto button = [this](const char *name, const QString &text, int x) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setGeometry(x, 72, 81, 29);
        return b;
    };
    m_btnUpdate = button("btnUpdate", QStringLiteral("&Update"), 106);
    m_btnCancel = button("btnCancel", QStringLiteral("&Cancel"), 194);
    m_btnHelp = button("btnHelp", QStringLiteral("&Help"), 282);
    m_btnUpdate->setDefault(true);
    QFont bold = m_btnUpdate->font();
    bold.setBold(true);
    m_btnUpdate->setFont(bold);

    connect(m_btnExeFN, &QPushButton::clicked, this, &Tmf::btnExeFNClick);
    connect(m_btnUpdate, &QPushButton::clicked, this, &Tmf::btnUpdateClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &Tmf::btnCancelClick);
    // btnHelp does nothing.

    m_chooser = [](QWidget *parent, const QString &current) {
        return QFileDialog::getOpenFileName(parent, QString(), current, texts::programFilter());
    };
    m_sink = [this](MessageKind kind, const QString &text) {
        const QString title = texts::applicationTitle();
        switch (kind) {
        case MessageKind::Information:
            QMessageBox::information(this, title, text);
            break;
        case MessageKind::Warning:
            QMessageBox::warning(this, title, text);
            break;
        case MessageKind::Error:
            QMessageBox::critical(this, title, text);
            break;
        }
    };
}

void Tmf::btnExeFNClick()
{
    const QString chosen = m_chooser(this, m_txtExeFN->text());
    if (!chosen.isEmpty())
        m_txtExeFN->setText(chosen);
}

void Tmf::btnUpdateClick()
{
    const UpdateOutcome outcome = runUpdate(m_txtExeFN->text(), m_updateFolder);
    switch (outcome.result) {
    case UpdateResult::Updated:
        tell(MessageKind::Information, outcome.message);
        close(); // the last window: the program ends
        return;
    case UpdateResult::MissingTarget:
    case UpdateResult::WrongProgram:
    case UpdateResult::TooOld:
        tell(MessageKind::Warning, outcome.message);
        return;
    case UpdateResult::VersionUnreadable:
    case UpdateResult::NotNumeric:
    case UpdateResult::CopyFailed:
        tell(MessageKind::Error, outcome.message);
        return;
    }
}

void Tmf::btnCancelClick() { close(); }

void Tmf::tell(MessageKind kind, const QString &text)
{
    if (m_sink)
        m_sink(kind, text);
}

} // namespace quillon
