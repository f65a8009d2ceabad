/*
 * Fills the port combo from the shared port list and publishes the settings that CComCtrl::opencom
 * later applies. Combo rows and list entries are matched by index, so both must be refilled
 * together and keep one order.
 */
#include "dialogcom.h"

#include "myserialport.h"
#include "portlist.h"
#include "ui_dialogcom.h"

DialogCom *dialogcom = nullptr;

DialogCom::DialogCom(QWidget *parent)
    : QDialog(parent)
    , findport(new MySerialPort)
    , ui(new Ui::DialogCom)
{
    ui->setupUi(this);
    readportlist();
    ui->baudRateComboBox->setEnabled(false);
    ui->dataBitsComboBox->setEnabled(false);
    ui->parityComboBox->setEnabled(false);
    ui->stopBitsComboBox->setEnabled(false);
}

DialogCom::~DialogCom()
{
    // initcomlist tests this pointer, so it must not outlive the dialog it points to.
    if (dialogcom == this)
        dialogcom = nullptr;
    delete findport;
    delete ui;
}

void DialogCom::readportlist()
{
    if (refillportlist()) {
        ui->portNameComboBox->clear();
        ui->portNameComboBox->addItems(getportlist());
    }
    ui->baudRateComboBox->setCurrentIndex(15);
    ui->dataBitsComboBox->setCurrentIndex(3);
    // Combo indexes are stored, not rates; the last two values have no combo here.
    portsettings = { ui->baudRateComboBox->currentIndex(), ui->dataBitsComboBox->currentIndex(),
        ui->parityComboBox->currentIndex(), ui->stopBitsComboBox->currentIndex(), 0, 10 };
}

void DialogCom::on_m_btn_open_clicked()
{
    const QStringList list = getportlist();
    for (int i = 0; i < list.size(); ++i) {
        // Opening is only a probe: the first port that opens becomes current and is closed again.
        if (findport->openport(list.at(i))) {
            setportname(list.at(i));
            ui->portNameComboBox->setCurrentIndex(i);
            findport->closeport();
            return;
        }
    }
}

void DialogCom::refreshcomdlg()
{
    const QStringList list = getportlist();
    const int i = list.indexOf(currentportname());
    if (i >= 0)
        ui->portNameComboBox->setCurrentIndex(i);
}

void DialogCom::on_m_btn_close_clicked() { }

void DialogCom::on_pushButton_exit_clicked()
{
    close();
}

void initcomlist()
{
    // Returning here avoids a second scan, since readportlist refills the list itself.
    if (dialogcom) {
        dialogcom->readportlist();
        return;
    }
    refillportlist();
    portsettings = { 15, 3, 0, 0, 0, 10 };
}
