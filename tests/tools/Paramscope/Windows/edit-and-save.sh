# Browses to a binary file, edits and saves it, fails to save a syntax error, and comes back to its settings.
set -euo pipefail
profile="$XDG_CONFIG_HOME/brellomont/Brellomont Tools.conf"

mkdir -p game/ships "$XDG_CONFIG_HOME/brellomont"
printf '[Frigate]\n{\nName = "Caf\xe9"\nSpeed = 250\n}\n' >units.inf
"$DIST/Kilnpress" >/dev/null
mv units.inf.bin game/ships/units.inf
echo "InstallPath=$PWD/game" >"$XDG_CONFIG_HOME/brellomont/Starfallwake.conf"

is_gone() { ! xdotool getwindowname "$1" &>/dev/null; }
# grep reads to the end here: had it left at the first match, the writer could die of a broken pipe.
game_reads() { "$BUILD/tests/PrintParameterFile" game/ships/units.inf | LC_ALL=C grep "$1" >/dev/null; }
shows_red() { import -silent -window "$1" -format %c histogram:info: | grep -i '#ff*0000' >/dev/null; }

# OK takes no key until the compilation has ended, so Return is pressed again while the report stays. A slow
# report is given time to go, for a second Return would land in the text behind it.
press_ok() { is_gone "$1" || { xdotool key Return && wait_up_to 3 is_gone "$1"; }; }
close_report() {
    wait_until press_ok "$1"
    wait_for_window 'Paramscope$' >/dev/null
}

"$DIST/Paramscope" &
explorer=$!
wait_for_window '/game/ - Paramscope$' >/dev/null
xdotool key End Return
wait_for_window '/ships/ - Paramscope$' >/dev/null
xdotool key End Return
wait_for_window '/units.inf - Paramscope$' >/dev/null

xdotool key F6 Down Down Down End 7 alt+BackSpace period 5 ctrl+s
report=$(wait_for_window '^Compile')
close_report "$report"
game_reads 'Speed = 250.5'
game_reads $'Caf\xe9'
cp game/ships/units.inf saved

xdotool key x ctrl+s
report=$(wait_for_window '^Compile')
wait_until shows_red "$report"
screenshot Paramscope
close_report "$report"
cmp saved game/ships/units.inf

# A compile puts the caret at the start of the text, and an error then leaves it at the start of the line that the
# error names, so End reaches the fault there.
xdotool key ctrl+Home Delete Down Down Down End x ctrl+s
close_report "$(wait_for_window '^Compile')"
xdotool key End BackSpace BackSpace 2 5 ctrl+s
close_report "$(wait_for_window '^Compile')"
game_reads 'Speed = 250.25'
cp game/ships/units.inf saved
xdotool key x

xdotool key alt+F4
wait_for_window '^Paramscope$' >/dev/null
xdotool key alt+y
wait $explorer

# What a run stores is what its panes have, so it shows that they took the stored values.
sed -i 's/TreeViewWidth=150/TreeViewWidth=321/; s/Height=-13/Height=-20/' "$profile"
"$DIST/Paramscope" game/ships/units.inf &
wait_for_window '/units.inf - Paramscope$' >/dev/null
rm "$profile"
xdotool key alt+F4
wait $!
grep -q 'TreeViewWidth=321' "$profile"
grep -q 'Height=-20' "$profile"

# Another font is no edit of the text: the program ends without asking, and keeps the font.
"$DIST/Paramscope" game/ships/units.inf &
explorer=$!
window=$(wait_for_window '/units.inf - Paramscope$')
xdotool key alt+v Return
fonts=$(wait_for_window '^Choose font$')
choose_next() { is_gone "$fonts" || { xdotool key Down Return && wait_up_to 3 is_gone "$fonts"; }; }
wait_until choose_next
xdotool key alt+F4
wait_until is_gone "$window"
wait $explorer
! grep -q 'Name=Courier' "$profile"

# A name typed without an extension is given ".inf", in Open and in Save As, where the file must exist.
"$DIST/Paramscope" &
wait_for_window '/game/ - Paramscope$' >/dev/null
xdotool key ctrl+o
wait_for_window '^Open$' >/dev/null
# Delete takes back what the dialog would complete of the name by itself.
xdotool key ctrl+l type 'ships/units'
xdotool key Delete Return
wait_for_window '/units.inf - Paramscope$' >/dev/null
screenshot ParamscopeOpened

# Save As asks whether to replace the file that the name with its extension names.
xdotool key alt+f a
wait_for_window '^Save As$' >/dev/null
xdotool key ctrl+a type units
xdotool key Delete Return
wait_for_window '^Paramscope$' >/dev/null
xdotool key alt+y
close_report "$(wait_for_window '^Compile')"
cmp saved game/ships/units.inf

xdotool key alt+F4
wait $!
