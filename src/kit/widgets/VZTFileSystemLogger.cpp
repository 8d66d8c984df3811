/*
 * Logs a bundled text file as one message, with empty text in its place when the read yields
 * nothing.
 */
#include "kit/widgets/VZTFileSystemLogger.h"

#include "platform/foundation/Files.h"

#include <QtGlobal>

namespace vzt {

void VZTFileSystemLogger::printLog()
{
    qInfo("LOG: %s", files::read(files::resourcePath("fileName.txt")).value_or(QByteArray()).constData());
}

} // namespace vzt
