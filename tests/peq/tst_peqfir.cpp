// FIR mode of the PEQ view at an emulated unit: the IIR/FIR switch, type, order and window
// choices, the two frequency rows with their band-pass order, typed values and steppers, the
// reload, links, the FIR window, and the frames that go out.
#include "filtertables.h"
#include "peqrig.h"

class tst_PeqFir : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void modeswitch();
    void types_data();
    void types();
    void unfocused();
    void windows_data();
    void windows();
    void order();
    void bandpass();
    void typed_data();
    void typed();
    void steppers();
    void reload();
    void lists();
    void linked();
    void window_data();
    void window();

private:
    // OUT1 in FIR mode with the given type, shown.
    void showfir(int type);
    // The FIR frame for OUT1's record as it stands.
    QByteArray expected(int chindex = 4) const;

    PeqRig peq;
};

namespace {
QString freqshown(int index)
{
    return QString::number(float(freqtab[index]), 'f', 1);
}

// "rows" as seen: window list, order, upper row, lower row; 1 enabled, 0 not.
QString enabled(const Ui::FormEq *ui)
{
    QString s;
    for (const QWidget *w : std::initializer_list<const QWidget *> { ui->cbxFirWindows,
             ui->cbxFirorder, ui->sldreqfirhigh, ui->Editeqfirfreqhigh, ui->btnupeqfreqhigh_2,
             ui->sldreqfirlow, ui->Editeqfirfreqlow, ui->btndowneqfreqlow_2 })
        s += w->isEnabled() ? '1' : '0';
    return s;
}
}

void tst_PeqFir::initTestCase()
{
    QVERIFY(peq.start());
    peq.pick(4);
}

void tst_PeqFir::cleanupTestCase()
{
    peq.stop();
}

void tst_PeqFir::init()
{
    peq.reset();
    peq.pick(4);
    peq.bus().clearframes();
}

void tst_PeqFir::showfir(int type)
{
    FirSetting &f = peq.dev()->fir[0];
    f.firtype = byte(type);
    f.firmode = 1;
    peq.pick(4);
    peq.activate();
    peq.bus().clearframes();
}

QByteArray tst_PeqFir::expected(int chindex) const
{
    const FirSetting &f = peq.dev()->fir[chindex - 4];
    const int window = f.firtype == 3 ? f.winbp : (f.firtype == 2 ? f.winlp : f.winhp);
    const bool bp = f.firtype == 3;
    return firframe(0x18, chindex, f.firtype, window, f.order, f.firmode != 0,
        bp ? f.bpfreqlo : f.hpfreq, bp ? f.bpfreqhi : f.lpfreq);
}

// To FIR and back: the panels swap, the FIR window comes and goes, and each switch is one
// FIR frame, with bit 7 of the order byte telling the mode. Going back writes the crossover
// controls again, which sends no crossover frame.
void tst_PeqFir::modeswitch()
{
    Ui::FormEq *ui = peq.ui();
    DeviceRecord *d = peq.dev();
    d->fir[0] = FirSetting { 2, 1, 200, 300, 220, 320, 0, 2, 3, 6 };
    peq.pick(4);
    peq.bus().clearframes();

    QVERIFY(peq.choose(ui->comboBox_ir, 1));
    QCOMPARE(int(d->fir[0].firmode), 1);
    QVERIFY(ui->widget_fir->isVisible());
    QVERIFY(!ui->widget_iir->isVisible());
    QVERIFY(formeq->firview->isVisible());
    QCOMPARE(ui->cbxFirFlat->currentText(), QString("LP"));
    QCOMPARE(ui->cbxFirWindows->count(), 11);
    QCOMPARE(ui->cbxFirWindows->currentText(), QString("HannWin"));
    QCOMPARE(ui->cbxFirorder->currentText(), QString("96"));
    QCOMPARE(enabled(ui), QString("11000111"));
    QCOMPARE(ui->sldreqfirlow->value(), 300);
    QCOMPARE(ui->Editeqfirfreqlow->text(), freqshown(300));
    peq.drain();
    QVERIFY(peq.arrived(0x24, 1));
    QCOMPARE(peq.bus().frames(0x24)[0].raw, firframe(0x18, 4, 2, 3, 1, true, 200, 300));

    // A linked output's edit moved the low-pass meanwhile: the controls take it back.
    d->lowpass[0].freq = 310;
    peq.bus().clearframes();
    QVERIFY(peq.choose(ui->comboBox_ir, 0));
    QCOMPARE(int(d->fir[0].firmode), 0);
    QVERIFY(ui->widget_iir->isVisible());
    QVERIFY(!ui->widget_fir->isVisible());
    QVERIFY(!formeq->firview->isVisible());
    QCOMPARE(ui->sldreqfreqlow->value(), 310);
    QCOMPARE(ui->Editeqfreqlow->text(), freqshown(310));
    peq.drain();
    QVERIFY(peq.arrived(0x24, 1));
    QCOMPARE(peq.bus().frames(0x24)[0].raw, firframe(0x18, 4, 2, 3, 1, false, 200, 300));
    QCOMPARE(peq.bus().count(0x23), 0);
}

void tst_PeqFir::types_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("winhp");
    QTest::addColumn<int>("winbp");
    QTest::addColumn<QString>("window"); // the window item shown after
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("upper"); // sliders after
    QTest::addColumn<int>("lower");

    QTest::newRow("LP to HP, Hamming kept for it")
        << 2 << 1 << 6 << 2 << "HammingWin" << 2 << "11111000" << 200 << 300;
    QTest::newRow("LP to HP, Rectangular")
        << 2 << 1 << 2 << 2 << "RectangularWin" << 2 << "11111000" << 200 << 300;
    QTest::newRow("HP to LP") << 1 << 2 << 6 << 6 << "HannWin" << 11 << "11000111" << 200 << 300;
    QTest::newRow("HP to BP") << 1 << 3 << 2 << 6 << "HammingWin" << 2 << "11111111" << 220 << 320;
    QTest::newRow("BP to FLAT") << 3 << 0 << 6 << 6 << "RectangularWin" << 11 << "00000000" << 200
                                << 300;
}

// A type chosen by the user: the window list is refilled for it, the three kept window codes
// stay, the rows follow the type, and the frame carries the new type.
void tst_PeqFir::types()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, winhp);
    QFETCH(int, winbp);
    QFETCH(QString, window);
    QFETCH(int, items);
    QFETCH(QString, rows);
    QFETCH(int, upper);
    QFETCH(int, lower);

    FirSetting &f = peq.dev()->fir[0];
    f.winhp = byte(winhp);
    f.winbp = byte(winbp);
    showfir(from);
    Ui::FormEq *ui = peq.ui();
    QVERIFY(peq.choose(ui->cbxFirFlat, to));

    QCOMPARE(int(f.firtype), to);
    QCOMPARE(int(f.winhp), winhp);
    QCOMPARE(int(f.winlp), 3);
    QCOMPARE(int(f.winbp), winbp);
    QCOMPARE(ui->cbxFirWindows->count(), items);
    QCOMPARE(ui->cbxFirWindows->currentText(), window);
    QCOMPARE(enabled(ui), rows);
    QCOMPARE(ui->sldreqfirhigh->value(), upper);
    QCOMPARE(ui->sldreqfirlow->value(), lower);
    QCOMPARE(ui->Editeqfirfreqhigh->text(), freqshown(upper));
    QCOMPARE(ui->Editeqfirfreqlow->text(), freqshown(lower));
    peq.drain();
    QVERIFY(peq.arrived(0x24, 1));
    QCOMPARE(peq.bus().frames(0x24)[0].raw, expected());
}

// The type, order and window choices act only when the user made them: set without the
// combo holding the focus, they change nothing.
void tst_PeqFir::unfocused()
{
    showfir(2);
    Ui::FormEq *ui = peq.ui();
    QVERIFY(peq.focus(ui->Editeqfirfreqlow));
    ui->cbxFirFlat->setCurrentIndex(3);
    ui->cbxFirorder->setCurrentIndex(2);
    ui->cbxFirWindows->setCurrentIndex(8);
    const FirSetting &f = peq.dev()->fir[0];
    QCOMPARE(int(f.firtype), 2);
    QCOMPARE(int(f.order), 0);
    QCOMPARE(int(f.winlp), 3);
    peq.drain();
    QVERIFY(peq.arrived(0x24, 0));
}

void tst_PeqFir::windows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("code");

    QTest::newRow("HP Hamming") << 1 << 1 << 6;
    QTest::newRow("HP Rectangular") << 1 << 0 << 2;
    QTest::newRow("BP Hamming") << 3 << 1 << 6;
    QTest::newRow("LP Bartlett") << 2 << 0 << 0;
    QTest::newRow("LP Nuttal") << 2 << 10 << 10;
}

// A window choice stores the type's own code; the frame carries it.
void tst_PeqFir::windows()
{
    QFETCH(int, type);
    QFETCH(int, item);
    QFETCH(int, code);

    FirSetting &f = peq.dev()->fir[0];
    f.winhp = type == 1 && item == 0 ? 6 : 2;
    f.winbp = 2;
    showfir(type);
    QVERIFY(peq.choose(peq.ui()->cbxFirWindows, item));
    QCOMPARE(int(type == 1 ? f.winhp : type == 2 ? f.winlp : f.winbp), code);
    QVERIFY(formeq->firview->isVisible());
    peq.drain();
    QVERIFY(peq.arrived(0x24, 1));
    QCOMPARE(peq.bus().frames(0x24)[0].raw, expected());
    QCOMPARE(quint8(peq.bus().frames(0x24)[0].data[2]), quint8(code));
}

void tst_PeqFir::order()
{
    showfir(1);
    QVERIFY(peq.choose(peq.ui()->cbxFirorder, 2));
    QCOMPARE(int(peq.dev()->fir[0].order), 2);
    peq.drain();
    QVERIFY(peq.arrived(0x24, 1));
    QCOMPARE(peq.bus().frames(0x24)[0].raw, firframe(0x18, 4, 1, 2, 2, true, 200, 300));
}

// The band-pass edges keep their order on the sliders: the upper edge stays above the
// lower one and the lower one below the upper one.
void tst_PeqFir::bandpass()
{
    FirSetting &f = peq.dev()->fir[0];
    f.bpfreqlo = 200;
    f.bpfreqhi = 300;
    showfir(3);
    Ui::FormEq *ui = peq.ui();
    ui->sldreqfirlow->setValue(195);
    QCOMPARE(ui->sldreqfirlow->value(), 201);
    QCOMPARE(f.bpfreqhi, 201);
    QCOMPARE(ui->Editeqfirfreqlow->text(), QString("490.0"));
    ui->sldreqfirhigh->setValue(210);
    QCOMPARE(ui->sldreqfirhigh->value(), 200);
    QCOMPARE(f.bpfreqlo, 200);
    f.bpfreqhi = 300;
    ui->sldreqfirlow->setValue(300);
    ui->sldreqfirhigh->setValue(310);
    QCOMPARE(ui->sldreqfirhigh->value(), 299);
    QCOMPARE(f.bpfreqlo, 299);
    QCOMPARE(f.hpfreq, 200);
    QCOMPARE(f.lpfreq, 300);
    peq.drain();
    QVERIFY(peq.arrived(0x24, 1));
    QCOMPARE(peq.bus().frames(0x24)[0].raw, firframe(0x18, 4, 3, 6, 0, true, 299, 300));
}

void tst_PeqFir::typed_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("upper"); // which row's field
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("slider");

    QTest::newRow("300 Hz is below the range") << 1 << true << "300" << 190;
    QTest::newRow("25000 into the upper row") << 1 << true << "25000" << 397;
    QTest::newRow("25000 into the upper row of a band-pass") << 3 << true << "25000" << 319;
    QTest::newRow("1000 into the lower row") << 2 << false << "1000" << 238;
    QTest::newRow("21900 into the lower row") << 2 << false << "21900" << 398;
    QTest::newRow("whole hertz: 1009.9 is 1009") << 2 << false << "1009.9" << 238;
    QTest::newRow("not a number") << 2 << false << "abc" << 190;
}

// A typed frequency in whole hertz moves its row's slider, whose handler applies the rules.
void tst_PeqFir::typed()
{
    QFETCH(int, type);
    QFETCH(bool, upper);
    QFETCH(QString, text);
    QFETCH(int, slider);

    showfir(type);
    Ui::FormEq *ui = peq.ui();
    QVERIFY(peq.enter(upper ? ui->Editeqfirfreqhigh : ui->Editeqfirfreqlow, text));
    QCOMPARE((upper ? ui->sldreqfirhigh : ui->sldreqfirlow)->value(), slider);
    const FirSetting &f = peq.dev()->fir[0];
    QCOMPARE(
        upper ? (type == 3 ? f.bpfreqlo : f.hpfreq) : (type == 3 ? f.bpfreqhi : f.lpfreq), slider);
    QCOMPARE((upper ? ui->Editeqfirfreqhigh : ui->Editeqfirfreqlow)->text(), freqshown(slider));
    QVERIFY(formeq->firview->isVisible());

    // Left with the mouse instead, a typed value is not applied.
    QLineEdit *field = upper ? ui->Editeqfirfreqhigh : ui->Editeqfirfreqlow;
    QVERIFY(peq.focus(field));
    typeinto(field, "5000");
    QTest::mouseClick(ui->eq_lineEdit, Qt::LeftButton);
    QVERIFY(!field->hasFocus());
    QCOMPARE((upper ? ui->sldreqfirhigh : ui->sldreqfirlow)->value(), slider);
    QCOMPARE(field->text(), QString("5000"));
}

// A stepper acts on a click, which gives it the focus; pressed by the program without the
// focus it does nothing.
void tst_PeqFir::steppers()
{
    showfir(3);
    Ui::FormEq *ui = peq.ui();
    peq.activate();
    QTest::mouseClick(ui->btnupeqfreqlow_2, Qt::LeftButton);
    QCOMPARE(ui->sldreqfirlow->value(), 321);
    peq.activate();
    QTest::mouseClick(ui->btndowneqfreqhigh_2, Qt::LeftButton);
    QCOMPARE(ui->sldreqfirhigh->value(), 219);
    QVERIFY(peq.focus(ui->Editeqfirfreqlow));
    ui->btnupeqfreqhigh_2->click();
    QCOMPARE(ui->sldreqfirhigh->value(), 219);
    const FirSetting &f = peq.dev()->fir[0];
    QCOMPARE(f.bpfreqlo, 219);
    QCOMPARE(f.bpfreqhi, 321);

    // Held down it repeats: the FIR window, already shown, does not take the focus away.
    // The window system's activation events from the steps above settle first, so that
    // none of them releases the button while it is held.
    QVERIFY(formeq->firview->isVisible());
    peq.activate();
    QTest::qWait(200);
    QCOMPARE(QApplication::activeWindow(), peq.rig->w);
    QTest::mousePress(ui->btnupeqfreqlow_2, Qt::LeftButton);
    QTest::qWait(
        ui->btnupeqfreqlow_2->autoRepeatDelay() + 4 * ui->btnupeqfreqlow_2->autoRepeatInterval());
    QTest::mouseRelease(ui->btnupeqfreqlow_2, Qt::LeftButton);
    QVERIFY2(
        ui->sldreqfirlow->value() >= 324, qPrintable(QString::number(ui->sldreqfirlow->value())));
    QCOMPARE(f.bpfreqhi, ui->sldreqfirlow->value());
    QVERIFY(ui->btnupeqfreqlow_2->hasFocus());
}

// A reload of an output in band-pass mode moves both sliders, but writes and counts nothing.
void tst_PeqFir::reload()
{
    FirSetting &f = peq.dev()->fir[1];
    f = FirSetting { 3, 2, 250, 350, 230, 330, 1, 2, 3, 6 };
    peq.pick(5);
    Ui::FormEq *ui = peq.ui();
    QCOMPARE(ui->sldreqfirhigh->value(), 230);
    QCOMPARE(ui->sldreqfirlow->value(), 330);
    QCOMPARE(ui->Editeqfirfreqlow->text(), freqshown(330));
    QCOMPARE(ui->cbxFirWindows->currentText(), QString("HammingWin"));
    QCOMPARE(ui->cbxFirorder->currentText(), QString("114"));
    QCOMPARE(enabled(ui), QString("11111111"));
    QVERIFY(formeq->firview->isVisible());
    QCOMPARE(f.hpfreq, 250);
    QCOMPARE(f.lpfreq, 350);
    QCOMPARE(peq.pacer().pending, 0);
    QCOMPARE(peq.pacer().unsentcount(), 0);
    peq.drain();
    QVERIFY(peq.arrived(0x24, 0));
}

// Switching an output to FIR after another output showed the high-pass list: a low-pass
// shows the eleven windows with its own selected.
void tst_PeqFir::lists()
{
    DeviceRecord *d = peq.dev();
    d->fir[1] = FirSetting { 1, 0, 200, 300, 220, 320, 1, 6, 3, 6 };
    d->fir[2] = FirSetting { 2, 0, 200, 300, 220, 320, 0, 6, 9, 6 };
    peq.pick(5);
    QCOMPARE(peq.ui()->cbxFirWindows->count(), 2);
    peq.pick(6);
    QVERIFY(peq.choose(peq.ui()->comboBox_ir, 1));
    QCOMPARE(peq.ui()->cbxFirWindows->count(), 11);
    QCOMPARE(peq.ui()->cbxFirWindows->currentText(), QString("FlatTopWin"));
}

// OUT1 in band-pass, linked with OUT2 in low-pass: a new upper edge goes into OUT2's
// low-pass and band-pass fields; only OUT1 is sent.
void tst_PeqFir::linked()
{
    DeviceRecord *d = peq.dev();
    d->linkmask[4] = d->linkmask[5] = 0x03;
    appstate->outlinked = 1;
    d->fir[1] = FirSetting { 2, 0, 200, 300, 220, 320, 1, 2, 3, 6 };
    showfir(3);
    peq.ui()->sldreqfirlow->setValue(340);
    QCOMPARE(d->fir[0].bpfreqhi, 340);
    QCOMPARE(d->fir[0].lpfreq, 300);
    QCOMPARE(d->fir[1].lpfreq, 340);
    QCOMPARE(d->fir[1].bpfreqhi, 340);
    QCOMPARE(d->fir[1].hpfreq, 200);
    peq.drain();
    QVERIFY(peq.arrived(0x24, 1));
    QCOMPARE(peq.bus().frames(0x24)[0].raw, expected(4));
}

void tst_PeqFir::window_data()
{
    QTest::addColumn<QString>("steps"); // picks: i an input, f an output in FIR, c one in IIR
    QTest::addColumn<bool>("shown");

    QTest::newRow("an output in FIR mode") << "c f" << true;
    QTest::newRow("then one in IIR mode") << "f c" << false;
    QTest::newRow("then an input") << "f i" << true;
    QTest::newRow("an input after IIR") << "c i" << false;
}

// The FIR window shows with an output in FIR mode and closes with one in IIR mode; an input
// leaves it as it is.
void tst_PeqFir::window()
{
    QFETCH(QString, steps);
    QFETCH(bool, shown);

    peq.dev()->fir[3].firmode = 1;
    for (const QString &s : steps.split(' '))
        peq.pick(s == "i" ? 1 : s == "f" ? 7 : 6);
    QCOMPARE(formeq->firview->isVisible(), shown);
    formeq->firview->close();
}

QTEST_MAIN(tst_PeqFir)
#include "tst_peqfir.moc"
