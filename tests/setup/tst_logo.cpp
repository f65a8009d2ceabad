// The logo picture of the set-device view against an emulated unit: loading and packing a
// file, the file dialog's patterns, files that are no picture, and sending the 11 chunks, also
// when the port or the unit goes between two of them, or another unit is chosen.
#include "choosing.h"
#include "dialogrun.h"
#include "strike.h"

#include "logobitmap.h"
#include "senders.h"
#include "showviews.h"
#include "ui_formsetview.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>

#include <sys/stat.h>

using Paint = std::function<QImage()>;
Q_DECLARE_METATYPE(Paint)

namespace {

QImage filled(QSize size, QColor colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// Every column a different pattern, so that every chunk differs from every other.
QImage pattern()
{
    QImage img = filled({ 132, 32 }, Qt::white);
    for (int x = 0; x < 132; ++x)
        for (int y = 0; y < 32; ++y)
            if ((x * 7 + y * 3) % 5 == 0 || (x + y) % 11 == 0)
                img.setPixelColor(x, y, Qt::black);
    return img;
}

QByteArray packed(const QImage &img)
{
    QByteArray b(528, '\0');
    logobitmap::pack(img, reinterpret_cast<byte *>(b.data()));
    return b;
}

QByteArray logo()
{
    return QByteArray(reinterpret_cast<const char *>(appstate->logo), 528);
}

void setlogo(const QByteArray &b)
{
    std::memcpy(appstate->logo, b.constData(), 528);
}

QPushButton *loadbutton()
{
    return formsetview->ui->pushButton_51;
}

QPushButton *sendbutton()
{
    return formsetview->ui->pushButton_61;
}

// "Load Log" with the file chosen in its dialog.
void load(ModalDriver &driver, const QString &path)
{
    driver.filenames << path;
    QTest::mouseClick(loadbutton(), Qt::LeftButton);
}

// Loads the pattern picture from a PNG file.
void loadpattern(ModalDriver &driver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("logo.png");
    QVERIFY(pattern().save(path));
    load(driver, path);
    QVERIFY(sendbutton()->isVisible());
}

} // namespace

class tst_Logo : public QObject
{
    Q_OBJECT

private slots:
    void loads_data();
    void loads();
    void filepatterns();
    void notapicture_data();
    void notapicture();
    void namedpipe();
    void sends();
    void lostanswer_data();
    void lostanswer();
    void refusals_data();
    void refusals();
    void cutshort_data();
    void cutshort();
    void devicebarwaits_data();
    void devicebarwaits();

private:
    static EmuUnit &online(Rig &rig, quint8 type = 0x18);
};

EmuUnit &tst_Logo::online(Rig &rig, quint8 type)
{
    EmuUnit &unit = connectunit(rig, type);
    showsetview();
    return unit;
}

void tst_Logo::loads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Paint>("paint");
    QTest::newRow("white PNG") << "white.png" << Paint([] {
        return filled({ 132, 32 }, Qt::white);
    });
    QTest::newRow("black BMP") << "black.bmp" << Paint([] {
        return filled({ 132, 32 }, Qt::black);
    });
    QTest::newRow("black JPEG, upper-case name") << "black.JPEG" << Paint([] {
        return filled({ 132, 32 }, Qt::black);
    });
    QTest::newRow("pattern PNG") << "pattern.PNG" << Paint(pattern);
    QTest::newRow("one pixel, (5, 8)") << "dot.png" << Paint([] {
        QImage img = filled({ 132, 32 }, Qt::white);
        img.setPixelColor(5, 8, Qt::black);
        return img;
    });
    QTest::newRow("smaller, 20 x 10") << "small.png" << Paint([] {
        return filled({ 20, 10 }, Qt::black);
    });
    QTest::newRow("larger, 300 x 80") << "large.jpg" << Paint([] {
        return filled({ 300, 80 }, Qt::black);
    });
}

// The file is packed into the logo, previewed as it is, and "Mody" appears.
void tst_Logo::loads()
{
    QFETCH(QString, name);
    QFETCH(Paint, paint);
    Rig rig(1, 0.2);
    online(rig);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(paint().save(path, QFileInfo(name).suffix().toUpper() == "JPEG" ? "JPG" : nullptr));
    QVERIFY(!sendbutton()->isVisible());
    setlogo(QByteArray(528, '\x5a'));
    ModalDriver driver;
    load(driver, path);
    QVERIFY(driver.boxes.isEmpty());
    QCOMPARE(driver.filedialogs, 1);
    // What the platform decodes (a JPEG only nearly the colours written) packs to this.
    const QImage decoded(path);
    QCOMPARE(logo().toHex(' '), packed(decoded).toHex(' '));
    if (!name.contains("jpg", Qt::CaseInsensitive) && !name.contains("jpeg", Qt::CaseInsensitive))
        QCOMPARE(logo(), packed(paint()));
    QCOMPARE(formsetview->ui->label_12->pixmap().size(), paint().size());
    QVERIFY(sendbutton()->isVisible());
    QCOMPARE(rig.bus().count(), 0);
}

// The dialog shows the filter as the user knows it and lists every listed extension in
// either case.
void tst_Logo::filepatterns()
{
    Rig rig(1, 0.2);
    online(rig);
    QTemporaryDir dir;
    const QStringList pictures { "a.bmp", "b.BMP", "c.jpg", "d.JPG", "e.png", "f.Png", "g.jpeg",
        "h.JPEG" };
    for (const QString &n : pictures)
        QVERIFY(filled({ 4, 4 }, Qt::black).save(dir.filePath(n), "PNG"));
    QFile other(dir.filePath("notes.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    ModalDriver driver;
    QString shown;
    QStringList listed;
    driver.onfiledialog = [&](QFileDialog *fd) {
        fd->setDirectory(dir.path());
        shown = fd->findChild<QComboBox *>("fileTypeCombo")->currentText();
        auto *view = fd->findChild<QListView *>("listView");
        QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) > 0);
        QTest::qWait(100);
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
            const QModelIndex i = view->model()->index(r, 0, view->rootIndex());
            if (view->model()->flags(i) & Qt::ItemIsEnabled)
                listed << i.data().toString();
        }
    };
    driver.filenames << QString();
    QTest::mouseClick(loadbutton(), Qt::LeftButton);
    QCOMPARE(shown, QString("single program File (*.bmp;*.jpg;*.png;*.JPEG)"));
    listed.sort();
    QCOMPARE(listed, pictures);
}

void tst_Logo::notapicture_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loadedbefore");
    QTest::newRow("text named .png") << QByteArray("not a picture\n") << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("cut PNG, after a good load") << [] {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        pattern().save(&buf, "PNG");
        return png.left(40);
    }() << true;
}

// A file that opens but holds no picture: the warning with a reason, the logo as it was,
// "Mody" not revealed for it.
void tst_Logo::notapicture()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loadedbefore);
    Rig rig(1, 0.2);
    online(rig);
    QTemporaryDir dir;
    ModalDriver driver;
    if (loadedbefore) {
        const QString good = dir.filePath("good.png");
        QVERIFY(pattern().save(good));
        load(driver, good);
        QVERIFY(sendbutton()->isVisible());
    } else {
        setlogo(QByteArray(528, '\x5a'));
    }
    const QByteArray before = logo();
    const QString path = dir.filePath("bad.png");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    load(driver, path);
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].kind, QString("warning"));
    QCOMPARE(driver.boxes[0].title, QString("Read File"));
    const QString start = QString("Cannot read file %1: ").arg(path);
    QVERIFY2(driver.boxes[0].text.startsWith(start), qPrintable(driver.boxes[0].text));
    QVERIFY(driver.boxes[0].text.endsWith("."));
    QVERIFY(driver.boxes[0].text.size() > start.size() + 1);
    QCOMPARE(logo(), before);
    QCOMPARE(sendbutton()->isVisible(), loadedbefore);
}

// Opening a named pipe would block until a writer comes: refused before it is opened.
void tst_Logo::namedpipe()
{
    Rig rig(1, 0.2);
    online(rig);
    QTemporaryDir dir;
    const QString path = dir.filePath("pipe.png");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ModalDriver driver;
    QElapsedTimer t;
    t.start();
    load(driver, path);
    QVERIFY(t.elapsed() < 3000);
    QCOMPARE(driver.titles(), QStringList { "Read File" });
    QVERIFY(driver.boxes[0].text.startsWith(QString("Cannot read file %1: ").arg(path)));
    QVERIFY(!sendbutton()->isVisible());
}

// Real time: eleven chunks 150 ms apart, each 48 bytes of the packed logo, and the unit's
// acknowledgements counted into the success box.
void tst_Logo::sends()
{
    Rig rig(1, 0.2);
    EmuUnit &unit = online(rig);
    ModalDriver driver;
    loadpattern(driver);
    settimescale(1.0);
    rig.bus().clearframes();
    QTest::mouseClick(sendbutton(), Qt::LeftButton);

    const QByteArray expect = packed(pattern());
    const QList<EmuFrame> chunks = rig.bus().frames(0x13);
    QCOMPARE(chunks.size(), 11);
    for (int i = 0; i < 11; ++i) {
        QCOMPARE(chunks[i].hex(),
            EmuFrame::tohex(
                emuwire::commandframe(0x18, 1, 0x13, char(i) + expect.mid(48 * i, 48))));
        if (i > 0)
            QVERIFY((chunks[i].tus - chunks[i - 1].tus) / 1000 >= 130);
    }
    // Chunk 2 spans the end of page 0 and the start of page 1.
    QCOMPARE(chunks[2].data.mid(1), expect.mid(96, 48));
    QCOMPARE(unit.logo(), expect);
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].kind, QString("information"));
    QCOMPARE(driver.boxes[0].title, QString("Mody Log Ok"));
    QCOMPARE(driver.boxes[0].text, QString("Restart Device You Can See The New Log"));
    QVERIFY(!QApplication::overrideCursor());
    // Sending changes nothing in the record; the logo stays for another send.
    QCOMPARE(logo(), expect);
}

void tst_Logo::lostanswer_data()
{
    QTest::addColumn<int>("chunk");
    for (int k : { 0, 5, 10 })
        QTest::addRow("chunk %d", k) << k;
}

// One chunk's answer lost: all eleven chunks still go out, and the send says it failed; the
// unit may not have the picture.
void tst_Logo::lostanswer()
{
    QFETCH(int, chunk);
    Rig rig(1, 0.2);
    EmuUnit &unit = online(rig);
    EmuFault lost = EmuFault::never();
    lost.onlyblocks = { chunk };
    unit.setfault(0x13, lost);
    ModalDriver driver;
    loadpattern(driver);
    rig.bus().clearframes();
    QTest::mouseClick(sendbutton(), Qt::LeftButton);
    QTest::qWait(200);
    QCOMPARE(rig.bus().count(0x13), 11);
    QCOMPARE(unit.answers(0x13), 11);
    QCOMPARE(appstate->logoacks, 10);
    QCOMPARE(driver.titles(), QStringList { "Can't Mody Log" });
    QCOMPARE(driver.boxes[0].kind, QString("critical"));
    QCOMPARE(driver.boxes[0].text, QString("Please Try Again"));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(rig.strays(), QStringList());
}

void tst_Logo::refusals_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("send");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("load, offline") << "offline" << false << "Can't Load Log"
                                   << "Please Connect First";
    QTest::newRow("send, offline") << "offline" << true << "Can't Mody Log"
                                   << "Please Connect First";
    QTest::newRow("send, locked") << "locked" << true << "Can't Mody Log"
                                  << "Please Unlock First";
}

// The unit went offline, or was locked, after the picture was loaded.
void tst_Logo::refusals()
{
    QFETCH(QString, state);
    QFETCH(bool, send);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Rig rig(1, 0.2);
    EmuUnit &unit = online(rig);
    ModalDriver driver;
    loadpattern(driver);
    if (state == "offline") {
        senddisconnect();
        QTRY_COMPARE(int(appstate->curdev->online), 0);
    } else {
        unit.setlock(1, "12345678");
        sendconnect();
        QTRY_COMPARE(int(appstate->curdev->lockstate), 1);
    }
    rig.bus().clearframes();
    QTest::mouseClick(send ? sendbutton() : loadbutton(), Qt::LeftButton);
    QTest::qWait(100);
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].kind, QString("critical"));
    QCOMPARE(driver.boxes[0].title, title);
    QCOMPARE(driver.boxes[0].text, text);
    QCOMPARE(driver.filedialogs, 1);
    QCOMPARE(rig.bus().count(), 0);
}

void tst_Logo::cutshort_data()
{
    QTest::addColumn<int>("before"); // the chunk the fault comes before; 11: after the last
    QTest::addColumn<QString>("fault");
    QTest::addColumn<double>("scale");
    const QStringList faults { "No Connection", "No Connection, then RS232", "unit offline" };
    for (int k : { 1, 5, 10, 11 })
        for (const QString &f : faults)
            QTest::newRow(qPrintable(
                (k == 11 ? QString("after the last answer") : QString("before chunk %1").arg(k))
                + ", " + f))
                << k << f << 0.2;
    QTest::newRow("before chunk 3, No Connection, then RS232, real time")
        << 3 << "No Connection, then RS232" << 1.0;
}

// The fault struck in the slot of the unit's answer to the chunk before: the port closed as
// "No Connection" closes it (and opened again at once as "RS232" opens it; the Remote menu
// takes no click during the send, but a port lost is closed the same way), or the unit's
// report that it is disconnected. The send ends there with its message; the unit has the chunks it
// was sent before, the other unit nothing. Past the last answer the unit has the whole logo, and
// says so.
void tst_Logo::cutshort()
{
    QFETCH(int, before);
    QFETCH(QString, fault);
    QFETCH(double, scale);
    TwoUnits s(0.2);
    s.connect();
    loadpattern(s.driver);
    s.rig.bus().clearframes();
    settimescale(scale);
    int answers = 0;
    qsizetype framesthen = -1;
    QElapsedTimer since;
    // Within an answer's slot no other reply is taken: the unit says it is disconnected in the
    // same write as its answer to the chunk before, armed at the answer ahead of that one.
    const bool offline = fault == "unit offline";
    if (offline && before == 1)
        Rig::disconnectafter(s.unit, 0x13);
    QObject::connect(&comctrl, &CComCtrl::logreturn, s.rig.w, [&] {
        ++answers;
        if (offline && answers == before - 1)
            Rig::disconnectafter(s.unit, 0x13);
        if (answers != before)
            return;
        framesthen = s.rig.bus().frames().size();
        since.start();
        if (fault.startsWith("No Connection")) {
            s.rig.w->actnoconnection->trigger();
            QVERIFY(!comctrl.portopen);
            if (fault.endsWith("RS232")) {
                s.rig.w->actrs232->trigger();
                QVERIFY(comctrl.portopen);
            }
        }
    });
    QTest::mouseClick(sendbutton(), Qt::LeftButton);
    const qint64 took = since.elapsed();

    QVERIFY(since.isValid());
    const int sent = qMin(before, 11);
    QCOMPARE(framesthen, qsizetype(sent));
    if (before <= 10) {
        QVERIFY2(took < 1000, qPrintable(QString::number(took)));
        QCOMPARE(s.driver.titles(), QStringList { "Can't Mody Log" });
        QCOMPARE(s.driver.boxes[0].kind, QString("critical"));
        QCOMPARE(s.driver.boxes[0].text, QString("Please Connect First"));
    } else {
        QCOMPARE(s.driver.titles(), QStringList { "Mody Log Ok" });
    }
    QVERIFY(!QApplication::overrideCursor());
    if (offline)
        QVERIFY(!s.first->online);
    QTest::qWait(100);
    const QByteArray expect = packed(pattern());
    const QList<EmuFrame> frames = s.rig.bus().frames();
    QCOMPARE(frames.size(), sent);
    for (int i = 0; i < sent; ++i)
        QCOMPARE(frames[i].hex(),
            EmuFrame::tohex(
                emuwire::commandframe(0x18, 1, 0x13, char(i) + expect.mid(48 * i, 48))));
    QCOMPARE(s.unit.logo(), expect.left(48 * sent) + QByteArray(528 - 48 * sent, '\0'));
    QCOMPARE(s.other.logo(), QByteArray(528, '\0'));
}

void tst_Logo::devicebarwaits_data()
{
    QTest::addColumn<int>("before"); // the chunk the click comes before; 11: after the last
    QTest::addColumn<double>("scale");
    for (int k : { 1, 5, 10, 11 })
        QTest::newRow(qPrintable(
            k == 11 ? QString("after the last answer") : QString("before chunk %1").arg(k)))
            << k << 0.2;
    QTest::newRow("before chunk 5, real time") << 5 << 1.0;
}

// The second unit chosen on the device bar in the slot of the answer to the chunk before: the
// send goes on to its end on the first unit, which takes the whole logo and says so; the
// second unit gets nothing. Until then the bar marks the first unit; then the second is
// current and takes the next edit.
void tst_Logo::devicebarwaits()
{
    QFETCH(int, before);
    QFETCH(double, scale);
    TwoUnits s(0.2);
    s.connect();
    loadpattern(s.driver);
    s.rig.bus().clearframes();
    settimescale(scale);
    int answers = 0;
    bool stayed = false;
    QObject::connect(&comctrl, &CComCtrl::logreturn, s.rig.w, [&] {
        if (++answers != before)
            return;
        s.rig.choose(1);
        stayed = appstate->curdev == s.first && appstate->curaddr == 1
            && choosing::checkedslots(s.rig) == QList<int> { 0 };
    });
    QTest::mouseClick(sendbutton(), Qt::LeftButton);

    QCOMPARE(answers, 11);
    QVERIFY(stayed);
    QCOMPARE(s.driver.titles(), QStringList { "Mody Log Ok" });
    QVERIFY(!QApplication::overrideCursor());
    const QByteArray expect = packed(pattern());
    QCOMPARE(s.rig.bus().framesto(0x18, 1).size(), 11);
    QCOMPARE(s.unit.logo(), expect);
    QCOMPARE(s.other.logo(), QByteArray(528, '\0'));
    QTRY_COMPARE_WITH_TIMEOUT(appstate->curdev, s.second, 2000);
    QTest::qWait(100);
    QVERIFY(s.rig.bus().framesto(0x18, 2).isEmpty());
    settimescale(0.2);
    choosing::takesnextedit(s.rig, s.second, s.first);
}

QTEST_MAIN(tst_Logo)
#include "tst_logo.moc"
