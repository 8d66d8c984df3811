#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace vzt::files {

/// Keeps Documents, Library and Caches under `directory` instead of the XDG directories. Call it before any use; what
/// belongs to a home (see HomeInstance.h) is made afresh in each one that a process moves to.
void setHome(const QString& directory);
/// The folder that `setHome` named, or empty while the XDG directories are used.
QString homeDirectory();

/// From now on every file and folder that this process makes is its owner's alone. Call it first thing in the program.
void keepNewFilesToTheirOwner();
/// Runs `launch` under the mask the program started with, so that a program it starts (the desktop's browser, say)
/// makes its own files as the reader's shell would have it.
void withReadersOwnMask(const std::function<void()>& launch);

/// The application's folders, made when missing. Only their owner may enter them.
QString documentsDirectory();
QString libraryDirectory();
QString cachesDirectory();
QString temporaryDirectory();

/// A file that ships with the program, in share/vztnews beside its bin folder.
QString resourcePath(const QString& name);

enum class Access { Default, OwnerOnly };

std::optional<QByteArray> read(const QString& path);
/// Replaces the file atomically, making its folder when needed. After a failure the old file is untouched.
bool write(const QString& path, const QByteArray& contents, Access access = Access::Default);

/// Why the last `write` to `path` failed, as the system said at the call that failed: no room, or storage that cannot
/// be written (read-only, or closed to this user). Unknown for any other reason, and once a write there succeeds.
enum class WriteProblem { Unknown, Full, ReadOnly };
WriteProblem writeProblemAt(const QString& path);

/// Extended attributes. On a file system without them they lie in a hidden file beside their owner, and lapse when the
/// owner is replaced.
std::optional<QByteArray> attribute(const QString& path, const QString& name);
bool setAttribute(const QString& path, const QString& name, const QByteArray& value);
/// Removes a file with its attributes.
bool remove(const QString& path);

} // namespace vzt::files
