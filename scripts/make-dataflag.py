#!/usr/bin/env python3
"""Writes content/dataFlag.json, the country table of the matching screen, from Debian's
iso-codes data (package iso-codes). Run once when the country list should be refreshed;
the output is committed. Codes are lower case, as the profile stores the player's country
and as the flag images of iso-flags-png-320x240 are named."""
import json
import pathlib
import sys

SOURCE = pathlib.Path("/usr/share/iso-codes/json/iso_3166-1.json")
TARGET = pathlib.Path(__file__).resolve().parent.parent / "content" / "dataFlag.json"


def main() -> int:
    countries = json.loads(SOURCE.read_text(encoding="utf-8"))["3166-1"]
    rows = [
        {"name": c.get("common_name", c["name"]), "code": c["alpha_2"].lower()}
        for c in sorted(countries, key=lambda c: c["alpha_2"])
    ]
    TARGET.write_text(json.dumps(rows, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"{TARGET}: {len(rows)} countries")
    return 0


if __name__ == "__main__":
    sys.exit(main())
