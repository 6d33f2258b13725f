# What the builds share: the compiler cache, the huge pages, and the release build, the one that
# scripts/run starts and scripts/test proves (the program, the tools and the benchmarks). Sourced by
# both, so that the program a user builds is the one CI built.

# Checkouts in other folders share the compiler cache. Each source names hundreds of headers that the
# cache hashes; it keeps their hashes from one compile to the next.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1

# Each library's sources compile together, as one source: the batch parses the Qt headers once, and
# GCC optimises the inline code of the headers once (half the processor time of batches of sixteen).
# A source may then lean on what an earlier source of its batch included; scripts/check-standalone
# parses every source alone, so that the batch hides nothing.
release=build/release
configure_release() {
  cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_SANITIZE=OFF \
    -DKORVEL_TESTS=OFF -DKORVEL_BENCH=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 \
    >/dev/null
}

# The compilers and the linker take much memory and touch it once: on huge pages their heaps cost a
# fifth less processor time (page faults and address lookups; the debug build went 805 -> 651 s).
# That takes a C library that knows the tunable (glibc 2.35 on, Debian 12 has it) and the system's
# transparent huge pages set to madvise or always (/sys/kernel/mm/transparent_hugepage/enabled);
# elsewhere it changes nothing. Only the builds: the tests' own helpers keep the system's default.
build_on_huge_pages() {
  GLIBC_TUNABLES=glibc.malloc.hugetlb=1${GLIBC_TUNABLES:+:$GLIBC_TUNABLES} cmake --build "$@"
}
