# Starts the real interpreter from the debugger, sets a breakpoint while its start is held, and edits a variable there.
set -euo pipefail
export BRELLOMONT_DIR=$PWD

# In a folder, as a level's script stands, so that the tree shows how it names a script's path.
mkdir Missions
cat >Missions/Raid.scp <<'END'
<Script>
  <InitVariables>Opening state
    <Command>Set<Parameter Value="%gold">Variable</Parameter><Parameter Value="5">Value</Parameter></Command>
  </InitVariables>
  <Commands Lifetime="0">Report the treasury
    <Command Lifetime="0">Log<Parameter Value="STR(%gold)">Text</Parameter></Command>
  </Commands>
</Script>
END
ln -s "$BUILD/tests/ScriptRunner" runner

# Places in a window of 900 by 700, and areas to watch.
continue_tool='22 46' start_tool='124 46' search_tool='212 46'
search_box='200 86' path_box='700 86' first_value='640 152' breakpoint_box='512 458'
status=200x16+2+682 variables=500x30+385+142 parameters=400x20+388+512 right_edge=4x20+890+76

click() { xdotool mousemove --window "$window" $1 click 1; }
look() { import -silent -window "$window" -crop "$1" -format '%#' info:; }
differs() { [[ $(look "$1") != "$2" ]]; }
is_drawn() { (($(import -silent -window "$window" -crop "$1" -format %k info: 2>/dev/null) > 1)); }

# changes AREA COMMAND...: runs the command, and waits until the area looks different.
changes() {
    local area=$1 before
    before=$(look "$area")
    "${@:2}"
    wait_until differs "$area" "$before"
}

# search_shows TEXT AREA BEFORE: types the text into the search box and searches, until the area shows the find.
# Under load a search has come up empty now and then, so it is typed and searched again.
search_shows() { click "$search_box" && xdotool key ctrl+a type "$1" && click "$search_tool" && wait_up_to 3 differs "$2" "$3"; }

"$DIST/Tracewell" >output &
debugger=$!
window=$(wait_for_window '^Northvane Tracewell$')
wait_until is_drawn 90x20+5+112
xdotool windowsize --sync "$window" 900 700
wait_until is_drawn $right_edge

click "$path_box"
xdotool key ctrl+a type './runner missions/raid.scp 1'
changes $status click "$start_tool"

wait_until search_shows 'str(' $parameters "$(look $parameters)"
click "$breakpoint_box"
changes $variables click "$continue_tool"
if grep tick output; then exit 1; fi

click "$first_value"
xdotool key F2 ctrl+a 4 2 Return
screenshot Tracewell "$window"
click "$continue_tool"
wait_until grep -q '%GOLD *= 42' output
grep -q 'tick 1: 42' output

xdotool key alt+F4
wait $debugger
