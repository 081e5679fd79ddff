#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The built manual: a PDF of the intended length whose contents list every
# chapter on the page where the chapter really starts, and whose footer counts
# the pages there are.
#   check_manual.sh MANUAL.pdf [en]     (en: the English manual)
set -euo pipefail
pdf="$1"
language="${2:-nl}"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -s "$pdf" ] || fail "$pdf is missing or empty"
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
title=$(pdfinfo "$pdf" | sed -n 's/^Title: *//p')
expected_title="Kavrund - Handleiding"; page_word=pagina; of_word=van
[ "$language" = en ] && { expected_title="Kavrund - Manual"; page_word=page; of_word=of; }
[ "$title" = "$expected_title" ] || fail "document title is '$title'"
# Long enough to explain every window and hold the exercises, short enough to read.
if [ "$pages" -lt 12 ] || [ "$pages" -gt 36 ]; then fail "$pages pages"; fi

text=$(pdftotext -layout "$pdf" -)
grep -q "$page_word $pages $of_word $pages" <<<"$text" ||
  fail "the last footer does not read '$page_word $pages $of_word $pages'"
if grep -o "$page_word [0-9]* $of_word [0-9]*" <<<"$text" | grep -vq " $of_word $pages\$"; then
  fail "a footer counts another number of pages than $pages"
fi

chapters=(
  "Wat Kavrund laat zien"
  "Aan de slag"
  "Het populatiebestand"
  "Het hoofdvenster"
  "Non-respons en weging"
  "Schattingen: het histogram"
  "Intervallen"
  "Het venster Statistics"
  "Een variabele bekijken"
  "Een grafiek bewaren"
  "Werken met het toetsenbord"
  "Oefeningen"
  "Ontwerpen en schatters"
  "Leerhulp"
  "Voor docenten"
  "Kavrund in de browser"
)
sections=(
  "Het kenmerk |D: percentages"
  "Wat weging wel en niet kan herstellen"
  "De eindige-populatiecorrectie"
  "Oefening 1: steekproefomvang en spreiding"
  "Oefening 2: non-respons geeft vertekening"
  "Oefening 3: weging die de vertekening wegneemt"
  "Oefening 4: de dekking van 95%-intervallen"
  "Oefening 5: ratio- en regressieschatter"
  "Gemiste intervallen"
  "Het venster Laatste steekproef"
)
if [ "$language" = en ]; then
  chapters=(
    "What Kavrund shows"
    "Getting started"
    "The population file"
    "The main window"
    "Non-response and weighting"
    "Estimates: the histogram"
    "Intervals"
    "The Statistics window"
    "Looking at a variable"
    "Saving a chart"
    "Working with the keyboard"
    "Exercises"
    "Designs and estimators"
    "Teaching aids"
    "For teachers"
    "Kavrund in the browser"
  )
  sections=(
    "The mark |D: percentages"
    "What weighting can and cannot repair"
    "The finite population correction"
    "Exercise 1: sample size and spread"
    "Exercise 2: non-response causes bias"
    "Exercise 3: weighting that removes the bias"
    "Exercise 4: the coverage of 95% intervals"
    "Exercise 5: ratio and regression estimators"
    "Missed intervals"
    "The Last sample window"
  )
fi
# The contents take the second page and, when they run on, the third.
contents=$(pdftotext -layout -f 2 -l 3 "$pdf" -)
number=0
for chapter in "${chapters[@]}"; do
  number=$((number + 1))
  line=$(grep -F -- "$number $chapter " <<<"$contents" | head -1) || fail "contents lack '$number $chapter'"
  page=$(awk '{print $NF}' <<<"$line")
  # Read whole first: grep -q stops at the match, and pdftotext writing on
  # into the closed pipe would fail the pipeline.
  grep -qxF -- "$number $chapter" <<<"$(pdftotext -f "$page" -l "$page" "$pdf" -)" ||
    fail "chapter '$number $chapter' is not on page $page, where the contents put it"
done
for section in "${sections[@]}"; do
  grep -qF -- "$section" <<<"$contents" || fail "contents lack '$section'"
  grep -qF -- "$section" <<<"$(pdftotext -f 3 "$pdf" -)" || fail "section '$section' is missing from the text"
done
# The file format's example and the marker, in the chapter on the file.
grep -qF "Stemt Zeelicht|D" <<<"$text" || fail "the example file with the |D marker is missing"
# The pictures drawn by the program from runs on the examples, each the size
# of its window's client area (three times enlarged): the icon, the main
# window, the estimates and the interval window, the statistics and the
# distribution window. A build that could not make one leaves it out.
images=$(pdfimages -list "$pdf" | tail -n +3 | awk '{print $4 "x" $5}')
# The chapter on the teaching aids adds three charts with aids and the
# Details and Laatste steekproef windows.
for size in 384x384 2007x1512 1650x1179 951x798 1536x1263 1560x990 1920x1620; do
  grep -qx "$size" <<<"$images" || fail "no picture of $size pixels (found: $(echo $images))"
done
[ "$(grep -cx 1650x1179 <<<"$images")" = 5 ] || fail "expected the estimates and the interval window, and three charts with aids"
echo "manual: $pages pages, ${#chapters[@]} chapters, $(wc -l <<<"$images") pictures"
