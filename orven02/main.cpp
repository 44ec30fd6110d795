#include "app/startup.h"

int main(int argc, char **argv)
{
    return runOrven02(argc, argv);
}
