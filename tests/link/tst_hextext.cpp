/*
 * Runs the hex text conversions, the frame checksum and the building of frame text against fixed
 * tables. Qt Test calls each _data slot first and then the slot of the same name once per row, so
 * a column's name and type must match the QFETCH that reads it. The checksum and frame checks go
 * through the shared comctrl object with no port opened here, and read the text it leaves in
 * frametext after sendframe.
 */
#include "ccomctrl.h"
#include "hextext.h"

#include <QtTest>

class tst_HexText : public QObject
{
    Q_OBJECT

private slots:
    void tobytes_data();
    void tobytes();
    void tohex_data();
    void tohex();
    void checksum_data();
    void checksum();
    void frametext_data();
    void frametext();
};

void tst_HexText::tobytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("single digit") << "7" << QByteArray();
    QTest::newRow("blank then pairs") << " 0a0B" << QByteArray::fromHex("0a0b");
    // The blank after 0a is skipped, which leaves a lone 0 with no partner, and that is dropped.
    QTest::newRow("blank inside a pair") << "0a 0" << QByteArray::fromHex("0a");
    // A bad digit ends the conversion instead of being skipped, so the good pair 12 behind it is
    // not read either.
    QTest::newRow("bad first pair") << "0g12" << QByteArray();
    QTest::newRow("trailing digit dropped") << "12 3" << QByteArray::fromHex("12");
    QTest::newRow("blanks between pairs") << "02 00  ff" << QByteArray::fromHex("0200ff");
    QTest::newRow("upper and lower case") << "aBcDeF" << QByteArray::fromHex("abcdef");
    QTest::newRow("stops at a bad digit") << "0102zz03" << QByteArray::fromHex("0102");
    // Blanks are skipped only between pairs. Here the blank stands where the second digit belongs,
    // so the conversion stops with nothing.
    QTest::newRow("blank as second digit") << "1 2" << QByteArray();
    QTest::newRow("only blanks") << "   " << QByteArray();
    QTest::newRow("all byte values") << "00017f80feff" << QByteArray::fromHex("00017f80feff");
}

void tst_HexText::tobytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(hextobytes(text).toHex(' '), bytes.toHex(' '));
}

void tst_HexText::tohex_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("00 7f 80") << QByteArray::fromHex("007f80") << "007f80";
    QTest::newRow("0a ff") << QByteArray::fromHex("0aff") << "0aff";
}

void tst_HexText::tohex()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(bytestohex(bytes), text);
    // The way back must give the same bytes, including 00 and values from 80 up.
    QCOMPARE(hextobytes(bytestohex(bytes)), bytes);
}

void tst_HexText::checksum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sum");

    // 7f + 01 = 80, and clearing bit 7 leaves 00.
    QTest::newRow("7f 01") << "7f01"
                           << "00";
    QTest::newRow("01 02 00") << "010200"
                              << "03";
    QTest::newRow("empty") << ""
                           << "00";
    QTest::newRow("wraps at 256") << "ff02"
                                  << "01";
    QTest::newRow("bit 7 cleared") << "80"
                                   << "00";
    // 20 + 61 + 02 + 00 + 05 = 88, which becomes 08 without bit 7.
    QTest::newRow("blanks skipped") << "20 61 02 00 05"
                                    << "08";
    // 01 + 60 + 42 = a3, and 66 times ff adds be modulo 256. Together that is 161, cut to 61.
    QTest::newRow("block of 66 bytes") << "016042" + QString("ff").repeated(66) << "61";
}

void tst_HexText::checksum()
{
    QFETCH(QString, text);
    QFETCH(QString, sum);
    QCOMPARE(comctrl.framechecksum(text), sum);
}

void tst_HexText::frametext_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("addr");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("frame");

    // The sum covers address, code and payload but not the type: 01 + 02 + 00 = 03, placed just
    // before 445566.
    QTest::newRow("connect 0x18 at 1") << 0x18 << 1 << 0x02 << "00"
                                       << "1122331801020003445566";
    QTest::newRow("search 0x14 at 32") << 0x14 << 32 << 0x01 << "00"
                                       << "1122331420010021445566";
    QTest::newRow("blank kept in text") << 0x16 << 2 << 0x61 << "02 00 05"
                                        << "11223316026102 00 05"
                                           "6a445566";
}

// The frame text, which the trace shows, keeps the payload exactly as given.
void tst_HexText::frametext()
{
    QFETCH(int, type);
    QFETCH(int, addr);
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QString, frame);
    // The expected message must be announced before the call that prints it. The test also fails
    // if the message never comes, so this checks the trace too.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("send data \"" + frame + "\""));
    comctrl.sendframe(byte(type), byte(addr), byte(code), payload);
    QCOMPARE(comctrl.frametext, frame);
}

QTEST_GUILESS_MAIN(tst_HexText)
#include "tst_hextext.moc"
