// A value typed into a field and never applied, then another unit chosen on the device bar:
// the field shows the new unit's record, whether or not the slider behind it had to move, and
// neither Return nor leaving the field afterwards sends anything to either unit. A field that
// applies what it holds when it is left gives the typed value to the unit it was typed on.
// The whole program's window against two emulated units sharing one line.
#include "comboitem.h"
#include "emuimage.h"
#include "formeq.h"
#include "formlimit.h"
#include "modaldriver.h"
#include "programs.h"
#include "rig.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>

class tst_TypedFields : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void unitchange_data();
    void unitchange();

private:
    Rig *rig = nullptr;
    EmuUnit *first = nullptr; // address 1, slot 0
    EmuUnit *second = nullptr; // address 2, slot 1
};

namespace {
// Image bytes a row sets besides its value: offset and byte.
using Bytes = QList<QPair<int, int>>;

struct Field
{
    const char *name;
    const char *view; // the main window's button that shows the view
    const char *channel; // the view's channel button clicked first, or none
    const char *field;
    int offset; // of the setting in the program image, low byte first
    int width;
    int a, b; // the setting on the first and on the second unit
    const char *typed;
    const char *shown; // the field for the second unit's value
    int code; // the setting's command
    int left; // what the first unit gets when leaving the field applies it, else -1
    Bytes extraa, extrab;
    bool pickfir = false; // FIR mode chosen on the second unit before the field is read
    int bframes = 0; // commands the second unit gets (the FIR mode chosen)
};

int firmode(int o)
{
    return emuimage::fir(o) + 4;
}

// Every setting its own channel or part, so that no row sees another's edits.
const Field fields[] = {
    { "gain", "pushButton_2", nullptr, "lineEdit", emuimage::gain(0) + 1, 2, 415, 415, "-3.5",
        "1.5", 0x50, -1 },
    { "gain, another value on the first unit", "pushButton_2", nullptr, "lineEdit_2",
        emuimage::gain(1) + 1, 2, 300, 415, "-3.5", "1.5", 0x50, -1 },
    { "delay", "pushButton_3", nullptr, "Editdelaymi", emuimage::delay(0), 2, 48, 48, "20", "1.00",
        0x51, -1 },
    { "delay, another value on the first unit", "pushButton_3", nullptr, "Editdelaymi_2",
        emuimage::delay(1), 2, 96, 48, "20", "1.00", 0x51, -1 },
    { "limiter attack", "pushButton_5", nullptr, "Editdelayinmi_5", emuimage::limiter(0) + 4, 2,
        100, 100, "250", "100ms", 0x30, 250 },
    { "limiter release", "pushButton_5", nullptr, "Editdelayinme_5", emuimage::limiter(0) + 6, 1,
        19, 19, "500", "1000ms", 0x30, -1 },
    { "limiter input threshold", "pushButton_5", nullptr, "Editlimitinhold",
        emuimage::limiter(0) + 1, 2, 250, 250, "-3", "5.0dBu", 0x30, -1 },
    { "limiter output threshold", "pushButton_5", nullptr, "Editlimithold",
        emuimage::limiter(4) + 1, 2, 250, 250, "-3", "5.0dBu", 0x30, 170 },
    { "peak attack", "pushButton_8", nullptr, "Editlimita1", emuimage::peak(0) + 3, 1, 10, 10, "50",
        "10ms", 0x31, 50 },
    { "peak release", "pushButton_8", nullptr, "Editlimitb2", emuimage::peak(1) + 4, 1, 4, 4, "500",
        "200ms", 0x31, 10 },
    { "peak threshold", "pushButton_8", nullptr, "Editlimitc3", emuimage::peak(2) + 1, 2, 250, 250,
        "-3", "5.0dBu", 0x31, 170 },
    { "PEQ band frequency", "pushButton_6", "eqbtnout1", "Editeqfreq", emuimage::peq(4, 0) + 1, 2,
        200, 200, "5000", "481.0", 0x20, -1 },
    { "PEQ band frequency, another value on the first unit", "pushButton_6", "eqbtnout1",
        "Editeqfreq_2", emuimage::peq(4, 1) + 1, 2, 150, 200, "5000", "481.0", 0x20, -1 },
    { "PEQ band gain", "pushButton_6", "eqbtnout1", "Editeqgain_3", emuimage::peq(4, 2) + 3, 2, 315,
        315, "-3.5", "1.5", 0x20, -1 },
    { "PEQ band Q", "pushButton_6", "eqbtnout1", "Editeqq_4", emuimage::peq(4, 3) + 5, 1, 20, 20,
        "0.5", "1.500", 0x20, -1 },
    { "PEQ channel gain", "pushButton_6", "eqbtnout2", "eq_lineEdit", emuimage::gain(5) + 1, 2, 415,
        415, "-3.5", "1.5", 0x50, 365 },
    { "crossover high-pass", "pushButton_6", "eqbtnout3", "Editeqfreqhigh", emuimage::xover(2) + 1,
        2, 100, 100, "5000", "68.8", 0x23, -1 },
    { "crossover low-pass", "pushButton_6", "eqbtnout3", "Editeqfreqlow", emuimage::xover(2) + 4, 2,
        300, 300, "5000", "3300.0", 0x23, -1 },
    { "FIR high-pass edge", "pushButton_6", "eqbtnout4", "Editeqfirfreqhigh", emuimage::fir(3) + 5,
        2, 250, 250, "5000", "1260.0", 0x24, -1, { { emuimage::fir(3), 1 }, { firmode(3), 0x80 } },
        { { emuimage::fir(3), 1 }, { firmode(3), 0x80 } } },
    { "FIR low-pass edge", "pushButton_6", "eqbtnout5", "Editeqfirfreqlow", emuimage::fir(4) + 7, 2,
        250, 250, "5000", "1260.0", 0x24, -1, { { emuimage::fir(4), 2 }, { firmode(4), 0x80 } },
        { { emuimage::fir(4), 2 }, { firmode(4), 0x80 } } },
    { "FIR edge, FIR mode chosen on the second unit", "pushButton_6", "eqbtnout6",
        "Editeqfirfreqhigh", emuimage::fir(5) + 5, 2, 250, 250, "5000", "1260.0", 0x24, -1,
        { { emuimage::fir(5), 1 }, { firmode(5), 0x80 } }, { { emuimage::fir(5), 1 } }, true, 1 },
};

void put(QByteArray &img, int offset, int width, int value)
{
    img[offset] = char(value & 0xff);
    if (width == 2)
        img[offset + 1] = char(value >> 8);
}

int get(const QByteArray &img, int offset, int width)
{
    return quint8(img[offset]) | (width == 2 ? quint8(img[offset + 1]) << 8 : 0);
}

QByteArray program(int seed, bool second)
{
    QByteArray img = sampleprogram(seed);
    for (const Field &f : fields) {
        put(img, f.offset, f.width, second ? f.b : f.a);
        for (const auto &[offset, value] : second ? f.extrab : f.extraa)
            img[offset] = char(value);
    }
    return img;
}

const int editcodes[] = { 0x20, 0x23, 0x24, 0x30, 0x31, 0x50, 0x51 };

// The edit commands the unit at addr got.
QList<EmuFrame> edits(EmuBench &bus, quint8 addr)
{
    QList<EmuFrame> got;
    for (const EmuFrame &f : bus.framesto(0x18, addr))
        if (std::find(std::begin(editcodes), std::end(editcodes), f.code) != std::end(editcodes))
            got << f;
    return got;
}
}

void tst_TypedFields::initTestCase()
{
    rig = new Rig(1, 0.2);
    first = &rig->bus().addunit(0x18, 1);
    second = &rig->bus().addunit(0x18, 2);
    first->setworking(program(1, false));
    second->setworking(program(2, true));
    rig->search();
    QCOMPARE(slotlabel(1), QString("4IN8OUT:02"));
    // Both connected, as a user does: choose, connect.
    for (int slot : { 1, 0 }) {
        rig->choose(slot);
        rig->clickconnect();
        QVERIFY(appstate->curdev->online);
    }
}

void tst_TypedFields::cleanupTestCase()
{
    delete rig;
    rig = nullptr;
}

void tst_TypedFields::unitchange_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(fields)); ++i)
        QTest::newRow(fields[i].name) << i;
}

void tst_TypedFields::unitchange()
{
    QFETCH(int, row);
    const Field &f = fields[row];
    ModalDriver boxes;
    rig->choose(0);
    QCOMPARE(appstate->curdev, finddevicerec(0x18, 1));
    QTest::mouseClick(rig->w->findChild<QPushButton *>(f.view), Qt::LeftButton);
    if (f.channel)
        QTest::mouseClick(formeq->findChild<QPushButton *>(f.channel), Qt::LeftButton);
    // The FIR window may have come up in front: the user goes back to the main window.
    rig->w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig->w));
    auto *field = rig->w->findChild<QWidget *>(f.field);
    QVERIFY(field);
    if (auto *rows = formlimit->findChild<QScrollArea *>("scrollarealimit");
        rows->isAncestorOf(field))
        rows->ensureWidgetVisible(field);
    QVERIFY(field->isVisible());
    const QByteArray firstbefore = first->working();
    const QByteArray secondbefore = second->working();
    rig->bus().clearframes();

    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, f.typed);
    auto text = [field] {
        if (auto *box = qobject_cast<QAbstractSpinBox *>(field))
            return box->text();
        return qobject_cast<QLineEdit *>(field)->text();
    };
    QCOMPARE(text(), QString(f.typed));
    rig->choose(1);
    QCOMPARE(appstate->curdev, finddevicerec(0x18, 2));
    if (f.pickfir) {
        rig->w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rig->w));
        QVERIFY(clickitem(formeq->findChild<QComboBox *>("comboBox_ir"), 1));
    }
    QVERIFY(field->isVisible());
    QCOMPARE(text(), QString(f.shown));

    // Return in the field, then away from it.
    rig->w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig->w));
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
    QCOMPARE(text(), QString(f.shown));
    // Every editor's send timer has ticked often enough to send what it held.
    QTest::qWait(600);

    const QList<EmuFrame> tofirst = edits(rig->bus(), 1);
    const QList<EmuFrame> tosecond = edits(rig->bus(), 2);
    QCOMPARE(tofirst.size(), f.left >= 0 ? 1 : 0);
    for (const EmuFrame &e : tofirst)
        QCOMPARE(e.code, quint8(f.code));
    QCOMPARE(get(first->working(), f.offset, f.width), f.left >= 0 ? f.left : f.a);
    QCOMPARE(tosecond.size(), f.bframes);
    for (const EmuFrame &e : tosecond)
        QCOMPARE(e.code, quint8(f.code));
    QCOMPARE(get(second->working(), f.offset, f.width), f.b);
    DeviceRecord *two = finddevicerec(0x18, 2);
    two->packimage();
    QCOMPARE(get(two->packedimage.tobytes(), f.offset, f.width), f.b);
    if (f.bframes == 0)
        QCOMPARE(second->working(), secondbefore);
    if (f.left < 0)
        QCOMPARE(first->working(), firstbefore);
    QCOMPARE(boxes.titles(), QStringList());
}

QTEST_MAIN(tst_TypedFields)
#include "tst_typedfields.moc"
