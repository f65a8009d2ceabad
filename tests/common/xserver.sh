#!/usr/bin/env bash
# Runs a test program on an X server of its own: Xvfb on a free display, with openbox as its
# window manager when the first argument is "openbox" ("none" for none). Both are stopped when
# the program ends; a server or manager that does not come up fails the test.
set -u
wm=$1
shift
dir=$(mktemp -d)
xpid=
wmpid=
cleanup() {
    [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null && wait "$wmpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
exec 3>"$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -auth /dev/null >"$dir/xvfb.log" 2>&1 &
xpid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
done
if [ ! -s "$dir/display" ]; then
    echo "Xvfb did not start:"
    cat "$dir/xvfb.log"
    exit 1
fi
export DISPLAY=":$(head -n1 "$dir/display")"
export QT_QPA_PLATFORM=xcb
# No session bus comes with this server; libdbus, looking for one, leaks what it tried.
export DBUS_SESSION_BUS_ADDRESS=disabled:
if [ "$wm" = openbox ]; then
    openbox --sm-disable >"$dir/wm.log" 2>&1 &
    wmpid=$!
    # The manager is up once it names itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        echo "openbox did not start:"
        cat "$dir/wm.log"
        exit 1
    fi
fi
"$@"
