/* Preloaded into the program by start_errors.sh: plays an X server that
   resets when its last client leaves. The first connection to a display
   (SDL's probe of it) goes through; the next one (SDL's own, however long
   after the probe it comes) is refused, as a server in the middle of its
   reset refuses it, and so is every further try of that same opening (the
   client library tries more than one way within moments). A connection
   tried 100 ms or more after the last refusal goes through again. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stddef.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>

typedef int (*ConnectFunction)(int, const struct sockaddr*, socklen_t);

static int g_state; /* 0: no display yet; 1: refusing; 2: done */
static int g_refused;
static struct timespec g_lastRefusal;

static int isDisplaySocket(const struct sockaddr* address, socklen_t length) {
    if (address == NULL || address->sa_family != AF_UNIX || length <= offsetof(struct sockaddr_un, sun_path)) {
        return 0;
    }
    const struct sockaddr_un* local = (const struct sockaddr_un*)address;
    const char* path = local->sun_path;
    size_t size = length - offsetof(struct sockaddr_un, sun_path);
    /* An abstract name starts with a zero byte. */
    if (size > 0 && path[0] == '\0') {
        ++path;
        --size;
    }
    static const char display[] = ".X11-unix/X";
    return memmem(path, size, display, sizeof display - 1) != NULL;
}

static long millisecondsSince(const struct timespec* start) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start->tv_sec) * 1000L + (now.tv_nsec - start->tv_nsec) / 1000000L;
}

int connect(int socket, const struct sockaddr* address, socklen_t length) {
    static ConnectFunction real;
    if (real == NULL) {
        real = (ConnectFunction)dlsym(RTLD_NEXT, "connect");
    }
    if (isDisplaySocket(address, length)) {
        if (g_state == 0) {
            const int result = real(socket, address, length);
            if (result == 0) {
                g_state = 1;
            }
            return result;
        }
        if (g_state == 1) {
            if (!g_refused || millisecondsSince(&g_lastRefusal) < 100) {
                g_refused = 1;
                clock_gettime(CLOCK_MONOTONIC, &g_lastRefusal);
                errno = ECONNREFUSED;
                return -1;
            }
            g_state = 2;
        }
    }
    return real(socket, address, length);
}
