#include "dtd_list_dialog.h"

#include "dtd_settings.h"
#include "grammar_service.h"

#include "platform/busy_gate.h"
#include "platform/prompter.h"

#include "ui_dtd_list_dialog.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QInputDialog>
#include <QRegularExpressionValidator>
#include <QUrl>

namespace quillon {

namespace {

std::optional<QString> inputElementName(QWidget *parent)
{
    auto hold = BusyGate::instance().hold();
    bool ok = false;
    const QString name = QInputDialog::getText(parent, QStringLiteral("要素追加"), QStringLiteral("要素名 :"),
                                               QLineEdit::Normal, QString(), &ok);
    return ok ? std::optional(name) : std::nullopt;
}

// The names of a bar-delimited set, without the empty items and "#pcdata" it may carry.
QStringList namesOfSet(const std::string &set)
{
    QStringList names;
    for (const QString &name : QString::fromStdString(set).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (name != QLatin1String("#pcdata"))
            names.append(name);
    return names;
}

bool isTemplate(const char *section)
{
    return section[0] == 't' && section[1] == 'x' && section[2] == 't' &&
           !defaultReplacementTemplate(QString::fromLatin1(section + 3)).isEmpty();
}

} // namespace

TDTDList::TDTDList(GrammarService &grammar, QWidget *parent)
    : QDialog(parent), askElementName(inputElementName), m_ui(std::make_unique<::Ui::TDTDList>()), m_grammar(grammar)
{
    m_ui->setupUi(this);
    const ActiveGrammar &g = grammar.grammar();
    m_ui->lblCaption->setTextFormat(Qt::PlainText);
    m_ui->lblCaption->setText(g.caption);
    m_ui->lblModular->setVisible(g.modularXhtml);
    m_ui->txtFontName->addItems(QFontDatabase::families());
    m_ui->txtIndent->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9]*")), this));

    connect(m_ui->chkArrowELM, &QCheckBox::toggled, m_ui->chkParentWarning, &QWidget::setEnabled);
    // Values need properties: checking Value checks Property, unchecking Property unchecks Value.
    connect(m_ui->chkCSSValue, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_ui->chkCSSProperty->setChecked(true);
    });
    connect(m_ui->chkCSSProperty, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            m_ui->chkCSSValue->setChecked(false);
    });
    connect(m_ui->trbCSSDelay, &QSlider::valueChanged, this,
            [this](int ms) { m_ui->lblDelay->setText(QString::number(ms) + QStringLiteral("ﾐﾘ秒")); });

    connect(m_ui->cmbFilter, &QComboBox::currentIndexChanged, this, &TDTDList::showElements);
    connect(m_ui->btnCopy, &QPushButton::clicked, this, &TDTDList::copySelected);
    connect(m_ui->lsElement, &QListWidget::itemDoubleClicked, this, &TDTDList::copySelected);
    connect(m_ui->btnAdd, &QPushButton::clicked, this, &TDTDList::addTyped);
    connect(m_ui->btnDelete, &QPushButton::clicked, this, &TDTDList::deleteSelected);
    connect(m_ui->lsIndent, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem *item) { delete item; });
    connect(m_ui->btnClear, &QPushButton::clicked, this, &TDTDList::clearIndentList);
    connect(m_ui->btnEditCSS, &QPushButton::clicked, this, &TDTDList::editStyleSheetList);

    connect(m_ui->btnOK, &QPushButton::clicked, this, &TDTDList::accept);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &TDTDList::reject);
    connect(m_ui->btnHelp, &QPushButton::clicked, this,
            [this] { emit helpRequested(QString::fromLatin1(HelpTopic)); });

    const DtdData &data = grammar.dtdData();
    showSettings(data.settings);
    for (const QByteArray &name : data.indentList)
        m_ui->lsIndent->addItem(QString::fromUtf8(name));
    showElements(0);
    m_ui->pgcDTD->setCurrentIndex(0);
}

TDTDList::~TDTDList() = default;

int TDTDList::exec()
{
    auto hold = BusyGate::instance().hold();
    return QDialog::exec();
}

void TDTDList::showSettings(const DtdSettings &settings)
{
    for (const DtdSettingDef &row : dtdSettingsSchema()) {
        QWidget *control = findChild<QWidget *>(QString::fromLatin1(row.section));
        Q_ASSERT_X(control, "TDTDList", row.section);
        if (auto *check = qobject_cast<QCheckBox *>(control))
            check->setChecked(settings.checked(row.section));
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(isTemplate(row.section) ? settings.replacementTemplate(QString::fromLatin1(row.section + 3))
                                                  : settings.text(row.section));
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setCurrentText(settings.text(row.section));
        else if (auto *spin = qobject_cast<QSpinBox *>(control))
            spin->setValue(settings.position(row.section));
        else if (auto *slider = qobject_cast<QSlider *>(control))
            slider->setValue(settings.position(row.section));
    }
    m_ui->chkParentWarning->setEnabled(m_ui->chkArrowELM->isChecked());
    m_ui->lblDelay->setText(QString::number(m_ui->trbCSSDelay->value()) + QStringLiteral("ﾐﾘ秒"));
}

DtdSettings TDTDList::settingsShown() const
{
    DtdSettings settings = DtdSettings::fromIni(IniFile());
    for (const DtdSettingDef &row : dtdSettingsSchema()) {
        QWidget *control = findChild<QWidget *>(QString::fromLatin1(row.section));
        QString value;
        if (auto *check = qobject_cast<QCheckBox *>(control))
            value = check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            value = edit->text();
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            value = combo->currentText();
        else if (auto *spin = qobject_cast<QSpinBox *>(control))
            value = QString::number(spin->value());
        else if (auto *slider = qobject_cast<QSlider *>(control))
            value = QString::number(slider->value());
        settings.set(row.section, value);
    }
    return settings;
}

QList<QByteArray> TDTDList::indentList() const
{
    QList<QByteArray> names;
    for (int i = 0; i < m_ui->lsIndent->count(); ++i)
        names.append(m_ui->lsIndent->item(i)->text().toUtf8());
    return names;
}

void TDTDList::accept()
{
    const IoResult saved = SaveDTDData(m_grammar.dataFolder(), settingsShown(), indentList());
    if (!saved) {
        // Stay open so that nothing the user set is lost.
        Prompter::current().warn(saved.error);
        return;
    }
    m_grammar.reloadDtdData();
    QDialog::accept();
}

void TDTDList::showElements(int filter)
{
    const ActiveGrammar &g = m_grammar.grammar();
    QStringList names;
    if (filter == 1) {
        names = namesOfSet(g.blockSet);
    } else if (filter == 2) {
        names = namesOfSet(g.inlineSet);
    } else {
        for (const std::string &name : g.elementNames)
            names.append(QString::fromStdString(name).toLower());
    }
    m_ui->lsElement->clear();
    m_ui->lsElement->addItems(names);
}

void TDTDList::appendIndent(const QString &name)
{
    if (m_ui->lsIndent->findItems(name, Qt::MatchExactly).isEmpty())
        m_ui->lsIndent->addItem(name);
}

void TDTDList::copySelected()
{
    for (QListWidgetItem *item : m_ui->lsElement->selectedItems())
        appendIndent(item->text());
}

void TDTDList::addTyped()
{
    const std::optional<QString> typed = askElementName(this);
    if (!typed || typed->isEmpty())
        return;
    QByteArray name;
    switch (checkIndentName(*typed, indentList(), &name)) {
    case IndentNameCheck::InvalidCharacters:
        Prompter::current().warn(QString::fromUtf8(kIndentNameInvalid));
        return;
    case IndentNameCheck::AlreadyListed:
        Prompter::current().warn(QString::fromUtf8(kIndentNameListed));
        return;
    case IndentNameCheck::Accepted:
        m_ui->lsIndent->addItem(QString::fromUtf8(name));
        return;
    }
}

void TDTDList::deleteSelected()
{
    qDeleteAll(m_ui->lsIndent->selectedItems());
}

void TDTDList::clearIndentList()
{
    const Answer answer = Prompter::current().ask(PromptKind::Confirmation,
                                                  QStringLiteral("リスト内をすべて削除してもよろしいですか？"),
                                                  Answer::Yes | Answer::Cancel);
    if (answer == Answer::Yes)
        m_ui->lsIndent->clear();
}

void TDTDList::editStyleSheetList()
{
    const QString path = m_grammar.dataFolder() + QStringLiteral("css.txt");
    if (!QFileInfo::exists(path)) {
        Prompter::current().warn(QStringLiteral("スタイルシート候補支援用ファイル「") + path +
                                 QStringLiteral("」が見つかりません。"));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace quillon
