// korvi_lock_probe <file> <offset> <length>
// Asks for a write lock on bytes [offset, offset + length) of <file>, as SQLite does to
// take a file for itself, and lets it go at once. Exit status: 0 when the lock was
// granted, 1 when another process holds a lock there, 2 when the probe could not run.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef __unix__
#include <fcntl.h>
#include <unistd.h>
#endif

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: korvi_lock_probe <file> <offset> <length>\n");
        return 2;
    }
#ifdef __unix__
    const int fd = open(argv[1], O_RDWR);
    if (fd < 0) {
        std::perror("open");
        return 2;
    }
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(std::strtoll(argv[2], nullptr, 0));
    lock.l_len = static_cast<off_t>(std::strtoll(argv[3], nullptr, 0));
    if (fcntl(fd, F_SETLK, &lock) == 0) {
        close(fd);
        return 0;
    }
    const int error = errno;
    close(fd);
    return error == EAGAIN || error == EACCES ? 1 : 2;
#else
    (void)argv;
    return 2;
#endif
}
