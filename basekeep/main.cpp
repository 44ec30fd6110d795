/*
 * Passes the command line to runBaseKeep and returns its result as exit code.
 */
#include "startup.h"

int main(int argc, char **argv)
{
    return BaseKeep::runBaseKeep(argc, argv);
}
