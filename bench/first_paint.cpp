// Preloaded into the editor by startup.sh: writes the moment the program
// first sends window contents to the X server (its first paint reaching the
// screen) to the file named by QUENNEL_FIRST_PAINT_FILE, as nanoseconds of
// the system clock, and beside it the processor time all the program's
// threads had used by then, in nanoseconds: a figure that moves far less
// than the wall time on a busy machine. The X calls themselves go on unchanged.
#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::atomic<bool> g_noted{false};

void NoteFirstPaint() {
    if (g_noted.exchange(true)) return;
    timespec now{}, used{};
    clock_gettime(CLOCK_REALTIME, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    const char* path = std::getenv("QUENNEL_FIRST_PAINT_FILE");
    if (!path) return;
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%lld %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                     static_cast<long long>(used.tv_sec) * 1000000000LL + used.tv_nsec);
        std::fclose(file);
    }
}

// The real function. The X libraries come in with the platform plugin,
// which is opened without making its names global, so RTLD_NEXT may not
// find them; the library itself, loaded by then, does.
template <class Function>
Function* Next(const char* name, const char* library) {
    if (void* found = dlsym(RTLD_NEXT, name)) return reinterpret_cast<Function*>(found);
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    void* found = handle ? dlsym(handle, name) : nullptr;
    if (!found) std::abort();
    return reinterpret_cast<Function*>(found);
}

}  // namespace

extern "C" {

struct xcb_connection_t;
struct xcb_void_cookie_t {
    unsigned int sequence;
};

// The window contents go out by shared memory where the server offers it...
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, std::uint32_t drawable, std::uint32_t gc,
                                    std::uint16_t total_width, std::uint16_t total_height, std::uint16_t src_x,
                                    std::uint16_t src_y, std::uint16_t src_width, std::uint16_t src_height,
                                    std::int16_t dst_x, std::int16_t dst_y, std::uint8_t depth, std::uint8_t format,
                                    std::uint8_t send_event, std::uint32_t shmseg, std::uint32_t offset) {
    static auto* next = Next<decltype(xcb_shm_put_image)>("xcb_shm_put_image", "libxcb-shm.so.0");
    NoteFirstPaint();
    return next(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y, depth,
                format, send_event, shmseg, offset);
}

// ...and otherwise from a pixmap on the server.
xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, std::uint32_t src, std::uint32_t dst, std::uint32_t gc,
                                std::int16_t src_x, std::int16_t src_y, std::int16_t dst_x, std::int16_t dst_y,
                                std::uint16_t width, std::uint16_t height) {
    static auto* next = Next<decltype(xcb_copy_area)>("xcb_copy_area", "libxcb.so.1");
    NoteFirstPaint();
    return next(c, src, dst, gc, src_x, src_y, dst_x, dst_y, width, height);
}

}  // extern "C"
