#include "framework/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string errnoText(int error) {
    return std::strerror(error);
}

// write() may take less than asked (a signal, a pipe); 0 is returned on success, else the errno.
int writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

std::string createPrivateFolder(const std::filesystem::path& folder) {
    std::filesystem::path path;
    for (const std::filesystem::path& part : folder) {
        path /= part;
        // A folder that is there is left as it is: asked to create "/", some systems (the browser's
        // file system) answer EINVAL rather than EEXIST.
        std::error_code there;
        if (std::filesystem::is_directory(path, there))
            continue;
        if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot create the folder " + path.string() + ": " + errnoText(errno);
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return folder.string() + " is not a folder";
    return "";
}

AtomicFileFailure replaceFileAtomicallyStep(const std::filesystem::path& file, const std::string& text) {
    // A replaced file keeps who may read it: a player's file made private stays private.
    mode_t mode = 0600;
    struct stat old {};
    if (stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        mode = old.st_mode & 07777;

    // mkstemp's unique name, opened with O_EXCL: an existing file or link is never followed.
    AtomicFileFailure failure;
    failure.temporary = file.string() + ".XXXXXX";
    const int fd = mkstemp(failure.temporary.data());
    if (fd < 0)
        return {AtomicFileFailure::Create, "", errno};
    auto fail = [&](AtomicFileFailure::Step step, int error) {
        if (failure.step == AtomicFileFailure::None) {
            failure.step = step;
            failure.error = error;
        }
    };
    if (fchmod(fd, mode) != 0)
        fail(AtomicFileFailure::Write, errno);
    if (const int error = failure.step == AtomicFileFailure::None ? writeAll(fd, text) : 0)
        fail(AtomicFileFailure::Write, error);
    if (failure.step == AtomicFileFailure::None && fsync(fd) != 0)
        fail(AtomicFileFailure::Flush, errno);
    if (close(fd) != 0)
        fail(AtomicFileFailure::Write, errno);
    if (failure.step == AtomicFileFailure::None && std::rename(failure.temporary.c_str(), file.c_str()) != 0)
        fail(AtomicFileFailure::Replace, errno);
    if (failure.step != AtomicFileFailure::None) {
        unlink(failure.temporary.c_str());
        return failure;
    }
    // The rename itself is only durable once the folder's entry is on the disk.
    const std::filesystem::path parent = file.parent_path().empty() ? "." : file.parent_path();
    const int folder = open(parent.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return failure;
}

std::string replaceFileAtomically(const std::filesystem::path& file, const std::string& text) {
    const AtomicFileFailure failure = replaceFileAtomicallyStep(file, text);
    return failure.step == AtomicFileFailure::None ? "" : errnoText(failure.error);
}
