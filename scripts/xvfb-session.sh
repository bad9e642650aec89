# Sourced by the scripts that run the game on a virtual X screen: a free display, a private Xvfb on it, a work
# folder, and a clean end that stops the game ($game_pid) and the server. The caller sets SCRIPT_NAME first.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# -noreset: an X server that resets whenever its last client leaves holds the next connection for ~70 ms,
# which would make every short-lived client (xdotool polls, the game itself) look slow. A desktop never resets.
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
tries=0
until [ -e "/tmp/.X11-unix/X$display" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { echo "$SCRIPT_NAME: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled:
