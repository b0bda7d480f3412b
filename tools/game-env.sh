# The environment the game runs in: sourced by play.sh, by the installed
# launcher (dist/launcher.sh.in) and by the benchmarks, so that they measure
# the game as players start it. Plain POSIX sh.
#
# glibc's allocator: large blocks come from the heap rather than a fresh
# mapping each, and the heap is asked for transparent huge pages (where the
# system gives them on request). The OpenGL driver allocates every texture's
# storage with malloc and a software driver clears it first; on fresh memory
# each 4 kB page faults on its own, which made a 1024 x 1024 picture's upload
# take about 10 ms. Unknown settings are ignored by older glibc versions;
# settings already in GLIBC_TUNABLES come first.
krel_tunables="glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=67108864"
export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}$krel_tunables"
unset krel_tunables
