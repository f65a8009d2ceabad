#ifndef SCOPEDCURRENT_H
#define SCOPEDCURRENT_H

#include "bytetype.h"

class DeviceRecord;

// Makes one record the current unit, frame address included, for as long as the object
// lives, and puts the previous one back after. For a send that belongs to the unit the user
// clicked on, though another unit may have become current while the click waited.
class ScopedCurrent
{
public:
    explicit ScopedCurrent(DeviceRecord *rec);
    ~ScopedCurrent();
    ScopedCurrent(const ScopedCurrent &) = delete;
    ScopedCurrent &operator=(const ScopedCurrent &) = delete;

private:
    DeviceRecord *savedrec;
    byte savedtype;
    byte savedaddr;
};

#endif // SCOPEDCURRENT_H
