// What the system's GL driver (Mesa, with LLVM for its software rasterizer)
// allocates for itself and never frees: not ours to fix, so the leak checker
// of the sanitized build is told to pass over it. The same lines as
// tools/lsan-gl-driver.supp, which the game run with a window is given.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa\n"
           "leak:libGLX_mesa\n"
           "leak:libglapi\n";
}
