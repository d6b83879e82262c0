#!/usr/bin/env python3
"""Packs a folder of assets into one file that the engine reads by path.

    pack_assets.py ASSETS_DIR OUT.pack      the pack (web build, Android package)
    pack_assets.py --index ASSETS_DIR       ASSETS_DIR/asset-index.txt only

The pack, little-endian: b"KSTPACK1", u32 entry count, then for each file u32 path
length, the path (UTF-8, relative, forward slashes), u64 offset and u64 size from the
start of the pack; then the files' bytes, in the table's order. Paths are sorted, so the
same folder always gives the same bytes. The folder is walked here, at build time, so the
game never lists a folder while it runs.
"""

import os
import struct
import sys

MAGIC = b"KSTPACK1"
INDEX_NAME = "asset-index.txt"


def stored_files(root):
    """Relative paths of the regular files under root, sorted; links leading out skipped."""
    real_root = os.path.realpath(root)
    found = []
    for folder, dirs, files in os.walk(root, followlinks=True):
        dirs.sort()
        for name in files:
            full = os.path.join(folder, name)
            relative = os.path.relpath(full, root).replace(os.sep, "/")
            if relative == INDEX_NAME or not os.path.isfile(full):
                continue
            if os.path.commonpath([real_root, os.path.realpath(full)]) != real_root:
                print(f"pack_assets: skipping {relative}: it leads outside {root}", file=sys.stderr)
                continue
            found.append(relative)
    return sorted(found)


def write_pack(root, out_path):
    files = stored_files(root)
    table_size = len(MAGIC) + 4 + sum(4 + len(f.encode()) + 16 for f in files)
    entries = []
    offset = table_size
    for relative in files:
        size = os.path.getsize(os.path.join(root, relative))
        entries.append((relative, offset, size))
        offset += size
    temp = out_path + ".tmp"
    with open(temp, "wb") as out:
        out.write(MAGIC)
        out.write(struct.pack("<I", len(entries)))
        for relative, start, size in entries:
            encoded = relative.encode()
            out.write(struct.pack("<I", len(encoded)))
            out.write(encoded)
            out.write(struct.pack("<QQ", start, size))
        for relative, _, _ in entries:
            with open(os.path.join(root, relative), "rb") as source:
                out.write(source.read())
    os.replace(temp, out_path)
    print(f"pack_assets: {len(entries)} files, {offset} bytes in {out_path}")


def write_index(root):
    with open(os.path.join(root, INDEX_NAME), "w", encoding="utf-8") as out:
        for relative in stored_files(root):
            out.write(relative + "\n")


def main(argv):
    if len(argv) == 3 and argv[1] == "--index":
        write_index(argv[2])
    elif len(argv) == 3:
        write_pack(argv[1], argv[2])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
