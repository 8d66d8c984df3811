#include "app/VZTAppDelegate.h"
#include "tools/drive/program/Program.h"

int main(int argc, char** argv)
{
    vzt::drive::runProgram(argc, argv, vzt::VZTAppDelegate::forProgram);
}
