#!/usr/bin/env python3
"""Packs a folder into a .tar.gz or a .zip that is the same bytes wherever and whenever it is
made: members in sorted order, every time stamp the given one (the release commit's), owner
root, and modes that say only whether a file is executable.

Usage: make_archive.py tar.gz|zip ARCHIVE FOLDER EPOCH [TOP]
TOP, when given, is a folder name that every member is put under.
"""
import gzip
import os
import sys
import tarfile
import time
import zipfile


def members(folder):
    """Every file and folder below `folder`, as paths relative to it, in sorted order."""
    found = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in dirs + files:
            found.append(os.path.relpath(os.path.join(root, name), folder))
    return sorted(found)


def mode_of(path):
    if os.path.isdir(path) or os.access(path, os.X_OK):
        return 0o755
    return 0o644


def write_tar_gz(archive, folder, epoch, top):
    with open(archive, "wb") as out:
        # No file name in the gzip header, and the release's time in place of the current one.
        with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9,
                           mtime=epoch) as packed:
            with tarfile.open(fileobj=packed, mode="w", format=tarfile.GNU_FORMAT) as tar:
                if top:
                    tar.addfile(entry(top, tarfile.DIRTYPE, 0o755, epoch))
                for name in members(folder):
                    path = os.path.join(folder, name)
                    arcname = os.path.join(top, name) if top else name
                    if os.path.islink(path):
                        info = entry(arcname, tarfile.SYMTYPE, 0o777, epoch)
                        info.linkname = os.readlink(path)
                        tar.addfile(info)
                    elif os.path.isdir(path):
                        tar.addfile(entry(arcname, tarfile.DIRTYPE, 0o755, epoch))
                    else:
                        info = entry(arcname, tarfile.REGTYPE, mode_of(path), epoch)
                        info.size = os.path.getsize(path)
                        with open(path, "rb") as data:
                            tar.addfile(info, data)


def entry(name, kind, mode, epoch):
    info = tarfile.TarInfo(name)
    info.type = kind
    info.mode = mode
    info.mtime = epoch
    info.uid = info.gid = 0
    info.uname = info.gname = "root"
    return info


def write_zip(archive, folder, epoch, top):
    # A zip holds local times of two-second steps; the release's time is given as UTC.
    stamp = time.gmtime(epoch - epoch % 2)[:6]
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as zip_file:
        for name in members(folder):
            path = os.path.join(folder, name)
            if os.path.isdir(path):
                continue  # a zip needs no entries for its folders
            info = zipfile.ZipInfo(os.path.join(top, name) if top else name, date_time=stamp)
            info.create_system = 3  # Unix, so that the mode below is read
            info.external_attr = (0o100000 | mode_of(path)) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as data:
                zip_file.writestr(info, data.read(), compresslevel=9)


def main():
    if len(sys.argv) not in (5, 6) or sys.argv[1] not in ("tar.gz", "zip"):
        sys.exit(__doc__)
    kind, archive, folder, epoch = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    top = sys.argv[5] if len(sys.argv) == 6 else ""
    (write_tar_gz if kind == "tar.gz" else write_zip)(archive, folder, epoch, top)


if __name__ == "__main__":
    main()
