/*
 * Runs the platform's application with the function that makes its delegate.
 */
#include "app/VZTAppDelegate.h"
#include "platform/system/launch/Application.h"

int main(int argc, char** argv)
{
    vzt::sys::runApplication(argc, argv, vzt::VZTAppDelegate::forProgram);
}
