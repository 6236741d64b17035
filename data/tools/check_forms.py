#!/usr/bin/env python3
"""Checks every search form of a library file with HTML Tidy, placed as the page writer places it.

Usage: check_forms.py [LIBRARY]   (default: data/kivlib1.zel)

Each form is checked twice, with its "%%" removed and with a sample default input, inside an
HTML 4.0 Transitional page like the one the program writes. Prints each form that draws a
warning or error and exits 1 if any did. Needs `tidy` (scripts/install-deps.sh --data-tools);
a manual check for whoever edits the library, not part of the test suite.
"""

import os
import re
import subprocess
import sys

PAGE = """<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN" "http://www.w3.org/TR/REC-html40/loose.dtd">
<HTML><HEAD><meta http-equiv="Content-Type" content="text/html; charset=utf-8"><TITLE>check</TITLE></HEAD><BODY>
<TABLE CELLPADDING=0 CELLSPACING=0 BORDER=0 SUMMARY="search button">
<TR><TD>{caption}</TD></TR><TR><TD>
{form}
</TD></TR></TABLE><BR>
</BODY></HTML>
"""
BUTTON = re.compile(r"\[BUTTON\]\r?\n(.*?)\r?\n.*?\r?\n(<form.*?</form>)\r?\n", re.S | re.I)


def main():
    default = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "kivlib1.zel")
    path = sys.argv[1] if len(sys.argv) > 1 else default
    with open(path, "rb") as f:
        text = f.read().decode("cp1252")
    buttons = BUTTON.findall(text)
    failed = 0
    for caption, form in buttons:
        for default_input in ("", "sample words"):
            page = PAGE.format(caption=caption, form=form.replace("%%", default_input))
            result = subprocess.run(["tidy", "-e", "-q"], input=page.encode(), capture_output=True)
            if result.returncode != 0 or result.stderr.strip():
                failed += 1
                print(f"{caption}:\n{result.stderr.decode()}")
    print(f"{len(buttons)} forms checked, {failed} with findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
