#pragma once

// What each model of unit offers: 0x18 has 4 inputs and 8 outputs, 0x16 2 and 6, 0x14 2 and 4.
// Views and dialogs hide the channels a model lacks.

namespace unitmodel {

struct model
{
    unsigned char devtype;
    int inputs;
    int outputs;
};

// Indexed by modelindex.
inline constexpr model models[] = { { 0x18, 4, 8 }, { 0x16, 2, 6 }, { 0x14, 2, 4 } };
inline constexpr int modelcount = int(sizeof models / sizeof models[0]);

constexpr bool knownmodel(int modelindex)
{
    return modelindex >= 0 && modelindex < modelcount;
}

// modelindex of a type byte, -1 for a type no model has.
constexpr int modelindexof(unsigned char devtype)
{
    for (int m = 0; m < modelcount; ++m)
        if (models[m].devtype == devtype)
            return m;
    return -1;
}

// An unknown model shows every channel rather than hiding some a unit may have.
constexpr int inputsofmodel(int modelindex)
{
    return knownmodel(modelindex) ? models[modelindex].inputs : models[0].inputs;
}

constexpr int outputsofmodel(int modelindex)
{
    return knownmodel(modelindex) ? models[modelindex].outputs : models[0].outputs;
}

constexpr int inputsof(unsigned char devtype)
{
    return inputsofmodel(modelindexof(devtype));
}

constexpr int outputsof(unsigned char devtype)
{
    return outputsofmodel(modelindexof(devtype));
}

// Whether a model has strip chindex of the views' twelve: inputs A-D are 0-3, outputs 1-8 are 4-11.
constexpr bool channelshown(int modelindex, int chindex)
{
    return chindex < 4 ? chindex < inputsofmodel(modelindex)
                       : chindex - 4 < outputsofmodel(modelindex);
}

// The channel a view shows on a model in place of chindex: chindex itself where the model has
// it, else the first channel of the same side (IN-A, OUT1).
constexpr int channelon(int modelindex, int chindex)
{
    return channelshown(modelindex, chindex) ? chindex : (chindex < 4 ? 0 : 4);
}

} // namespace unitmodel
