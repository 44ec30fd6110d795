#include "startup.h"

int main(int argc, char **argv)
{
    return runBaseKeep(argc, argv);
}
