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
// clock, so any length works and a second boundary is no special case. Once the program is
// quitting it handles what is pending and returns at once.
void waitms(unsigned n);

// A plain sleep of about n (scaled) milliseconds that processes no events: the pacing
// pause of the routing, polarity and FIR senders and of the shut-down disconnects.
void pausems(unsigned n);

// A plain sleep as pausems, after which the window system's events (the window's close among
// them) and what was posted are handled, but no timer, and the user's input is dropped: for a
// phase that takes no input yet must end with the window. Returns at once once quitting.
void pausenoinput(unsigned n);

// Set once the program's event loop has been told to end (its window closed): from then on
// no wait waits. A nested loop started by a wait would return at once, so the wait would
// only spin, and the sequence it belongs to ends anyway with the closed port.
void setquitting(bool quitting);
bool quitting();

#endif // TIMING_H
