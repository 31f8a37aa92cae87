// Every row of the editor pages that the editor can show, changed through the real settings dialog
// and confirmed: an open document editor and its split view show it at once, and again after a
// restart over the same data folder.
#include "app/document_shell.h"
#include "app/main_form.h"
#include "app/main_settings_applier.h"
#include "windows/mdi_child.h"
#include "editor/editor.h"
#include "editor/editor_decorations.h"
#include "editor/ruler_bar.h"
#include "editor/whitespace_marks.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings_store.h"
#include "settings_dialog/colour_swatch.h"
#include "settings_dialog/setting_dialog.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QSpinBox>
#include <QTemporaryDir>

#include <QtTest>

#include <functional>
#include <memory>

#include "test_registry.h"

using namespace quillon;

namespace {

using Base = QsciScintillaBase;
using Probe = std::function<QVariant(Editor &)>;

// A running editor over root/data with root/a.html open and split.
struct Running {
    AppPaths paths;
    StatusNotes notes;
    ScriptedPrompter prompter;
    Settings settings;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<DocumentShell> shell;
    TMDIChild *child = nullptr;

    // A fresh environment holding only QUILLON_DATA_DIR puts the data folder at root/data, so a
    // second Running over the same root reads the settings the first one saved.
    explicit Running(const QString &root)
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("QUILLON_DATA_DIR"), root + QStringLiteral("/data"));
        paths = AppPaths::resolve(root + QStringLiteral("/program"), env);
        paths.ensureDataFolder();
        settings = SetValue(paths.dataFolder());
        form = std::make_unique<TMainForm>(ShellContext{paths, &prompter, &notes, nullptr, nullptr, &settings});
        shell = std::make_unique<DocumentShell>(*form);
        QString error;
        form->FormCreate(&error);
        form->Initialize();
        // A fixed size gives the views room to lay out rows before they are probed.
        form->resize(900, 600);
        form->show();
        const DocId doc = shell->windows().CreateMDIChild(root + QStringLiteral("/a.html"));
        child = shell->windows().child(doc);
        // Split after the document is open, so the child has both editors.
        shell->windows().BeginSplit();
    }
    ~Running() { shell.reset(); }
    QList<Editor *> editors() const { return {child->Editor1(), child->splitEditor()}; }
};

// Scintilla packs colours with red in the low byte: 0x563412 gives red 0x12, green 0x34 and blue
// 0x56, which is c1.
QColor fromBgr(long v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

long send(Editor &e, unsigned int message, unsigned long w = 0, long l = 0)
{
    return e.view()->SendScintilla(message, w, l);
}

// A first call with no buffer returns the text length; text that would not fit with its terminator
// in the zeroed 32-byte buffer yields an empty string.
QString marginText(Editor &e, int row)
{
    char buffer[32] = {};
    if (send(e, Base::SCI_MARGINGETTEXT, row) >= long(sizeof buffer))
        return {};
    e.view()->SendScintilla(Base::SCI_MARGINGETTEXT, static_cast<unsigned long>(row), buffer);
    return QString::fromLatin1(buffer);
}

// Same length check and zeroed buffer as marginText, for the row's annotation.
QString annotation(Editor &e, int row)
{
    char buffer[32] = {};
    if (send(e, Base::SCI_ANNOTATIONGETTEXT, row) >= long(sizeof buffer))
        return {};
    e.view()->SendScintilla(Base::SCI_ANNOTATIONGETTEXT, static_cast<unsigned long>(row), buffer);
    return QString::fromLatin1(buffer);
}

RulerBar &ruler(Editor &e)
{
    return *e.findChild<RulerBar *>();
}

EditorDecorations &deco(Editor &e)
{
    return EditorDecorations::of(e);
}

// How many pixels of the text area show colour once the whole text is selected.
QVariant selectionShows(Editor &e, const QColor &color)
{
    // The selection is cleared right after the grab, so the probe leaves the editor as it found
    // it.
    e.view()->selectAll();
    const QImage image = e.view()->viewport()->grab().toImage();
    e.setSelection(0, 0);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)) == color;
    // More than 50 pixels of exactly that colour counts as the selection showing.
    return n > 50;
}

// The text holds a tab and an escaped three-byte sequence for the whitespace mark rows, a second
// row for the numbering rows, and a last row for the end-of-file mark.
constexpr QByteArrayView Text = "<p>\tTab\xE3\x80\x80x</p>\r\nsecond\r\nthird";
// Byte offset of the escaped sequence: "<p>", the tab and "Tab" take offsets 0 to 6.
constexpr int FullWidthSpace = 7;

void setControl(QWidget *w, const QVariant &value)
{
    // Combo boxes are set by their item text; a text not found there leaves no item chosen.
    if (auto *c = qobject_cast<QCheckBox *>(w))
        c->setChecked(value.toBool());
    else if (auto *s = qobject_cast<QSpinBox *>(w))
        s->setValue(value.toInt());
    else if (auto *b = qobject_cast<QComboBox *>(w))
        b->setCurrentIndex(b->findText(value.toString()));
    else if (auto *sw = qobject_cast<ColourSwatch *>(w)) {
        const QColor c = value.value<QColor>();
        sw->setColor(Color::fromRgb(c.red(), c.green(), c.blue()));
    } else
        QFAIL("unhandled control kind");
}

} // namespace

Q_DECLARE_METATYPE(Probe)

class TestEditorSettings : public QObject {
    Q_OBJECT
private slots:
    // before is what a fresh data folder shows, shown what the editors must show after the change
    // and after a restart.
    void rowReachesDocumentEditors_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QVariant>("before");

        const QColor c1(0x12, 0x34, 0x56), c2(0xC0, 0x40, 0x20), c3(0x20, 0xA0, 0x60), grey(0x80, 0x80, 0x80);
        auto row = [](const char *name, const char *control, QVariant value, Probe probe, QVariant shown,
                      QVariant before) {
            QTest::newRow(name) << QString::fromLatin1(control) << value << probe << shown << before;
        };
        // Subtracts the width of "9999" in the line number style from the number margin, leaving
        // only the padding; the defaults give 4, so left 30 gives 32 and right 20 gives 22.
        auto numberWidth = [](Editor &e) {
            return QVariant(int(send(e, Base::SCI_GETMARGINWIDTHN, 0)) -
                            int(e.view()->SendScintilla(Base::SCI_TEXTWIDTH, Base::STYLE_LINENUMBER, "9999")));
        };

        // Page 0-0: ruler, line counter, spacing.
        row("ruler hidden", "chkRulerVisible", false, [](Editor &e) { return QVariant(!ruler(e).isHidden()); },
            false, true);
        row("ruler gauge", "cmbGaugeRange", QStringLiteral("20"),
            [](Editor &e) { return QVariant(ruler(e).gaugeRange()); }, 20, 10);
        row("ruler colour", "shape16", c1, [](Editor &e) { return QVariant(ruler(e).tickColor()); }, c1,
            grey);
        row("ruler background", "shape17", c2, [](Editor &e) { return QVariant(ruler(e).backgroundColor()); }, c2,
            QColor(Qt::white));
        row("ruler caret mark", "shape18", c3, [](Editor &e) { return QVariant(ruler(e).markColor()); }, c3,
            QColor(Qt::blue));
        row("line counter left margin", "updRulerLMargin", 30, numberWidth, 32, 4);
        row("line counter right margin", "updRulerRMargin", 20, numberWidth, 22, 4);
        row("line counter hidden", "chkLeftBarVisible", false,
            [](Editor &e) { return QVariant(int(send(e, Base::SCI_GETMARGINWIDTHN, 0)) > 0); }, false, true);
        // Numbering from 0 labels row 0 "0" and row 2 "2"; by default the margin carries no text,
        // so both sides are empty.
        row("numbering from 0", "cmbLeftbarFormat", QStringLiteral("0"),
            [](Editor &e) { return QVariant(marginText(e, 0) + u'|' + marginText(e, 2)); }, QStringLiteral("0|2"),
            QStringLiteral("|"));
        // Numbering starts at 1 and pads to four digits, so rows 0 and 2 read "0001" and "0003".
        row("numbering with zeros", "cmbLeftbarFormat", QStringLiteral("0001"),
            [](Editor &e) { return QVariant(marginText(e, 0) + u'|' + marginText(e, 2)); },
            QStringLiteral("0001|0003"), QStringLiteral("|"));
        row("line counter background", "Shape19", c1,
            [](Editor &e) { return QVariant(fromBgr(send(e, Base::SCI_STYLEGETBACK, Base::STYLE_LINENUMBER))); }, c1,
            QColor(Qt::white));
        row("line counter colour", "Shape20", c2,
            [](Editor &e) { return QVariant(fromBgr(send(e, Base::SCI_STYLEGETFORE, Base::STYLE_LINENUMBER))); }, c2,
            grey);
        row("left margin", "updLMargin", 12,
            [](Editor &e) { return QVariant(int(send(e, Base::SCI_GETMARGINLEFT))); }, 12, 4);
        row("line spacing", "updLine", 5, [](Editor &e) {
            return QVariant(int(send(e, Base::SCI_GETEXTRAASCENT) + send(e, Base::SCI_GETEXTRADESCENT)));
        }, 5, 0);
        row("top margin", "updTMargin", 9, [](Editor &e) {
            // A hidden top margin counts as height 0.
            QWidget *top = deco(e).topMargin();
            return QVariant(top->isHidden() ? 0 : top->maximumHeight());
        }, 9, 2);

        // Page 0-1: tabs.
        row("tab width", "updTabSpaceCount", 8, [](Editor &e) { return QVariant(e.view()->tabWidth()); }, 8, 4);
        row("soft tabs", "chkSoftTab", true,
            [](Editor &e) { return QVariant(!e.view()->indentationsUseTabs()); }, true, false);

        // Page 0-2: marks and colours.
        row("end-of-file mark", "chkEOFMark", true, [](Editor &e) {
            // The mark is an annotation on the last row and only counts while annotations are
            // visible.
            const bool visible = send(e, Base::SCI_ANNOTATIONGETVISIBLE) != 0;
            return QVariant(visible ? annotation(e, e.rowCount() - 1) : QString());
        }, QStringLiteral("[EOF]"), QString());
        row("end-of-file mark colour", "btnEOFMark", c1, [](Editor &e) {
            return QVariant(fromBgr(send(e, Base::SCI_STYLEGETFORE, EditorDecorations::EofStyle)));
        }, c1, grey);
        row("line-end marks", "chkReturnMark", true,
            [](Editor &e) { return QVariant(send(e, Base::SCI_GETVIEWEOL) != 0); }, true, false);
        row("current-line underline", "chkUnderLineMark", true,
            [](Editor &e) { return QVariant(!deco(e).underline()->isHidden()); }, true, false);
        row("current-line underline colour", "btnUnderMark", c2, [](Editor &e) {
            return QVariant(deco(e).underline()->palette().color(QPalette::Window));
        }, c2, grey);
        // The probe captures c3 and looks for it on screen while the whole text is selected.
        row("selection background", "Shape2", c3, [c3](Editor &e) { return selectionShows(e, c3); }, true, false);
        row("editor background", "Shape15", c2,
            [](Editor &e) { return QVariant(e.view()->lexer()->defaultPaper()); }, c2, QColor(Qt::white));
        row("tab marks", "chkTabMark", true,
            [](Editor &e) { return QVariant(send(e, Base::SCI_GETVIEWWS) != 0); }, true, false);
        row("full-width space marks", "chkZenSpaceMark", true, [](Editor &e) {
            // The indicator must be set on the escaped three-byte sequence.
            return QVariant(send(e, Base::SCI_INDICATORVALUEAT, WhitespaceMarks::Indicator, FullWidthSpace) != 0);
        }, true, false);
    }

    void rowReachesDocumentEditors()
    {
        QFETCH(QString, control);
        QFETCH(QVariant, value);
        QFETCH(Probe, probe);
        QFETCH(QVariant, shown);
        QFETCH(QVariant, before);

        // Holds a.html and the data folder for both runs, and is removed when the row ends.
        QTemporaryDir root;
        {
            QFile f(root.path() + QStringLiteral("/a.html"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(Text.data(), Text.size());
        }
        {
            // The inner scope closes the first window before the restart below opens a second over
            // the same data folder.
            Running running(root.path());
            QVERIFY(running.child->splitEditor());
            for (Editor *e : running.editors())
                QCOMPARE(probe(*e), before);

            MainSettingsApplier applier(*running.form, running.shell->windows());
            TSetting dialog(running.paths.dataFolder(), applier, running.form.get());
            dialog.show();
            // The dialog's controls are looked up only after finishSetup.
            dialog.finishSetup();
            auto *w = dialog.findChild<QWidget *>(control);
            QVERIFY2(w, qPrintable(control));
            setControl(w, value);
            dialog.accept();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));

            // What depends on the rows on screen follows once the views are laid out and painted.
            for (Editor *e : running.editors())
                QTRY_COMPARE(probe(*e), shown);
            // Applying the change must not have asked anything or shown a message.
            QVERIFY(running.prompter.asked().isEmpty());
        }
        // The restart must show the same value, read back from the saved settings.
        Running again(root.path());
        for (Editor *e : again.editors())
            QTRY_COMPARE(probe(*e), shown);
    }
};

QUILLON_TEST(TestEditorSettings)
#include "tst_editor_settings.moc"
