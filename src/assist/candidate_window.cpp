#include "candidate_window.h"

#include "candidate_placement.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quillon {

Tkh::Tkh(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("Tkh"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_list->setObjectName(QStringLiteral("lskouho"));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformRowHeights(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    setColumnWidths(75, 145);
    resize(75 + 145 + 24, candidateListHeight(fontMetrics().height(), m_rows));
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { emit chosen(); });
}

void Tkh::setListFont(const QString &family, int pointSize, int rows)
{
    QFont f(family);
    if (pointSize > 0)
        f.setPointSize(pointSize);
    m_list->setFont(f);
    m_rows = std::max(rows, 2);
    resize(width(), candidateListHeight(QFontMetrics(f).height(), m_rows));
}

void Tkh::setColumnWidths(int first, int second)
{
    m_list->setColumnWidth(0, first);
    m_list->setColumnWidth(1, second);
}

void Tkh::fill(const std::vector<Candidate> &items, bool sorted)
{
    m_items = items;
    if (sorted)
        std::stable_sort(m_items.begin(), m_items.end(), [](const Candidate &a, const Candidate &b) {
            return QString::fromStdString(a.caption).compare(QString::fromStdString(b.caption), Qt::CaseInsensitive) < 0;
        });
    m_list->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(qsizetype(m_items.size()));
    for (const Candidate &c : m_items) {
        QString shown = QString::fromStdString(c.text);
        shown.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\t'), QLatin1Char(' '));
        rows << new QTreeWidgetItem(QStringList{QString::fromStdString(c.caption), shown});
    }
    m_list->addTopLevelItems(rows);
}

void Tkh::KhShow(QPoint caretTop, int textHeight)
{
    QScreen *screen = QGuiApplication::screenAt(caretTop);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 800);
    move(candidateWindowPosition(caretTop, textHeight, size(), area));
    show();
    raise();
}

void Tkh::HideKh()
{
    hide();
    setColumnWidths(75, 145);
}

int Tkh::selectedIndex() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item || !item->isSelected())
        return -1;
    return m_list->indexOfTopLevelItem(item);
}

const Candidate *Tkh::selected() const
{
    const int i = selectedIndex();
    return i >= 0 && i < int(m_items.size()) ? &m_items[std::size_t(i)] : nullptr;
}

void Tkh::selectIndex(int index)
{
    if (index < 0 || index >= m_list->topLevelItemCount()) {
        m_list->clearSelection();
        m_list->setCurrentItem(nullptr);
        return;
    }
    QTreeWidgetItem *item = m_list->topLevelItem(index);
    m_list->setCurrentItem(item);
    item->setSelected(true);
    m_list->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void Tkh::applyFilter(std::string_view filter)
{
    selectIndex(firstMatchingCandidate(m_items, filter));
}

void Tkh::moveSelection(int step)
{
    const int count = m_list->topLevelItemCount();
    const int at = selectedIndex();
    if (at < 0)
        selectIndex(step < 0 ? count - 1 : 0);
    else if ((step < 0 && at == 0) || (step > 0 && at == count - 1))
        selectIndex(-1);
    else
        selectIndex(at + step);
}

} // namespace quillon
