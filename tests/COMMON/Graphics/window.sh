# A resized window letterboxes its picture, and input still arrives in the picture's pixels.
set -euo pipefail

"$BUILD/tests/PointerEcho" >events &
program=$!
window=$(wait_for_window PointerEcho)

shows() {
    screenshot Graphics.Window "$window"
    [ "$(convert "$PICTURES/Graphics.Window.png" -depth 8 -format "%[hex:p{$1}]" info:)" = "$2" ]
}

# The picture of 1024 x 768 is then shown at half its size, 244 pixels from the left.
xdotool windowsize --sync "$window" 1000 384
wait_until shows 243,10 000000
wait_until shows 244,10 204080

xdotool mousemove --window "$window" 344 50 click 1 click 4 key shift+a
wait_until shows 344,50 FFC000
for event in 'button 1' 'wheel 120' 'key 16' 'key 65' 'character 65'; do
    wait_until grep -qx "$event at 201,101" events
done

# Full screen stretches the picture over the display of 1600 x 1200, whose mode stays as it is.
has_size() { [ "$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')" = "$1" ]; }
xdotool key f
wait_until has_size 1600x1200
# The window has its size before the game has taken it: a click before the game draws at that size would be read
# against the old one.
wait_until shows 1599,1199 204080
xdotool mousemove 800 600 click 3
wait_until grep -qx 'button 2 at 512,384' events
xdotool key w
wait_until has_size 1000x384

# Activating a minimised window can be lost on a loaded machine, so it is tried again, each time for a while.
has_ended() { ! kill -0 "$program" 2>/dev/null; }
close_window() { has_ended || { timeout 5 xdotool windowactivate --sync "$window" key alt+F4 && wait_up_to 3 has_ended; }; }
xdotool windowminimize "$window"
wait_until grep -q minimized events
wait_until close_window
wait "$program"
