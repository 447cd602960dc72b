#!/bin/bash
# check_readme.sh SOURCE_DIR: the README states the show sheet's facts as the sheet has
# them (its length, the moments a show can start at, the frames of a whole recording and
# the parts' starts), so that a change of the sheet cannot leave the README behind.
set -u
root=${1:?usage: check_readme.sh SOURCE_DIR}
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
# "The parts begin at 0 (splash), 11 (dot morph), ...": the numbers in the part order.
starts=$("$sheet" parts | awk '{ printf "%s%d", sep, $2 / 1000; sep = " " }')
said=$(grep -oE 'The parts begin at [^:]*' <<< "$text" | grep -oE '\b[0-9]+ \(' | tr -d ' (' |
       tr '\n' ' ' | sed 's/ $//')
[ "$said" = "$starts" ] || { echo "README.md gives the parts' starts as '$said', the sheet '$starts'"; status=1; }
[ $status = 0 ] && echo "README: states the show sheet's length, start range, frame count and part starts"
exit $status
