# Opens a script, has its wrong command pointed out, moves that up, saves, and leaves.
set -euo pipefail
printf '<Script><Command>Beep</Command><Command>Bogus</Command></Script>' >mission.scp
printf '<Script><Command>Beep</Command></Script>' >other.scp

is_gone() { ! xdotool getwindowname "$1" &>/dev/null; }
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
is_saved_in_order() { grep -qz "$1.*$2" mission.scp; }

# The pane with the focus is cyan, and the editor fills the screen.
has_focus_at() { import -silent -window root -crop "1x1+$1+900" -depth 8 txt: | grep -q '#00FFFF'; }
focus_document() { xdotool mousemove 800 900 click 1 && wait_up_to 2 has_focus_at 800; }

# A dialog may be on the screen a moment before it takes keys.
press_while_active() { is_gone "$1" || { is_active "$1" && xdotool key "$2" && wait_up_to 3 is_gone "$1"; }; }

# With no dialogs the check prints its first finding and stops there, with that element selected.
BRELLOMONT_NO_DIALOGS=1 "$DIST/Quillmere" mission.scp 2>messages &
editor=$!
wait_for_window '^Quillmere$' >/dev/null
wait_until focus_document

checkTool=(425 65)
xdotool mousemove "${checkTool[@]}" click 1
wait_until grep -q 'End of checking' messages
grep -q "not found.*Bogus" messages
grep -q "Line 1, column 32 of mission.scp" messages
screenshot Quillmere

xdotool key F7 ctrl+s
wait_until is_saved_in_order Bogus Beep

# Escape gives up a drag: the element that was dragged with the right button stays where it was, even when the
# button then comes up over another element. The lines lie 21 pixels apart, from the root's at 97 downwards.
is_drop_target() { ! import -silent -window root -crop 1x1+800+97 -depth 8 txt: | grep -q '#00FFFF'; }
drag_onto_root() { xdotool mousemove 800 $((97 + RANDOM % 3)) && wait_up_to 1 is_drop_target; }
xdotool mousemove 530 140 mousedown 3
wait_until drag_onto_root
xdotool key Escape mousemove 530 119 mouseup 3
rm mission.scp
xdotool key ctrl+s
wait_until test -s mission.scp
is_saved_in_order 'Bogus</Command>' Beep

# A name typed without an extension is given the default one. Delete takes back what the dialog would
# complete of the name by itself. A save then writes the tree's state into the file that was opened.
xdotool key alt+f o
wait_for_window '^Open$' >/dev/null
xdotool key ctrl+l type other
xdotool key Delete Return
wait_for_window '^Quillmere$' >/dev/null
xdotool key ctrl+s
wait_until grep -q QuillmereExpanded other.scp

xdotool key alt+F4
dialog=$(wait_for_window '^Save As$')
wait_until press_while_active "$dialog" Escape
wait $editor
