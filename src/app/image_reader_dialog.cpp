#include "app/image_reader_dialog.h"

#include "app/image_reader_check.h"
#include "platform/busy_gate.h"
#include "platform/help_page.h"
#include "platform/prompter.h"
#include "settings/ini_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace quillon {

TSusie::TSusie(const QString &programFolder, QWidget *parent) : QDialog(parent)
{
    const QString pageAddress = QUrl::fromLocalFile(helpFilePath(programFolder)).toString() + u'#'
                                + QString::fromLatin1(HelpTopic);
    setObjectName(QStringLiteral("Susie"));
    setWindowTitle(QStringLiteral("Susie-PlugIn Check"));
    auto *layout = new QVBoxLayout(this);
    auto *headline = new QLabel(QStringLiteral("Susie Plug-inが見つかりませんでした！"), this);
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    layout->addWidget(headline);
    layout->addWidget(new QLabel(QStringLiteral("Susie Plug-inはGIF画像・PNG画像などを読み込むために必要です。"), this));
    layout->addWidget(new QLabel(QStringLiteral("1. ｲﾝﾀｰﾈｯﾄに接続して下さい。"), this));
    layout->addWidget(new QLabel(QStringLiteral("2. ｲﾝｽﾄｰﾙの方法は次へｱｸｾｽして下さい。"), this));
    auto *address = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(pageAddress.toHtmlEscaped()), this);
    address->setObjectName(QStringLiteral("lblURL"));
    address->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(address, &QLabel::linkActivated, this,
            [programFolder] { OpenHelpIn(programFolder, QString::fromLatin1(HelpTopic)); });
    layout->addWidget(address);
    layout->addWidget(new QLabel(QStringLiteral("3 ｲﾝｽﾄｰﾙ処理が終了したらｱﾌﾟﾘｹｰｼｮﾝを再度、起動して下さい。"), this));
    layout->addWidget(new QLabel(QStringLiteral("すでに別のﾊﾟｽに存在する場合は「詳細設定」→「ﾏﾙﾁﾒﾃﾞｨｱ」で設定して下さい..."), this));

    m_check = new QCheckBox(QStringLiteral("Susie Plug-inのｲﾝｽﾄｰﾙ情報を起動時に常にﾁｪｯｸする(&K)"), this);
    m_check->setObjectName(QStringLiteral("chkSusieInstallCheck"));
    m_check->setChecked(true);
    connect(m_check, &QCheckBox::clicked, this, [this] { m_clicked = true; });
    layout->addWidget(m_check);

    auto *buttons = new QHBoxLayout;
    auto *copy = new QPushButton(QStringLiteral("&URLをｺﾋﾟｰ"), this);
    copy->setObjectName(QStringLiteral("btnCopyURL"));
    connect(copy, &QPushButton::clicked, this, [pageAddress] {
        QApplication::clipboard()->setText(pageAddress);
        Prompter::current().inform(QStringLiteral("クリップボードにURLをコピーしました。"
                                                  "Ctrl+Vなどでブラウザ（Internet Explorer等）のURL欄に貼り付けて下さい。"));
    });
    auto *ok = new QPushButton(QStringLiteral("確認(&O)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(copy);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

bool TSusie::checked() const
{
    return m_check->isChecked();
}

void RunSusieDialog(const QString &programFolder, const QString &settingIniPath, QWidget *parent)
{
    TSusie dialog(programFolder, parent);
    {
        const auto hold = BusyGate::instance().hold();
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    if (dialog.checkClicked()) {
        const IoResult result = StoreSusieInstallCheck(settingIniPath, dialog.checked());
        if (!result)
            Prompter::current().ask(PromptKind::Error, result.error, Answer::Ok);
    }
}

} // namespace quillon
