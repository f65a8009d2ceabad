#ifndef MODALDRIVER_H
#define MODALDRIVER_H

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <functional>

// Answers the modal windows a procedure opens while the test waits for it, as a user would:
// message boxes are read and confirmed, file dialogs get a name, other dialogs get the
// test's own handler. What each box said is kept for the test to compare.
class ModalDriver : public QObject
{
public:
    struct Box
    {
        QString kind; // "critical", "warning", "information", "question"
        QString title;
        QString text;
        QStringList buttons; // captions, in the box's order
    };

    ModalDriver()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start();
    }

    // The name the next file dialog gets; an empty name cancels it.
    QStringList filenames;
    // The filter each file dialog offered, its default suffix and the file name it
    // suggested, in order.
    QStringList filters;
    QStringList suffixes;
    QStringList startnames;
    int filedialogs = 0;
    QList<Box> boxes;
    // Called for every file dialog before it gets its name, to look at what it offers.
    std::function<void(QFileDialog *)> onfiledialog;
    // Called for any other modal dialog; when unset such a dialog is rejected.
    std::function<void(QDialog *)> ondialog;
    // A box with buttons of its own (a "Yes" / "No" confirmation) gets the one with this text;
    // without one, or when no button has it, the box is closed as Escape closes it.
    QString answer;
    // How long each window stays up before it is answered, as a user takes time to read it.
    int holdms = 0;

    QStringList titles() const
    {
        QStringList t;
        for (const Box &b : boxes)
            t << b.title;
        return t;
    }

private:
    void poll()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == last)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            // The file dialog's own overwrite question is part of naming the file.
            if (QAbstractButton *yes = box->button(QMessageBox::Yes)) {
                last = w;
                later(w, [yes] { yes->click(); });
                return;
            }
            Box b;
            switch (box->icon()) {
            case QMessageBox::Critical:
                b.kind = "critical";
                break;
            case QMessageBox::Warning:
                b.kind = "warning";
                break;
            case QMessageBox::Information:
                b.kind = "information";
                break;
            default:
                b.kind = "question";
                break;
            }
            b.title = box->windowTitle();
            b.text = box->text();
            for (QAbstractButton *button : box->buttons())
                b.buttons << button->text();
            boxes << b;
            last = w;
            QAbstractButton *chosen = box->button(QMessageBox::Ok);
            for (QAbstractButton *button : box->buttons())
                if (!chosen && !answer.isEmpty() && button->text() == answer)
                    chosen = button;
            later(w, [box, chosen] {
                if (chosen)
                    chosen->click();
                else if (!box->buttons().isEmpty())
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    box->accept();
            });
            return;
        }
        if (auto *fd = qobject_cast<QFileDialog *>(w)) {
            last = w;
            ++filedialogs;
            filters << fd->nameFilters().join(";;");
            suffixes << fd->defaultSuffix();
            auto *nameedit = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            startnames << (nameedit ? nameedit->text() : QString());
            const QString name = filenames.isEmpty() ? QString() : filenames.takeFirst();
            later(w, [this, fd, name] {
                if (onfiledialog)
                    onfiledialog(fd);
                if (name.isEmpty()) {
                    fd->reject();
                    return;
                }
                // Typed into the name field and confirmed, as a user does.
                if (auto *edit = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
                    edit->setText(name);
                    QTest::keyClick(edit, Qt::Key_Return);
                } else {
                    fd->selectFile(name);
                    static_cast<QDialog *>(fd)->accept();
                }
            });
            return;
        }
        if (qobject_cast<QProgressDialog *>(w))
            return;
        if (auto *dlg = qobject_cast<QDialog *>(w)) {
            last = w;
            later(w, [this, dlg] {
                if (ondialog)
                    ondialog(dlg);
                else
                    dlg->reject();
            });
        }
    }

    // Acts outside the poll, so the poll keeps running for windows the action opens.
    void later(QWidget *w, std::function<void()> act)
    {
        QTimer::singleShot(holdms, w, std::move(act));
    }

    QTimer timer;
    QPointer<QWidget> last;
};

#endif
