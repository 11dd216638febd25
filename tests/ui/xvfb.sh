# Sourced by the X11 tests: starts an X server of the test's own and exports DISPLAY once the
# server takes connections. Needs fail, poll and $tmp from the test; leaves the server's pid in
# $xvfb for the test's cleanup.
#   start_xvfb WIDTHxHEIGHT

# Xvfb writes its display number when it is ready, but a server that loses a race for a display
# number with another one starting at the same time can still refuse clients: a test asks the
# display itself, and starts a new server if it does not answer.
display_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }

start_xvfb() {
    local size=$1 attempt
    for attempt in 1 2 3; do
        rm -f "$tmp/display"
        Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
        xvfb=$!
        if poll 10 test -s "$tmp/display"; then
            export DISPLAY=":$(head -n 1 "$tmp/display")"
            poll 5 display_answers && return 0
        fi
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
        xvfb=""
    done
    fail "Xvfb did not start"
}
