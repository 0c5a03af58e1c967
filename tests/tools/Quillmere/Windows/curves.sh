# Opens a colour track in the curve window, deletes its first key there, and saves what the window wrote back.
set -euo pipefail
key() { printf '<Item Value="%s" Type="frgb">Color</Item>' "$1"; }
printf '<InfoFile><Section>Sprite<Section>Anim%s%s%s</Section></Section></InfoFile>' \
    "$(key 0.0000,1.0000,0.5000,0.0000)" "$(key 0.5000,0.2000,0.9000,0.4000)" "$(key 1.0000,0.0000,0.2500,1.0000)" >fx.xml

is_gone() { ! xdotool getwindowname "$1" &>/dev/null; }
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
press_while_active() { is_gone "$1" || { is_active "$1" && xdotool key "$2" && wait_up_to 3 is_gone "$1"; }; }
anim_items() { grep -c 'Type="frgb" Value="[0-9.,]*,' fx.xml; }
is_saved_without_first_key() { [[ $(anim_items) == 4 ]] && ! grep -q 'Value="0.0000,1.0000' fx.xml; }

BRELLOMONT_NO_DIALOGS=1 "$DIST/Quillmere" fx.xml 2>messages &
editor=$!
wait_for_window '^Quillmere$' >/dev/null

# The document pane fills the middle of the screen and is cyan while it has the focus; its tree opens from
# the top, one level at a time.
has_focus_at() { import -silent -window root -crop "1x1+$1+900" -depth 8 txt: | grep -q '#00FFFF'; }
focus_document() { xdotool mousemove 800 900 click 1 && wait_up_to 2 has_focus_at 800; }
wait_until focus_document
xdotool key Home Right Down Right Down Right Down
xdotool key F4
curves=$(wait_for_window '^KeyFrame Editor - color \{frgb\}$')

screenshot QuillmereCurves "$curves"
xdotool key Delete Escape
wait_until is_gone "$curves"
xdotool key ctrl+s
wait_until is_saved_without_first_key

xdotool key alt+F4
dialog=$(wait_for_window '^Save As$')
wait_until press_while_active "$dialog" Escape
wait $editor
