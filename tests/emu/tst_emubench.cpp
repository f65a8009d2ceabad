// The bench checked on its own against hand-written frames, so a fault in the bench is never
// taken for a fault in the program. Bytes go in and out through the slave side of the pty,
// exactly where the program's port would sit.
#include "emubench.h"
#include "emuimage.h"

#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// Drives an emulated bench through raw bytes on a pty and checks both what comes back and what the
// bench recorded. A typical test builds a bench, adds units, opens its slave path as a line,
// writes a command frame, reads the reply, then compares unit state, frames or writes. The bench
// answers in its own thread, so reading the reply first is what makes a following look at the
// unit's state dependable. Table-driven tests take their rows from the matching data slot, and the
// metatype declared here lets a whole fault travel as one column.
Q_DECLARE_METATYPE(EmuFault)

namespace {

// The program's end of the line, reduced to raw reads and writes.
class Line
{
public:
    // Opens the slave side without blocking and without letting it become the controlling terminal
    // of the test process. If the open fails, fd stays negative and ok() tells the test.
    explicit Line(const QString &path)
    {
        fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) {
            termios t;
            tcgetattr(fd, &t);
            // Raw mode matters because frames are binary. With usual terminal settings a 0x0a on
            // its way out could become 0x0d 0x0a, 0x11 could be swallowed as flow control, 0x03
            // could raise a signal, and input would wait for a line end.
            cfmakeraw(&t);
            tcsetattr(fd, TCSANOW, &t);
        }
    }
    ~Line()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool ok() const { return fd >= 0; }
    // The whole block must be taken by one write call. A failed QCOMPARE here marks the test as
    // failed but returns only from this helper, so the calling test runs on.
    void write(const QByteArray &b) { QCOMPARE(::write(fd, b.constData(), b.size()), b.size()); }
    // fromHex skips characters that are not hex digits, so the blanks in the hand-written frames
    // are only there for the eye.
    void write(const char *hex) { write(QByteArray::fromHex(hex)); }
    // Reads until n bytes came or the time is up.
    QByteArray read(int n, int timeoutms = 3000)
    {
        QByteArray got;
        QElapsedTimer t;
        t.start();
        // The wait is at least 1 ms because time may run out between the loop test and the call,
        // and a negative timeout would make the system poll wait for ever.
        while (got.size() < n && t.elapsed() < timeoutms)
            got += poll(qMax<qint64>(1, timeoutms - t.elapsed()));
        return got;
    }
    // Everything that comes within the time, chunk by chunk.
    QList<QByteArray> chunks(int ms)
    {
        QList<QByteArray> out;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QByteArray c = poll(qMax<qint64>(1, ms - t.elapsed()));
            if (!c.isEmpty())
                out.append(c);
        }
        return out;
    }
    QByteArray all(int ms) { return chunks(ms).join(); }
    // The far side is gone.
    bool hungup()
    {
        pollfd p { fd, POLLIN, 0 };
        // POLLHUP and POLLERR are reported whether asked for or not. Waiting data alone also wakes
        // the poll, so the flags are tested and not just the return value.
        return ::poll(&p, 1, 100) > 0 && (p.revents & (POLLHUP | POLLERR));
    }

private:
    // Waits for input and does a single read of at most 1024 bytes. Timeout, error and hang-up all
    // come back as an empty array, so callers see them as silence and decide by their own clock.
    // The system call needs its :: prefix here because this method has the same name.
    QByteArray poll(qint64 ms)
    {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, int(ms)) <= 0)
            return QByteArray();
        char buf[1024];
        ssize_t n = ::read(fd, buf, sizeof buf);
        return n > 0 ? QByteArray(buf, int(n)) : QByteArray();
    }
    int fd = -1;
};

QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

// Builds the program and block bytes that open the data of a block command. Appending them one at
// a time keeps a zero byte, which a plain string literal would treat as its end.
QByteArray pair(int a, int b)
{
    QByteArray p;
    p.append(char(a));
    p.append(char(b));
    return p;
}

// The command is 13 bytes long: 11 of framing and two of data. The answer is 77 bytes, with
// program and block at index 7 and 8 and the 64 image bytes from index 9.
QByteArray blockread(quint8 type, quint8 addr, int program, int block)
{
    return emuwire::commandframe(type, addr, 0x61, pair(program, block));
}

// Mirror image of the block read: the command takes 77 bytes when it carries 64 image bytes, and
// the acknowledgement takes 13, echoing program and block.
QByteArray blockwrite(quint8 type, quint8 addr, int program, int block, const QByteArray &bytes)
{
    return emuwire::commandframe(type, addr, 0x60, pair(program, block) + bytes);
}

} // namespace

// The private slots are the tests, and a slot ending in _data supplies the rows for the one named
// before it. Tests that need a bench create it locally, so programs, faults and recordings do not
// carry over from one row to the next.
class tst_EmuBench : public QObject
{
    Q_OBJECT

private slots:
    void builders_data();
    void builders();
    void answers_data();
    void answers();
    void defaultimage_data();
    void defaultimage();
    void blocks();
    void parameters_data();
    void parameters();
    void programs();
    void lock_data();
    void lock();
    void linkcopylogo();
    void faults_data();
    void faults();
    void split();
    void paired();
    void late();
    void noackblock25();
    void recording();
    void brokenframes();
    void unasked();
    void pacing();
    void severalbenches();
    void closedline_data();
    void closedline();
    void vanish();
};

// The bench's own frame builder against the worked frames.
void tst_EmuBench::builders_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("expected");
    // The checksum adds address, code, count and data, but not the type, and keeps seven bits.
    // Here 01 + 02 + 00 gives 03, although the type is 0x18.
    QTest::newRow("connect 18/01")
        << emuwire::commandframe(0x18, 1, 0x02, {}) << hex("112233180102000344 5566");
    QTest::newRow("first probe") << emuwire::commandframe(0x18, 1, 0x01, {})
                                 << hex("11223318010100024455 66");
    // Worked sum: 03 + 50 + 04 + 10 + 01 + 90 + 01 is F9 in hex, and without bit 7 that leaves 79.
    QTest::newRow("gain OUT1 muted 0 dB at 3") << emuwire::commandframe(
        0x18, 3, 0x50, hex("10019001")) << hex("1122331803500410019001794455 66");
    // 7F + 01 is 80 in hex, so dropping bit 7 leaves a checksum of 00.
    QTest::newRow("checksum wraps and drops bit 7")
        << emuwire::commandframe(0x14, 0x7F, 0x01, {}) << hex("11223314 7f 01 00 00 445566");
    QTest::newRow("reply markers swapped")
        << emuwire::replyframe(0x16, 2, 0x03, {}) << hex("445566 16 02 03 00 05 112233");
}

void tst_EmuBench::builders()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, expected);
    // Comparing hex text instead of raw arrays makes a mismatch readable in the test output.
    QCOMPARE(EmuFrame::tohex(built), EmuFrame::tohex(expected));
}

// Commands written raw into the slave side, answers read raw. Units: 0x18 at 1, 0x18 at 3,
// 0x16 at 5 on one line.
void tst_EmuBench::answers_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("reply");

    // The reply carries seven data bytes, which makes it 18 bytes long. That length is what other
    // tests wait for after a connect.
    QTest::newRow("connect") << hex("11223318010200034455 66")
                             << hex("445566 18 01 02 07 00 00 00 00 00 00 00 0a 112233");
    QTest::newRow("disconnect") << hex("112233 18 01 03 00 04 445566")
                                << hex("445566 18 01 03 00 04 112233");
    QTest::newRow("own probe") << hex("112233 18 01 01 00 02 445566")
                               << hex("445566 18 01 01 00 02 112233");
    QTest::newRow("probe of the 0x16 unit")
        << hex("112233 16 05 01 00 06 445566") << hex("445566 16 05 01 00 06 112233");
    QTest::newRow("probe of a free address") << hex("112233 18 02 01 00 03 445566") << QByteArray();
    // A unit answers only when both type and address fit: there is a unit at address 1, but its
    // type is 0x18.
    QTest::newRow("right address, other type")
        << hex("112233 16 01 01 00 02 445566") << QByteArray();
    QTest::newRow("gain") << hex("1122331803500410019001794455 66")
                          << hex("445566 18 03 50 00 53 112233");
    // The count 0c stands for 12 meter bytes. Their sum is 4E, and 01 + 56 + 0C + 4E is B1 in hex,
    // which becomes 31 in seven bits.
    QTest::newRow("meters")
        << hex("112233 18 01 56 00 57 445566")
        << hex("445566 18 01 56 0c 01 02 03 04 05 06 07 08 09 0a 0b 0c 31 112233");
    // The data is the program number, a byte telling whether the program exists, and 20 name
    // bytes, hence the count 16 hex. An empty program reports 00 and a name of blanks.
    QTest::newRow("name of empty user program")
        << hex("112233 18 01 64 01 07 6d 445566")
        << hex("445566 18 01 64 16 07 00 20202020202020202020 20202020202020202020 02 112233");
    // The count 42 hex is 66: two bytes of program and block, then 64 image bytes. Blocks cut the
    // image without regard to its fields, so the last byte here already belongs to the next field.
    QTest::newRow("block 0 of program 0")
        << hex("112233 18 01 61 02 00 00 64 445566")
        << hex("445566 18 01 61 42 00 00"
               "01 31 32 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 01 90 01 01 90 01 01"
               "90 01 01 90 01 00 90 01 00 90 01 00 90 01 00 90 01 00 90 01 00 90 01 00 90 01 00 90"
               "01 00 3B 00 2C 01 1A 00"
               "1A 112233");
    // The right sum would be 03. The frame gets no answer but is still recorded, which the end of
    // answers() checks for this row too.
    QTest::newRow("bad checksum is ignored") << hex("112233 18 01 02 00 04 445566") << QByteArray();
    QTest::newRow("unknown code is ignored") << hex("112233 18 01 7e 00 7f 445566") << QByteArray();
}

void tst_EmuBench::answers()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, reply);
    EmuBench bench;
    QVERIFY(bench.isopen());
    bench.addunit(0x18, 1).setmeters(hex("0102030405060708090a0b0c"));
    bench.addunit(0x18, 3);
    bench.addunit(0x16, 5);
    Line line(bench.slavepath());
    QVERIFY(line.ok());
    line.write(command);
    // An empty reply column means silence is expected, which only a full wait can show. The other
    // branch stops as soon as enough bytes came, then listens a little longer for a surplus.
    if (reply.isEmpty()) {
        QCOMPARE(EmuFrame::tohex(line.all(300)), QString());
    } else {
        QCOMPARE(EmuFrame::tohex(line.read(reply.size())), EmuFrame::tohex(reply));
        QCOMPARE(EmuFrame::tohex(line.all(100)), QString()); // nothing more
    }
    // Retried because the bench works in its own thread. It also holds for the rows without a
    // reply: ignoring a command does not keep it out of the record.
    QTRY_COMPARE(bench.frames().size(), 1);
    QCOMPARE(EmuFrame::tohex(bench.frames().first().raw), EmuFrame::tohex(command));
}

// The out-of-the-box program, region by region.
void tst_EmuBench::defaultimage_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    using namespace emuimage;
    // One leading byte and 20 name bytes, so the parameters start at offset 21. Tests that compare
    // two programs apart from their names skip exactly this head.
    QTest::newRow("head and name") << 0 << hex("01 3132 2020202020202020202020202020202020 20");
    QTest::newRow("IN-D muted 0 dB") << gain(3) << hex("01 90 01");
    QTest::newRow("OUT8 open 0 dB") << gain(11) << hex("00 90 01");
    QTest::newRow("IN-A slot 6 2 kHz") << peq(0, 6) << hex("00 12 01 2c 01 1a");
    QTest::newRow("IN-B slot 8") << peq(1, 8) << hex("00 5a 01 2c 01 1a");
    QTest::newRow("OUT1 slot 0") << peq(4, 0) << hex("00 5b 00 2c 01 1a");
    QTest::newRow("OUT2 slot 0") << peq(5, 0) << hex("00 14 01 2c 01 1a");
    QTest::newRow("OUT8 slot 8") << peq(11, 8) << hex("00 7c 01 2c 01 1a");
    QTest::newRow("GEQ first and last word") << geq(0, 0) << hex("2c 01");
    // The three expected bytes reach one past the last band, so this row also pins where the band
    // table ends.
    QTest::newRow("GEQ IN-D band 31") << geq(3, 30) << hex("2c 01 00");
    QTest::newRow("OUT1 crossover") << xover(0) << hex("00 48 00 00 07 01");
    QTest::newRow("OUT2 crossover") << xover(1) << hex("00 07 01 00 8e 01");
    QTest::newRow("FIR OUT8") << fir(7) << hex("00 02 00 02 00 1c 01 1c 01 be 00 80 01");
    // The 36 bytes are three for each of 12 channels; the 16 after them are one polarity and one
    // routing byte for each of eight outputs. Reading them as one run also checks that the regions
    // touch.
    QTest::newRow("delay, polarity, routing off") << delay(0) << QByteArray(36 + 16, '\0');
    QTest::newRow("limiter IN-A") << limiter(0) << hex("00 90 01 02 32 00 01");
    QTest::newRow("limiter OUT8") << limiter(11) << hex("00 90 01 02 32 00 01");
    QTest::newRow("peak OUT8") << peak(7) << hex("00 90 01 01 01");
    QTest::newRow("link masks") << link(0) << hex("01 02 04 08 01 02 04 08 10 20 40 80");
    // 1305 + 359 is 1664, so the row covers everything up to the end of the image.
    QTest::newRow("tail zero") << 1305 << QByteArray(359, '\0');
}

void tst_EmuBench::defaultimage()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    // 1664 bytes are 26 blocks of 64, the number the block loops in this test class rely on.
    QCOMPARE(emuimage::defaultimage().size(), 1664);
    QCOMPARE(EmuFrame::tohex(emuimage::defaultimage().mid(offset, bytes.size())),
        EmuFrame::tohex(bytes));
}

// A whole image written block by block into a user program and read back over the line.
void tst_EmuBench::blocks()
{
    EmuBench bench;
    EmuUnit &u = bench.addunit(0x14, 7);
    Line line(bench.slavepath());
    QByteArray image(1664, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 + 3);
    for (int b = 0; b < 26; ++b) {
        line.write(blockwrite(0x14, 7, 12, b, image.mid(64 * b, 64)));
        // Waiting for each acknowledgement keeps a single command on the line at a time, and makes
        // the image complete when it is compared after the loop.
        QCOMPARE(EmuFrame::tohex(line.read(13)),
            EmuFrame::tohex(emuwire::replyframe(0x14, 7, 0x60, pair(12, b))));
    }
    QCOMPARE(u.program(12), image);
    QVERIFY(u.exists(12));
    QCOMPARE(u.working(), emuimage::defaultimage()); // the working program is untouched
    QByteArray back;
    for (int b = 0; b < 26; ++b) {
        line.write(blockread(0x14, 7, 12, b));
        QByteArray r = line.read(77);
        QCOMPARE(r.size(), 77);
        // The echoed program and block are checked before the payload is used, so an answer to
        // another request cannot slip into the rebuilt image.
        QCOMPARE(r.mid(7, 2), pair(12, b));
        back += r.mid(9, 64);
    }
    QCOMPARE(back, image);
    QCOMPARE(bench.count(0x60), 26);
    QCOMPARE(bench.count(0x61), 26);
}

// Parameter commands land in the working image where a block read will find them.
void tst_EmuBench::parameters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("stored");
    using namespace emuimage;
    // Channel bytes on the line number inputs from 00 and outputs from 10 hex, while the image
    // counts all 12 in a row. OUT1 is 10 on the line and index 4 in the image; OUT8 is 17 and
    // index 11. The channel byte itself is not stored.
    QTest::newRow("gain OUT1") << 0x50 << hex("10 01 90 01") << gain(4) << hex("01 90 01");
    QTest::newRow("delay IN-A 48000 on")
        << 0x51 << hex("00 80 bb 80") << delay(0) << hex("80 bb 80");
    QTest::newRow("EQ all-pass OUT2 band 2")
        << 0x20 << hex("11 02 05 2c 01 4d 00 1e") << peq(5, 2) << hex("05 2c 01 4d 00 1e");
    QTest::newRow("bypass IN-C") << 0x22 << hex("02 10") << flags(2) << hex("10");
    // The second data byte picks the half of the crossover: 01 for the low-pass, stored three
    // bytes in, and 00 for the high-pass at the start.
    QTest::newRow("low-pass OUT1")
        << 0x23 << hex("10 01 03 20 01") << xover(0) + 3 << hex("03 20 01");
    QTest::newRow("high-pass OUT8") << 0x23 << hex("17 00 02 30 00") << xover(7) << hex("02 30 00");
    // The stored form is longer than the command. The band-pass puts 04 and 81 at bytes 3 and 4,
    // while bytes 1, 2 and 5 to 8 keep what the default image holds.
    QTest::newRow("FIR band-pass OUT8") << 0x24 << hex("17 03 04 81 be 00 80 01") << fir(7)
                                        << hex("03 02 00 04 81 1c 01 1c 01 be 00 80 01");
    // The low-pass spreads its values differently: 05 goes to byte 2, 03 to byte 4 and the next
    // four to bytes 5 to 8. Bytes 1 and 3 and the last four keep their defaults.
    QTest::newRow("FIR low-pass OUT1") << 0x24 << hex("10 02 05 03 10 00 20 00") << fir(0)
                                       << hex("02 02 05 02 03 10 00 20 00 be 00 80 01");
    QTest::newRow("limiter OUT3") << 0x30 << hex("12 03 20 01 04 10 00 05") << limiter(6)
                                  << hex("03 20 01 04 10 00 05");
    QTest::newRow("peak OUT4") << 0x31 << hex("13 01 50 01 02 03") << peak(3)
                               << hex("01 50 01 02 03");
    QTest::newRow("polarity OUT8") << 0x52 << hex("17 01") << polarity(7) << hex("01");
    QTest::newRow("routing OUT5") << 0x53 << hex("14 0a") << routing(4) << hex("0a");
    QTest::newRow("GEQ IN-B band 4") << 0x21 << hex("01 04 2c 81") << geq(1, 4) << hex("2c 81");
}

void tst_EmuBench::parameters()
{
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    QFETCH(int, offset);
    QFETCH(QByteArray, stored);
    EmuBench bench;
    EmuUnit &u = bench.addunit(0x18, 2);
    Line line(bench.slavepath());
    line.write(emuwire::commandframe(0x18, 2, quint8(code), data));
    QCOMPARE(EmuFrame::tohex(line.read(11)),
        EmuFrame::tohex(emuwire::replyframe(0x18, 2, quint8(code), {})));
    QCOMPARE(EmuFrame::tohex(u.working().mid(offset, stored.size())), EmuFrame::tohex(stored));
    // the block read sees it too
    int block = offset / 64;
    line.write(blockread(0x18, 2, 0, block));
    QByteArray r = line.read(77);
    QCOMPARE(r.mid(9 + offset % 64, qMin(stored.size(), 64 - offset % 64)),
        stored.left(64 - offset % 64));
}

// Store under a name, name read, recall, delete, reset.
void tst_EmuBench::programs()
{
    EmuBench bench;
    EmuUnit &u = bench.addunit(0x18, 1);
    Line line(bench.slavepath());
    // Sends one command, waits for its answer and returns just the data part. The caller gives the
    // expected data length; a missing answer makes the result too short, so the comparison fails.
    auto ask = [&](quint8 code, const QByteArray &data, int replydata) {
        line.write(emuwire::commandframe(0x18, 1, code, data));
        QByteArray r = line.read(11 + replydata);
        return r.mid(7, replydata);
    };
    QVERIFY(!u.exists(5));
    QVERIFY(u.exists(31));

    // Muting channel 6 marks the working program, so that the recall below can be told from a
    // recall that does nothing.
    u.setmute(6, true);
    QByteArray name = QByteArray("Stage left").leftJustified(20, ' ');
    QCOMPARE(ask(0x63, QByteArray(1, 5) + name, 1), QByteArray(1, 5));
    QVERIFY(u.exists(5));
    QCOMPARE(u.name(5), name);
    QCOMPARE(u.curprogram(), 5);
    // Compared from byte 21 on, so the head and the name stay out of it.
    QCOMPARE(u.program(5).mid(21), u.working().mid(21));
    QCOMPARE(ask(0x64, QByteArray(1, 5), 22), QByteArray("\x05\x01", 2) + name);

    // The stored copy keeps the mute while the working program loses it. Only a real recall of
    // program 5 can bring it back.
    u.setmute(6, false);
    QCOMPARE(ask(0x62, QByteArray(1, 5), 1), QByteArray(1, 5));
    QVERIFY(u.mute(6));
    QCOMPARE(u.working().mid(1, 20), name);

    QCOMPARE(ask(0x62, QByteArray(1, 9), 1), QByteArray(1, 9)); // not there: answered, no change
    QCOMPARE(u.curprogram(), 5);

    QCOMPARE(ask(0x66, QByteArray(1, 5), 1), QByteArray(1, 5));
    QVERIFY(!u.exists(5));
    // The explicit length 2 is needed because the second byte is zero and would otherwise end the
    // literal. Deleting clears both the exists byte and the reported name.
    QCOMPARE(ask(0x64, QByteArray(1, 5), 22), QByteArray("\x05\x00", 2) + QByteArray(20, ' '));
    QCOMPARE(ask(0x66, QByteArray(1, 33), 1), QByteArray(1, 33)); // presets stay
    QVERIFY(u.exists(33));

    // A stored program and a changed gain are set up first, so that the reset has a user program
    // to remove and a working image to restore.
    ask(0x63, QByteArray(1, 7) + name, 1);
    ask(0x50, hex("10 01 00 00"), 0);
    QCOMPARE(ask(0x65, {}, 0), QByteArray());
    QVERIFY(!u.exists(7));
    QCOMPARE(u.working(), emuimage::defaultimage());
    QCOMPARE(u.curprogram(), 0);

    u.setcurprogram(17);
    u.setlock(3, "secret  ");
    line.write(emuwire::commandframe(0x18, 1, 0x02, {}));
    QByteArray r = line.read(18);
    // In the connect answer index 8 holds the lock kind and index 12 the current program. Distinct
    // values, 3 and 17, keep the two from being mixed up.
    QCOMPARE(int(r[8]), 3);
    QCOMPARE(int(r[12]), 17);
}

void tst_EmuBench::lock_data()
{
    QTest::addColumn<int>("kindbefore");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("kindafter");
    // The first data byte is 80 hex plus the kind to lock, or 00 to unlock, followed by eight
    // password bytes. From kind 0 a lock is accepted with a new password, without matching the one
    // held before.
    QTest::newRow("lock Everything") << 0 << hex("84 6162632020202020") << 1 << 4;
    QTest::newRow("unlock right password") << 2 << hex("00 7077643132333435") << 1 << 0;
    // Differs from the right password in the last byte only, so all eight must be compared. The
    // result byte is 0 and the lock stays as it was.
    QTest::newRow("unlock wrong password") << 2 << hex("00 7077643132333436") << 0 << 2;
    QTest::newRow("unlock trailing blank differs") << 2 << hex("00 7077642020202020") << 0 << 2;
    QTest::newRow("relock needs the password") << 1 << hex("83 6162632020202020") << 0 << 1;
    QTest::newRow("relock with the password") << 1 << hex("83 7077643132333435") << 1 << 3;
    // Only kinds 1 to 4 exist, so 85 is refused even though nothing is locked.
    QTest::newRow("unknown lock type") << 0 << hex("85 6162632020202020") << 0 << 0;
}

void tst_EmuBench::lock()
{
    QFETCH(int, kindbefore);
    QFETCH(QByteArray, command);
    QFETCH(int, result);
    QFETCH(int, kindafter);
    EmuBench bench;
    EmuUnit &u = bench.addunit(0x16, 4);
    u.setlock(kindbefore, "pwd12345");
    Line line(bench.slavepath());
    line.write(emuwire::commandframe(0x16, 4, 0x10, command));
    QByteArray r = line.read(12);
    QCOMPARE(r.size(), 12);
    // The only data byte of the answer is the result: 1 for accepted, 0 for refused. A refusal is
    // still an answer.
    QCOMPARE(int(r[7]), result);
    QCOMPARE(u.lockkind(), kindafter);
}

void tst_EmuBench::linkcopylogo()
{
    EmuBench bench;
    EmuUnit &u = bench.addunit(0x18, 1);
    Line line(bench.slavepath());
    using namespace emuimage;

    line.write(emuwire::commandframe(0x18, 1, 0x54, hex("05 02 05 08 ff ff ff ff ff ff ff ff")));
    QCOMPARE(line.read(11), emuwire::replyframe(0x18, 1, 0x54, {}));
    QCOMPARE(u.working().mid(link(0), 12), hex("05 02 05 08 ff ff ff ff ff ff ff ff"));

    // copy OUT1 onto OUT8: everything but the link mask follows
    line.write(emuwire::commandframe(0x18, 1, 0x50, hex("10 01 20 01")));
    line.write(emuwire::commandframe(0x18, 1, 0x53, hex("10 0f")));
    line.write(emuwire::commandframe(0x18, 1, 0x31, hex("10 01 50 01 02 03")));
    // Takes the three empty acknowledgements of 11 bytes each off the line. Left there, they would
    // be read in place of the answer to the copy.
    line.read(33);
    line.write(emuwire::commandframe(0x18, 1, 0x55, hex("10 17")));
    QCOMPARE(line.read(11), emuwire::replyframe(0x18, 1, 0x55, {}));
    QByteArray w = u.working();
    QCOMPARE(w.mid(gain(11), 3), hex("01 20 01"));
    // 54 bytes are the equaliser slots 0 to 8, six bytes each.
    QCOMPARE(w.mid(peq(11, 0), 54), w.mid(peq(4, 0), 54));
    QCOMPARE(w.mid(xover(7), 6), w.mid(xover(0), 6));
    QCOMPARE(w.mid(routing(7), 1), hex("0f"));
    QCOMPARE(w.mid(peak(7), 5), hex("01 50 01 02 03"));
    QCOMPARE(w.mid(link(11), 1), hex("ff"));
    // across kinds nothing is copied
    line.write(emuwire::commandframe(0x18, 1, 0x55, hex("00 10")));
    line.read(11);
    QCOMPARE(u.working().mid(gain(4), 3), hex("01 20 01"));

    // Eleven chunks of 48 bytes make the 528-byte logo. Each has its own fill value, so chunk 2
    // must appear as A2 from byte 96 and chunk 10 as AA at the very end.
    for (int chunk = 0; chunk < 11; ++chunk) {
        line.write(emuwire::commandframe(
            0x18, 1, 0x13, QByteArray(1, char(chunk)) + QByteArray(48, char(0xA0 + chunk))));
        QCOMPARE(line.read(12), emuwire::replyframe(0x18, 1, 0x13, QByteArray(1, char(chunk))));
    }
    QByteArray logo = u.logo();
    QCOMPARE(logo.size(), 528);
    QCOMPARE(logo.mid(96, 48), QByteArray(48, char(0xA2)));
    QCOMPARE(logo.right(48), QByteArray(48, char(0xAA)));
}

// Fault knobs that change what is written, one answer at a time.
void tst_EmuBench::faults_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<EmuFault>("fault");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("first"); // what the first command gets
    QTest::addColumn<QByteArray>("second"); // what the same command gets next

    const QByteArray connect = hex("112233 18 01 02 00 03 445566");
    const QByteArray connected = hex("445566 18 01 02 07 00 00 00 00 00 00 00 0a 112233");
    const QByteArray read3 = blockread(0x18, 1, 0, 3);
    const QByteArray block3
        = emuwire::replyframe(0x18, 1, 0x61, pair(0, 3) + emuimage::defaultimage().mid(192, 64));
    QTest::newRow("drop the first")
        << 0x02 << EmuFault::dropfirst(1) << connect << QByteArray() << connected;
    QTest::newRow("never") << 0x02 << EmuFault::never() << connect << QByteArray() << QByteArray();
    QTest::newRow("any code") << EmuUnit::anycode << EmuFault::dropfirst(1) << connect
                              << QByteArray() << connected;
    QTest::newRow("other code untouched")
        << 0x61 << EmuFault::never() << connect << connected << connected;
    QTest::newRow("noise") << 0x02 << EmuFault::noise(hex("00 ff"), hex("11")) << connect
                           << hex("00ff") + connected + hex("11")
                           << hex("00ff") + connected + hex("11");
    // With times set to 1 the fault wears off after one answer, so the second column expects the
    // plain reply.
    EmuFault once = EmuFault::noise(hex("aa"));
    once.times = 1;
    QTest::newRow("noise once") << 0x02 << once << connect << hex("aa") + connected << connected;
    EmuFault twice;
    twice.twice = true;
    QTest::newRow("twice in one write")
        << 0x02 << twice << connect << connected + connected << connected + connected;
    // The frame stays well formed: the count drops from 7 to 2 and the checksum from 0a to 05. A
    // receiver can notice the lack only by checking the length it expects.
    QTest::newRow("short") << 0x02 << EmuFault::shortanswer(2) << connect
                           << hex("445566 18 01 02 02 00 00 05 112233")
                           << hex("445566 18 01 02 02 00 00 05 112233");
    // Cutting works on the finished frame, so count and checksum still describe the full answer
    // and only the three marker bytes are gone.
    EmuFault cut;
    cut.cutbytes = 3;
    QTest::newRow("end marker missing")
        << 0x02 << cut << connect << connected.chopped(3) << connected.chopped(3);
    // The expected frame is patched by hand. Block 3 becomes 9, so the checksum, four bytes from
    // the end, rises by 6. The fault thus yields a valid frame about the wrong block. Other
    // numbers in a new row must keep that sum below 80 hex, or mask it.
    QByteArray wrong = block3;
    wrong[8] = 9;
    wrong[wrong.size() - 4] = char(wrong[wrong.size() - 4] + 6);
    QTest::newRow("wrong block") << 0x61 << EmuFault::wrongblock(9) << read3 << wrong << wrong;
    QByteArray wrongp = block3;
    wrongp[7] = 2;
    wrongp[wrongp.size() - 4] = char(wrongp[wrongp.size() - 4] + 2);
    QTest::newRow("wrong program")
        << 0x61 << EmuFault::wrongprogram(2) << read3 << wrongp << wrongp;
    // The fault is limited to block 5, so a read of block 3 passes unharmed both times.
    EmuFault only5 = EmuFault::never();
    only5.onlyblocks = { 5 };
    QTest::newRow("other block untouched") << 0x61 << only5 << read3 << block3 << block3;
}

void tst_EmuBench::faults()
{
    QFETCH(int, code);
    QFETCH(EmuFault, fault);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    EmuBench bench;
    EmuUnit &u = bench.addunit(0x18, 1);
    u.setfault(code, fault);
    Line line(bench.slavepath());
    line.write(command);
    // Listening for the full time rather than for a byte count catches both missing answers and
    // surplus bytes.
    QCOMPARE(EmuFrame::tohex(line.all(250)), EmuFrame::tohex(first));
    line.write(command);
    QCOMPARE(EmuFrame::tohex(line.all(250)), EmuFrame::tohex(second));
    // Byte 5 of a command is its code. A unit may be connected here only if the command was a
    // connect.
    QVERIFY(!u.connected() || command[5] == 0x02);
    // Dropped answers count too, so the total is 2 for the silent rows as well.
    QCOMPARE(u.answers(quint8(command[5])), 2);
}

// A split answer reaches the line as separate writes, far enough apart to be seen apart.
void tst_EmuBench::split()
{
    EmuBench bench;
    bench.setsplitgap(40);
    // The numbers are byte positions in the 18-byte answer: cuts at 3 and 17 give pieces of 3, 14
    // and 1 bytes, with both markers torn apart or away from the rest.
    bench.addunit(0x18, 1).setfault(0x02, EmuFault::split({ 3, 17 }));
    Line line(bench.slavepath());
    line.write("112233180102000344 5566");
    QList<QByteArray> chunks = line.chunks(400);
    QCOMPARE(chunks.size(), 3);
    QCOMPARE(chunks[0], hex("445566"));
    QCOMPARE(chunks[1], hex("18 01 02 07 00 00 00 00 00 00 00 0a 11 22"));
    QCOMPARE(chunks[2], hex("33"));
    QList<EmuWrite> w = bench.writes();
    QCOMPARE(w.size(), 3);
    // Times are in microseconds. The limit is 30 ms for a set gap of 40 ms, to leave room for
    // scheduling.
    QVERIFY(w[1].tus - w[0].tus >= 30000);
    QVERIFY(w[2].tus - w[1].tus >= 30000);
}

// A held answer goes out in one write together with the next answer, or alone after a second.
void tst_EmuBench::paired()
{
    EmuBench bench;
    EmuUnit &u = bench.addunit(0x18, 1);
    EmuFault f = EmuFault::paired();
    // Only the answer for block 0 is held. The one for block 1 is then unaffected and takes the
    // held one along.
    f.times = 1;
    u.setfault(0x61, f);
    Line line(bench.slavepath());
    line.write(blockread(0x18, 1, 0, 0));
    QCOMPARE(line.all(200), QByteArray());
    line.write(blockread(0x18, 1, 0, 1));
    QByteArray both = line.read(154);
    QCOMPARE(both.size(), 154);
    // Each answer is 77 bytes, so the second block number sits at 77 + 8. The held answer comes
    // first, keeping the order of the requests.
    QCOMPARE(int(both[8]), 0);
    QCOMPARE(int(both[77 + 8]), 1);
    QList<EmuWrite> w = bench.writes();
    QCOMPARE(w.size(), 1);
    QCOMPARE(w[0].bytes.size(), 154);

    // This fault has no limit set and no further request follows, so only the flush after about a
    // second can deliver the answer. The read waits up to 4 seconds for it.
    u.setfault(0x61, EmuFault::paired());
    line.write(blockread(0x18, 1, 0, 2));
    QCOMPARE(line.read(77, 4000).size(), 77); // flushed alone
}

void tst_EmuBench::late()
{
    EmuBench bench;
    bench.addunit(0x18, 1).setfault(0x02, EmuFault::late(400));
    Line line(bench.slavepath());
    QElapsedTimer t;
    t.start();
    line.write("112233180102000344 5566");
    QCOMPARE(line.read(18, 3000).size(), 18);
    QVERIFY2(t.elapsed() >= 380, qPrintable(QString::number(t.elapsed())));
    QList<EmuFrame> f = bench.frames();
    QCOMPARE(f.size(), 1);
    // Checks the bench's own clock as well: from the arrival of the command's last byte to the
    // write of the answer, in microseconds and with 20 ms of slack.
    QVERIFY(bench.writes().first().tus - f.first().tus >= 380000);
}

// The write of a whole program where block 25 is never acknowledged, but stored.
void tst_EmuBench::noackblock25()
{
    EmuBench bench;
    EmuUnit &u = bench.addunit(0x18, 1);
    u.setfault(0x60, EmuFault::noackblock(25));
    Line line(bench.slavepath());
    QByteArray image(1664, char(0x5A));
    int acks = 0;
    for (int b = 0; b < 26; ++b) {
        line.write(blockwrite(0x18, 1, 0, b, image.mid(64 * b, 64)));
        // The last block is given 300 ms of listening, since silence is what is expected there.
        // The others return as soon as their 13 bytes are in.
        QByteArray r = b < 25 ? line.read(13) : line.all(300);
        if (!r.isEmpty()) {
            QCOMPARE(int(r[8]), b);
            ++acks;
        }
    }
    QCOMPARE(acks, 25);
    QCOMPARE(u.working(), image);
    // 26 answers produced against 25 received: the unit handled block 25 and its acknowledgement
    // was held back only on the way out.
    QCOMPARE(u.answers(0x60), 26);
}

// Every frame is recorded with its arrival time; units on one line answer only for themselves.
void tst_EmuBench::recording()
{
    EmuBench bench;
    bench.addunit(0x18, 1);
    bench.addunit(0x18, 2);
    Line line(bench.slavepath());
    for (int addr = 1; addr <= 4; ++addr) {
        line.write(emuwire::commandframe(0x18, quint8(addr), 0x01, {}));
        // The pause gives the arrival times something to show: they are later required to lie at
        // least 40 ms apart.
        QThread::msleep(50);
    }
    QByteArray got = line.all(200);
    QCOMPARE(EmuFrame::tohex(got),
        EmuFrame::tohex(hex("445566 18 01 01 00 02 112233 445566 18 02 01 00 03 112233")));
    // Addresses 3 and 4 have no unit, so no reply tells when their frames are in. Waiting on the
    // bench's record does.
    QVERIFY(bench.waitforframes(0x01, 4, 2000));
    QList<EmuFrame> f = bench.frames();
    QCOMPARE(f.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(f[i].valid);
        QCOMPARE(f[i].addr, quint8(i + 1));
        QCOMPARE(f[i].type, quint8(0x18));
        QVERIFY(f[i].tfirstus <= f[i].tus);
        if (i > 0) {
            qint64 gap = f[i].tus - f[i - 1].tus;
            QVERIFY2(gap >= 40000 && gap < 1000000, qPrintable(QString::number(gap)));
        }
    }
    // No strays means that each byte sent was assigned to a frame.
    QCOMPARE(bench.strays(), QByteArray());
    bench.clearframes();
    QCOMPARE(bench.count(), 0);
    // After clearing, earlier frames no longer satisfy a wait, so this one has to run into its
    // timeout.
    QVERIFY(!bench.waitforframe(0x01, 100));
}

// Noise, a frame in two writes, a broken frame followed by a good one.
void tst_EmuBench::brokenframes()
{
    EmuBench bench;
    bench.addunit(0x18, 1);
    Line line(bench.slavepath());
    // The noise ends in 11 22, the beginning of a start marker. The real marker follows at once,
    // so the bench must give up the false start without losing the true one.
    line.write("00 ff 11 22");
    line.write("112233 18 01 02");
    QThread::msleep(30);
    line.write("00 03 445566");
    QCOMPARE(line.read(18).size(), 18);
    QCOMPARE(bench.strays(), hex("00 ff 11 22"));
    QCOMPARE(bench.frames().size(), 1);
    QVERIFY(bench.frames().first().valid);
    // The first time belongs to the first byte of the frame and the second to its completion, so
    // the 30 ms pause between the writes lies within.
    QVERIFY(bench.frames().first().tus - bench.frames().first().tfirstus >= 20000);

    // a count that promises more than comes, then a good frame: the good one still gets through
    line.write("112233 18 01 56 05 01");
    line.write("112233 18 01 02 00 03 445566");
    QCOMPARE(line.read(18, 3000).size(), 18);
    QList<EmuFrame> f = bench.frames();
    QCOMPARE(f.size(), 3);
    QVERIFY(!f[1].valid);
    QCOMPARE(f[1].raw, hex("112233 18 01 56 05 01"));
    QVERIFY(f[2].valid);
    // The broken frame has code 56, so the two connects are the frame sent in two parts and the
    // good one after the break.
    QCOMPARE(bench.count(0x02), 2);

    // a frame cut short and never finished is recorded broken after a while
    line.write("112233 18 01 02");
    QTRY_COMPARE_WITH_TIMEOUT(bench.frames().size(), 4, 3000);
    QVERIFY(!bench.frames().last().valid);
    QCOMPARE(line.all(100), QByteArray());
}

void tst_EmuBench::unasked()
{
    EmuBench bench;
    EmuUnit &u = bench.addunit(0x16, 9);
    // By default the four inputs are muted and the outputs open. Changing channel 0 and channel 5
    // gives a pattern that shows a shifted or swapped report.
    u.setmute(0, false);
    u.setmute(5, true);
    Line line(bench.slavepath());
    u.reportmutes();
    QCOMPARE(EmuFrame::tohex(line.read(23)),
        EmuFrame::tohex(hex("445566 16 09 57 0c 00 01 01 01 00 01 00 00 00 00 00 00 70 112233")));
    u.sendframe(0x23, hex("01"));
    QCOMPARE(line.read(12), hex("445566 16 09 23 01 01 2e 112233"));
    bench.inject(hex("de ad"));
    QCOMPARE(line.read(2), hex("dead"));
    // What the units send or the test injects is not a command, so the frame record stays empty.
    QCOMPARE(bench.count(), 0);
}

// At line rate a 77-byte answer takes about 20 ms to arrive, and so does a 77-byte command.
void tst_EmuBench::pacing()
{
    EmuBench bench;
    bench.setpacing(true);
    bench.addunit(0x18, 1);
    Line line(bench.slavepath());
    // This 77-byte command is handed over in a single write; its slow arrival is the bench's doing
    // and is checked further down. Its answer is read before the timer starts, so that only the
    // block read is timed.
    line.write(blockwrite(0x18, 1, 0, 0, QByteArray(64, 0)));
    QCOMPARE(line.read(13).size(), 13);
    QElapsedTimer t;
    t.start();
    line.write(blockread(0x18, 1, 0, 0));
    QByteArray r = line.read(77, 3000);
    QCOMPARE(r.size(), 77);
    QVERIFY2(t.elapsed() >= 18, qPrintable(QString::number(t.elapsed())));
    QList<EmuFrame> f = bench.frames();
    QCOMPARE(f.size(), 2);
    // 77 bytes in about 20 ms are some 0.26 ms each. From first to last byte there are 76 steps,
    // or a little under 20 ms, which is why the limit is 19000.
    QVERIFY2(
        f[0].tus - f[0].tfirstus >= 19000, qPrintable(QString::number(f[0].tus - f[0].tfirstus)));
    QList<EmuWrite> w = bench.writes();
    QVERIFY(w.size() > 2); // not one write: bytes trickle out
    QVERIFY(w.last().tus - w[w.size() - 2].tus < 20000);
}

// Two lines at once, two units on the first.
void tst_EmuBench::severalbenches()
{
    EmuBench a, b;
    a.addunit(0x18, 1);
    a.addunit(0x14, 2);
    b.addunit(0x16, 1);
    QVERIFY(a.slavepath() != b.slavepath());
    Line la(a.slavepath()), lb(b.slavepath());
    lb.write("112233 16 01 01 00 02 445566");
    // The same probe goes to both lines, but only the second bench has a unit 0x16 at 1. An answer
    // on the first line would mean that the benches share state.
    la.write("112233 16 01 01 00 02 445566");
    la.write("112233 14 02 01 00 03 445566");
    QCOMPARE(lb.read(11), hex("445566 16 01 01 00 02 112233"));
    QCOMPARE(la.read(11), hex("445566 14 02 01 00 03 112233"));
    QCOMPARE(la.all(100), QByteArray());
    QCOMPARE(a.count(0x01), 2);
    QCOMPARE(b.count(0x01), 1);
    QCOMPARE(a.framesto(0x14, 2).size(), 1);
    QCOMPARE(a.framesto(0x16, 1).size(), 1); // recorded, though no unit of this line answered
}

// Like a real port, a closed one loses what the units send meanwhile.
void tst_EmuBench::closedline_data()
{
    QTest::addColumn<int>("delayms");
    QTest::addColumn<int>("closeafterms");
    QTest::addColumn<int>("reopenafterms");
    QTest::addColumn<bool>("delivered");
    // Due at 300 ms, while the line stays closed until 800 ms.
    QTest::newRow("answer due while closed") << 300 << 0 << 800 << false;
    // Reopened after 100 ms, well before the answer is due at 800 ms. A closed line thus loses
    // only what is sent while it is closed.
    QTest::newRow("answer due after reopening") << 800 << 0 << 100 << true;
    // The answer goes out at once and lies unread for the 150 ms before the close. Closing
    // discards it, so the reopened line must not find it.
    QTest::newRow("answer unread at the close") << 0 << 150 << 50 << false;
}

void tst_EmuBench::closedline()
{
    QFETCH(int, delayms);
    QFETCH(int, closeafterms);
    QFETCH(int, reopenafterms);
    QFETCH(bool, delivered);
    EmuBench bench;
    bench.addunit(0x18, 1).setfault(0x02, EmuFault::late(delayms));
    {
        Line line(bench.slavepath());
        line.write("112233180102000344 5566");
        // The close must not come before the command has arrived, or there would be no answer to
        // lose.
        QVERIFY(bench.waitforframe(0x02));
        QThread::msleep(closeafterms);
    }
    QThread::msleep(reopenafterms);
    Line again(bench.slavepath());
    // The full delay plus 300 ms is long enough for even the latest answer to appear.
    QByteArray got = again.all(delayms + 300);
    QCOMPARE(got.isEmpty(), !delivered);
    QTRY_COMPARE(bench.writes().size(), 1);
    // Lost means that no one had the line open at the time of the write. In the unread row the
    // write itself succeeded and the bytes vanished later, so the flag is false although nothing
    // was delivered.
    QCOMPARE(bench.writes().first().lost, delayms > 0 && !delivered);
}

void tst_EmuBench::vanish()
{
    EmuBench bench;
    bench.addunit(0x18, 1);
    QString path = bench.slavepath();
    QVERIFY(QFile::exists(path));
    Line line(path);
    // The bench closes while the line is still open, as when an adapter is pulled out. The open
    // descriptor must report a hang-up and the path must disappear, both within the retry time.
    bench.close();
    QVERIFY(!bench.isopen());
    QTRY_VERIFY(line.hungup());
    QTRY_VERIFY(!QFile::exists(path));
}

// Runs the slots under an application object without a GUI, so no display is needed. The moc
// include after it has to stay, because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(tst_EmuBench)
#include "tst_emubench.moc"
