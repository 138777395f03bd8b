/*
 * Carries a save from an empty temporary file to the finished target. A caller gets a name from
 * temporaryBeside(), has a writer fill that file, then passes the writer's result to finish(),
 * which goes on to replace() or discard(). Failures come back as an empty name or false, with the
 * text stored only when the caller passed a reason pointer.
 */
#include "AtomicFile.h"

#include <osgDB/FileNameUtils>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zel {
namespace atomicfile {

std::string systemError()
{
    return errno != 0 ? std::strerror(errno) : "the system gave no reason";
}

std::string temporaryBeside(const std::string& target, std::string* reason)
{
    std::string folder = osgDB::getFilePath(target);
    std::string extension = osgDB::getFileExtensionIncludingDot(target);
    // For "dir/view.png" this gives "dir/.view.saving-XXXXXX.png".
    std::string pattern = (folder.empty() ? std::string() : folder + "/") + "." +
                          osgDB::getStrippedName(target) + ".saving-XXXXXX" + extension;
    // mkstemps fills in the X's in place, so it needs a writable, terminated buffer and the length
    // of the extension that follows them.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemps(name.data(), static_cast<int>(extension.size()));
    if (fd < 0)
    {
        if (reason)
            *reason = systemError();
        return std::string();
    }
    ::close(fd);
    return name.data();
}

bool replace(const std::string& temporary, const std::string& target, std::string* reason)
{
    if (temporary.empty())
        return false;
    // the new file gets the old one's permissions, or the usual ones
    struct stat status;
    mode_t mode;
    if (::stat(target.c_str(), &status) == 0)
        mode = status.st_mode & 07777;
    else
    {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // a new file 0644, where mkstemps alone would leave it 0600.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(temporary.c_str(), mode);
    // Both names are in one folder, so the rename stays within a file system and swaps the file in
    // one step.
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        // The reason is read before the removal below, which may change errno.
        if (reason)
            *reason = systemError();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void discard(const std::string& temporary)
{
    if (!temporary.empty())
        std::remove(temporary.c_str());
}

bool finish(const osgDB::ReaderWriter::WriteResult& result, const std::string& temporary, const std::string& target,
            const char* what, const char* failure, std::string* reason)
{
    if (result.success())
        return replace(temporary, target, reason);
    if (reason)
    {
        if (!result.message().empty())
            *reason = result.message();
        else if (result.notHandled())
            *reason = "no writer takes \"." + osgDB::getFileExtension(target) + "\" " + what;
        else
            *reason = failure;
    }
    discard(temporary);
    return false;
}

} // namespace atomicfile
} // namespace zel
