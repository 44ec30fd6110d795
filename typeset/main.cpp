/*
 * Hands the command line to runTypeset and exits with its result.
 */
#include "typeset.h"

int main(int argc, char **argv)
{
    return runTypeset(argc, argv);
}
