// The limiter view inside the styled main window: every row can be brought into sight and
// used, the overview's limiter buttons choose its channel, its edits reach the overview's
// captions, closing brings the overview back; texts fit and a screenshot for the eye.
#include "formlimit.h"
#include "formmainview.h"
#include "limitfixture.h"
#include "mainwindow.h"
#include "skincheck.h"
#include "startup.h"
#include "timing.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTextDocument>
#include <QWheelEvent>
#include <QtTest>

// Runs the limiter view where the program puts it, as a subwindow of the real main window. The
// views and the state are reached through the globals formlimit, formmainview and appstate, which
// init sets up anew for each test.
class tst_LimitMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyrow();
    void overviewpick();
    void captions();
    void wheel();
    void closeview();
    void textsfit();
    void screenshot();

private:
    template <class T> T *get(const QString &name)
    {
        T *x = formlimit->findChild<T *>(name);
        if (!x)
            qFatal("no widget %s", qPrintable(name));
        return x;
    }
    QScrollBar *bar() { return get<QScrollArea>("scrollarealimit")->verticalScrollBar(); }
    // The part of the main window in which a view is seen.
    QRect seen() const;
    // The widget is inside the part that is seen, and a click at its middle reaches it.
    bool usable(QWidget *x) const;
    void showlimit();

    MainWindow *w = nullptr;
    DeviceRecord *dev = nullptr;
};

void tst_LimitMain::initTestCase()
{
    // Both calls come before any window exists, so they hold for every window the tests create.
    settimescale(0.05);
    installfontsubstitutes();
}

void tst_LimitMain::init()
{
    appstate = new AppState;
    w = new MainWindow;
    QVERIFY(applystylesheet(*w));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    dev = getdevicerec(0x18, 1);
    // The record gets known settings before startgui, which loads the views from it. The
    // comparison at the end makes sure the views use this same record.
    for (LimiterSetting &l : dev->limiter)
        l = startlimiter;
    appstate->curtype = 0x18;
    appstate->curaddr = 1;
    w->startgui();
    QCOMPARE(appstate->curdev, dev);
}

void tst_LimitMain::cleanup()
{
    delete w; // also deletes the application state
    // Order matters: the window goes first, while the device list still exists. init fetches dev
    // again for the next test.
    w = nullptr;
    cleardevicelist();
}

QRect tst_LimitMain::seen() const
{
    QMdiArea *area = w->findChild<QMdiArea *>("mdiArea");
    const QRect viewport(area->viewport()->mapTo(w, QPoint(0, 0)), area->viewport()->size());
    // The intersection drops any part of the viewport that reaches past the edge of the main
    // window.
    return viewport & w->rect();
}

bool tst_LimitMain::usable(QWidget *x) const
{
    const QRect r(x->mapTo(w, QPoint(0, 0)), x->size());
    if (!x->isVisible() || !seen().contains(r))
        return false;
    const QPoint middle = r.center();
    // childAt returns the topmost, innermost widget at the point, so a cover lying over x is
    // detected. A hit on a part inside x also counts, and a null hit gives false.
    QWidget *hit = w->childAt(middle);
    return hit == x || x->isAncestorOf(hit);
}

void tst_LimitMain::showlimit()
{
    QTest::mouseClick(w->findChild<QPushButton *>("pushButton_5"), Qt::LeftButton);
    // A failed check returns from this helper alone: the test is marked as failed, but the calling
    // test carries on.
    QVERIFY(appstate->subwinlimit->isVisible());
    QVERIFY(appstate->subwinlimit->isMaximized());
    QTest::qWait(20);
}

// Scrolled from top to bottom, every row shows at some point with all its controls clear.
void tst_LimitMain::everyrow()
{
    showlimit();
    QScrollBar *b = bar();
    QVERIFY(b->isVisible());
    QVERIFY(b->maximum() > 0);
    QVERIFY(seen().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())));
    QList<int> reached;
    // Small steps, because a row counts as reached when all its controls are clear at one scroll
    // position; parts seen at different positions do not add up.
    for (int v = 0; v <= b->maximum(); v += 20) {
        b->setValue(v);
        QApplication::processEvents();
        for (int c = 0; c < 12; ++c) {
            if (reached.contains(c))
                continue;
            bool all
                = usable(get<QPushButton>(chbuttonname(c))) && usable(get<QComboBox>(modename(c)));
            for (int p = 0; p < 4; ++p)
                for (Control k : { slidercontrol, fieldcontrol, downcontrol, upcontrol })
                    all = all && usable(get<QWidget>(limitname(p, k, c)));
            if (all)
                reached << c;
        }
    }
    // Rows are found in page order, with the outputs above the inputs, so the list is sorted
    // before it is compared by index.
    std::sort(reached.begin(), reached.end());
    QCOMPARE(reached, (QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));

    // A click on IN-D's threshold up button, scrolled into sight, does what it says.
    b->setValue(b->maximum());
    QApplication::processEvents();
    QPushButton *up = get<QPushButton>(limitname(FormLimit::threshold, upcontrol, 3));
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(dev->limiter[3].threshold, 201);
    // Nothing but the main window shows itself.
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY2(top == w || !top->isVisible(), qPrintable(top->objectName()));
}

void tst_LimitMain::overviewpick()
{
    // Clicks are sent straight to the overview's button, so the second one below works even while
    // the limiter view is open. Button 3 sets limitchno 3, which is channel index 2.
    QTest::mouseClick(formmainview->findChild<QPushButton *>("btninlimit_3"), Qt::LeftButton);
    QVERIFY(appstate->subwinlimit->isVisible());
    QCOMPARE(appstate->limitchno, 3);
    QVERIFY(get<QPushButton>("limit_btninc")->isChecked());
    QCOMPARE(formlimit->pacing().curch, 2);
    QApplication::processEvents();
    // Being checked is not enough: the page must also have scrolled to the chosen row. IN-C and
    // OUT2 lie in different halves of the page, so both directions are tried.
    QVERIFY(usable(get<QPushButton>("limit_btninc")));
    QVERIFY(usable(get<QWidget>(limitname(FormLimit::threshold, upcontrol, 2))));

    QTest::mouseClick(formmainview->findChild<QPushButton *>("btnoutlimit_2"), Qt::LeftButton);
    QVERIFY(get<QPushButton>("limit_btnout2")->isChecked());
    QApplication::processEvents();
    QVERIFY(usable(get<QWidget>(limitname(FormLimit::attack, fieldcontrol, 5))));
}

void tst_LimitMain::captions()
{
    showlimit();
    QLineEdit *f = get<QLineEdit>(limitname(FormLimit::threshold, fieldcontrol, 4));
    f->setFocus();
    // Without the selection the keys would be added to the text already in the field.
    f->selectAll();
    QTest::keyClicks(f, "-3.5dBu");
    QTest::keyClick(f, Qt::Key_Return);
    QCOMPARE(formmainview->findChild<QLabel *>("label_limit4")->text(), QString("-3.5dB"));
    // Mode 0 replaces the caption by "off". Any threshold caption returns with a mode other than
    // 0: here 200, which is 0.0dB.
    get<QComboBox>(modename(6))->setCurrentIndex(0);
    QCOMPARE(formmainview->findChild<QLabel *>("label_limit6")->text(), QString("off"));
    get<QComboBox>(modename(6))->setCurrentIndex(2);
    QCOMPARE(formmainview->findChild<QLabel *>("label_limit6")->text(), QString("0.0dB"));
}

// The wheel over a value scrolls the page; only a slider with the focus takes it.
void tst_LimitMain::wheel()
{
    showlimit();
    QSlider *s = get<QSlider>(limitname(FormLimit::threshold, slidercontrol, 6));
    QCOMPARE(s->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(get<QComboBox>(modename(6))->focusPolicy(), Qt::StrongFocus);
    auto roll = [](QWidget *to) {
        const QPointF at(to->width() / 2.0, to->height() / 2.0);
        // An angle of -120 is one notch towards the user, which scrolls down.
        QWheelEvent down(at, to->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(to, &down);
    };
    roll(s);
    roll(get<QComboBox>(modename(6)));
    // Neither control has the focus, so both pass the event on to the scroll area. StrongFocus
    // matters here because, unlike WheelFocus, it does not let the wheel itself give the focus.
    QCOMPARE(s->value(), 200);
    QCOMPARE(get<QComboBox>(modename(6))->currentIndex(), 1);
    QVERIFY(bar()->value() > 0);
    s->setFocus();
    roll(s);
    // How far one notch moves a slider depends on the system's scroll setting, so the test asks
    // for a change and not for a number.
    QVERIFY(s->value() != 200);
    QCOMPARE(dev->limiter[6].threshold, s->value());
}

void tst_LimitMain::closeview()
{
    showlimit();
    get<QSlider>(limitname(FormLimit::ratio, slidercontrol, 8))->setValue(7);
    formlimit->close();
    QVERIFY(!appstate->subwinlimit->isVisible());
    QVERIFY(appstate->subwinmain->isMaximized());
    // Closing hides the subwindow, and opening it again must show the edit made before: ratio
    // value 7 reads 20:1.
    showlimit();
    QCOMPARE(get<QLineEdit>(limitname(FormLimit::ratio, fieldcontrol, 8))->text(), QString("20:1"));
}

// The longest text each field and button shows fits inside it with the style applied.
void tst_LimitMain::textsfit()
{
    showlimit();
    const struct
    {
        int param, value;
    } longest[] = { { FormLimit::attack, 6000 }, { FormLimit::release, 199 },
        { FormLimit::ratio, 9 }, { FormLimit::threshold, 0 } };
    for (const auto &t : longest) {
        QLineEdit *f = get<QLineEdit>(limitname(t.param, fieldcontrol, 10));
        const QString text = FormLimit::fieldtext(t.param, t.value);
        QVERIFY2(f->fontMetrics().horizontalAdvance(text) <= f->contentsRect().width() - 4,
            qPrintable(text));
    }
    for (int c = 0; c < 12; ++c) {
        QPushButton *b = get<QPushButton>(chbuttonname(c));
        QVERIFY2(
            b->fontMetrics().horizontalAdvance(b->text()) <= b->width() - 4, qPrintable(b->text()));
    }
    for (const char *name :
        { "label_8", "label_9", "label_12", "label_13", "label_14", "label_15", "label_16" }) {
        QLabel *l = get<QLabel>(name);
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        // A label's text may contain markup, which must not be measured; the document reduces it
        // to the characters that are seen.
        doc.setHtml(l->text());
        QVERIFY2(l->fontMetrics().horizontalAdvance(doc.toPlainText()) <= l->contentsRect().width(),
            name);
    }
}

// Written to the build folder so anyone can look at the styled view without a display.
void tst_LimitMain::screenshot()
{
    dev->linkmask[4] = dev->linkmask[5] = 0x03;
    dev->limiter[5].mode = 4;
    dev->limiter[5].threshold = 150;
    // The record was changed directly, so startgui has to run again to bring the new values into
    // the view.
    w->startgui();
    showlimit();
    QTest::mouseClick(get<QPushButton>("limit_btnout2"), Qt::LeftButton);
    QTest::qWait(50);
    for (const char *name : { "limitview.png", "limitview-inputs.png" }) {
        const QImage shot = w->grab().toImage();
        // The image size is in device pixels, so this holds at a scale factor of 1.
        QCOMPARE(shot.size(), QSize(1014, 690));
        const QString fault
            = skincheck::writescreenshot(shot, QStringLiteral(PX_SHOT_DIR "/") + name);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Scrolling comes after the shot is saved: the first picture shows the top of the page and
        // the second its end, with the inputs.
        bar()->setValue(bar()->maximum());
        QTest::qWait(50);
    }
}

QTEST_MAIN(tst_LimitMain)
#include "tst_limitmain.moc"
