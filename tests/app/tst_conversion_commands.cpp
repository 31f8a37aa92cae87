// The character conversions in the running editor: each rewrites the selection within the
// document's encoding as one undo step and leaves the result selected; the width limit counts
// display columns; the Greek conversion without a selection takes the character before the caret.
#include "app/edit_shell.h"
#include "app/menu_font.h"
#include "encoding/japanese_codes.h"
#include "platform/action_registry.h"
#include "shell_fixture.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

struct Converting : Shell {
    EditShell edit{*form, *shell};

    Converting() { edit.buildCommandSurfaces(); }
    QByteArray text() { return editor()->text(); }
    void trigger(const QString &command) { form->actions().find(command)->trigger(); }
    QStringList messages()
    {
        QStringList texts;
        for (const Question &q : prompter.asked())
            texts << q.text;
        return texts;
    }
};

QByteArray utf8(const char *text)
{
    return QByteArray(text);
}

QStringList namesIn(const QMenu &menu)
{
    QStringList names;
    for (const QAction *action : menu.actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

// Answers the next modal "特殊文字変換" dialog: ticks exactly the named boxes, picks the direction,
// and records the box captions it saw.
struct EntityDialogAnswer {
    EntityDialogAnswer(QStringList boxes, bool reverseWay, bool cancelIt = false)
        : checked(std::move(boxes)), reverse(reverseWay), cancel(cancelIt)
    {
    }
    QStringList checked;
    bool reverse = false;
    bool cancel = false;
    QStringList seenChecked; // the boxes checked when it opened
    QString seenArrowCaption; // chklt's caption after the direction was set
    bool seenReverse = false;

    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("特殊文字変換"));
            seenReverse = dialog->findChild<QRadioButton *>(QStringLiteral("rdbUnChange"))->isChecked();
            for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
                if (box->isChecked())
                    seenChecked << box->objectName();
                box->setChecked(checked.contains(box->objectName()));
            }
            dialog->findChild<QRadioButton *>(reverse ? QStringLiteral("rdbUnChange") : QStringLiteral("rdbChange"))
                ->setChecked(true);
            seenArrowCaption = dialog->findChild<QCheckBox *>(QStringLiteral("chklt"))->text();
            dialog->findChild<QPushButton *>(cancel ? QStringLiteral("btnCancel") : QStringLiteral("btnOK"))->click();
        });
    }
};

void typeKey(Editor &editor, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor.view(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor.view(), &release);
}

const QString TooLarge = QStringLiteral("選択文字列が1,024,000バイト（=1MB））を越えています。");
const QString NotConvertible = QStringLiteral("変換対象外の文字です。英数字のみを変換できます。");
const QString DoubleByte = QStringLiteral("手前の文字が日本語か2バイトコードになっているため変換できません。");

} // namespace

class TestConversionCommands : public QObject {
    Q_OBJECT
private slots:
    void selectionConvertsAndUndoesInOneStep_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("encoding"); // the document's recorded encoding
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("changed");
        const int unicode = EncodingCode::Utf8;
        const int sjis = EncodingCode::Sjis;
        QTest::newRow("full to half width, pair and blank") << QStringLiteral("actZenToHan") << unicode
            << utf8("[ＡＢ　ガ!]") << 1 << 12 << utf8("[AB ｶﾞ!]") << 4;
        QTest::newRow("half to full width, only the selection") << QStringLiteral("actHanToZen") << unicode
            << utf8("ab ｶﾞc") << 1 << 8 << utf8("aｂ　ガc") << 4;
        QTest::newRow("half to full width, pair outside Shift-JIS falls back") << QStringLiteral("actHanToZen") << sjis
            << utf8("ﾜﾞ") << 0 << 6 << utf8("ワ゛") << 2;
        QTest::newRow("half to full width, pair in a UTF-8 document") << QStringLiteral("actHanToZen") << unicode
            << utf8("ﾜﾞ") << 0 << 6 << utf8("ヷ") << 2;
        QTest::newRow("half-width katakana only") << QStringLiteral("actHanKanaToZen") << sjis
            << utf8("ｺｰﾋｰ ﾊﾞﾊﾟ ｳﾞ A") << 0 << 34 << utf8("コーヒー バパ ウ゛ A") << 10;
        QTest::newRow("katakana to hiragana, ヴ kept in Shift-JIS (no ゔ there)") << QStringLiteral("actZenKanaToZenHira")
            << sjis << utf8("ァカヴ") << 0 << 9 << utf8("ぁかヴ") << 2;
        QTest::newRow("hiragana to katakana, ゔ in UTF-8") << QStringLiteral("actZenHiraToZenKana") << unicode
            << utf8("ぁかゔ") << 0 << 9 << utf8("ァカヴ") << 3;
        QTest::newRow("katakana to hiragana, half-width stays") << QStringLiteral("actZenKanaToZenHira") << unicode
            << utf8("カタｶ") << 0 << 9 << utf8("かたｶ") << 2;
        QTest::newRow("lower to upper case, full-width too") << QStringLiteral("actLCToUC") << sjis
            << utf8("aｂé") << 0 << 6 << utf8("AＢé") << 2;
        QTest::newRow("upper to lower case") << QStringLiteral("actUCToLC") << unicode
            << utf8("AＢ1") << 0 << 5 << utf8("aｂ1") << 2;
        QTest::newRow("Greek and Roman numerals, J stays") << QStringLiteral("actChangeGreece") << sjis
            << utf8("xX7J0") << 0 << 5 << utf8("ξΞⅦJⅩ") << 4;
        QTest::newRow("nothing to convert says 0") << QStringLiteral("actLCToUC") << unicode
            << utf8("ABC") << 0 << 3 << utf8("ABC") << 0;
    }
    void selectionConvertsAndUndoesInOneStep()
    {
        QFETCH(QString, command);
        QFETCH(int, encoding);
        QFETCH(QByteArray, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QByteArray, after);
        QFETCH(int, changed);
        Converting e;
        e.open(QStringLiteral("a.txt"), text);
        e.docs().activeChild()->Tag = encoding;
        Editor *editor = e.editor();
        QVERIFY(!editor->canUndo());
        editor->setSelection(start, length);
        e.trigger(command);
        QCOMPARE(e.text(), after);
        const qsizetype newLength = length + after.size() - text.size();
        QCOMPARE(editor->selectionStart(), qsizetype(start));
        QCOMPARE(editor->selectedText(), after.mid(start, newLength));
        QCOMPARE(e.notes.text(), QStringLiteral("%1文字を変換しました。").arg(changed));
        QVERIFY(e.messages().isEmpty());
        if (changed == 0)
            return;
        e.trigger(QStringLiteral("actUndo"));
        QCOMPARE(e.text(), text);
        QVERIFY(!editor->canUndo());
    }

    // A box converts each row's piece; the text between the rows stays.
    void boxSelectionConvertsRowByRow()
    {
        Converting e;
        const QByteArray text("ab-ab\r\ncd-cd\r\nef-ef");
        e.open(QStringLiteral("a.txt"), text);
        Editor *editor = e.editor();
        QsciScintilla *view = editor->view();
        view->SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, 1ul, 0l);
        view->SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, 18ul, 0l);
        QVERIFY(editor->selectionIsBox());
        e.trigger(QStringLiteral("actHanToZen"));
        QCOMPARE(e.text(), QByteArray("aｂ－ａb\r\ncｄ－ｃd\r\neｆ－ｅf"));
        QCOMPARE(e.notes.text(), QStringLiteral("9文字を変換しました。"));
        QVERIFY(editor->selectionIsBox());
        QCOMPARE(editor->selectedText(), QByteArray("ｂ－ａ\r\nｄ－ｃ\r\nｆ－ｅ"));
        e.trigger(QStringLiteral("actUndo"));
        QCOMPARE(e.text(), text);
    }

    // The limit counts display columns: 512,000 hiragana are 1,024,000 columns.
    void widthLimitInDisplayColumns_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<bool>("converted");
        QTest::newRow("exactly the limit") << QByteArray() << true;
        QTest::newRow("one column more") << QByteArray("a") << false;
    }
    void widthLimitInDisplayColumns()
    {
        QFETCH(QByteArray, extra);
        QFETCH(bool, converted);
        QByteArray text;
        for (int i = 0; i < 512000; ++i)
            text += "あ";
        text += extra;
        Converting e;
        e.open(QStringLiteral("big.txt"), text);
        Editor *editor = e.editor();
        editor->setSelection(0, editor->length());
        QCOMPARE(editor->selectionDisplayWidth(), 1024000 + extra.size());
        e.trigger(QStringLiteral("actZenHiraToZenKana"));
        if (converted) {
            QVERIFY(e.messages().isEmpty());
            QCOMPARE(e.text(), QByteArray("ア").repeated(512000));
            QCOMPARE(editor->selectionLength(), editor->length());
        } else {
            QCOMPARE(e.messages(), QStringList{TooLarge});
            QVERIFY(e.text() == text);
            QVERIFY(!editor->canUndo());
        }
    }

    void greekBeforeTheCaret_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("x") << utf8("ax b") << 2 << utf8("aξ b") << QString();
        QTest::newRow("X") << utf8("X") << 1 << utf8("Ξ") << QString();
        QTest::newRow("7") << utf8("あ7") << 4 << utf8("あⅦ") << QString();
        QTest::newRow("0") << utf8("0") << 1 << utf8("Ⅹ") << QString();
        QTest::newRow("J stays") << utf8("J") << 1 << utf8("J") << QString();
        QTest::newRow("at the text start") << utf8("x") << 0 << utf8("x") << QString();
        QTest::newRow("%") << utf8("%") << 1 << utf8("%") << NotConvertible;
        QTest::newRow("line end") << utf8("a\r\n") << 3 << utf8("a\r\n") << NotConvertible;
        QTest::newRow("half-width katakana") << utf8("ｱ") << 3 << utf8("ｱ") << NotConvertible;
        QTest::newRow("full-width letter") << utf8("Ａ") << 3 << utf8("Ａ") << DoubleByte;
        QTest::newRow("kanji") << utf8("漢") << 3 << utf8("漢") << DoubleByte;
    }
    void greekBeforeTheCaret()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, caret);
        QFETCH(QByteArray, after);
        QFETCH(QString, message);
        Converting e;
        e.open(QStringLiteral("a.txt"), text);
        Editor *editor = e.editor();
        editor->setCaretPosition(caret);
        e.trigger(QStringLiteral("actChangeGreece"));
        QCOMPARE(e.text(), after);
        QCOMPARE(e.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        // The caret ends after the new character.
        QCOMPARE(editor->caretPosition(), qsizetype(caret + after.size() - text.size()));
        if (after != text) {
            e.trigger(QStringLiteral("actUndo"));
            QCOMPARE(e.text(), text);
        }
    }

    void menusHoldTheConversions()
    {
        Converting e;
        auto *convert = e.form->findChild<QMenu *>(QStringLiteral("mnuStringConvert"));
        QVERIFY(convert);
        QCOMPARE(convert->title(), QStringLiteral("文字列変換"));
        QVERIFY(e.form->menu(QStringLiteral("mnuEdit"))->actions().contains(convert->menuAction()));
        QCOMPARE(namesIn(*convert),
                 QStringLiteral("actLCToUC actUCToLC actHanToZen actZenToHan actHanKanaToZen actZenHiraToZenKana "
                                "actZenKanaToZenHira - actChangeGreece actCodeChange actSpecialCharMode - actTabToSpace actSpaceToTab")
                     .split(u' '));
        for (QAction *action : convert->actions())
            if (!action->isSeparator())
                QCOMPARE(ActionRegistry::levelOf(action), 1);
        // The pop-up menu's submenu finds them by name.
        QMenu *popup = nullptr;
        for (QAction *action : e.edit.TBPop()->actions())
            if (action->menu() && action->text() == QStringLiteral("文字列変換"))
                popup = action->menu();
        QVERIFY(popup);
        QVERIFY(popup->actions().contains(e.action("actZenKanaToZenHira")));
        QVERIFY(popup->actions().contains(e.action("actChangeGreece")));
    }

    void entityDialogBothWays_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("start"); // -1: no selection, the whole text is taken
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QByteArray>("after");
        const QStringList six = QStringLiteral("chknbsp chklt chkgt chkamp chkquot chkapos").split(u' ');
        QTest::newRow("reverse, only < and >") << utf8("<a href=\"x\">") << -1 << 0
            << QStringList{QStringLiteral("chklt"), QStringLiteral("chkgt")} << true << utf8("&lt;a href=\"x\"&gt;");
        QTest::newRow("normal, decoded once") << utf8("&amp;quot; &lt;&nbsp;") << -1 << 0 << six << false
            << utf8("&quot; < ");
        QTest::newRow("normal, the selection only") << utf8("&lt;|&lt;") << 0 << 5 << six << false << utf8("<|&lt;");
        QTest::newRow("normal, numeric and named") << utf8("&#x41;&copy;&lt;") << -1 << 0
            << QStringList{QStringLiteral("chkNumeric"), QStringLiteral("chkNamed")} << false << utf8("A©&lt;");
    }
    void entityDialogBothWays()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QStringList, boxes);
        QFETCH(bool, reverse);
        QFETCH(QByteArray, after);
        Converting e;
        e.open(QStringLiteral("a.html"), text);
        Editor *editor = e.editor();
        if (start >= 0)
            editor->setSelection(start, length);
        EntityDialogAnswer answer{boxes, reverse};
        answer.arm();
        e.trigger(QStringLiteral("actCodeChange"));
        QCOMPARE(e.text(), after);
        QCOMPARE(answer.seenArrowCaption, reverse ? QStringLiteral("&&lt;　←　<") : QStringLiteral("&&lt;　→　<"));
        QCOMPARE(editor->selectedText(), start >= 0 ? after.left(length + after.size() - text.size()) : after);
        e.trigger(QStringLiteral("actUndo"));
        QCOMPARE(e.text(), text);
    }

    // The states come back at the next use, from data/entitychanger.ini; Cancel changes nothing.
    void entityDialogKeepsItsStates()
    {
        Converting e;
        e.open(QStringLiteral("a.html"), utf8("<b>"));
        EntityDialogAnswer first{{QStringLiteral("chkgt"), QStringLiteral("chkNamed")}, true};
        first.arm();
        e.trigger(QStringLiteral("actCodeChange"));
        QCOMPARE(first.seenChecked.size(), qsizetype(6)); // the six start checked
        QCOMPARE(e.text(), utf8("<b&gt;"));
        QVERIFY(QFile::exists(e.paths.dataFolder() + QStringLiteral("entitychanger.ini")));
        EntityDialogAnswer second{{}, false, true};
        second.arm();
        e.trigger(QStringLiteral("actCodeChange"));
        QCOMPARE(second.seenChecked, (QStringList{QStringLiteral("chkgt"), QStringLiteral("chkNamed")}));
        QVERIFY(second.seenReverse);
        QCOMPARE(e.text(), utf8("<b&gt;"));
    }

    // Typed characters become entities; Backspace takes only one of those entities whole.
    void specialCharacterInput()
    {
        Converting e;
        e.open(QStringLiteral("a.html"), utf8("A&B;"));
        Editor *editor = e.editor();
        QAction *mode = e.action("actSpecialCharMode");
        QVERIFY(mode->isCheckable());
        mode->trigger();
        QVERIFY(mode->isChecked());
        QCOMPARE(e.panel(5), QStringLiteral("特殊"));

        editor->setCaretPosition(4);
        typeKey(*editor, Qt::Key_Backspace, QStringLiteral("\b"));
        QCOMPARE(e.text(), utf8("A&B"));
        typeKey(*editor, Qt::Key_Less, QStringLiteral("<"));
        QCOMPARE(e.text(), utf8("A&B&lt;"));
        QCOMPARE(editor->caretPosition(), qsizetype(7));
        typeKey(*editor, Qt::Key_Backspace, QStringLiteral("\b"));
        QCOMPARE(e.text(), utf8("A&B"));
        e.trigger(QStringLiteral("actUndo"));
        QCOMPARE(e.text(), utf8("A&B&lt;")); // each key one undo step
        for (const auto &[key, text] : {std::pair{Qt::Key_Space, " "}, {Qt::Key_QuoteDbl, "\""}, {Qt::Key_Ampersand, "&"},
                                        {Qt::Key_Apostrophe, "'"}, {Qt::Key_Greater, ">"}, {Qt::Key_A, "a"}})
            typeKey(*editor, key, QString::fromLatin1(text));
        QCOMPARE(e.text(), utf8("A&B&lt;&nbsp;&quot;&amp;&apos;&gt;a"));

        // What the input method commits is the author's choice.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("＜<"));
        QApplication::sendEvent(editor->view(), &commit);
        QVERIFY(e.text().endsWith(utf8("a＜<")));

        // Off again by the panel: special gives half.
        emit e.form->statusPanels().panelClicked(5);
        QVERIFY(!mode->isChecked());
        typeKey(*editor, Qt::Key_Less, QStringLiteral("<"));
        QVERIFY(e.text().endsWith(utf8("＜<<")));
    }

    // In an HTML document a click on panel 5 goes half → full → special, and checks the action.
    void panelClickChecksTheMode()
    {
        Converting e;
        e.open(QStringLiteral("a.html"), utf8("<p>"));
        QAction *mode = e.action("actSpecialCharMode");
        emit e.form->statusPanels().panelClicked(5);
        QVERIFY(!mode->isChecked());
        emit e.form->statusPanels().panelClicked(5);
        QVERIFY(mode->isChecked());
        QCOMPARE(e.panel(5), QStringLiteral("特殊"));
        mode->trigger();
        QVERIFY(!mode->isChecked());
        QVERIFY(e.panel(5) != QStringLiteral("特殊"));
    }

    // chkMenuFont_Zenkaku: half-width katakana in captions become full-width, submenus too.
    void fullWidthMenuCaptions()
    {
        Converting e;
        auto *convert = e.form->findChild<QMenu *>(QStringLiteral("mnuStringConvert"));
        convert->setTitle(QStringLiteral("ﾃｽﾄ"));
        SetMenuFont(*e.form);
        QCOMPARE(e.action("actHanKanaToZen")->text(), QStringLiteral("半角カタカナ → 全角カタカナ(&H)"));
        QCOMPARE(e.action("actChangeGreece")->text(), QStringLiteral("ギリシャ文字変換(&G)"));
        QCOMPARE(e.action("actSpecialCharMode")->text(), QStringLiteral("特殊文字入力モード(&S)"));
        QCOMPARE(convert->title(), QStringLiteral("テスト"));
        QCOMPARE(e.action("actLCToUC")->text(), QStringLiteral("小文字 →  大文字変換(&A)"));
    }
};

QUILLON_TEST(TestConversionCommands)
#include "tst_conversion_commands.moc"
