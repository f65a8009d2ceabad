/*
 * Checks the in-memory model of a unit: replies given as hex text are stored in a record when
 * whole and in range and refused otherwise, and setters and lookups work on the fields behind
 * them. Tests of the record's own methods build a DeviceRecord each, so they cannot disturb one
 * another. Tests that go through free functions such as slotlabel or peqq work on the global
 * appstate and its curdev, which initTestCase must have created first. Where a test has a _data
 * twin, its rows feed it one at a time, and a kind column picks the store to call.
 */
#include "appstate.h"
#include "devicerecord.h"
#include "filtertables.h"
#include "recordsnapshot.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Builds the hex text of a reply: two digits of program, two of block, then databytes bytes that
// count up from fill and wrap after ff. blocktext(7, 3, 64, 0x90) gives 0703 and then 90 to cf,
// 132 digits for 66 bytes. Rising bytes expose a shifted copy, which a constant fill would hide.
// Program and block must stay below 256, or their field grows past two digits and moves everything
// after it.
QString blocktext(int program, int block, int databytes, int fill)
{
    QString t = QStringLiteral("%1%2")
                    .arg(program, 2, 16, QLatin1Char('0'))
                    .arg(block, 2, 16, QLatin1Char('0'));
    for (int k = 0; k < databytes; ++k)
        t += QStringLiteral("%1").arg((fill + k) & 0xFF, 2, 16, QLatin1Char('0'));
    return t;
}

} // namespace

class tst_DeviceRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void appstatedefaults();
    void devicelistlookups();
    void slotlabelsandlogo();
    void stores_data();
    void stores();
    void droppedreplies_data();
    void droppedreplies();
    void replydatalength_data();
    void replydatalength();
    void savereceived();
    void writeacks();
    void names_data();
    void names();
    void peqsetters_data();
    void peqsetters();
    void geqsetter_data();
    void geqsetter();
    void outputslinked();
    void peqqandgain_data();
    void peqqandgain();
    void qtabvalues();
};

// Qt Test calls this once before the first test. Both objects last for the whole run, so whatever
// a test writes into them is still there for the tests after it.
void tst_DeviceRecord::initTestCase()
{
    appstate = new AppState;
    appstate->curdev = new DeviceRecord;
}

void tst_DeviceRecord::appstatedefaults()
{
    // A local object, not the global appstate, so values written by other tests cannot show up
    // here.
    AppState s;
    QCOMPARE(s.curtype, byte(0x18));
    QCOMPARE(s.curaddr, byte(0));
    QVERIFY(s.payload.isEmpty());
    QVERIFY(!s.curdev);
    QVERIFY(!s.subwinmain && !s.subwinpeak && !s.subwinset);
    QCOMPARE(s.gainbusy + s.delaybusy + s.geqbusy + s.peqbusy + s.limitbusy + s.limit2busy, 0);
    QCOMPARE(s.meteron, byte(0));
    QCOMPARE(s.subwinready, byte(0));
    for (int i = 0; i < 13; ++i) {
        QVERIFY(s.slotlabels[i].isEmpty());
        QCOMPARE(s.slotused[i], byte(0));
    }
    // The OR is 0 only if the byte is 0 in both arrays.
    for (int k = 0; k < 528; ++k)
        QCOMPARE(s.logo[k] | s.logosend[k], 0);
    QCOMPARE(s.gaindb[11], 0.0f);
    QCOMPARE(s.geqdb[30], 0.0);
}

void tst_DeviceRecord::devicelistlookups()
{
    // Empties the list first, so that the size of 1 checked below counts this test's record alone.
    cleardevicelist();
    QVERIFY(!hasdevicerec(0x16, 5));
    // A miss in getdevicerec adds a record with this type and address; the repeated call below
    // must return the same pointer and not grow the list.
    DeviceRecord *a = getdevicerec(0x16, 5);
    QVERIFY(a);
    QCOMPARE(a->devtype, byte(0x16));
    QCOMPARE(a->devaddr, byte(5));
    QCOMPARE(getdevicerec(0x16, 5), a);
    QCOMPARE(devicelist.size(), 1);
    QVERIFY(hasdevicerec(0x16, 5));
    // Type and address together are the key: address 5 exists under 0x16 but not under 0x14. The
    // lookup that misses must not add a record either, which the next check confirms.
    QVERIFY(!finddevicerec(0x14, 5));
    QVERIFY(!hasdevicerec(0x14, 5));
    DeviceRecord *b = getdevicerec(0x14, 5);
    QVERIFY(b != a);
    QCOMPARE(devicelist, (QList<DeviceRecord *> { a, b }));
    QCOMPARE(finddevicerec(0x14, 5), b);
    cleardevicelist();
    QVERIFY(devicelist.isEmpty());
}

void tst_DeviceRecord::slotlabelsandlogo()
{
    // Slot 12 is the last of the 13. Slot 0, never set here, must still read as empty.
    setslotlabel(12, QStringLiteral("2IN4OUT:20"));
    QCOMPARE(slotlabel(12), QStringLiteral("2IN4OUT:20"));
    QCOMPARE(slotlabel(0), QString());
    // Cut to a byte, k * 7 runs through 256 different values before it repeats, so a copy that is
    // displaced or stops early does not match.
    for (int k = 0; k < 528; ++k)
        appstate->logo[k] = static_cast<byte>(k * 7);
    copylogo();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(appstate->logosend), 528),
        QByteArray(reinterpret_cast<const char *>(appstate->logo), 528));
}

// Replies as long as their store reads land in the record.
void tst_DeviceRecord::stores_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    // Twelve bytes, one per channel, with 1 on the even channels. The next row holds the same data
    // with blanks between the bytes, which the store has to accept.
    QTest::newRow("mute states") << "mute"
                                 << "010001000100010001000100";
    QTest::newRow("mute states with blanks") << "mute"
                                             << "01 00 01 00 01 00 01 00 01 00 01 00";
    QTest::newRow("block 25 of program 0") << "block" << blocktext(0, 25, 64, 0x40);
    QTest::newRow("block 3 of program 7") << "block" << blocktext(7, 3, 64, 0x90);
    QTest::newRow("block written") << "written"
                                   << "0019";
    // 0x2d is program 45 and the block is 0. The acknowledgement counts for its block whatever the
    // program byte says.
    QTest::newRow("block written, program ignored") << "written"
                                                    << "2d00";
    // 0x28 is program 40, the 01 is its exists byte, and 20 characters padded with spaces follow.
    QTest::newRow("name of program 40")
        << "name"
        << "2801" + QString::fromLatin1(QByteArray("Stage1              ").toHex());
    QTest::newRow("name of program 45")
        << "name"
        << "2d00" + QString::fromLatin1(QByteArray("x                   ").toHex());
}

void tst_DeviceRecord::stores()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    auto r = std::make_unique<DeviceRecord>();
    QByteArray b = QByteArray::fromHex(text.toLatin1());
    if (kind == "mute") {
        QVERIFY(r->setmuterev(text));
        for (int ch = 0; ch < 12; ++ch)
            QCOMPARE(r->chgain[ch].mute, byte(ch % 2 == 0 ? 1 : 0));
    } else if (kind == "block") {
        QVERIFY(r->setprogramblock(text));
        // The cast to byte matters because char may be signed: a number from 0x80 up would turn
        // into a negative index.
        const int block = byte(b[1]);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(r->rxblocks[block]), 64), b.mid(2));
        // The flag of the received block goes up and the other 25 stay at 0, so one reply cannot
        // pass for a complete program.
        for (int k = 0; k < 26; ++k)
            QCOMPARE(r->rxblockflags[k], byte(k == block));
    } else if (kind == "written") {
        QVERIFY(r->setwriteok(text));
        for (int k = 0; k < 26; ++k)
            QCOMPARE(r->txblockflags[k], byte(k == byte(b[1])));
    } else {
        QVERIFY(r->setprogramname(text));
        const int n = byte(b[0]);
        // Program numbers start at 1 but the array at 0, so program 40 is found at index 39.
        QCOMPARE(r->prognames[n - 1].number, byte(n));
        QCOMPARE(r->prognames[n - 1].exists, byte(b[1]));
        QCOMPARE(r->getprogramname(n - 1), QString::fromLatin1(b.mid(2)));
    }
}

// Short, garbled and out-of-range replies leave the record exactly as it was. received is
// the data count of the frame the text was cut from (-1: the text is the whole data).
void tst_DeviceRecord::droppedreplies_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("received");
    // Whole and valid, 2 + 64 bytes; the rows below spoil it in one way at a time.
    const QString fullblock = blocktext(0, 4, 64, 0);
    QTest::newRow("mute states, 3 bytes") << "mute"
                                          << "000000" << -1;
    QTest::newRow("mute states, 11 bytes") << "mute"
                                           << "0000000000000000000000" << -1;
    // A cut of 12 bytes that ran on into the checksum and the end marker of an 8-byte report.
    QTest::newRow("mute states, cut past the data") << "mute"
                                                    << "000000000000000041112233" << 8;
    QTest::newRow("mute states, garbled") << "mute"
                                          << "0000zz000000000000000000" << -1;
    QTest::newRow("mute states, empty") << "mute"
                                        << "" << -1;
    // 130 digits are 65 bytes, one data byte short of a block.
    QTest::newRow("block, 65 bytes") << "block" << fullblock.left(130) << -1;
    QTest::newRow("block, cut past the data") << "block" << fullblock << 62;
    QTest::newRow("block, number only") << "block"
                                        << "0004" << -1;
    // Blocks run from 0 to 25, so 26 is the first number past the end; storing it would write
    // behind the arrays.
    QTest::newRow("block 26") << "block" << blocktext(0, 26, 64, 0) << -1;
    QTest::newRow("block 255") << "block" << blocktext(0, 255, 64, 0) << -1;
    // Swaps one digit for a g and keeps the length at 132, so a length check alone would let it
    // through.
    QTest::newRow("block, garbled")
        << "block" << fullblock.left(40) + "g" + fullblock.mid(41) << -1;
    QTest::newRow("written, 1 byte") << "written"
                                     << "00" << -1;
    QTest::newRow("written, cut past the data") << "written"
                                                << "0004" << 1;
    QTest::newRow("written block 26") << "written"
                                      << "001a" << -1;
    QTest::newRow("written block 200") << "written"
                                       << "00c8" << -1;
    // A name reply has the same shape as a block: number, exists byte, then characters. With 19 of
    // them the text is 21 bytes, one short of the 22 needed.
    QTest::newRow("name, 21 bytes") << "name" << blocktext(1, 1, 19, 0x41) << -1;
    QTest::newRow("name, cut past the data") << "name" << blocktext(1, 1, 20, 0x41) << 10;
    // Valid numbers are 1 to 45. Program 0 would land at index -1 and program 46 at index 45, both
    // outside the table.
    QTest::newRow("name of program 0") << "name" << blocktext(0, 1, 20, 0x41) << -1;
    QTest::newRow("name of program 46") << "name" << blocktext(46, 1, 20, 0x41) << -1;
    QTest::newRow("name of program 255") << "name" << blocktext(255, 1, 20, 0x41) << -1;
}

void tst_DeviceRecord::droppedreplies()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, received);
    auto r = std::make_unique<DeviceRecord>();
    // Mutes that a short report of zeros would clear if it were stored.
    for (auto &g : r->chgain)
        g.mute = 1;
    // The return value alone would miss a store that writes some bytes and then gives up, so the
    // contents are compared as well.
    const QByteArray before = snapshot(*r);
    bool stored = true;
    if (kind == "mute")
        stored = r->setmuterev(text, received);
    else if (kind == "block")
        stored = r->setprogramblock(text, received);
    else if (kind == "written")
        stored = r->setwriteok(text, received);
    else
        stored = r->setprogramname(text, received);
    QVERIFY(!stored);
    QCOMPARE(snapshot(*r), before);
}

void tst_DeviceRecord::replydatalength_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("length");
    // The frame is the start marker 445566, three bytes, a count, the data, one checksum byte and
    // the end marker 112233. Here the count 0c and the bytes present agree on 12.
    QTest::newRow("mute states") << "445566180357"
                                    "0c"
                                    "010101010101010101010101"
                                    "00112233"
                                 << 12;
    // The count is not believed beyond what arrived: 3 bytes lie between it and the checksum, so
    // the length is 3.
    QTest::newRow("count says 12, 3 sent") << "445566180357"
                                              "0c"
                                              "010101"
                                              "00112233"
                                           << 3;
    // Count 04 with no data byte behind it gives 0, a valid frame without data, as opposed to -1
    // for something that is no frame.
    QTest::newRow("no data") << "4455661803500400"
                                "112233"
                             << 0;
    QTest::newRow("with blanks") << "44 55 66 18 03 57 01 01 00 11 22 33" << 1;
    QTest::newRow("no end marker") << "44556618035701010011" << -1;
    QTest::newRow("no start marker") << "0055661803570101"
                                        "00112233"
                                     << -1;
    // Both markers are there, but nothing lies between them to hold a count.
    QTest::newRow("too short") << "445566112233" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_DeviceRecord::replydatalength()
{
    QFETCH(QString, frame);
    QFETCH(int, length);
    // The leading :: is needed because this test method has the same name and would hide the free
    // function.
    QCOMPARE(::replydatalength(frame), length);
}

void tst_DeviceRecord::savereceived()
{
    auto r = std::make_unique<DeviceRecord>();
    // One block is enough: the others were never received and stay 0, so block 25 with 10 to 4f
    // must appear at offset 25 * 64 = 1600 of an otherwise zero image.
    QVERIFY(r->setprogramblock(blocktext(0, 25, 64, 0x10)));
    r->savereceivedtocur();
    QByteArray expect(26 * 64, '\0');
    for (int k = 0; k < 64; ++k)
        expect[25 * 64 + k] = static_cast<char>(0x10 + k);
    QCOMPARE(r->images[0].tobytes(), expect);
    r->savereceivedtoprogram(30);
    QCOMPARE(r->images[30].tobytes(), expect);
    r->copyprogramtosend(30);
    QCOMPARE(r->sendimage.tobytes(), expect);
    // Gives the current program other contents than program 30, so the next check can tell which
    // of the two was copied to sendimage.
    r->images[0] = defaultimage();
    r->copycurtosend();
    QCOMPARE(r->sendimage.tobytes(), defaultimage().tobytes());
}

void tst_DeviceRecord::writeacks()
{
    auto r = std::make_unique<DeviceRecord>();
    for (int b = 0; b < 26; ++b)
        r->txblockflags[b] = 1;
    QVERIFY(r->allwriteacked());
    r->clearwriteacks();
    QVERIFY(!r->allwriteacked());
    // Acknowledges blocks 0 to 24. One missing block must keep the whole write open until 0x19,
    // block 25, arrives.
    for (int b = 0; b < 25; ++b)
        QVERIFY(r->setwriteok(QStringLiteral("00%1").arg(b, 2, 16, QLatin1Char('0'))));
    QVERIFY(!r->allwriteacked());
    QVERIFY(r->setwriteok(QStringLiteral("0019")));
    QVERIFY(r->allwriteacked());
}

void tst_DeviceRecord::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    // A stored name is exactly 20 characters: shorter ones are filled with spaces, longer ones
    // cut.
    QTest::newRow("three letters") << "Hal"
                                   << "Hal                 ";
    QTest::newRow("twenty") << "ABCDEFGHIJKLMNOPQRST"
                            << "ABCDEFGHIJKLMNOPQRST";
    QTest::newRow("twenty-five") << "ABCDEFGHIJKLMNOPQRSTUVWXY"
                                 << "ABCDEFGHIJKLMNOPQRST";
    QTest::newRow("empty") << ""
                           << "                    ";
    // The ü takes one byte in Latin-1 but two in UTF-8, where the padding would come out a
    // character short.
    QTest::newRow("latin-1") << QString::fromUtf8("Bühne")
                             << QString::fromUtf8("Bühne               ");
}

void tst_DeviceRecord::names()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    auto r = std::make_unique<DeviceRecord>();
    r->setcurname(name);
    QCOMPARE(r->getcurname(), stored);
    // A zero byte ends the name.
    r->curname[4] = 0;
    // Reading stops at index 4 but does not trim, so Hal comes back with one trailing space.
    QCOMPARE(r->getcurname(), stored.left(4));
}

void tst_DeviceRecord::peqsetters_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("arg");
    QTest::addColumn<int>("after");
    // Bit 7 is the bypass and the low four bits are the type, so a new type has to keep bit 7:
    // 0x83 becomes 0x85.
    QTest::newRow("type on a bypassed band") << 0x83 << "type" << 5 << 0x85;
    QTest::newRow("type on a live band") << 0x02 << "type" << 4 << 0x04;
    QTest::newRow("bypass off") << 0x85 << "bypass" << 0 << 0x05;
    // 0x75 keeps its low 5 and gains 0x80, while the 0x70 part is dropped.
    QTest::newRow("bypass on clears bits 4..6") << 0x75 << "bypass" << 1 << 0x85;
}

void tst_DeviceRecord::peqsetters()
{
    QFETCH(int, before);
    QFETCH(QString, op);
    QFETCH(int, arg);
    QFETCH(int, after);
    auto r = std::make_unique<DeviceRecord>();
    r->peq[6][3].bandtype = static_cast<byte>(before);
    if (op == "type")
        r->setpeqtype(6, 3, static_cast<byte>(arg));
    else
        r->setpeqbypass(6, 3, arg != 0);
    QCOMPARE(int(r->peq[6][3].bandtype), after);
}

void tst_DeviceRecord::geqsetter_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("bypass");
    QTest::addColumn<int>("word");
    // The bypass argument alone decides bit 15: 0x812C loses it and becomes 300, and in the next
    // row 300 gains it and becomes 0x812C.
    QTest::newRow("bypass bit of the value dropped") << 0x812C << false << 0x012C;
    QTest::newRow("bypassed") << 300 << true << 0x812C;
    QTest::newRow("plain") << 450 << false << 450;
}

void tst_DeviceRecord::geqsetter()
{
    QFETCH(int, value);
    QFETCH(bool, bypass);
    QFETCH(int, word);
    auto r = std::make_unique<DeviceRecord>();
    r->setgeq(9, 30, value, bypass);
    QCOMPARE(r->geq[9][30], word);
}

void tst_DeviceRecord::outputslinked()
{
    auto r = std::make_unique<DeviceRecord>();
    QVERIFY(!r->outputslinked());
    r->linkmask[0] = 3; // inputs do not count
    QVERIFY(!r->outputslinked());
    // Index 5 is an output, since channels 4 to 11 are. Two bits in its mask mean it shares a
    // group, while a new record has one bit per channel.
    r->linkmask[5] = 3;
    QVERIFY(r->outputslinked());
}

void tst_DeviceRecord::peqqandgain_data()
{
    QTest::addColumn<int>("bandtype");
    QTest::addColumn<int>("q");
    QTest::addColumn<float>("qvalue");
    // The stored q counts down from the top of qtab: q 14 reads entry 40 - 14 = 26, which is 2.9,
    // and q 0 reads entry 40.
    QTest::newRow("peaking q 14") << 0x00 << 14 << 2.9f;
    QTest::newRow("peaking q 0") << 0x00 << 0 << 86.6f;
    QTest::newRow("peaking q 40") << 0x80 << 40 << 0.2f;
    // 40 - 41 is below the table, so the lowest entry, 0.2, is expected.
    QTest::newRow("peaking q past the table") << 0x00 << 41 << 0.2f;
    QTest::newRow("peaking q 255") << 0x00 << 255 << 0.2f;
    // Shelves do not use the table: q 3 would pick an entry above 2.9, yet 0.707 is expected.
    QTest::newRow("low shelf") << 0x01 << 3 << 0.707f;
    QTest::newRow("high shelf") << 0x03 << 3 << 0.707f;
    QTest::newRow("type 2") << 0x02 << 14 << 0.95f;
    // 0x84 is type 4 with the bypass bit, which must not change how the type is recognised.
    QTest::newRow("type 4") << 0x84 << 14 << 0.95f;
    QTest::newRow("all pass") << 0x05 << 14 << 2.9f;
    QTest::newRow("unknown type") << 0x0F << 14 << 2.9f;
}

void tst_DeviceRecord::peqqandgain()
{
    QFETCH(int, bandtype);
    QFETCH(int, q);
    QFETCH(float, qvalue);
    // peqq and peqgaindb take just the band; the channel comes from peqch and the record from
    // curdev. That is why peqch goes back to 0 at the end.
    appstate->peqch = 7;
    PeqBand &p = appstate->curdev->peq[7][2];
    p.bandtype = static_cast<byte>(bandtype);
    p.q = static_cast<byte>(q);
    p.gain = 175;
    QCOMPARE(peqq(2), qvalue);
    // Gain is kept in tenths of a dB with 300 as zero: (175 - 300) / 10 = -12.5.
    QCOMPARE(peqgaindb(2), -12.5f);
    appstate->peqch = 0;
}

void tst_DeviceRecord::qtabvalues()
{
    QCOMPARE(qtab[0], 0.2);
    QCOMPARE(qtab[23], 1.41);
    QCOMPARE(qtab[26], 2.9);
    QCOMPARE(qtab[40], 86.6);
    // The table has to rise strictly, or a higher index could stand for a lower or equal Q.
    for (int k = 1; k < qtabsize; ++k)
        QVERIFY(qtab[k] > qtab[k - 1]);
    // Indexes outside the table are clamped to its first or last entry.
    QCOMPARE(qtabat(-5), 0.2);
    QCOMPARE(qtabat(41), 86.6);
    QCOMPARE(qtabat(1000000), 86.6);
}

// Creates a QCoreApplication, so the tests run without a display; one that needed a widget would
// call for QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_DeviceRecord)
#include "tst_devicerecord.moc"
