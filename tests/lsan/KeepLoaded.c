/* Preloaded into the whole program by the soak: dlclose does nothing, so the
   OpenGL driver that closing the display unloads stays mapped until exit and
   the leak checker still names its blocks (and finds them reachable) instead
   of reporting them from an unknown module. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
