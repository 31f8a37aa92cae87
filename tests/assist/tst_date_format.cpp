// The date format language, the Japanese era and data/date.dat.
#include "assist/date_format.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestDateFormat : public QObject {
    Q_OBJECT
    // A Monday, in Tokyo time so the offset is fixed whatever zone the machine is in.
    const QDateTime m_when{QDate(2024, 5, 6), QTime(9, 7, 3), QTimeZone("Asia/Tokyo")};

private slots:
    void format_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // "+09:00" in a format is a code for the clock's own offset; the Tokyo time makes it print
        // +09:00 here.
        QTest::newRow("ISO with the offset") << "yyyy-mm-dd\"T\"hh:nn:ss+09:00" << "2024-05-06T09:07:03+09:00";
        QTest::newRow("ISO minutes") << "yyyy-mm-dd\"T\"hh:nn+09:00" << "2024-05-06T09:07+09:00";
        QTest::newRow("date separators") << "yyyy/mm/dd hh:nn:ss" << "2024/05/06 09:07:03";
        QTest::newRow("quoted Japanese") << "yyyy\"年\"mm\"月\"dd\"日\"dddd" << "2024年05月06日月曜日";
        // Characters outside the codes are copied even without quotes, and single-letter codes are
        // not zero-padded: m gives 5, d gives 6.
        QTest::newRow("unquoted Japanese copied") << "yy年m月d日(ddd)" << "24年5月6日(月)";
        // mm means minutes right after an hour code and the month after a date code.
        QTest::newRow("mm after an hour is minutes") << "hh\"時\"mm\"分\"" << "09時07分";
        QTest::newRow("mm after the date is the month") << "dd.mm" << "06.05";
        QTest::newRow("era") << "ggee\"年\"mm\"月\"dd\"日\"" << "令和06年05月06日";
        // A single g gives the era name with no padding on the era year: 令6.
        QTest::newRow("short era, unpadded year") << "ge" << "令6";
        QTest::newRow("quoted offset stays text") << "hh:nn\"+09:00\"" << "09:07+09:00";
        // The offset code only counts after a time; after a year alone it stays literal text.
        QTest::newRow("offset only after a time") << "yyyy+09:00" << "2024+09:00";
        // A string with no codes comes back unchanged.
        QTest::newRow("hint without codes") << QString::fromUtf8(kStandardDateHint) << QString::fromUtf8(kStandardDateHint);
    }
    void format()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(formatDate(format, m_when), expected);
    }

    void realOffset()
    {
        // The offset is the clock's own, not a fixed +09:00.
        QDateTime paris(QDate(2024, 1, 15), QTime(12, 0), QTimeZone("Europe/Paris"));
        // Paris in January is UTC+1 and New York in July is UTC−4, so the code prints +01:00 and
        // -04:00.
        QCOMPARE(formatDate("hh:nn+09:00", paris), QStringLiteral("12:00+01:00"));
        QDateTime newYork(QDate(2024, 7, 1), QTime(8, 30), QTimeZone("America/New_York"));
        QCOMPARE(formatDate("hh:nn:ss+09:00", newYork), QStringLiteral("08:30:00-04:00"));
    }

    void eras_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("era");
        QTest::addColumn<int>("year");
        // Rows sit on both sides of each era change to check that the first day of an era starts
        // at year 1.
        QTest::newRow("last day of Heisei") << QDate(2019, 4, 30) << "平成" << 31;
        QTest::newRow("first day of Reiwa") << QDate(2019, 5, 1) << "令和" << 1;
        QTest::newRow("first day of Heisei") << QDate(1989, 1, 8) << "平成" << 1;
        QTest::newRow("last day of Showa") << QDate(1989, 1, 7) << "昭和" << 64;
        QTest::newRow("Taisho") << QDate(1920, 1, 1) << "大正" << 9;
        QTest::newRow("Meiji") << QDate(1900, 1, 1) << "明治" << 33;
    }
    void eras()
    {
        QFETCH(QDate, date);
        QFETCH(QString, era);
        QFETCH(int, year);
        auto found = japaneseEra(date);
        QVERIFY(found);
        QCOMPARE(found->name, era);
        QCOMPARE(found->year, year);
    }

    void formatList()
    {
        QTemporaryDir dir;
        // Without the file: the nine built-in formats.
        QStringList formats = loadDateFormats(dir.path()).value();
        QCOMPARE(formats.size(), 9);
        QCOMPARE(formats.first(), QStringLiteral("yyyy-mm-dd\"T\"hh:nn:ss+09:00"));
        QCOMPARE(formats.last(), QStringLiteral("ggee\"年\"mm\"月\"dd\"日\""));
        formats = {QStringLiteral("yyyy\"年\""), QStringLiteral("hh:nn")};
        QVERIFY(saveDateFormats(dir.path(), formats).ok);
        QFile file(dir.filePath("date.dat"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each entry is written with a CRLF ending, the last one included.
        QCOMPARE(file.readAll(), QByteArray("yyyy\"年\"\r\nhh:nn\r\n"));
        QCOMPARE(loadDateFormats(dir.path()), formats);

        // A date.dat that is there but cannot be read is an error, not an empty list.
        file.close();
        QVERIFY(file.remove());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("date.dat")));
        QString error;
        // An unreadable date.dat makes the load fail and fills the error text.
        QVERIFY(!loadDateFormats(dir.path(), &error));
        QVERIFY(!error.isEmpty());
    }
};

QUILLON_TEST(TestDateFormat)


#include "assist/date_format_list.h"

class TestDateFormatList : public QObject {
    Q_OBJECT
    using B = DateFormatList::Buttons;

private slots:
    void buttonsFollowTheSelection()
    {
        DateFormatList list({"a", "b", "c"});
        // With no selection every flag is false; selecting row 0 clears only the fifth flag and
        // the last row only the sixth.
        QCOMPARE(list.buttons(), B{});
        list.select(0);
        QCOMPARE(list.editText, QStringLiteral("a"));
        QCOMPARE(list.buttons(), (B{true, true, true, true, false, true}));
        list.select(2);
        QCOMPARE(list.buttons(), (B{true, true, true, true, true, false}));
        // The question quotes the selected entry, here "c".
        QCOMPARE(list.standardQuestion(),
                 QStringLiteral("現在選択されている日付フォーマット「c」を「日付の挿入」時に貼り付けるように設定しますか？"));
    }

    void editing()
    {
        DateFormatList list({"a", "b", "c"});
        list.select(1);
        list.editText = "yyyy";
        // Trace: change turns b into yyyy, add appends yyyy, moveUp swaps rows 0 and 1, two
        // moveDowns carry it to row 2, remove there selects row 1.
        list.change();
        list.add();
        QCOMPARE(list.formats(), (QStringList{"a", "yyyy", "c", "yyyy"}));
        list.moveUp();
        QCOMPARE(list.formats(), (QStringList{"yyyy", "a", "c", "yyyy"}));
        QCOMPARE(list.selected(), 0);
        list.moveDown();
        list.moveDown();
        QCOMPARE(list.formats(), (QStringList{"a", "c", "yyyy", "yyyy"}));
        QCOMPARE(list.selected(), 2);
        list.remove();
        QCOMPARE(list.selected(), 1);
        list.select(0);
        // Removing row 0 leaves no row above it, so the selection becomes -1 and every button
        // turns off.
        list.remove();
        QCOMPARE(list.formats(), (QStringList{"c", "yyyy"}));
        QCOMPARE(list.selected(), -1);
        QCOMPARE(list.buttons(), B{});
        list.editText = "ggee\"年\"";
        // 2024 is year 6 of Reiwa, and ee pads it to 06.
        QCOMPARE(list.preview(QDateTime(QDate(2024, 1, 1), QTime(0, 0))), QStringLiteral("令和06年"));
    }
};

QUILLON_TEST(TestDateFormatList)
#include "tst_date_format.moc"
