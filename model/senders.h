#ifndef SENDERS_H
#define SENDERS_H

#include "bytetype.h"

#include <QString>

// One function per command. Each takes its values from the current record (or its
// arguments), builds AppState payload and hands it to the codec for the current unit.
// None waits for an answer; a failed gate drops the command silently and the record keeps
// the value for the next send. Channel arguments outside a sender's range send nothing.

void sendfinddevices(); // the bus scan: 96 probes, 50 ms apart, events processed
void sendconnect();
void senddisconnect();
void disconnectall(); // every known unit, 50 ms apart
void senddevicelock(byte locktype, const QString &passwordhex);
void sendlogochunk(int chunk);
void sendpeqband(int ch, int band);
void sendbypassall(int which);
void sendxover(int ch, int side);
void sendfir(int ch);
void sendlimit(int ch);
void sendlimit2(int output);
void sendgain(int ch);
void senddelay(int ch);
void sendphase(int output);
void sendrouting(int outputnumber);
void sendlink(const QString &maskshex);
void sendcopy(byte source, byte target);
void sendmeterrequest();
void sendprogramblock(int block, int program);
void sendreadblock(int program, int block);
void sendreadcurblock(int block);
void sendrecallprogram(int program);
void sendstoreprogram(int program, const QString &namehex);
void sendreadprogramname(int program);
void sendresetprograms();
void senddeleteprogram(int program);
// Fills the payload of a graphic-EQ band; nothing is transmitted: the units take band
// values only inside program images.
void sendgeqband(int ch, int band);

// The channel's byte on the wire: 0x00..0x03 for the inputs, 0x10..0x17 for the outputs.
byte chcode(int ch);

#endif // SENDERS_H
