// The gate on a guarded form, shut while the views reload or while a whole program is read
// or written: clicks, keys and the wheel change nothing there, presses taken before it shut
// end without a click, held controls stop repeating, a form it does not guard is left alone.
// A bar guarded for operations is shut while any operation runs, but for its view switch and
// the windows of its own the operation opened; an opener whose press is kept for the reload's
// end takes it while the views reload, inside an operation too, and in no other wait of one.
#include "ackrequest.h"
#include "editgate.h"
#include "viewfixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QSlider>
#include <QWheelEvent>

#include <optional>

namespace {
enum Shut { none, reload, program, requests, reloadinprogram };

struct Form
{
    QWidget root;
    QWidget other;
    QPushButton *step = new QPushButton("+", &root);
    QPushButton *mute = new QPushButton("mute", &root);
    QSlider *slider = new QSlider(Qt::Horizontal, &root);
    QDoubleSpinBox *field = new QDoubleSpinBox(&root);
    QComboBox *combo = new QComboBox(&root);
    QPushButton *outside = new QPushButton("outside", &other);
    QSignalSpy steps { step, &QPushButton::clicked };
    QSignalSpy mutes { mute, &QPushButton::clicked };
    QSignalSpy outsides { outside, &QPushButton::clicked };
    // A key of the window's own, pressed with the focus in a guarded field.
    QShortcut *key = new QShortcut(QKeySequence(Qt::Key_F5), &root);
    QSignalSpy keys { key, &QShortcut::activated };

    Form()
    {
        root.resize(400, 200);
        step->setGeometry(10, 10, 60, 30);
        step->setAutoRepeat(true);
        step->setAutoRepeatDelay(40);
        step->setAutoRepeatInterval(20);
        mute->setGeometry(80, 10, 60, 30);
        slider->setGeometry(10, 50, 300, 30);
        slider->setRange(0, 1000);
        slider->setPageStep(1);
        field->setGeometry(10, 90, 100, 30);
        field->setRange(0, 100);
        field->setValue(1.0);
        combo->setGeometry(10, 130, 100, 30);
        combo->addItems({ "one", "two", "three" });
        EditGate::guard(&root);
        EditGate::allowinreload(mute);
    }
    // What a user's input may have changed.
    QList<double> state() const
    {
        return { double(steps.size()), double(mutes.size()), double(outsides.size()),
            double(slider->value()), field->value(), double(combo->currentIndex()),
            double(keys.size()) };
    }
};
}

class tst_EditGate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void inputs_data();
    void inputs();
    void held_data();
    void held();
    void dragacross();
    void comboslist();
    void operationbar_data();
    void operationbar();

private:
    void shut(int how);
    void open();
    std::unique_ptr<Form> form;
    std::optional<AckOperation> operation;
};

void tst_EditGate::init()
{
    freshstate();
    form = std::make_unique<Form>();
    // The guarded form active: a held button lets go when its window loses the focus.
    form->other.show();
    QVERIFY(showactive(&form->root));
}

void tst_EditGate::cleanup()
{
    open();
    form.reset();
}

void tst_EditGate::shut(int how)
{
    if (how == reload || how == reloadinprogram)
        appstate->viewsreloading = 1;
    if (how == program || how == reloadinprogram)
        operation.emplace(AckOperation::program);
    else if (how == requests)
        operation.emplace(AckOperation::requests);
}

void tst_EditGate::open()
{
    appstate->viewsreloading = 0;
    operation.reset();
}

void tst_EditGate::inputs_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("taken");

    const std::pair<Shut, const char *> shuts[] = {
        { none, "open" },
        { reload, "views reloading" },
        { program, "program read" },
        { requests, "other requests" },
    };
    const char *const inputs[] = { "step click", "step double-click", "mute click", "outside click",
        "field up key", "field typed", "field wheel", "field shortcut", "slider key",
        "slider wheel", "combo key" };
    for (const auto &[how, name] : shuts) {
        for (const char *input : inputs) {
            const QString in(input);
            bool taken = how == none || how == requests || in.startsWith("outside");
            if (in.startsWith("mute"))
                taken = how != program;
            QTest::addRow("%s, %s", input, name) << int(how) << in << taken;
        }
    }
}

void tst_EditGate::inputs()
{
    QFETCH(int, how);
    QFETCH(QString, input);
    QFETCH(bool, taken);

    Form &f = *form;
    auto wheel = [](QWidget *w) {
        const QPoint at = w->rect().center();
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    // The focus is where the user left it before the gate shut.
    if (input.startsWith("field"))
        f.field->setFocus();
    else if (input.startsWith("slider"))
        f.slider->setFocus();
    else if (input.startsWith("combo"))
        f.combo->setFocus();
    const QList<double> before = f.state();
    shut(how);

    if (input == "step click")
        QTest::mouseClick(f.step, Qt::LeftButton);
    else if (input == "step double-click") {
        QTest::mouseClick(f.step, Qt::LeftButton);
        QTest::mouseDClick(f.step, Qt::LeftButton);
        QTest::mouseRelease(f.step, Qt::LeftButton);
    } else if (input == "mute click")
        QTest::mouseClick(f.mute, Qt::LeftButton);
    else if (input == "outside click")
        QTest::mouseClick(f.outside, Qt::LeftButton);
    else if (input == "field up key")
        QTest::keyClick(f.field, Qt::Key_Up);
    else if (input == "field typed") {
        typeinto(f.field, "7");
        QTest::keyClick(f.field, Qt::Key_Return);
    } else if (input == "field wheel")
        wheel(f.field);
    else if (input == "field shortcut")
        QTest::keyClick(f.field, Qt::Key_F5);
    else if (input == "slider key")
        QTest::keyClick(f.slider, Qt::Key_Right);
    else if (input == "slider wheel")
        wheel(f.slider);
    else if (input == "combo key")
        QTest::keyClick(f.combo, Qt::Key_Down);
    QTest::qWait(20);

    QCOMPARE(f.state() != before, taken);
    // Nothing is left pressed behind.
    QVERIFY(!f.step->isDown());
    QVERIFY(!f.slider->isSliderDown());
}

void tst_EditGate::held_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("control");
    for (const auto &[how, name] :
        { std::pair { reload, "views reloading" }, std::pair { program, "program read" } }) {
        for (const char *control : { "step by mouse", "step by space", "slider groove" })
            QTest::addRow("%s, %s", control, name) << int(how) << QString(control);
    }
}

// A control held down when the gate shuts: it repeats no more, its release completes
// nothing, and nothing goes on once the gate opens again.
void tst_EditGate::held()
{
    QFETCH(int, how);
    QFETCH(QString, control);

    Form &f = *form;
    QWidget *w = control.startsWith("step") ? static_cast<QWidget *>(f.step) : f.slider;
    const QPoint at = control == "slider groove" ? QPoint(f.slider->width() - 4, 15) : QPoint();
    const bool bykey = control.endsWith("space");
    if (bykey) {
        f.step->setFocus();
        QTest::keyPress(f.step, Qt::Key_Space);
    } else {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
    }
    // The groove repeats after the slider's own threshold, the step button after 40 ms.
    QTRY_VERIFY_WITH_TIMEOUT(f.steps.size() >= 2 || f.slider->value() >= 3, 3000);
    shut(how);
    const QList<double> before = f.state();
    QTest::qWait(200);
    QCOMPARE(f.state(), before);
    if (bykey)
        QTest::keyRelease(f.step, Qt::Key_Space);
    else
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    QCOMPARE(f.state(), before);
    QVERIFY(!f.step->isDown());
    open();
    QTest::qWait(200);
    QCOMPARE(f.state(), before);
    // Taken again once open.
    QTest::mouseClick(f.step, Qt::LeftButton);
    QCOMPARE(f.steps.size(), int(before[0]) + 1);
}

// A drag begun before the gate shut moves the slider no further, and its release ends it.
void tst_EditGate::dragacross()
{
    Form &f = *form;
    QSlider *s = f.slider;
    s->setValue(500);
    // The handle sits in the middle of a slider at half its range.
    const QPoint handle(s->width() / 2, s->height() / 2);
    QTest::mousePress(s, Qt::LeftButton, {}, handle);
    QVERIFY(s->isSliderDown());
    QTest::mouseMove(s, handle + QPoint(30, 0));
    const int moved = s->value();
    QVERIFY(moved > 500);
    shut(reload);
    QTest::mouseMove(s, handle + QPoint(80, 0));
    QCOMPARE(s->value(), moved);
    QTest::mouseRelease(s, Qt::LeftButton, {}, handle + QPoint(80, 0));
    QVERIFY(!s->isSliderDown());
    QCOMPARE(s->value(), moved);
    open();
    QTest::mouseMove(s, handle + QPoint(120, 0));
    QCOMPARE(s->value(), moved);
}

// A combo box's list, open when the gate shuts, is under its view's guard too.
void tst_EditGate::comboslist()
{
    Form &f = *form;
    f.combo->showPopup();
    QAbstractItemView *list = f.combo->view();
    QTRY_VERIFY(list->isVisible());
    shut(program);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    const QRect item = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(f.combo->currentIndex(), 0);
    open();
    f.combo->hidePopup();
    QCOMPARE(f.combo->currentIndex(), 0);
}

void tst_EditGate::operationbar_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("taken");
    const std::pair<Shut, const char *> shuts[] = {
        { none, "open" },
        { reload, "views reloading" },
        { program, "program read" },
        { requests, "other requests" },
        { reloadinprogram, "views reloading in a program read" },
    };
    for (const auto &[how, name] : shuts) {
        for (const char *control : { "opener click", "opener space", "kept opener click",
                 "kept opener space", "view switch click", "own dialog's button click" }) {
            const QString c(control);
            bool taken = how == none || !c.contains("opener");
            if (c.startsWith("kept"))
                taken = how == none || how == reload || how == reloadinprogram;
            QTest::addRow("%s, %s", control, name) << int(how) << c << taken;
        }
    }
}

void tst_EditGate::operationbar()
{
    QFETCH(int, how);
    QFETCH(QString, control);
    QFETCH(bool, taken);

    QWidget bar;
    bar.resize(300, 60);
    auto *opener = new QPushButton("open", &bar);
    opener->setGeometry(10, 10, 60, 30);
    auto *viewswitch = new QPushButton("view", &bar);
    viewswitch->setGeometry(80, 10, 60, 30);
    auto *kept = new QPushButton("kept", &bar);
    kept->setGeometry(150, 10, 60, 30);
    // A box of the operation itself, opened from the bar.
    auto *own = new QDialog(&bar);
    auto *ok = new QPushButton("OK", own);
    ok->setGeometry(10, 10, 60, 30);
    EditGate::guardoperation(&bar);
    EditGate::allowinoperation(viewswitch);
    EditGate::keepinreload(kept);
    QVERIFY(showactive(&bar));
    own->show();
    QVERIFY(QTest::qWaitForWindowExposed(own));
    QPushButton *const target = control.startsWith("opener") ? opener
        : control.startsWith("kept")                         ? kept
        : control.startsWith("view")                         ? viewswitch
                                                             : ok;
    QSignalSpy clicked(target, &QPushButton::clicked);
    if (control.endsWith("space"))
        target->setFocus();
    shut(how);
    if (control.endsWith("space"))
        QTest::keyClick(target, Qt::Key_Space);
    else
        QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(clicked.size(), taken ? 1 : 0);
    QVERIFY(!target->isDown());
    open();
    // Taken again once the operation is over.
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(clicked.size(), taken ? 2 : 1);
}

QTEST_MAIN(tst_EditGate)
#include "tst_editgate.moc"
