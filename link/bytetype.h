#pragma once

// One byte on the wire, as the codec's signals and their receivers name it.
typedef unsigned char byte;
