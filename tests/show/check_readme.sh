#!/bin/bash
# check_readme.sh SOURCE_DIR SHOW_CONTROLS: the README states the show sheet's facts as the
# sheet has them (its length, the moments a show can start at, the frames of a whole
# recording, the parts' starts, and the tables of the controls and of the viewer's keys as
# SHOW_CONTROLS writes them from the sheet and the key map), so that a change of either
# cannot leave the README behind.
set -u
root=${1:?usage: check_readme.sh SOURCE_DIR SHOW_CONTROLS}
controls=${2:?usage: check_readme.sh SOURCE_DIR SHOW_CONTROLS}
sheet=$root/scripts/show-sheet
# The README as one line, white space folded.
text=$(tr -s ' \n' '  ' < "$root/README.md")
status=0
expect() {
    grep -qF -- "$1" <<< "$text" || { echo "README.md does not say: $1"; status=1; }
}

seconds=$(( $("$sheet" length-ms) / 1000 ))
expect "An $seconds-second real-time audiovisual demo"
expect "The show ends by itself after $seconds seconds"
expect "starts the show at that moment, $("$sheet" last-start | sed 's/^/0 to /')"
expect "The whole show at 60 frames a second is $("$sheet" frames 60) frames"
# "The parts begin at 0 (splash), 11 (dot morph), ... and 67 (rotozoomer)".
expect "The parts begin at $(paste -d' ' <("$sheet" parts | awk '{ print $2 / 1000 }') \
    <("$sheet" part-names) | sed 's/ \(.*\)/ (\1)/' | paste -sd, | sed 's/,\([^,]*\)$/ and \1/; s/,/, /g')"
rows=$("$controls" markdown && "$controls" viewer-markdown) || { echo "$controls failed"; exit 1; }
while IFS= read -r row; do
    grep -qxF -- "$row" "$root/README.md" || { echo "README.md's controls lack the row: $row"; status=1; }
done <<< "$rows"
[ $status = 0 ] && echo "README: states the show sheet's length, start range, frame count, part starts, controls and viewer keys"
exit $status
