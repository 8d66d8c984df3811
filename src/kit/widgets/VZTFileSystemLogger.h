#pragma once

namespace vzt {

class VZTFileSystemLogger {
public:
    /// Copies the text file that ships with the program, if there is one, to the system log.
    static void printLog();
};

} // namespace vzt
