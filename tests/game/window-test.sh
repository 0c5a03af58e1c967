# The game as a new user meets it: from a copy of dist/, with no sound device, driven by mouse and keyboard.
set -euo pipefail
export SDL_AUDIODRIVER=none BRELLOMONT_NO_DIALOGS=1 LP_NUM_THREADS=2
cp -r "$DIST" game
mkdir -p "$XDG_CONFIG_HOME/brellomont"
printf 'ResolutionX=800\nResolutionY=600\n' >"$XDG_CONFIG_HOME/brellomont/Starfallwake.conf"

start() {
    game/Brellomont "$@" 2>>messages &
    pid=$!
    window=$(wait_for_window '^Brellomont$')
}

# brightness WxH+X+Y: of that part of the window, 0 to 255.
brightness() { import -silent -window "$window" -crop "$1" -format '%[fx:int(255*mean)]' info:; }
is_brighter() { (($(brightness "$1") > $2)); }
is_dimmer() { (($(brightness "$1") < $2)); }
is_black() { (($(brightness "$1") == 0)); }
has_size() { [[ $(xdotool getwindowgeometry "$window") == *"Geometry: $1" ]]; }
has_ended() { ! kill -0 "$pid" 2>/dev/null; }
ends_well() { wait_until has_ended && wait "$pid"; }

# lights_up BAND X Y AWAY_X AWAY_Y: whether the band brightens by 15 when the pointer moves from away onto the button
# at (X, Y). The menu's opening lights sweep over the band, and the demo level behind it changes, so the band is
# measured afresh with the pointer away each time.
lights_up() {
    local unlit
    xdotool mousemove --window "$window" "$4" "$5" && sleep 1 && unlit=$(brightness "$1") &&
        xdotool mousemove --window "$window" "$2" "$3" && wait_up_to 2 is_brighter "$1" $((unlit + 15))
}

# The window manager may miss a key while a window is taking the full screen.
close_window() { has_ended || { xdotool windowactivate "$window" key --clearmodifiers alt+F4 && wait_up_to 3 has_ended; }; }

title=300x40+40+30
quitButton=60x16+590+426
quitLight=100x8+600+450

echo "It shows its start screen, and the menu's button lights up under the pointer"
start
xdotool mousemove --window "$window" 400 300
wait_until is_brighter $title 40
has_size 800x600
wait_until is_brighter $quitButton 40
wait_until lights_up $quitLight 650 436 400 300
screenshot game "$window"
(($(identify -format %k "$PICTURES/game.png") > 1000))

echo "A second start hands over its command line, says why it ends, and ends with status 1"
status=0
game/Brellomont /name=Ada 2>second || status=$?
((status == 1)) && grep -q "running already" second || { echo "status $status:" && cat second && false; }
xdotool windowsize "$window" 1200 600
wait_until grep -q /name=Ada "$XDG_STATE_HOME"/brellomont/log/DebugLog*

echo "In a wider window the picture has bars, and the pointer still hits"
wait_until has_size 1200x600
wait_until is_black 200x600+0+0
wait_until is_brighter 300x40+240+30 40
wait_until lights_up 100x8+800+450 850 436 600 300
xdotool click 1
echo "Quit asks first, and Yes ends it with status 0"
# The box dims the title behind it, and its Yes lights up under the pointer. The pointer moves a little each time,
# since a box that came after the last move has seen none.
wait_until is_dimmer 300x40+240+30 45
yes_lights_up() { xdotool mousemove --window "$window" $((505 + RANDOM % 10)) 366 && wait_up_to 1 is_brighter 40x14+452+359 55; }
wait_until yes_lights_up
xdotool click 1
ends_well

echo "It starts again after a crash, in full screen, and closing the window ends it"
start
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
wait_until bash -c '! xdotool search --name ^Brellomont$ >/dev/null 2>&1'
start /FullScreen=1
wait_until has_size 1600x1200
wait_until is_brighter 600x80+80+60 40
wait_until close_window
ends_well

echo "A picture larger than the display opens in a window that fits on it"
printf 'ResolutionX=2400\nResolutionY=1800\n' >"$XDG_CONFIG_HOME/brellomont/Starfallwake.conf"
start
wait_until is_brighter 400x100+40+30 5
read -r width height < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p')
((width <= 1600 && height <= 1200 && width * 3 - height * 4 < 8 && height * 4 - width * 3 < 8)) || { echo "a window of ${width}x$height" && false; }
wait_until close_window
ends_well

echo "A picture as large as the display opens in a window that fits on it with the window manager's frame"
# The frame's left, right, top and bottom, and the inside's place and size on the display.
frame() { xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)/\1 \2 \3 \4/p'; }
inside() { xwininfo -id "$window" | sed -n 's/.*\(Absolute upper-left [XY]\|Width\|Height\): *\(-*[0-9]*\)/\2/p' | xargs; }
fits_with_frame() {
    local left right top bottom x y width height
    read -r left right top bottom < <(frame) && read -r x y width height < <(inside) || return 1
    ((x - left >= 0 && y - top >= 0 && x + width + right <= 1600 && y + height + bottom <= 1200))
}
printf 'ResolutionX=1600\nResolutionY=1200\n' >"$XDG_CONFIG_HOME/brellomont/Starfallwake.conf"
start
wait_until is_brighter 400x100+40+30 5
wait_until fits_with_frame || { echo "frame $(frame), inside $(inside)" && false; }
wait_until close_window
ends_well
printf 'ResolutionX=800\nResolutionY=600\n' >"$XDG_CONFIG_HOME/brellomont/Starfallwake.conf"

echo "Closing the window ends a game from the star map and from an information screen over it"
# The level opens on a sunlit planet (its part here about 40 bright, space alone under 10), which the research screen
# (F3) covers with its dark panel (about 10); F2 is the star map.
planet=200x100+150+300
for key in F2 F3; do
    start /SkipStartScreen 1 /StartLevel 'game_inf\Levels\TestDuel\level.inf'
    wait_until is_brighter $planet 28
    xdotool key --window "$window" "$key"
    [[ $key == F2 ]] || wait_until is_dimmer $planet 18
    wait_until close_window
    ends_well
done

echo "SIGTERM ends it, also when it was started with that signal ignored"
(trap '' TERM && exec game/Brellomont 2>>messages) &
pid=$!
window=$(wait_for_window '^Brellomont$')
kill -TERM "$pid"
ends_well

echo "SIGTERM ends it while an error box is open, and the box with it"
cp game/font/fonts.inf fonts.inf
fontLines=$(wc -l <fonts.inf)
echo '= 1' >>game/font/fonts.inf
env -u BRELLOMONT_NO_DIALOGS game/Brellomont 2>box-messages &
pid=$!
# The box is a process of its own, which the game waits for; it prints the message first.
wait_until grep -q "fonts.inf, line $((fontLines + 1)), after the item File of line $fontLines" box-messages
box=$(wait_until pgrep -P "$pid")
kill -TERM "$pid"
wait_until has_ended || { echo "It outlived SIGTERM" && false; }
wait "$pid" || true
box_has_ended() { [[ ! -e /proc/$box ]] || grep -q ') Z ' "/proc/$box/stat"; }
wait_until box_has_ended
cp fonts.inf game/font/fonts.inf
# The only line it writes is that it has no sound device (this test gives it none).
noSound="Brellomont found no sound device and plays without sound."
! grep -vxF "$noSound" messages || false

if ! grep -q '^ *[0-9]' /proc/asound/cards 2>/dev/null; then
    echo "Without a sound card it says so in one line of its own"
    SDL_AUDIODRIVER=alsa game/Brellomont 2>sound-messages &
    pid=$!
    window=$(wait_for_window '^Brellomont$')
    kill -TERM "$pid"
    ends_well
    [[ $(cat sound-messages) == "$noSound" ]] ||
        { cat sound-messages && false; }
fi

echo "What keeps it from starting is named"
fails_with() {
    local status=0
    "${@:2}" 2>messages || status=$?
    ((status == 1)) && grep -qi "$1" messages || { echo "status $status, and no word of $1:" && cat messages && false; }
}
fails_with display env -u DISPLAY game/Brellomont
: >game/font/fonts.inf
fails_with fonts.inf game/Brellomont
rm game/inf/program.inf
fails_with program.inf game/Brellomont
