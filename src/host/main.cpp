/*
 * Entry point: passes the arguments to runHost and returns its exit code.
 */
#include "host/run_host.h"

int main(int argc, char *argv[])
{
    return korvi::host::runHost(argc, argv);
}
