#ifndef DIALOGABOUT_H
#define DIALOGABOUT_H

#include <QDialog>

namespace Ui {
class DialogAbout;
}

// Names the supported models, the brand, version, revision and build date. One instance
// lives for the whole run and is reused for every opening.
class DialogAbout : public QDialog
{
    Q_OBJECT

public:
    explicit DialogAbout(QWidget *parent = nullptr);
    ~DialogAbout() override;

private:
    Ui::DialogAbout *ui;
};

extern DialogAbout *dialogabout;

#endif
