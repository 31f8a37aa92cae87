/*
 * Shows a modal dialog listing every element of the active grammar and, for the selected element,
 * its marks, an example tag, its allowed children and its attribute rows. The constructor fills
 * the list once. Keyboard selection changes and mouse releases on the list viewport both lead to
 * lsElementsClick, which redraws through showElement only when the selection names an element
 * other than m_shown. Name case follows the grammar's own lower-case flag or the user's settings
 * passed at construction.
 */
#include "dtd_viewer.h"

#include "active_grammar.h"
#include "attribute_triples.h"
#include "dtd_queries.h"

#include "platform/busy_gate.h"
#include "platform/prompter.h"

#include "ui_dtd_viewer.h"

#include <QEvent>

#include <algorithm>

namespace quillon {

namespace {
// Returns one mark for true and another for false, used by every yes-or-no label.
QString mark(bool yes)
{
    return yes ? QStringLiteral("○") : QStringLiteral("×");
}
} // namespace

TDTDSpec::TDTDSpec(ActiveGrammar &grammar, bool lowerCaseElements, bool lowerCaseAttributes, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<::Ui::TDTDSpec>()), m_grammar(grammar),
      m_lowerCaseElements(lowerCaseElements), m_lowerCaseAttributes(lowerCaseAttributes)
{
    m_ui->setupUi(this);
    setWindowTitle(QStringLiteral("現在のHTMLの仕様書") + QStringLiteral(" [ ") + grammar.caption + QStringLiteral(" ]"));

    QStringList names;
    for (const std::string &name : grammar.elementNames)
        names.append(lowerCaseElements ? QString::fromStdString(name).toLower() : QString::fromStdString(name));
    // Names are lower-cased only when the user asked for it. The sort ignores case, so mixed-case
    // grammars still list alphabetically.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_ui->lsElements->addItems(names);

    // Keys move the selection too; a click on the empty part of the list must still be heard.
    connect(m_ui->lsElements, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_ui->lsElements->selectedItems().isEmpty())
            lsElementsClick();
    });
    // Mouse releases on the viewport reach eventFilter even when they hit no item, so a click on
    // empty space can report that nothing is selected.
    m_ui->lsElements->viewport()->installEventFilter(this);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &TDTDSpec::reject);
    // Tags shown here are text, never markup for the label to render.
    for (QLabel *label : {m_ui->lblName, m_ui->lblInline, m_ui->lblBlock, m_ui->lblEmpty, m_ui->lblOmit, m_ui->lblFormat})
        label->setTextFormat(Qt::PlainText);
    m_ui->layMarks->setColumnStretch(1, 1);
    m_ui->splSpec->setStretchFactor(1, 1);
    m_ui->lsvAttributes->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

TDTDSpec::~TDTDSpec() = default;

int TDTDSpec::exec()
{
    // The gate stays held while the modal loop runs and is released when exec returns.
    auto hold = BusyGate::instance().hold();
    return QDialog::exec();
}

bool TDTDSpec::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on afterwards, so the list handles the release normally.
    if (watched == m_ui->lsElements->viewport() && event->type() == QEvent::MouseButtonRelease)
        lsElementsClick();
    return QDialog::eventFilter(watched, event);
}

void TDTDSpec::lsElementsClick()
{
    const QList<QListWidgetItem *> selected = m_ui->lsElements->selectedItems();
    if (selected.isEmpty()) {
        Prompter::current().inform(QStringLiteral("要素が選択されていません！"));
        return;
    }
    // One click can raise both the selection signal and the release. Comparing with m_shown keeps
    // the element from being redrawn twice.
    if (selected.first()->text() != m_shown)
        showElement(selected.first()->text());
}

void TDTDSpec::showElement(const QString &name)
{
    m_shown = name;
    const std::string element = name.toStdString();
    // IsEmptytag takes the name with a leading "<".
    const bool empty = IsEmptytag(m_grammar, "<" + element);
    m_ui->lblName->setText(name);
    m_ui->lblInline->setText(mark(IsInlineElement(m_grammar, element)));
    m_ui->lblBlock->setText(mark(IsBlockElement(m_grammar, element)));
    m_ui->lblEmpty->setText(mark(empty));
    m_ui->lblOmit->setText(mark(IsOmissibleEnd(m_grammar, element)));

    const QString written = m_grammar.lowerCaseNames || m_lowerCaseElements ? name.toLower() : name;
    QString example;
    // For example, a non-empty P written in lower case shows "<p>...</p>", and an empty BR shows
    // "<br />" under XHTML syntax and "<br>" otherwise.
    if (!empty)
        example = QLatin1Char('<') + written + QStringLiteral(">...</") + written + QLatin1Char('>');
    else if (m_grammar.xhtmlSyntax)
        example = QLatin1Char('<') + written + QStringLiteral(" />");
    else
        example = QLatin1Char('<') + written + QLatin1Char('>');
    m_ui->lblFormat->setText(example);

    QStringList children;
    // Empty elements list no children.
    if (!empty)
        for (const std::string &child : allowedChildren(m_grammar, element, m_lowerCaseElements))
            children.append(QString::fromStdString(child));
    m_ui->memChildren->setPlainText(children.join(QStringLiteral(", ")));

    // The rows are cleared first so the previous element's attributes never remain. Each new item
    // is parented to the tree widget, which takes it over.
    m_ui->lsvAttributes->clear();
    const auto rows = attributeRows(attributeTriples(m_grammar, element), m_grammar.lowerCaseNames || m_lowerCaseAttributes);
    for (const AttributeRow &row : rows)
        new QTreeWidgetItem(m_ui->lsvAttributes, {QString::fromStdString(row.name), QString::fromStdString(row.mark),
                                                  QString::fromStdString(row.values)});
}

} // namespace quillon
