# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the English texts of english_texts.py into kavrund_en.ts (after
`cmake --build build --target kavrund_update_translations` has brought its
sources up to date). A source without English is reported and left
unfinished, which the catalogue test refuses."""
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

from english_texts import ENGLISH

here = Path(__file__).resolve().parent
path = here / "kavrund_en.ts"
tree = ET.parse(path)
missing = []
for message in tree.getroot().iter("message"):
    source = message.findtext("source")
    translation = message.find("translation")
    english = ENGLISH.get(source)
    if english is None:
        missing.append(source)
        translation.set("type", "unfinished")
        continue
    translation.attrib.pop("type", None)
    translation.text = english
tree.getroot().set("language", "en_GB")
tree.getroot().set("sourcelanguage", "nl_NL")
with open(path, "wb") as out:
    out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
    tree.write(out, encoding="utf-8", xml_declaration=False)
    out.write(b"\n")
for source in missing:
    print("no English for:", repr(source), file=sys.stderr)
sys.exit(1 if missing else 0)
