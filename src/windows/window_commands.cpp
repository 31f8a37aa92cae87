#include "windows/window_commands.h"

#include "windows/main_window_host.h"
#include "windows/window_arrangement.h"
#include "platform/prompter.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace quillon {

namespace {

QList<QMdiSubWindow *> openWindows(QMdiArea &area)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : area.subWindowList(QMdiArea::CreationOrder))
        if (!w->isMinimized())
            windows.append(w);
    return windows;
}

} // namespace

WindowCommands::WindowCommands(MainWindowHost &form, QObject *parent) : QObject(parent), m_form(form)
{
    ActionRegistry &actions = form.actions();
    auto add = [&](const char *name, const char *caption, void (WindowCommands::*slot)()) {
        QAction *action = actions.add(QString::fromLatin1(name), QString::fromUtf8(caption), 0);
        connect(action, &QAction::triggered, this, slot);
    };
    add("actWindowCascade", "重ねて表示(&C)", &WindowCommands::cascade);
    add("actWindowHorizon", "水平に並べて表示(&H)", &WindowCommands::tileHorizontal);
    add("actWindowVertical", "垂直に並べて表示(&V)", &WindowCommands::tileVertical);
    add("actWindowMinimized", "すべてを最小化(&M)", &WindowCommands::minimizeAll);
    add("actArrangeIcon", "ｱｲｺﾝの整列(&A)", &WindowCommands::arrangeIcons);
    add("actFullScreen", "全画面表示切り替え(&F)", &WindowCommands::toggleFullScreen);
    add("actWindowHMax", "縦方向にｳｨﾝﾄﾞｳを最大化(&O)", &WindowCommands::maximizeHeight);
    add("actWindowWMax", "横方向にｳｨﾝﾄﾞｳを最大化(&P)", &WindowCommands::maximizeWidth);
    add("actWindowSizeCustom", "ｳｨﾝﾄﾞｳｻｲｽﾞを指定する(&U)", &WindowCommands::customSize);
}

QRect WindowCommands::screen() const
{
    if (screenArea)
        return screenArea();
    const QScreen *s = m_form.mainWindow().screen();
    return s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
}

void WindowCommands::cascade()
{
    m_form.mdiArea().cascadeSubWindows();
}

void WindowCommands::tileHorizontal()
{
    QMdiArea &area = m_form.mdiArea();
    const auto windows = openWindows(area);
    const auto rects = tileHorizontally(int(windows.size()), area.viewport()->rect());
    for (qsizetype i = 0; i < windows.size(); ++i) {
        windows.at(i)->showNormal();
        windows.at(i)->setGeometry(rects.at(i));
    }
}

void WindowCommands::tileVertical()
{
    QMdiArea &area = m_form.mdiArea();
    const auto windows = openWindows(area);
    const auto rects = tileVertically(int(windows.size()), area.viewport()->rect());
    for (qsizetype i = 0; i < windows.size(); ++i) {
        windows.at(i)->showNormal();
        windows.at(i)->setGeometry(rects.at(i));
    }
}

void WindowCommands::minimizeAll()
{
    for (QMdiSubWindow *w : m_form.mdiArea().subWindowList())
        w->showMinimized();
}

void WindowCommands::arrangeIcons()
{
    QMdiArea &area = m_form.mdiArea();
    QList<QMdiSubWindow *> icons;
    for (QMdiSubWindow *w : area.subWindowList(QMdiArea::CreationOrder))
        if (w->isMinimized())
            icons.append(w);
    if (icons.isEmpty())
        return;
    const auto rects = quillon::arrangeIcons(int(icons.size()), icons.first()->size(), area.viewport()->rect());
    for (qsizetype i = 0; i < icons.size(); ++i)
        icons.at(i)->move(rects.at(i).topLeft());
}

void WindowCommands::toggleFullScreen()
{
    if (m_form.mainWindow().isMaximized())
        m_form.mainWindow().showNormal();
    else
        m_form.mainWindow().showMaximized();
    if (QMdiSubWindow *active = m_form.mdiArea().activeSubWindow())
        active->showMaximized();
}

void WindowCommands::maximizeHeight()
{
    const QRect s = screen();
    m_form.mainWindow().showNormal();
    m_form.mainWindow().move(m_form.mainWindow().x(), s.top());
    m_form.mainWindow().resize(m_form.mainWindow().width(), s.height() - (m_form.mainWindow().frameGeometry().height() - m_form.mainWindow().height()));
}

void WindowCommands::maximizeWidth()
{
    const QRect s = screen();
    m_form.mainWindow().showNormal();
    m_form.mainWindow().move(s.left(), m_form.mainWindow().y());
    m_form.mainWindow().resize(s.width() - (m_form.mainWindow().frameGeometry().width() - m_form.mainWindow().width()), m_form.mainWindow().height());
}

void WindowCommands::customSize()
{
    auto ask = [this](const QString &caption, const QString &prompt, int current) -> std::optional<QString> {
        Prompter &prompter = m_form.context().prompter ? *m_form.context().prompter : Prompter::current();
        return prompter.askText(caption, prompt, QString::number(current));
    };
    const QRect s = screen();
    const auto width = ask(QStringLiteral("横方向のサイズ"), QStringLiteral("横方向のサイズを入力（単位：ピクセル）"), m_form.mainWindow().width());
    if (!width)
        return;
    const auto height = ask(QStringLiteral("縦方向のサイズ"), QStringLiteral("縦方向のサイズを入力（単位：ピクセル）"), m_form.mainWindow().height());
    if (!height)
        return;
    const QSize size(quillon::customSize(*width, s.width()).value_or(m_form.mainWindow().width()),
                     quillon::customSize(*height, s.height()).value_or(m_form.mainWindow().height()));
    m_form.mainWindow().showNormal();
    m_form.mainWindow().resize(size);
    m_form.mainWindow().move(centredOn(size, s).topLeft());
}

} // namespace quillon
