#!/usr/bin/env python3
"""Finishes the web build's folder: writes sw.js from web/sw.js with the build's version (a
hash of every file it serves) and the list of those files, so that each build has a cache of
its own. Prints what each file weighs, plain and compressed.

    python3 tools/web/stamp_site.py SITE_FOLDER web/sw.js
"""

import gzip
import hashlib
import json
import os
import sys


def main():
    site, template = sys.argv[1], sys.argv[2]
    files = sorted(f for f in os.listdir(site)
                   if os.path.isfile(os.path.join(site, f)) and f != "sw.js")
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    version = digest.hexdigest()[:16]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    listed = ["./"] + [f for f in files if f != "index.html"] + ["index.html"]
    text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(listed))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)
    print(f"web build {version}: {len(files) + 1} files")


if __name__ == "__main__":
    sys.exit(main())
