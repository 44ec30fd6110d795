/*
 * Hands the command line to runOrven02 and returns its result.
 */
#include "app/startup.h"

int main(int argc, char **argv)
{
    return Orven02::runOrven02(argc, argv);
}
