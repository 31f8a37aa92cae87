#include "app/about_box.h"

#include "app/splash_marker.h"

#include <Qsci/qsciglobal.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

namespace quillon {

TAboutBox::TAboutBox(const QString &dataFolder, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_dataFolder(dataFolder)
{
    setObjectName(QStringLiteral("AboutBox"));
    setFixedSize(468, 305);
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("TAboutBox, QDialog#AboutBox { background: #1f3a5f; }"
                                 "QLabel, QCheckBox { color: white; }"));

    auto *picture = new QLabel(QStringLiteral("Quillon"), this);
    picture->setObjectName(QStringLiteral("imgPicture"));
    QFont big = picture->font();
    big.setPointSize(36);
    big.setBold(true);
    picture->setFont(big);
    picture->setAlignment(Qt::AlignCenter);

    auto *subtitle = new QLabel(QStringLiteral("HTMLエディタ"), this);
    subtitle->setAlignment(Qt::AlignCenter);
    auto *version = new QLabel(QStringLiteral("Version %1").arg(QApplication::applicationVersion()), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignCenter);

    m_lblMemory = new QLabel(this);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->setAlignment(Qt::AlignCenter);

    m_chksplash = new QCheckBox(QStringLiteral("起動時にこの画面を表示する"), this);
    m_chksplash->setObjectName(QStringLiteral("chksplash"));
    m_chksplash->setChecked(!SplashSuppressed(dataFolder));

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(picture);
    layout->addWidget(subtitle);
    layout->addWidget(version);
    layout->addStretch();
    layout->addWidget(m_lblMemory);
    layout->addWidget(m_chksplash, 0, Qt::AlignRight);

    for (QLabel *label : {picture, subtitle, version, m_lblMemory})
        label->installEventFilter(this);

    m_tmrMemory.setObjectName(QStringLiteral("tmrMemory"));
    m_tmrMemory.setInterval(500);
    connect(&m_tmrMemory, &QTimer::timeout, this, &TAboutBox::showMemory);
    m_tmrMemory.start();
    showMemory(); // at once, not half a second after the box appears

    m_tmrFade.setObjectName(QStringLiteral("tmrFade"));
    m_tmrFade.setSingleShot(true);
    m_tmrFade.setInterval(300);
    connect(&m_tmrFade, &QTimer::timeout, this, &QWidget::close);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAboutBox::setProgress(const QString &text)
{
    m_progressShown = true;
    m_lblMemory->setText(text);
    m_lblMemory->repaint();
}

void TAboutBox::fadeIn()
{
    setWindowOpacity(0.0);
    show();
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(200);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    QApplication::processEvents();
}

void TAboutBox::showAboutDetails(const QString &version)
{
    if (auto *label = findChild<QLabel *>(QStringLiteral("lblVersion")))
        label->setText(QStringLiteral("Version %1").arg(version));
    auto *details = new QLabel(QStringLiteral("Qt %1 / QScintilla %2\nﾃﾞｰﾀﾌｫﾙﾀﾞ : %3")
                                   .arg(QString::fromLatin1(qVersion()), QStringLiteral(QSCINTILLA_VERSION_STR),
                                        QDir::toNativeSeparators(m_dataFolder)),
                               this);
    details->setObjectName(QStringLiteral("lblDetails"));
    details->setAlignment(Qt::AlignCenter);
    details->setWordWrap(true);
    details->installEventFilter(this);
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->insertWidget(box->indexOf(m_lblMemory), details);
}

void TAboutBox::startFade()
{
    m_tmrFade.start();
}

void TAboutBox::showMemory()
{
    if (m_tmrFade.isActive())
        return;
    m_lblMemory->setText(QStringLiteral("空きメモリ : %1 バイト").arg(WithThousandsSeparators(FreePhysicalMemory())));
}

void TAboutBox::closeByClick()
{
    ApplySplashMarker(m_dataFolder, m_chksplash->isChecked());
    accept();
}

void TAboutBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        closeByClick();
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        closeByClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quillon
