#ifndef TIMING_H
#define TIMING_H

// Every wait and acknowledgement timer of the program takes its length from scaledms, so a
// test of a slow failure path can shrink them all with settimescale. The scale is 1.0
// unless a test sets it; nothing else reads or changes it.
int scaledms(int ms);
void settimescale(double scale);
double timescale();

// Waits about n (scaled) milliseconds while processing events: timers, queued signals of
// the serial threads and user input are all handled meanwhile. Measured on a monotonic
// clock, so any length works and a second boundary is no special case.
void waitms(unsigned n);

// A plain sleep of about n (scaled) milliseconds that processes no events: the pacing
// pause of the routing, polarity and FIR senders and of the shut-down disconnects.
void pausems(unsigned n);

#endif // TIMING_H
