/*
 * Puts several emulated units on one bus, connects to the first and lets the others send frames
 * that nobody asked for. The table drives one check with seven frame codes: the connected record
 * is snapshotted, its flags are cleared, two other units send, and the record is compared after a
 * wait. At the end the connected unit reports for itself, so the check cannot pass merely because
 * nothing is received any more.
 */
#include "rig.h"

// Units share the bus: what another unit sends never lands in the current unit's record.
class tst_ForeignReplies : public QObject
{
    Q_OBJECT

private slots:
    // A port opened and closed again before the search.
    void afterearlieropen();
    void foreignreplies_data();
    void foreignreplies();
};

void tst_ForeignReplies::afterearlieropen()
{
    Rig rig(1, 0.3);
    rig.bus().addunit(0x18, 1);
    EmuUnit &other = rig.bus().addunit(0x18, 2);
    setportname(rig.bus().slavepath());
    QVERIFY(comctrl.opencom());
    comctrl.closecom();
    rig.search();
    rig.choose(0);
    rig.clickconnect();
    DeviceRecord *dev = appstate->curdev;
    QCOMPARE(int(dev->online), 1);
    QCOMPARE(int(dev->chgain[8].mute), 0);
    // Twelve bytes of 1, taken as this unit's own mute states, would turn the 0 just checked at
    // index 8 into 1.
    other.sendframe(0x57, QByteArray(12, '\x01'));
    // The wait is fixed because the value is already right: polling would succeed at once, before
    // the frame had arrived.
    QTest::qWait(600);
    QCOMPARE(int(dev->chgain[8].mute), 0);
}

void tst_ForeignReplies::foreignreplies_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("mute report") << 0x57 << QByteArray(12, '\x01');
    QTest::newRow("block") << 0x61 << (QByteArray::fromHex("0003") + QByteArray(64, '\x5a'));
    QTest::newRow("block write") << 0x60 << QByteArray::fromHex("0004");
    QTest::newRow("disconnect") << 0x03 << QByteArray();
    QTest::newRow("recall") << 0x62 << QByteArray::fromHex("00");
    // The name is padded with 12 blanks to 20 characters, which makes 22 bytes with the two in
    // front.
    QTest::newRow("name") << 0x64
                          << (QByteArray::fromHex("0101")
                                 + QByteArray("INTRUDER").leftJustified(20));
    QTest::newRow("lock") << 0x10 << QByteArray::fromHex("01");
}

void tst_ForeignReplies::foreignreplies()
{
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    Rig rig(1, 0.3);
    rig.bus().addunit(0x18, 1);
    EmuUnit &other = rig.bus().addunit(0x18, 2);
    EmuUnit &third = rig.bus().addunit(0x16, 1);
    rig.search();
    rig.choose(0);
    rig.clickconnect();
    DeviceRecord *dev = appstate->curdev;
    // Makes sure that slot 0 holds the unit at address 1, not the one that is about to intrude.
    QCOMPARE(dev, finddevicerec(0x18, 1));
    QCOMPARE(int(dev->online), 1);

    dev->packimage();
    const QByteArray fields = dev->packedimage.tobytes();
    // This constructor copies the bytes, so the snapshot stays as it was if a foreign block
    // overwrites the array.
    QByteArray rx(reinterpret_cast<const char *>(dev->rxblocks), sizeof dev->rxblocks);
    // Connecting may leave flags set; once they are zeroed, a set flag below can only come from
    // what arrives afterwards.
    dev->readyflag = dev->rxflag = dev->txflag = dev->nameflag = 0;
    dev->clearwriteacks();
    for (int b = 0; b < 26; ++b)
        dev->rxblockflags[b] = 0;
    const QString name = dev->getprogramname(0);

    // Another address of the same model, and the same address of another model.
    other.sendframe(quint8(code), data);
    third.sendframe(quint8(code), data, 50);
    QTest::qWait(600);

    QCOMPARE(int(dev->online), 1);
    dev->packimage();
    QCOMPARE(dev->packedimage.tobytes(), fields);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(dev->rxblocks), sizeof dev->rxblocks), rx);
    QCOMPARE(int(dev->readyflag), 0);
    QCOMPARE(int(dev->rxflag), 0);
    QCOMPARE(int(dev->txflag), 0);
    QCOMPARE(int(dev->nameflag), 0);
    QCOMPARE(int(dev->lockresult), 0);
    QVERIFY(!dev->allwriteacked());
    for (int b = 0; b < 26; ++b)
        QCOMPARE(int(dev->txblockflags[b]), 0);
    for (int b = 0; b < 26; ++b)
        QCOMPARE(int(dev->rxblockflags[b]), 0);
    QCOMPARE(dev->getprogramname(0), name);

    // The current unit's own report is taken.
    QCOMPARE(int(dev->chgain[6].mute), 0);
    rig.bus().unit(0x18, 1)->setmute(6, true);
    rig.bus().unit(0x18, 1)->reportmutes();
    // Here a change is expected, so polling fits: it ends when the report is in, and five seconds
    // is only the limit.
    QTRY_COMPARE_WITH_TIMEOUT(int(dev->chgain[6].mute), 1, 5000);
}

QTEST_MAIN(tst_ForeignReplies)
#include "tst_foreignreplies.moc"
