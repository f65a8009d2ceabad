#pragma once

#include "bytetype.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class MySerialPort;
class QTimer;

// The protocol codec: frames commands for the units, joins received chunks into replies
// and turns each reply into signals. Lives in the graphical thread.
class CComCtrl : public QObject
{
    Q_OBJECT
public:
    CComCtrl();
    ~CComCtrl() override;

    void sendframe(byte devicetype, byte busaddress, byte commandcode, const QString &payload);
    void sendframeall(byte devicetype, byte busaddress, byte commandcode, const QString &payload);
    QString framechecksum(const QString &text);
    void writebytes(const QString &frame);
    void writeall(const QString &frame);
    QString getportname();
    QString findcom();
    QString findnextcom();
    bool opencom();
    void closecom();
    void parsereply(const QString &reply);

    // The line has been quiet for a while: a pending reply that holds an end marker is
    // taken as complete there, any other partial reply is dropped.
    void linequiet();
    // Bytes received and not yet part of a dispatched reply.
    int pendingreplybytes() const { return replybuf.size(); }

    // What the "send data" trace shows for a frame text: the device-lock command carries a
    // password, so its data bytes and checksum are masked.
    static QString tracetext(const QString &frame);
    // Overwrites and empties the texts the last frame was built in, for a frame that must
    // leave no copy behind once the transport has it (the device lock's password).
    void forgetframe();

    // Limits of the reply joiner.
    static const int maxframe = 512; // a reply that grows past this without ending is noise
    static const int maxpending = 16384; // bytes held at most while a receiver is busy
    static const int quietms = 300; // silence after which a partial reply is settled

    QString frametext;
    QString bodytext;
    QString sumtext;
    QString lastport;
    MySerialPort *serialport;
    QByteArray replybuf; // received bytes not yet dispatched
    // The whole reply being dispatched, as hex text: a store that must know how many data
    // bytes really arrived reads it here, because the signals carry fixed-width cuts.
    QString currentreply;
    bool portopen;
    // Successful opens so far: a port closed and opened again is another port to a request.
    unsigned opens = 0;
    bool devicefound;
    int portindex;

signals:
    void refreshcomdlg();
    void findok(byte devicetype, byte busaddress);
    void connectok(QString text);
    void readprogramname(QString text);
    void loadcurprogramdata(QString text);
    void loadcurprogramisready();
    void loadcurprogram1to25isokflag();
    void loadwritecurprogram1to25isokflag();
    void loadcopy();
    void loadname();
    void getgainisok();
    void lockreturn(bool ok);
    void writeok(QString text);
    void muterevok(QString text);
    void logreturn();
    void readlight(QString text);
    // The device of the open port went away (hang-up, I/O error). The port stays open
    // until closecom; emitted once per open, in this thread.
    void portlost(QString portname);

public slots:
    void dataReceived(QByteArray chunk);
    void transportlost();

private:
    void buildframe(byte devicetype, byte busaddress, byte commandcode, const QString &payload);
    bool takeframe(QByteArray &frame, bool quiet);
    void dispatchframes(bool quiet);
    void armquiet();

    bool dispatching = false;
    unsigned arrivals = 0; // chunks received so far (wraps)
    bool linked = false; // transport's chunks reach dataReceived
    QPointer<QTimer> quiettimer;
};

extern CComCtrl comctrl;
