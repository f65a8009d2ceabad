// The open list of every kind of combo box in the styled window, opened with a click as a
// user opens it: its items stand out from the list's background and show whole, and the
// closed box keeps the size its form gives it.
#include "../connect/modaldriver.h"
#include "../connect/rig.h"
#include "skincheck.h"
#include "startup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QScrollArea>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {
// Relative luminance, as contrast figures are reckoned for text on a background.
double luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// 1 for two equal colours, 21 for black on white.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb commonest(const QImage &shot, const QRect &r)
{
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb most = 0;
    int n = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > n) {
            n = it.value();
            most = it.key();
        }
    return most;
}

// What one item of an open list shows in a grab of the list.
struct Row
{
    int index = 0;
    QString text;
    double contrast = 1; // its most distinct pixel against the row's background
    int right = -1; // the right-most column of the list drawn in, -1 when nothing is
    int left = -1;
};

// A pixel is drawn ink when it stands out this much from its row's background; the list's
// own colour is never ink (a row lit as the current one may leave it showing at its edges).
const double inked = 1.5;

// The items in view, measured in a grab of the open list's window; columns count from the
// left edge of the list's visible area.
QList<Row> measure(QComboBox *c, const QImage &shot)
{
    QAbstractItemView *v = c->view();
    QWidget *top = v->window();
    const QRect visible(v->viewport()->mapTo(top, QPoint(0, 0)), v->viewport()->size());
    const QRgb listback = commonest(shot, visible);
    QList<Row> rows;
    for (int i = 0; i < c->count(); ++i) {
        const QRect item = v->visualRect(v->model()->index(i, 0));
        const QRect r = QRect(v->viewport()->mapTo(top, item.topLeft()), item.size()) & visible;
        if (r.height() < item.height())
            continue; // scrolled out of view, or only partly in it
        const QRgb back = commonest(shot, r);
        Row row;
        row.index = i;
        row.text = c->itemText(i);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = shot.pixel(x, y);
                const double k = contrast(p, back);
                if (k < inked || p == listback)
                    continue;
                row.contrast = std::max(row.contrast, k);
                const int col = x - visible.left();
                row.left = row.left < 0 ? col : std::min(row.left, col);
                row.right = std::max(row.right, col);
            }
        rows << row;
    }
    return rows;
}

// Empty when every item in view reads clearly and shows whole, else what does not.
QString listfault(QComboBox *c, const QList<Row> &rows)
{
    if (rows.isEmpty())
        return "no item in view";
    QAbstractItemView *v = c->view();
    const int width = v->viewport()->width();
    // The items' texts start at one column; the current item has its mark left of it.
    int start = -1;
    for (const Row &r : rows)
        if (r.index != c->currentIndex() && r.left >= 0)
            start = start < 0 ? r.left : std::min(start, r.left);
    QStringList faults;
    for (const Row &r : rows) {
        if (r.right < 0) {
            faults << QString("\"%1\" shows no text against its background").arg(r.text);
            continue;
        }
        if (r.contrast < 4.5)
            faults << QString("\"%1\" contrast %2").arg(r.text).arg(r.contrast, 0, 'f', 2);
        // Whichever face the list draws in, its text must fit the width it is shown in,
        // and the grab must show the ink reaching as far as the whole text does.
        const int advance = std::max(
            v->fontMetrics().horizontalAdvance(r.text), c->fontMetrics().horizontalAdvance(r.text));
        if (start < 0 || start + advance > width)
            faults << QString("\"%1\" is %2 wide from column %3 of a list %4 wide")
                          .arg(r.text)
                          .arg(advance)
                          .arg(start)
                          .arg(width);
        else if (r.right < start + advance - 4)
            faults << QString("\"%1\" ends at column %2, not near %3")
                          .arg(r.text)
                          .arg(r.right)
                          .arg(start + advance);
    }
    return faults.join("; ");
}
}

class tst_ComboLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void viewlists_data();
    void viewlists();
    void programnumberlist();

private:
    // Opens the combo's list with a click, measures it and closes it with Escape. Empty when
    // all went well and the list reads clearly, else what went wrong.
    QString openlist(QComboBox *c);

    std::unique_ptr<Rig> rig;
};

void tst_ComboLists::init()
{
    rig = std::make_unique<Rig>(1, 0.2);
    rig->w->setStyleSheet(skincheck::appsheet());
    QVERIFY(!rig->w->styleSheet().isEmpty());
    centrewindow(*rig->w);
    QVERIFY(QTest::qWaitForWindowExposed(rig->w));
}

void tst_ComboLists::cleanup()
{
    rig.reset();
}

QString tst_ComboLists::openlist(QComboBox *c)
{
    if (!c->isVisible() || !c->isEnabled())
        return c->objectName() + " cannot be clicked";
    const QSize closed = c->size();
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
    QAbstractItemView *v = c->view();
    if (!QTest::qWaitForWindowExposed(v->window()))
        return "the list does not open";
    const QImage shot = skincheck::grabview(*v->window());
    QString fault = listfault(c, measure(c, shot));
    if (!fault.isEmpty()) {
        const QString path = QString("%1/list-%2.png").arg(QDir::currentPath(), c->objectName());
        if (shot.save(path))
            fault += " (the list as grabbed: " + path + ")";
    }
    QTest::keyClick(v, Qt::Key_Escape);
    if (!QTest::qWaitFor([v] { return !v->window()->isVisible(); }, 3000))
        return "the list does not close";
    if (c->size() != closed)
        return QString("the closed box became %1 x %2").arg(c->width()).arg(c->height());
    return fault;
}

void tst_ComboLists::viewlists_data()
{
    QTest::addColumn<QStringList>("clicks"); // the view button, then a channel button
    QTest::addColumn<int>("firtype"); // OUT1 in FIR mode of this type, -1 in IIR mode
    QTest::addColumn<QString>("combo");

    const QString limit = "pushButton_5", peq = "pushButton_6", delay = "pushButton_3";
    QTest::newRow("limiter mode, OUT1") << QStringList { limit } << -1 << "comboxlimit5";
    QTest::newRow("limiter mode, IN-A") << QStringList { limit } << -1 << "comboxlimit";
    QTest::newRow("band type") << QStringList { peq, "eqbtnina" } << -1 << "cbxHPFSlope";
    QTest::newRow("crossover slope") << QStringList { peq, "eqbtnout1" } << -1 << "cbxHPFSlopehigh";
    QTest::newRow("IIR or FIR") << QStringList { peq, "eqbtnout1" } << -1 << "comboBox_ir";
    QTest::newRow("FIR type") << QStringList { peq, "eqbtnout1" } << 2 << "cbxFirFlat";
    QTest::newRow("FIR order") << QStringList { peq, "eqbtnout1" } << 2 << "cbxFirorder";
    QTest::newRow("FIR window, low-pass")
        << QStringList { peq, "eqbtnout1" } << 2 << "cbxFirWindows";
    QTest::newRow("delay unit") << QStringList { delay } << -1 << "comboBox_3";
}

void tst_ComboLists::viewlists()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, firtype);
    QFETCH(QString, combo);

    if (firtype >= 0) {
        appstate->curdev->fir[0].firmode = 1;
        appstate->curdev->fir[0].firtype = byte(firtype);
    }
    for (const QString &name : clicks) {
        auto *b = rig->w->findChild<QPushButton *>(name);
        QVERIFY2(b, qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QComboBox *c = rig->w->findChild<QComboBox *>(combo);
    QVERIFY(c);
    // The limiter's input rows lie below the part of the view shown: scrolled to, as the
    // user scrolls to them.
    auto *area = rig->w->findChild<QScrollArea *>("scrollarealimit");
    if (area && area->isVisible())
        area->ensureWidgetVisible(c);
    QTRY_VERIFY(c->isVisible());
    const QString fault = openlist(c);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The set-device view's store dialog opens modally for an online unit; the list is opened
// while it waits for the user, who then cancels it.
void tst_ComboLists::programnumberlist()
{
    rig->bus().addunit(0x18, 1);
    rig->connectfirst();
    QVERIFY(appstate->curdev->online);
    QTest::mouseClick(rig->w->pushButton_7, Qt::LeftButton);
    ModalDriver driver;
    QString fault = "the dialog did not open";
    bool done = false;
    driver.ondialog = [&](QDialog *dlg) {
        QComboBox *c = dlg->findChild<QComboBox *>("cbxnewid");
        fault = c ? openlist(c) : QString("the dialog has no program list");
        done = true;
        dlg->reject();
    };
    QPushButton *store = rig->w->findChild<QPushButton *>("btnloadcurdata_2");
    QVERIFY(store);
    QTRY_VERIFY(store->isVisible());
    QTest::mouseClick(store, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_ComboLists)
#include "tst_combolists.moc"
