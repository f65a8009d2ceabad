// Program operations of the set-device view: the name list, the working program, recall,
// store, delete and reset. Each holds the one-operation token for its whole run, so a click
// that lands in one of its waits starts nothing.
#include "formsetview.h"

#include "devicerecord.h"
#include "dialoginputstr.h"
#include "hextext.h"
#include "senders.h"
#include "setviewcommon.h"
#include "timing.h"
#include "ui_dialoginputstr.h"
#include "ui_formsetview.h"

#include <QMessageBox>

using namespace setview;

namespace {
// Settle wait, reply timer and send budget of each request.
const AckRequest::Timing curblocktiming { 150, 3500 };
const AckRequest::Timing recalltiming { 100, 4000 };
const AckRequest::Timing storetiming { 100, 3000 };
const AckRequest::Timing deletetiming { 100, 2000 };
// Reset gets by far the longest reply timer, 15000 where the other requests here use 2000 to 4000.
const AckRequest::Timing resettiming { 100, 15000 };
}

// Passing false reads the names again even when the record already has namesloaded set.
void FormSetView::on_btn_ref_clicked()
{
    refreshnames(false);
}

// Passing true makes this a no-op for an online unit whose names have been loaded before.
void FormSetView::on_btn_ref1_clicked()
{
    refreshnames(true);
}

void FormSetView::refreshnames(bool once)
{
    AckOperation op;
    if (!op)
        return;
    if (!dev()->online) {
        QMessageBox::critical(this, QStringLiteral("Refresh Program Failed"),
            QStringLiteral("Can't Refresh Program List\nPlease Connect First"));
        return;
    }
    if (once && dev()->namesloaded)
        return;
    const QString text = QStringLiteral("Refresh Programs List");
    if (once)
        relabelprogress(text, 0);
    else
        prepareprogress(text, 0);
    // The names belong to the unit of the click, though another one may be current by now.
    DeviceRecord *const d = RequestUnit().record();
    const bool cut = !readnames(0, 2);
    waitms(100);
    refreshprogram();
    // A unit that leaves a name unanswered ends the list there; one cut short by the unit or
    // port gone is read again.
    if (!cut)
        d->namesloaded = 1;
    progress.setValue(100);
}

// The token taken here stays held until readworkingprogram returns, as that method takes none of
// its own.
void FormSetView::on_btnloadcurdata_clicked()
{
    AckOperation op(AckOperation::program);
    if (!op)
        return;
    readworkingprogram();
}

// Callers must already hold the AckOperation::program token; the load button, recall and reset all
// do. It sets its own busy cursor and prepares the progress window again, so a caller should have
// restored its own cursor first.
void FormSetView::readworkingprogram()
{
    prepareprogress(QStringLiteral("Load Cur Data..."), 1);
    BusyCursor cursor;
    // With 26 blocks, 3 × b reaches 78 at most, so the bar never runs back when it is set to 80
    // below.
    const bool taken
        = ack.readworkingprogram(curblocktiming, [this](int b, int) { progress.setValue(3 * b); });
    waitms(100);
    progress.setValue(80);
    if (!taken) {
        // The record keeps what it held: a partly read program is not the unit's.
        failed(this, progress, cursor, QStringLiteral("Load Data Failed"),
            QStringLiteral("Can't Read Device Program\nPlease Try Again"));
        return;
    }
    progress.setValue(90);
    waitms(50);
    // The name is set only after a complete read, and before the signal, so it is in the record by
    // the time the views are told to reload.
    RequestUnit().record()->dataname = QStringLiteral("Online Data");
    emit updataallviews();
    progress.setValue(100);
}

// Works in two stages under one token: the unit is asked to recall program n and acknowledges
// through readyflag, then the working program is read back from it. A recall that is not
// acknowledged ends before curprogram or the program data is touched.
void FormSetView::on_btn_loadprogram_clicked()
{
    AckOperation op(AckOperation::program);
    if (!op)
        return;
    const int n = selectedprogram();
    // The n < 1 test must stay in front: present() looks at prognames[n - 1], which for n = 0
    // would be element -1.
    if (n < 1 || !present(this, n, QStringLiteral("Can't Load Program")))
        return;
    prepareprogress(QStringLiteral("ReCall Program..."), 1);
    BusyCursor cursor;
    const AckRequest::Result r = ack.run(
        dev()->readyflag, [n] { sendrecallprogram(n); }, recalltiming,
        [this](int k) { progress.setValue(5 * k); });
    waitms(100);
    progress.setValue(90);
    waitms(100);
    progress.setValue(100);
    // Restored on success too, because readworkingprogram below sets a busy cursor of its own. The
    // destructor's later restore then does nothing.
    cursor.restore();
    if (r != AckRequest::acked) {
        if (!ending())
            QMessageBox::critical(this, QStringLiteral("This Program Load Failed"),
                QStringLiteral("please try again"));
        return;
    }
    RequestUnit().record()->curprogram = byte(n);
    waitms(50);
    readworkingprogram();
}

// Asks for a target and a name, stores the working program there, then reads the stored name back
// from the unit before the lists are redrawn. The token is held while the dialog is open as well.
void FormSetView::on_btnloadcurdata_2_clicked()
{
    AckOperation op;
    if (!op)
        return;
    // The row of the visible tab only preselects the dialog's target and supplies the offered
    // name; the program written to is the dialog's newidindex.
    const int row = ui->tabWidget->currentIndex() == 0 ? ui->progwidget->currentRow()
                                                       : ui->effectwidget->currentRow();
    bool ok = false;
    QString newname;
    int newidindex = -1;
    {
        // The inner block destroys the dialog before the request starts, so the results are copied
        // out of it first.
        DialogInputStr dlg(this);
        dlg.ui->cbxnewid->setCurrentIndex(row);
        // The unit pads names with blanks; an unnamed program offers an empty name.
        QString name = dev()->getprogramname(row);
        if (name == QString(20, QLatin1Char(' ')))
            name.clear();
        dlg.setname(name);
        dlg.exec();
        ok = dlg.okflag;
        newname = dlg.newname;
        newidindex = dlg.newidindex;
        dlg.close();
    }
    // No program chosen is no target: program 0 would be the working program.
    if (!ok || newidindex < 0 || newidindex >= userprograms)
        return;
    // Combo box indexes start at 0 and programs at 1: index 0 is program 1, and index 29 is
    // program 30, the last user program.
    const int n = newidindex + 1;
    BusyCursor cursor;
    // A name takes 20 bytes, sent as 40 hex digits. leftJustified fills a short name with blanks,
    // so "Main" gets 16 of them, but leaves a longer one whole; left(40) then cuts that after its
    // twentieth character.
    const QString namehex
        = bytestohex(newname.leftJustified(20, QLatin1Char(' ')).toLatin1()).left(40);
    // Store waits on copyflag, unlike recall, delete and reset, which wait on readyflag.
    const AckRequest::Result r = ack.run(
        dev()->copyflag, [n, namehex] { sendstoreprogram(n, namehex); }, storetiming);
    waitms(50);
    if (r != AckRequest::acked) {
        cursor.restore();
        if (!ending())
            QMessageBox::critical(this, QStringLiteral("Save This Program Failed"), tryagain());
        return;
    }
    readname(n, {});
    waitms(100);
    refreshsaveedprogram(n - 1);
    refreshprogram();
}

// Refuses presets, absent programs and the running one before asking for confirmation, and sends
// nothing until the user agrees. Afterwards the name of n is read again, so the list shows what
// the unit now reports.
void FormSetView::on_btndelete_clicked()
{
    AckOperation op;
    if (!op)
        return;
    const int n = selectedprogram();
    if (n < 1)
        return;
    if (n > userprograms) {
        QMessageBox::critical(this, QStringLiteral("Preset Program Cannot Delete "),
            QStringLiteral("Preset Program Cannot Delete \nPlease Select Again"));
        return;
    }
    if (!present(this, n, QStringLiteral("Can't Delete This Program")))
        return;
    // toInt() yields 0 for an empty or non-numeric field, which cannot match because n is at least
    // 1 here.
    if (n == ui->Editsetproid->text().trimmed().toInt()) {
        QMessageBox::critical(this, QStringLiteral("Can't Delete This Program"),
            QStringLiteral("This Program Is Running"));
        return;
    }
    if (!confirm(QStringLiteral("Delete"), QStringLiteral("Do you Delete this program?")))
        return;
    relabelprogress(QStringLiteral("Delete Program Waitting..."), 1);
    BusyCursor cursor;
    // At most 11 tries give 15 + 3 × 11 = 48, still below the 55 set next.
    const AckRequest::Result r = ack.run(
        dev()->readyflag, [n] { senddeleteprogram(n); }, deletetiming,
        [this](int k) { progress.setValue(15 + 3 * k); });
    waitms(100);
    progress.setValue(55);
    if (r != AckRequest::acked) {
        failed(this, progress, cursor, QStringLiteral("Delete Program Failed "), tryagain());
        return;
    }
    readname(n, [this](int) { progress.setValue(80); });
    waitms(100);
    // The list refresh takes a zero-based index, while the requests take the program number:
    // program 5 is index 4.
    refreshsaveedprogram(n - 1);
    refreshprogram();
    progress.setValue(100);
}

// After the acknowledgement both the names and the working program are read again, all under the
// token taken at the top. If the reset is not acknowledged, neither is read.
void FormSetView::on_btnreset_clicked()
{
    AckOperation op(AckOperation::program);
    if (!op)
        return;
    if (!confirm(QStringLiteral("Reset Programes"), QStringLiteral("Do you Reset all programes?")))
        return;
    prepareprogress(QStringLiteral("Reset Waitting..."), 0);
    BusyCursor cursor;
    const AckRequest::Result r = ack.run(
        dev()->readyflag, [] { sendresetprograms(); }, resettiming,
        [this](int k) { progress.setValue(5 + 5 * k); });
    waitms(100);
    progress.setValue(55);
    if (r != AckRequest::acked) {
        failed(this, progress, cursor, QStringLiteral("Reset Program Failed "), tryagain());
        return;
    }
    readnames(55, 1);
    waitms(100);
    refreshprogram();
    progress.setValue(100);
    cursor.restore();
    readworkingprogram();
}
