// The toolkit's texts in Japanese and our own icon on every window.
#include "app/application_look.h"
#include "windows/document_windows.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <algorithm>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace quillon;

class TestApplicationLook : public QObject {
    Q_OBJECT
private slots:
    void toolkitDialogsSpeakJapanese()
    {
        QVERIFY(InstallToolkitTranslations(*qApp));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));

        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QVERIFY2(lookIn->text() != QLatin1String("Look in:"), qPrintable(lookIn->text()));
        QVERIFY(std::any_of(lookIn->text().cbegin(), lookIn->text().cend(), [](QChar c) { return c.unicode() > 0x3000; }));

        // Leave the other tests the untranslated toolkit.
        for (QTranslator *t : qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    void ourIconOnEveryWindow()
    {
        InstallApplicationIcon();
        const QIcon icon = QApplication::windowIcon();
        for (int size : {16, 32, 48, 64, 128, 256})
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        const QImage reference = icon.pixmap(32).toImage();
        QVERIFY(!reference.isNull());

        testing::Shell s;
        s.open(QStringLiteral("a.html"));
        QCOMPARE(s.form->windowIcon().pixmap(32).toImage(), reference);
        QCOMPARE(s.docs().activeChild()->windowIcon().pixmap(32).toImage(), reference);
        QApplication::setWindowIcon(QIcon());
    }
};

QUILLON_TEST(TestApplicationLook)
#include "tst_application_look.moc"
