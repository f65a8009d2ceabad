#pragma once

// What each model of unit offers, by its type byte: 0x18 has 4 inputs and 8 outputs, 0x16 2 and 6,
// 0x14 2 and 4. Views and dialogs hide the channels a model lacks.

namespace unitmodel {

// modelindex of a type byte, -1 for a type no model has.
constexpr int modelindexof(unsigned char devtype)
{
    return devtype == 0x18 ? 0 : devtype == 0x16 ? 1 : devtype == 0x14 ? 2 : -1;
}

// An unknown type shows every channel rather than hiding some a unit may have.
constexpr int inputsof(unsigned char devtype)
{
    return devtype == 0x16 || devtype == 0x14 ? 2 : 4;
}

constexpr int outputsof(unsigned char devtype)
{
    return devtype == 0x16 ? 6 : devtype == 0x14 ? 4 : 8;
}

} // namespace unitmodel
