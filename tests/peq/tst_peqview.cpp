// The PEQ view inside the whole program, connected to an emulated unit: its form, channel
// picks from the overview and from its own bar, the model rebuild, the lock covers, the
// band panel's scrolling, channel gain, mute and bypass-all, and how it closes.
#include "formphase.h"
#include "peqrig.h"
#include "slotscan.h"
#include "ui_formeqdraw.h"
#include "ui_formphase.h"

#include <QDoubleSpinBox>
#include <QMdiSubWindow>

class tst_PeqView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void form();
    void channelpicks_data();
    void channelpicks();
    void modelrebuild_data();
    void modelrebuild();
    void leaveslackedchannel();
    void foreignslope();
    void lock_data();
    void lock();
    void scrollers_data();
    void scrollers();
    void bypassall_data();
    void bypassall();
    void typedgain_data();
    void typedgain();
    void gainsteps();
    void mute();
    void mutemidpick();
    void closing();

private:
    PeqRig peq;
};

namespace {
QString geometry(const QWidget *w)
{
    const QRect r = w->geometry();
    return QString("%1,%2,%3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QStringList items(const QComboBox *c)
{
    QStringList list;
    for (int i = 0; i < c->count(); ++i)
        list << c->itemText(i);
    return list;
}
}

void tst_PeqView::initTestCase()
{
    QVERIFY(peq.start());
}

void tst_PeqView::cleanupTestCase()
{
    peq.stop();
}

void tst_PeqView::init()
{
    if (appstate->curdev->devtype != peq.type)
        peq.current();
    peq.reset();
}

void tst_PeqView::form()
{
    Ui::FormEq *ui = peq.ui();
    // Later children lie above earlier ones: the crossover area over the band rows, the
    // covers over all but the title strip, the second scroll bar and the channel bar.
    QStringList order;
    for (QObject *o : ui->widgeteqin->children())
        order << o->objectName();
    QCOMPARE(order,
        QStringList({ "widgeteqgain", "widgetdraw", "widgeteqbtns", "widgetoutaa", "btneqbypassall",
            "vlSlidereqview", "widgetpeqlockback", "widgetpeqlockback_2", "label666",
            "vlSlidereqview_2", "widgeteqtop" }));

    // Every by-name slot binds to a control, so none is silently dead.
    int bound = 0;
    QCOMPARE(unboundslots(formeq, bound), QStringList());
    QCOMPARE(bound, 38);

    QCOMPARE(items(ui->comboBox_ir), QStringList({ "IIR", "FIR" }));
    QCOMPARE(items(ui->cbxFirFlat), QStringList({ "FLAT", "HP", "LP", "BP" }));
    QCOMPARE(items(ui->cbxFirorder), QStringList({ "64", "96", "114" }));
    QCOMPARE(items(ui->cbxHPFSlopehigh).mid(0, 10),
        QStringList({ "FLAT THRU", "Bessel  12", "Butwrth 12", "Lnk/Ril 12", "Bessel  24",
            "Butwrth 24", "Lnk/Ril 24", "Bessel  36", "Butwrth 36", "Lnk/Ril 36" }));
    QCOMPARE(items(ui->cbxHPFSlopelow), items(ui->cbxHPFSlopehigh));

    QDoubleSpinBox *db = ui->eq_lineEdit;
    QCOMPARE(db->minimum(), -40.0);
    QCOMPARE(db->maximum(), 12.0);
    QCOMPARE(db->decimals(), 1);
    QCOMPARE(db->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(ui->btneqbypassall->text(), QString("BypassAll"));
    // The two leftover labels exist but lie below the FIR panel's area.
    for (QWidget *l :
        { static_cast<QWidget *>(ui->label_hp), static_cast<QWidget *>(ui->label_lp) })
        QVERIFY(!ui->widget_fir->rect().intersects(l->geometry()));
    QCOMPARE(geometry(ui->widgetoutaa), QString("39,192,723x103"));
    QCOMPARE(geometry(ui->widgetdraw), QString("30,320,860x260"));
    // The working ranges the view gives the placeholder sliders.
    QCOMPARE(ui->sldreqfreqlow->minimum(), 35);
    QCOMPARE(ui->sldreqfreqhigh->maximum(), 398);
    QCOMPARE(ui->sldreqfirlow->minimum(), 190);
    QCOMPARE(ui->sldreqfirhigh->maximum(), 398);
    QCOMPARE(ui->vlSliderGain_1->maximum(), 520);
    QCOMPARE(ui->vlSlidereqview->maximum(), 4);
    QCOMPARE(ui->vlSlidereqview_2->maximum(), 1);
    // The FIR window waits, unshown, 30 pixels from the right and 25 from the top.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(formeq->firview->frameGeometry().right(), screen.width() - 31);
    QCOMPARE(formeq->firview->y(), 25);
}

void tst_PeqView::channelpicks_data()
{
    QTest::addColumn<QString>("button"); // on the overview (btn...) or in the view (eq...)
    QTest::addColumn<int>("chindex");

    const char *overview[]
        = { "btneq1", "btneq1_3", "btneq1_4", "btneq1_5", "btnouteq", "btnouteq_2", "btnouteq_3",
              "btnouteq_4", "btnouteq_5", "btnouteq_6", "btnouteq_7", "btnouteq_8" };
    for (int ch : { 0, 3, 4, 11 })
        QTest::addRow("overview %s", overview[ch]) << overview[ch] << ch;
    for (int ch : { 1, 2, 5, 10 })
        QTest::addRow("view channel %d", ch) << QString() << ch;
}

// Either way the view shows the channel's settings, checks its button and shows the
// crossover area for an output only.
void tst_PeqView::channelpicks()
{
    QFETCH(QString, button);
    QFETCH(int, chindex);

    DeviceRecord *d = peq.dev();
    d->chgain[chindex].level = 350;
    d->bypassflags[chindex] = 1;
    d->peq[chindex][2].freq = 238;
    if (chindex >= 4)
        d->lowpass[chindex - 4].freq = 250;
    if (button.isEmpty()) {
        peq.pick(chindex);
    } else {
        QTest::mouseClick(formmainview->findChild<QPushButton *>(button), Qt::LeftButton);
        QVERIFY(appstate->subwinpeq->isVisible());
    }

    QCOMPARE(appstate->peqch, chindex);
    QCOMPARE(appstate->eqchno, chindex + 1);
    QCOMPARE(formeq->curch, chindex);
    QCOMPARE(peq.channelbar().indexOf('x'), chindex);
    QCOMPARE(peq.ui()->vlSliderGain_1->value(), 350);
    QCOMPARE(peq.ui()->eq_lineEdit->text(), QString("-5.0"));
    QVERIFY(peq.ui()->btneqbypassall->isChecked());
    QCOMPARE(peq.find<QLineEdit>("Editeqfreq_3")->text(), QString("1000.0"));
    QCOMPARE(peq.ui()->widgetoutaa->isVisible(), chindex >= 4);
    if (chindex >= 4)
        QCOMPARE(peq.ui()->Editeqfreqlow->text(), QString("1260.0"));
    QCOMPARE(int(appstate->peqbusy), 0);
}

void tst_PeqView::modelrebuild_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("chindex");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<bool>("scroller");
    QTest::addColumn<bool>("scroller2");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("slopes");

    QTest::newRow("PX730 input") << 0x18 << 1 << "oxoooooooooo" << false << false << "0,0,748x208"
                                 << 10;
    QTest::newRow("PX730 output") << 0x18 << 6 << "ooooooxooooo" << false << true << "0,0,748x260"
                                  << 10;
    QTest::newRow("PX520 input") << 0x16 << 1 << "ox--oooooo--" << true << false << "0,0,748x500"
                                 << 13;
    QTest::newRow("PX520 output") << 0x16 << 9 << "oo--ooooox--" << true << false << "0,0,748x500"
                                  << 13;
    QTest::newRow("PX510 output") << 0x14 << 5 << "oo--oxoo----" << true << false << "0,0,748x500"
                                  << 13;
}

// Each model shows its own channels and band rows; the 48 dB slopes come and go with it,
// once each.
void tst_PeqView::modelrebuild()
{
    QFETCH(int, type);
    QFETCH(int, chindex);
    QFETCH(QString, bar);
    QFETCH(bool, scroller);
    QFETCH(bool, scroller2);
    QFETCH(QString, panel);
    QFETCH(int, slopes);

    peq.pick(chindex);
    for (int round = 0; round < 2; ++round) {
        if (type == 0x18)
            peq.current();
        else
            peq.other(byte(type));
        QCOMPARE(peq.channelbar(), bar);
        QCOMPARE(peq.ui()->vlSlidereqview->isVisible(), scroller);
        QCOMPARE(peq.ui()->vlSlidereqview_2->isVisible(), scroller2);
        QCOMPARE(geometry(formeq->bands()), panel);
        QCOMPARE(peq.ui()->cbxHPFSlopehigh->count(), slopes);
        QCOMPARE(peq.ui()->cbxHPFSlopelow->count(), slopes);
    }
    if (slopes == 13)
        QCOMPARE(peq.ui()->cbxHPFSlopelow->itemText(12), QString("Lnk/Ril 48"));
    peq.current();
    QCOMPARE(peq.ui()->cbxHPFSlopelow->count(), 10);
    QCOMPARE(peq.channelbar().count('-'), 0);
}

// A unit without OUT7 becoming current moves the view to OUT1, checked in the channel bar;
// the unit with OUT7 made current again keeps OUT1.
void tst_PeqView::leaveslackedchannel()
{
    peq.pick(10);
    peq.other(0x14);
    QCOMPARE(formeq->curch, 4);
    QCOMPARE(appstate->peqch, 4);
    QCOMPARE(peq.channelbar(), QString("oo--xooo----"));
    QVERIFY(!peq.find<QPushButton>("eqbtnout7")->isChecked());
    peq.current();
    QCOMPARE(formeq->curch, 4);
    QCOMPARE(peq.channelbar(), QString("ooooxooooooo"));
}

// A 48 dB slope shows on the models that offer it. One the PX730 does not offer stays in
// its record when the items go, with the combo showing none, and nothing is sent for it.
void tst_PeqView::foreignslope()
{
    QComboBox *low = peq.ui()->cbxHPFSlopelow;
    peq.pick(5);
    peq.other(0x14);
    appstate->curdev->lowpass[1] = { 11, 300 };
    appstate->curdev->highpass[1] = { 2, 100 };
    peq.pick(5);
    QCOMPARE(low->currentText(), QString("Butwrth 48"));

    DeviceRecord *d = finddevicerec(0x18, 1);
    d->lowpass[1] = { 12, 300 };
    peq.current();
    QCOMPARE(int(d->lowpass[1].slope), 12);
    QCOMPARE(low->count(), 10);
    QCOMPARE(low->currentIndex(), -1);
    peq.drain();
    QVERIFY(peq.arrived(0x23, 0));
}

void tst_PeqView::lock_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("lockstate");
    QTest::addColumn<bool>("covered");

    QTest::newRow("online, no lock") << 1 << 0 << false;
    QTest::newRow("online, change only") << 1 << 1 << true;
    QTest::newRow("online, change and view") << 1 << 2 << false;
    QTest::newRow("online, change and mute") << 1 << 3 << true;
    QTest::newRow("online, everything") << 1 << 4 << false;
    QTest::newRow("offline, change only") << 0 << 1 << false;
    QTest::newRow("offline, change and mute") << 0 << 3 << false;
}

// The covers follow the lock; what lies under a shown cover takes neither clicks nor keys,
// while the channel bar and the second scroll bar stay usable.
void tst_PeqView::lock()
{
    QFETCH(int, online);
    QFETCH(int, lockstate);
    QFETCH(bool, covered);

    peq.pick(4);
    DeviceRecord *d = peq.dev();
    d->online = byte(online);
    d->lockstate = byte(lockstate);
    QVERIFY(peq.focus(peq.ui()->Editeqfreqlow));
    emit peq.rig->w->updatepeqlock();

    Ui::FormEq *ui = peq.ui();
    QCOMPARE(ui->widgetpeqlockback->isVisible(), covered);
    QCOMPARE(ui->widgetpeqlockback_2->isVisible(), covered);
    for (QWidget *w : std::initializer_list<QWidget *> { ui->vlSliderGain_1, ui->btneqbypassall,
             ui->Editeqfreqlow, ui->widgetdraw->ui->widgetshow, formeq->bands() })
        QCOMPARE(w->isEnabled(), !covered);
    QCOMPARE(ui->Editeqfreqlow->hasFocus(), !covered);
    QVERIFY(ui->eqbtnout2->isEnabled());
    QVERIFY(ui->vlSlidereqview_2->isEnabled());
    if (covered) {
        QTest::keyClick(ui->Editeqfreqlow, Qt::Key_Up);
        QCOMPARE(d->lowpass[0].freq, 300);
    }
    peq.pick(5);
    QCOMPARE(formeq->curch, 5);

    d->online = 1;
    d->lockstate = 0;
    emit peq.rig->w->updatepeqlock();
    QVERIFY(ui->widgetpeqlockback->isHidden());
    QVERIFY(ui->vlSliderGain_1->isEnabled());
}

void tst_PeqView::scrollers_data()
{
    QTest::addColumn<int>("type");
    // pN picks chindex N, sV / tV set a scroller, bN picks a band on the curve, r rebuilds
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("shown"); // "12": which scrollers show
    QTest::addColumn<QString>("panel");

    QTest::newRow("PX730 IN-B") << 0x18 << "p1"
                                << ""
                                << "0,0,748x208";
    // The panel takes its place from the scroll bar's handler, which a pick that finds it
    // at its remembered position does not run.
    QTest::newRow("PX730 OUT3 after an input") << 0x18 << "p1 p6"
                                               << "2"
                                               << "0,0,748x208";
    QTest::newRow("PX730 OUT3 after a PX730 rebuild") << 0x18 << "p6 r"
                                                      << "2"
                                                      << "0,0,748x260";
    QTest::newRow("PX730 OUT3 scrolled") << 0x18 << "p6 t0"
                                         << "2"
                                         << "0,-104,748x260";
    QTest::newRow("PX730 OUT3 scrolled, then IN-B") << 0x18 << "p6 t0 p1"
                                                    << ""
                                                    << "0,0,748x208";
    QTest::newRow("PX730 OUT3 after IN-B starts at the top") << 0x18 << "p6 t0 p1 p6"
                                                             << "2"
                                                             << "0,0,748x260";
    QTest::newRow("PX730 band 4 on an output scrolls down") << 0x18 << "p6 b3"
                                                            << "2"
                                                            << "0,-104,748x260";
    QTest::newRow("PX730 band 2 scrolls back") << 0x18 << "p6 b3 b1"
                                               << "2"
                                               << "0,0,748x260";
    QTest::newRow("PX730 band on an input") << 0x18 << "p0 b3"
                                            << ""
                                            << "0,0,748x208";
    QTest::newRow("PX520 IN-A") << 0x16 << "p0"
                                << "1"
                                << "0,0,748x500";
    for (int v = 0; v <= 3; ++v)
        QTest::addRow("PX520 OUT1 at %d", v) << 0x16 << QString("p4 s%1").arg(v) << "1"
                                             << QString("0,%1,748x500").arg(-(4 - v) * 52);
    QTest::newRow("PX520 band 6") << 0x16 << "p4 b5"
                                  << "1"
                                  << "0,-208,748x500";
    QTest::newRow("PX520 band 3") << 0x16 << "p4 b2"
                                  << "1"
                                  << "0,-104,748x500";
    QTest::newRow("PX520 band 1 after band 6") << 0x16 << "p4 b5 b0"
                                               << "1"
                                               << "0,0,748x500";
    QTest::newRow("PX520 position kept over picks") << 0x16 << "p4 s1 p5"
                                                    << "1"
                                                    << "0,-156,748x500";
}

// The band panel moves inside its viewport: by the two scroll bars, by a band point picked
// on the curve, and by channel picks.
void tst_PeqView::scrollers()
{
    QFETCH(int, type);
    QFETCH(QString, steps);
    QFETCH(QString, shown);
    QFETCH(QString, panel);

    if (type != 0x18)
        peq.other(byte(type));
    Ui::FormEq *ui = peq.ui();
    for (const QString &s : steps.split(' ')) {
        const int n = s.mid(1).toInt();
        if (s[0] == 'p')
            peq.pick(n);
        else if (s[0] == 's')
            ui->vlSlidereqview->setValue(n);
        else if (s[0] == 't')
            ui->vlSlidereqview_2->setValue(n);
        else if (s[0] == 'r')
            peq.current();
        else
            emit ui->widgetdraw->btnschanged(n);
    }
    QCOMPARE(ui->vlSlidereqview->isVisible(), shown.contains('1'));
    QCOMPARE(ui->vlSlidereqview_2->isVisible(), shown.contains('2'));
    QCOMPARE(geometry(formeq->bands()), panel);
    QCOMPARE(formeq->scrollpos, ui->vlSlidereqview->isVisible() ? ui->vlSlidereqview->value() : 4);
}

void tst_PeqView::bypassall_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("mask"); // link mask of IN-A
    QTest::addColumn<QList<int>>("stored"); // IN-A after each of two clicks
    QTest::addColumn<int>("inc"); // IN-C's byte after the first click

    QTest::newRow("graphic bypass kept, bits 1-3 cleared")
        << 0x1E << 1 << QList<int> { 0x11, 0x10 } << 0;
    QTest::newRow("plain") << 0x00 << 1 << QList<int> { 0x01, 0x00 } << 0;
    QTest::newRow("IN-A and IN-C linked") << 0x00 << 5 << QList<int> { 0x01, 0x00 } << 0x11;
}

// The byte is stored and sent at once, for the channel shown only; a linked channel gets
// the bit in the record, and the overview's EQ caption follows.
void tst_PeqView::bypassall()
{
    QFETCH(int, before);
    QFETCH(int, mask);
    QFETCH(QList<int>, stored);
    QFETCH(int, inc);

    DeviceRecord *d = peq.dev();
    d->bypassflags[0] = byte(before);
    d->bypassflags[2] = 0x10;
    d->linkmask[0] = d->linkmask[2] = byte(mask);
    appstate->inlinked = mask != 1;
    peq.pick(0);
    d->bypassflags[0] = byte(before);
    peq.bus().clearframes();

    QList<QByteArray> expected;
    for (int i = 0; i < 2; ++i) {
        peq.click("btneqbypassall");
        QCOMPARE(int(d->bypassflags[0]), stored[i]);
        if (i == 0) {
            QCOMPARE(int(d->bypassflags[2]), mask == 1 ? 0x10 : inc);
            QCOMPARE(formmainview->findChild<QWidget *>("peqbypass")->styleSheet(),
                QString("color: rgb(84,84, 84);"));
        }
        expected << emuwire::commandframe(
            0x18, 1, 0x22, QByteArray::fromHex("00") + char(stored[i]));
    }
    QVERIFY(peq.arrived(0x22, 2));
    QCOMPARE(raws(peq.bus().frames(0x22)), expected);
    QCOMPARE(formmainview->findChild<QWidget *>("peqbypass")->styleSheet(),
        QString("color: rgb(152,176, 255);"));
}

void tst_PeqView::typedgain_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("shown");

    QTest::newRow("2.3") << "2.3" << 423 << "2.3";
    QTest::newRow("-39.8") << "-39.8" << 2 << "-39.8";
    QTest::newRow("12.0") << "12.0" << 520 << "12.0";
    QTest::newRow("-40.0") << "-40.0" << 0 << "-40.0";
    QTest::newRow("-0.1") << "-0.1" << 399 << "-0.1";
    QTest::newRow("two decimals round") << "-12.35" << 277 << "-12.3";
}

// A typed gain goes through the gain view, which stores it and sends it paced; the value
// is the one typed, to the tenth.
void tst_PeqView::typedgain()
{
    QFETCH(QString, typed);
    QFETCH(int, level);
    QFETCH(QString, shown);

    peq.pick(5);
    QVERIFY(peq.enter(peq.ui()->eq_lineEdit, typed));
    QCOMPARE(peq.dev()->chgain[5].level, level);
    QCOMPARE(peq.ui()->vlSliderGain_1->value(), level);
    QCOMPARE(peq.ui()->eq_lineEdit->text(), shown);
    QVERIFY(peq.bus().waitforframes(0x50, 1, 3000));
    QCOMPARE(peq.bus().frames(0x50).last().raw, gainframe(0x18, 1, 5, 0, level));
}

// The step buttons move the gain a tenth of a dB through the gain view; a move while the
// gain view loads changes the field only.
void tst_PeqView::gainsteps()
{
    peq.pick(1);
    peq.click("eqbtnup");
    peq.click("eqbtnup");
    peq.click("eqbtndown");
    QCOMPARE(peq.dev()->chgain[1].level, 401);
    QCOMPARE(peq.ui()->eq_lineEdit->text(), QString("0.1"));
    QVERIFY(peq.bus().waitforframes(0x50, 1, 3000));
    QTest::qWait(300);
    QCOMPARE(peq.bus().frames(0x50).last().raw, gainframe(0x18, 1, 1, 0, 401));

    appstate->gainbusy = 1;
    peq.ui()->vlSliderGain_1->setValue(300);
    appstate->gainbusy = 0;
    QCOMPARE(peq.ui()->eq_lineEdit->text(), QString("-10.0"));
    QCOMPARE(peq.dev()->chgain[1].level, 401);
}

// Mute is stored here and sent at once; a linked channel takes it in the record only.
void tst_PeqView::mute()
{
    DeviceRecord *d = peq.dev();
    d->linkmask[4] = d->linkmask[6] = 0x05;
    appstate->outlinked = 1;
    peq.pick(4);
    peq.bus().clearframes();
    peq.click("eq_btngainm");
    QCOMPARE(int(d->chgain[4].mute), 1);
    QCOMPARE(int(d->chgain[6].mute), 1);
    QCOMPARE(
        peq.ui()->eq_btngainm->styleSheet(), QString("background-image:url(:/eq/skin/PEQ05.png);"));
    QVERIFY(peq.bus().waitforframes(0x50, 1, 3000));
    QTest::qWait(300);
    QCOMPARE(raws(peq.bus().frames(0x50)), QList<QByteArray> { gainframe(0x18, 1, 4, 1, 400) });
    peq.click("eq_btngainm");
    QCOMPARE(int(d->chgain[4].mute), 0);
    QCOMPARE(peq.ui()->eq_btngainm->styleSheet(),
        QString("background-image:url(:/eq/skin/PEQ03c.png);"));
}

// A mute clicked while a channel pick still reloads the band panel: the button shows the
// channel picked before, so the click is not taken for the one picked.
void tst_PeqView::mutemidpick()
{
    peq.reset();
    DeviceRecord *d = peq.dev();
    d->chgain[4].mute = 1;
    peq.pick(4);
    QVERIFY(peq.ui()->eq_btngainm->isChecked());
    peq.bus().clearframes();
    bool clicked = false;
    QTimer::singleShot(0, formeq, [&] {
        clicked = true;
        QCOMPARE(formeq->curch, 5);
        QVERIFY(peq.ui()->eq_btngainm->isChecked());
        peq.click("eq_btngainm");
    });
    peq.pick(5);
    QVERIFY(clicked);
    QTest::qWait(300);
    QCOMPARE(peq.bus().count(0x50), 0);
    QCOMPARE(int(d->chgain[4].mute), 1);
    QCOMPARE(int(d->chgain[5].mute), 0);
    QVERIFY(!peq.ui()->eq_btngainm->isChecked());
    QCOMPARE(peq.ui()->eq_btngainm->styleSheet(),
        QString("background-image:url(:/eq/skin/PEQ03c.png);"));
    d->chgain[4].mute = 0;
}

// Closing the view hides its sub-window for the overview and leaves the FIR window as it
// is; closing the main window closes the FIR and phase windows with it.
void tst_PeqView::closing()
{
    peq.dev()->fir[2].firmode = 1;
    peq.pick(6);
    QVERIFY(formeq->firview->isVisible());
    formeq->close();
    QVERIFY(!appstate->subwinpeq->isVisible());
    QVERIFY(appstate->subwinmain->isMaximized());
    QVERIFY(!formeq->isHidden());
    QVERIFY(formeq->firview->isVisible());
    formeq->bands()->phasewindow->show();

    peq.rig->w->close();
    QVERIFY(!formeq->firview->isVisible());
    QVERIFY(!formeq->bands()->phasewindow->isVisible());
    QCOMPARE(peq.rig->strays(), QStringList());
}

QTEST_MAIN(tst_PeqView)
#include "tst_peqview.moc"
