#!/usr/bin/env python3
"""Writes the country list of the calling-code pickers (resource/html/internationalCode.txt).

One line per region: name, calling code, the national lengths of a mobile number joined by
"|", section letter, separated by single blanks. Sources, all Debian packages: calling codes
and lengths from python3-phonenumbers, the names from iso-codes' zh_CN catalogue of ISO 3166-1,
the letter from the pinyin initial of the name's first character (unicode-data's Unihan
readings, through gen_pinyin_initials.py). The first line is China's: the number step of the
registration titles its country button from it.

usage: gen_international_codes.py UNIHAN_READINGS ISO_3166_JSON OUTPUT
"""
import gettext
import json
import os
import sys

import phonenumbers
from phonenumbers import PhoneMetadata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_pinyin_initials  # noqa: E402

FIRST_REGION = "CN"


def lengths(region):
    meta = PhoneMetadata.metadata_for_region(region)
    for desc in (meta.mobile, meta.general_desc):
        if desc is not None and desc.possible_length and desc.possible_length[0] > 0:
            return "|".join(str(n) for n in desc.possible_length)
    return None


def letter(name, initials):
    ch = name[0]
    if "A" <= ch.upper() <= "Z":
        return ch.upper()
    cp = ord(ch)
    if gen_pinyin_initials.FIRST <= cp <= gen_pinyin_initials.LAST:
        found = initials[cp - gen_pinyin_initials.FIRST].upper()
        if "A" <= found <= "Z" and found != "U":
            return found
    return None


def rows(unihan, iso_json):
    initials = gen_pinyin_initials.initials_table(unihan)
    zh = gettext.translation("iso_3166-1", languages=["zh_CN"])
    with open(iso_json, encoding="utf-8") as f:
        names = {c["alpha_2"]: c["name"] for c in json.load(f)["3166-1"]}
    out = []
    for region in sorted(phonenumbers.SUPPORTED_REGIONS):
        english = names.get(region)
        if not english:
            continue
        name = "".join(zh.gettext(english).split())
        # Only translated names, and none that the list format would cut.
        if name == "".join(english.split()) or "#" in name:
            continue
        code = phonenumbers.country_code_for_region(region)
        count = lengths(region)
        section = letter(name, initials)
        if not code or not count or not section:
            continue
        out.append((region, "%s %d %s %s" % (name, code, count, section)))
    first = [line for region, line in out if region == FIRST_REGION]
    rest = sorted((line for region, line in out if region != FIRST_REGION),
                  key=lambda line: (line.split(" ")[3], line))
    assert first and first[0].startswith("中国 86 ")
    return first + rest


def main(unihan, iso_json, dst):
    lines = rows(unihan, iso_json)
    tmp = dst + ".tmp"
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    with open(tmp, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    os.replace(tmp, dst)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
