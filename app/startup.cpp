#include "startup.h"

#include "appstate.h"
#include "dialogabout.h"
#include "dialogcom.h"
#include "mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QMessageBox>
#include <QScreen>
#include <memory>

QPoint centrepos(QSize desktop, QSize window)
{
    // Integer division truncates toward zero, also for a desktop smaller than the window.
    return QPoint(
        (desktop.width() - window.width()) / 2, (desktop.height() - window.height() - 15) / 2);
}

void centrewindow(QWidget &window)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.move(centrepos(screen->virtualSize(), window.size()));
}

bool applystylesheet(QWidget &window)
{
    QFile file(":/style/style.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    window.setStyleSheet(QString::fromUtf8(file.readAll()));
    return true;
}

void installfontsubstitutes()
{
    // The device bar's labels are set in a narrow CJK system face; without it the default
    // face is too wide for "4IN8OUT:01" on a 79-pixel button.
    QFont::insertSubstitutions(QString::fromUtf8("宋体"), { "SimSun", "Liberation Sans Narrow" });
}

namespace {
int runwindowunguarded(const std::function<void(MainWindow &)> &shown)
{
    installfontsubstitutes();
    appstate = new AppState();
    MainWindow w;
    dialogabout = new DialogAbout(&w);
    dialogcom = new DialogCom(&w);
    centrewindow(w);
    applystylesheet(w);
    w.show();
    if (shown)
        shown(w);
    return QApplication::exec();
}

void showthrown(const QString &text)
{
    QMessageBox::about(nullptr, "Error", text);
}
}

int runwindow(const std::function<void(MainWindow &)> &shown)
{
    try {
        return runwindowunguarded(shown);
    } catch (const QString &text) {
        showthrown(text);
        return 0;
    }
}

int runprogram(int &argc, char **argv, const std::function<void(MainWindow &)> &shown)
{
    std::unique_ptr<QApplication> app;
    try {
        app = std::make_unique<QApplication>(argc, argv);
        return runwindowunguarded(shown);
    } catch (const QString &text) {
        if (app)
            showthrown(text);
        return 0;
    }
}
