/*
 * Hands the arguments to runprogram, whose result becomes the exit code.
 */
#include "startup.h"

int main(int argc, char *argv[])
{
    return runprogram(argc, argv);
}
