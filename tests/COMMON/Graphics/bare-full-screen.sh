# Full screen on a display without a window manager, where only the program itself can give its window the size of
# the display: the picture fills the display, not a window of the old size.
set -euo pipefail

# The geometry that the display gives the window, not the one the window library believes in.
real_size() { xwininfo -id "$window" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }'; }
has_size() { [ "$(real_size)" = "$1" ]; }
shows() { [ "$(import -silent -window root -depth 8 -crop "1x1+${1/,/+}" -format '%[hex:p{0,0}]' info:)" = "$2" ]; }
find_window() { window=$(xdotool search --onlyvisible --limit 1 --name PointerEcho); }

echo "Opened in full screen, it covers the display of 1600 x 1200"
"$BUILD/tests/PointerEcho" --full-screen >events &
program=$!
wait_until find_window
wait_until has_size 1600x1200
wait_until shows 1599,1199 204080
wait_until shows 0,600 204080
kill "$program"
wait "$program" || true

echo "A window that takes the full screen covers it too, and goes back to its size"
"$BUILD/tests/PointerEcho" >events &
program=$!
wait_until find_window
wait_until has_size 1024x768
# The keys go where the pointer is, since nothing gives the window the keyboard.
xdotool mousemove 800 600
xdotool key f
wait_until has_size 1600x1200
wait_until shows 1599,1199 204080
xdotool key w
wait_until has_size 1024x768
kill "$program"
wait "$program" || true
