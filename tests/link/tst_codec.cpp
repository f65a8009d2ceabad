/*
 * Feeds hand-made byte chunks straight into the shared comctrl object and compares the signals it
 * emits, in order, with an expected list. No port is opened: dataReceived() stands at the
 * transport's place, and linequiet() is either called directly or left to the codec's own timing.
 * The tests go from single whole replies, through streams cut at every position and lines that
 * fall silent, to endless rubbish and a receiver that feeds the codec again from inside a signal.
 * Since comctrl outlives each test, bytes still held in replybuf and the devicefound flag would
 * carry over unless reset.
 */
#include "ccomctrl.h"
#include "recorder.h"

#include <QRandomGenerator>
#include <QtTest>

// The reply joiner and dispatcher, fed the chunks the transport would deliver.
class tst_Codec : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dispatch_data();
    void dispatch();
    void readtrace();
    void joiner_data();
    void joiner();
    void quietline_data();
    void quietline();
    void quietlineintime();
    void nevergrows_data();
    void nevergrows();
    void busyreceiverkeepsorder();
};

namespace {

QByteArray hx(const char *text)
{
    return QByteArray::fromHex(text);
}

// A block-read reply: program, block number, 64 image bytes.
QByteArray blockdata(int block, const QByteArray &tail = QByteArray())
{
    // The block is always 66 bytes long: a tail replaces the last filler bytes instead of adding
    // to them. Neighbouring filler bytes differ by 7, so they cannot spell a start or end marker
    // by chance; markers inside the data come from the tail alone.
    QByteArray d;
    d.append(char(0));
    d.append(char(block));
    for (int i = 0; d.size() < 66 - tail.size(); ++i)
        d.append(char(i * 7));
    return d + tail;
}

// The bytes are start marker 445566, type 18, address 05, code 01, count 00, checksum 06 and end
// marker 112233. The replies below have the same layout, with any data between count and checksum.
const QByteArray findreply = hx("4455661805010006112233");
const QByteArray disconnectreply = hx("4455661801030004112233");
const QByteArray mutereply = hx("4455661801570c00010000010100000000000168112233");
const QString mutetext = "muterevok(000100000101000000000001)";

} // namespace

// Runs before each data row. Clearing devicefound also lets the Recorder notice a findok that is
// emitted before the flag is set.
void tst_Codec::init()
{
    comctrl.replybuf.clear();
    comctrl.devicefound = false;
}

void tst_Codec::dispatch_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("signals_");

    QTest::newRow("01 device found") << findreply << QStringList { "findok(18,05)" };
    QTest::newRow("02 connect") << hx("4455661801020600020000000712112233")
                                << QStringList { "connectok(1801020600020000000712)" };
    // This text stops after the count, while the one for connect above runs on through the data
    // and the checksum 12.
    QTest::newRow("03 disconnect") << disconnectreply << QStringList { "connectok(18010300)" };
    QTest::newRow("56 meters") << hx("4455661602560c0102030405060708090a0b0c32112233")
                               << QStringList { "readlight(0102030405060708090a0b0c)" };
    // The signal takes up to 12 bytes from the start of the data, whatever the count says. Only
    // two data bytes came, so the checksum 3e and the end marker show up in the text as well.
    QTest::newRow("56 meters, short reply")
        << hx("44556618015602aabb3e112233") << QStringList { "readlight(aabb3e112233)" };
    QTest::newRow("57 mute states") << mutereply << QStringList { mutetext };
    QTest::newRow("50 gain") << hx("4455661801500051112233") << QStringList { "getgainisok()" };
    const QByteArray name("Program 7 name here...");
    QTest::newRow("64 program name") << replyframe(0x18, 1, 0x64,
        name) << QStringList { "readprogramname(" + name.toHex() + ")", "loadname()" };
    // Block 0 announces the program with loadcurprogramisready() before its data; block 5 below
    // goes without it.
    QTest::newRow("61 block 0") << replyframe(0x18, 1, 0x61, blockdata(0))
                                << QStringList { "loadcurprogramisready()",
                                       "loadcurprogramdata(" + blockdata(0).toHex() + ")",
                                       "loadcurprogram1to25isokflag()" };
    QTest::newRow("61 block 5") << replyframe(0x18, 1, 0x61, blockdata(5))
                                << QStringList { "loadcurprogramdata(" + blockdata(5).toHex() + ")",
                                       "loadcurprogram1to25isokflag()" };
    QTest::newRow("60 block written")
        << hx("4455661801600203046a112233")
        << QStringList { "writeok(0304)", "loadwritecurprogram1to25isokflag()" };
    QTest::newRow("62 recall") << hx("4455661801620063112233")
                               << QStringList { "loadcurprogramisready()" };
    QTest::newRow("63 store") << hx("4455661801630064112233") << QStringList { "loadcopy()" };
    QTest::newRow("65 reset") << hx("4455661801650066112233")
                              << QStringList { "loadcurprogramisready()" };
    QTest::newRow("66 delete") << hx("4455661801660067112233")
                               << QStringList { "loadcurprogramisready()" };
    QTest::newRow("55 copy") << hx("4455661801550056112233") << QStringList { "loadcopy()" };
    QTest::newRow("54 link") << hx("4455661801540055112233") << QStringList { "loadcopy()" };
    QTest::newRow("10 locked") << hx("445566180110010113112233")
                               << QStringList { "loadcurprogramisready()", "lockreturn(true)" };
    QTest::newRow("10 refused") << hx("445566180110010012112233")
                                << QStringList { "loadcurprogramisready()", "lockreturn(false)" };
    // Only the data byte 01 means locked; 02 is reported as false, just like 00.
    QTest::newRow("10 other byte")
        << hx("445566180110010214112233")
        << QStringList { "loadcurprogramisready()", "lockreturn(false)" };
    QTest::newRow("13 logo chunk") << hx("4455661801130014112233") << QStringList { "logreturn()" };
    // Replies with these codes must still be taken out of the buffer and kept in currentreply,
    // which dispatch() checks for them too.
    const char *silent[] = { "51", "21", "30", "20", "22", "23", "24", "31", "52", "53", "ff" };
    for (const char *code : silent) {
        QByteArray r = replyframe(0x18, 1, QByteArray::fromHex(code).at(0), QByteArray());
        QTest::newRow(qPrintable(QString("%1 emits nothing").arg(code))) << r << QStringList();
    }
}

void tst_Codec::dispatch()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, signals_);
    Recorder rec(&comctrl);
    comctrl.dataReceived(reply);
    QCOMPARE(rec.seen, signals_);
    QCOMPARE(comctrl.pendingreplybytes(), 0);
    // Stores that must count the data bytes read the whole reply, not the signal's cut.
    QCOMPARE(comctrl.currentreply, QString::fromLatin1(reply.toHex()));
}

void tst_Codec::readtrace()
{
    // An announced message that never appears fails the test, so this requires one trace line for
    // each reply, even when two share a chunk and the second, code 23, emits no signal.
    QTest::ignoreMessage(QtDebugMsg, "READ data \"4455661805010006112233\"");
    QTest::ignoreMessage(QtDebugMsg, "READ data \"4455661801230024112233\"");
    comctrl.dataReceived(findreply + hx("4455661801230024112233"));
}

void tst_Codec::joiner_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("signals_");

    const QString found = "findok(18,05)";
    const QString gone = "connectok(18010300)";
    QTest::newRow("one reply") << findreply << QStringList { found };
    QTest::newRow("two replies") << findreply + disconnectreply << QStringList { found, gone };
    // The noise holds false starts: 4455 followed by 12, and 4444 directly before a real 445566,
    // so the search must not skip past a marker that begins inside a failed match.
    QTest::newRow("noise around and between") << hx("00ff445512") + findreply + hx("3322114444")
            + disconnectreply + hx("11224455") << QStringList { found, gone };
    QTest::newRow("noise holding an end marker") << hx("112233") + findreply + hx("11223311")
            + disconnectreply << QStringList { found, gone };
    // The tail puts a whole start marker and end marker inside the 66 counted bytes. Ending the
    // reply at the first 112233 would cut it short.
    const QByteArray tricky = blockdata(3, hx("445566010203112233"));
    QTest::newRow("block data holding both markers")
        << replyframe(0x18, 1, 0x61, tricky) + findreply
        << QStringList { "loadcurprogramdata(" + tricky.toHex() + ")",
               "loadcurprogram1to25isokflag()", found };
    // A count of 0 puts the end marker right after one checksum byte, but aabb36 stands there. The
    // reply must still end at its real marker, without swallowing the one behind it.
    QTest::newRow("count smaller than the data")
        << hx("44556618015000aabb36112233") + findreply << QStringList { "getgainisok()", found };
    // A count of 20 hex claims a frame of 3 + 4 + 32 + 1 + 3 = 43 bytes, while the reply has 23.
    // One more reply of 11 bytes makes 34, too few to disprove the count; the second makes 45, and
    // the bytes where the end marker should be turn out wrong.
    QTest::newRow("count larger than the data, more replies follow")
        << hx("445566180157200001000001010000000000017c112233") + findreply + findreply
        << QStringList { mutetext, found, found };
    QTest::newRow("three replies")
        << mutereply + findreply + replyframe(0x18, 1, 0x61, blockdata(0))
        << QStringList { mutetext, found, "loadcurprogramisready()",
               "loadcurprogramdata(" + blockdata(0).toHex() + ")",
               "loadcurprogram1to25isokflag()" };
}

// Every way of cutting the stream into chunks gives the same signals.
void tst_Codec::joiner()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, signals_);

    // Both ends are included, so the first and the last pass also deliver an empty chunk. The
    // buffer is cleared each time because a stream may end in noise that the joiner keeps as a
    // possible start.
    for (int cut = 0; cut <= stream.size(); ++cut) {
        comctrl.replybuf.clear();
        Recorder rec(&comctrl);
        comctrl.dataReceived(stream.left(cut));
        comctrl.dataReceived(stream.mid(cut));
        QVERIFY2(rec.seen == signals_,
            qPrintable(QString("cut at %1: %2").arg(cut).arg(rec.seen.join(' '))));
    }
    // Equal chunks, from single bytes up to one byte less than the stream, spread a reply over
    // many calls, which the two-part cuts above cannot do.
    for (int cut = 1; cut < stream.size(); ++cut) {
        comctrl.replybuf.clear();
        Recorder rec(&comctrl);
        for (int i = 0; i < stream.size(); i += cut)
            comctrl.dataReceived(stream.mid(i, cut));
        QVERIFY2(rec.seen == signals_,
            qPrintable(QString("chunks of %1: %2").arg(cut).arg(rec.seen.join(' '))));
    }
}

void tst_Codec::quietline_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("signals_");

    QTest::newRow("partial reply is dropped")
        << hx("44556618015700000102") << findreply << QStringList { "findok(18,05)" };
    QTest::newRow("lone start marker is dropped")
        << hx("445566") << findreply << QStringList { "findok(18,05)" };
    // The end marker is there, so silence makes the joiner accept the reply despite its count; the
    // partial reply above has no end marker and is lost.
    QTest::newRow("count too large, unit silent")
        << hx("445566180157200001000001010000000000017c112233") << QByteArray()
        << QStringList { mutetext };
    // Once 4455 has been dropped, the 66 that follows cannot complete the marker, and the rest is
    // noise that must not stay in the buffer.
    QTest::newRow("cut start marker is dropped")
        << hx("4455") << hx("661805010006112233") << QStringList();
}

// When the line falls silent the joiner settles what it holds.
void tst_Codec::quietline()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, signals_);
    Recorder rec(&comctrl);
    comctrl.dataReceived(before);
    comctrl.linequiet();
    comctrl.dataReceived(after);
    QCOMPARE(rec.seen, signals_);
    QCOMPARE(comctrl.pendingreplybytes(), 0);
}

void tst_Codec::quietlineintime()
{
    Recorder rec(&comctrl);
    comctrl.dataReceived(hx("445566180157200001000001010000000000017c112233"));
    // The wait must be shorter than the codec's quiet time: the reply is still held here because
    // its count promises more bytes. No one calls linequiet() in this test, so the signal awaited
    // below has to come from the codec's timer, which needs the event loop that these waits run.
    QTest::qWait(50);
    QCOMPARE(rec.seen, QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(rec.seen, QStringList { mutetext }, 10000);
    QCOMPARE(comctrl.pendingreplybytes(), 0);
}

void tst_Codec::nevergrows_data()
{
    QTest::addColumn<QByteArray>("unit");

    QTest::newRow("start marker, never an end") << hx("44556618016142") + QByteArray(4089, '\0');
    QTest::newRow("start markers only") << hx("445566").repeated(1365);
    QByteArray noise(4096, '\0');
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator rng(7);
    for (char &c : noise)
        c = char(rng.bounded(256));
    QTest::newRow("random bytes") << noise;
    // The last 11 of the filler joins 2233 to form an end marker, so each 109-byte piece ends
    // properly while its count, ff, claims a frame of 266 bytes.
    QTest::newRow("markers and counts")
        << (hx("445566180161ff") + QByteArray(100, '\x11') + hx("2233")).repeated(40);
}

// Whatever a unit sends, the joiner holds no more than one frame's worth and hears the
// next good reply.
void tst_Codec::nevergrows()
{
    QFETCH(QByteArray, unit);
    Recorder rec(&comctrl);
    // At roughly 4 KB a round this passes about 1 MB through the joiner, and the limit is checked
    // after every chunk, not just at the end.
    for (int i = 0; i < 256; ++i) {
        comctrl.dataReceived(unit);
        QVERIFY(comctrl.pendingreplybytes() <= CComCtrl::maxframe);
    }
    // A false start still held would take in the good reply as its data, so it is settled first.
    // The list is cleared after that, since settling may itself emit signals.
    comctrl.linequiet();
    rec.seen.clear();
    comctrl.dataReceived(findreply);
    QCOMPARE(rec.seen, QStringList { "findok(18,05)" });
}

// A receiver that processes events lets the next chunk in while a reply is being
// dispatched; that reply still finishes before the next one starts.
void tst_Codec::busyreceiverkeepsorder()
{
    Recorder rec(&comctrl);
    bool fed = false;
    QMetaObject::Connection c = connect(&comctrl, &CComCtrl::loadcurprogramisready, this, [&] {
        if (!fed) {
            fed = true;
            // This call runs inside the outer dataReceived(), between the first and second signal
            // of the block reply. It may only store its bytes; dispatching them at once would put
            // findok ahead of loadcurprogramdata.
            comctrl.dataReceived(findreply);
        }
    });
    comctrl.dataReceived(replyframe(0x18, 1, 0x61, blockdata(0)));
    // The lambda refers to the local variable fed, and comctrl lives on after this function. The
    // connection has to go before the comparison, because a failing QCOMPARE returns at once.
    disconnect(c);
    QCOMPARE(rec.seen,
        (QStringList { "loadcurprogramisready()",
            "loadcurprogramdata(" + blockdata(0).toHex() + ")", "loadcurprogram1to25isokflag()",
            "findok(18,05)" }));
}

// A core application without a display is enough: the codec needs an event loop for its timing,
// but no widgets.
QTEST_GUILESS_MAIN(tst_Codec)
#include "tst_codec.moc"
