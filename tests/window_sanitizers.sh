# Sourced by the scripts that run the program in a window. Under the sanitizers leaks are still
# checked there, with tests/lsan.supp naming the one leak that is SDL's (its audio open); the
# unwinder walks every frame, as it must to find that leak's caller through SDL's own frames.
# SDL's video drivers are offered no desktop bus: the tests need none, and libdbus keeps its
# connection's buffers past exit, which SDL leaves to whoever shuts the bus down.
window_sanitizers_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$window_sanitizers_dir/lsan.supp:print_suppressions=0"
export DBUS_SESSION_BUS_ADDRESS=disabled: DBUS_SYSTEM_BUS_ADDRESS=disabled:
