/*
 * Lets the user edit the date format list and take the current date in one of its formats. A
 * DateFormatList holds the formats, the selection and the edit text, and the widgets only mirror
 * it: showList refills the list widget and buttons, and showPreview formats the clock's time with
 * the edit text. Button edits go through apply, which runs one DateFormatList member and redraws,
 * while the edit box writes editText directly. Confirming stores the preview text as the result,
 * and the standard button emits standardChosen only after a Yes.
 */
#include "date_dialog.h"

#include "date_format.h"

#include "platform/busy_gate.h"
#include "platform/prompter.h"

#include "ui_date_dialog.h"

namespace quillon {

TDT::TDT(QString dataFolder, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<::Ui::TDT>()), m_dataFolder(std::move(dataFolder)), m_prompter(prompter),
      m_list({}), m_clock([] { return QDateTime::currentDateTime(); })
{
    m_ui->setupUi(this);
    QString error;
    // A date.dat that can't be read shows its reason and leaves the list empty; the dialog still
    // opens.
    if (auto formats = loadDateFormats(m_dataFolder, &error))
        m_list = DateFormatList(*formats);
    else
        m_prompter.ask(PromptKind::Error, error, Answer::Ok);

    // Clicks (and the arrow keys) select; refilling the list from m_list must not count as one.
    connect(m_ui->lsFormat, &QListWidget::currentRowChanged, this, [this](int row) {
        // showList sets the current row itself while m_mirroring is true, so that change never
        // selects and so never overwrites the edit box.
        if (!m_mirroring)
            rowClicked(row);
    });
    // A click on the row that is already current raises no currentRowChanged; this reloads the
    // entry into the edit box anyway.
    connect(m_ui->lsFormat, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { rowClicked(m_ui->lsFormat->row(item)); });
    connect(m_ui->lsFormat, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // Selecting first makes the preview, and so the result, use the double-clicked format.
        rowClicked(m_ui->lsFormat->row(item));
        confirm();
    });
    connect(m_ui->txtFormat, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Typing changes only the edit text and the preview; a list entry changes only through Add
        // or Change.
        m_list.editText = text;
        showPreview();
    });
    connect(m_ui->btnAdd, &QPushButton::clicked, this, [this] { apply(&DateFormatList::add); });
    connect(m_ui->btnChange, &QPushButton::clicked, this, [this] { apply(&DateFormatList::change); });
    connect(m_ui->btnDelete, &QPushButton::clicked, this, [this] { apply(&DateFormatList::remove); });
    connect(m_ui->btnUp, &QPushButton::clicked, this, [this] { apply(&DateFormatList::moveUp); });
    connect(m_ui->btnDown, &QPushButton::clicked, this, [this] { apply(&DateFormatList::moveDown); });
    connect(m_ui->btnStandard, &QPushButton::clicked, this, &TDT::chooseStandard);
    connect(m_ui->btnSave, &QPushButton::clicked, this, &TDT::save);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &TDT::confirm);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &TDT::reject);
    connect(m_ui->btnHelp, &QPushButton::clicked, this, [this] { emit helpRequested(QString::fromLatin1(HelpTopic)); });

    showList();
    showPreview();
    // A list that takes the focus makes its first entry current; nothing is selected before the
    // user clicks one.
    m_ui->txtFormat->setFocus();
}

TDT::~TDT() = default;

int TDT::exec()
{
    // The hold lasts until QDialog::exec returns, covering the whole modal loop.
    auto hold = BusyGate::instance().hold();
    return QDialog::exec();
}

void TDT::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    // Redrawing at once lets the preview show the new clock's time without waiting for other
    // input.
    showPreview();
}

void TDT::showList()
{
    m_mirroring = true;
    m_ui->lsFormat->clear();
    m_ui->lsFormat->addItems(m_list.formats());
    // selected() is -1 before any click, which leaves no current row.
    m_ui->lsFormat->setCurrentRow(m_list.selected());
    m_mirroring = false;
    showButtons();
}

void TDT::showButtons()
{
    const DateFormatList::Buttons b = m_list.buttons();
    m_ui->btnAdd->setEnabled(b.add);
    m_ui->btnChange->setEnabled(b.change);
    m_ui->btnDelete->setEnabled(b.remove);
    m_ui->btnStandard->setEnabled(b.standard);
    m_ui->btnUp->setEnabled(b.up);
    m_ui->btnDown->setEnabled(b.down);
}

void TDT::showPreview()
{
    m_ui->txtDisplay->setText(m_list.preview(m_clock()));
}

void TDT::rowClicked(int row)
{
    // The list widget reports -1 when it has no current row, as while it is cleared; that must not
    // touch the selection.
    if (row < 0)
        return;
    m_list.select(row);
    // The textChanged handler stores editText again and redraws the preview.
    m_ui->txtFormat->setText(m_list.editText);   // renews the preview
    showButtons();
}

void TDT::apply(void (DateFormatList::*edit)())
{
    (m_list.*edit)();
    // An edit may change entries, order and selection, so the whole list is rebuilt; showList also
    // updates the buttons.
    showList();
}

void TDT::chooseStandard()
{
    const int row = m_list.selected();
    if (row < 0)
        return;
    const Answer answer = m_prompter.ask(PromptKind::Confirmation, m_list.standardQuestion(), Answer::Yes | Answer::Cancel);
    if (answer == Answer::Yes)
        emit standardChosen(m_list.formats().at(row));
}

void TDT::save()
{
    // Only the list entries are written; edit text never added or changed into the list is not
    // saved.
    if (const IoResult saved = saveDateFormats(m_dataFolder, m_list.formats()); !saved)
        m_prompter.ask(PromptKind::Error, saved.error, Answer::Ok);
}

void TDT::confirm()
{
    showPreview();   // the time at the moment of the choice
    m_result = m_ui->txtDisplay->text();
    accept();
}

} // namespace quillon
